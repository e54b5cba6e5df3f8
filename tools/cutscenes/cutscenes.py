# The eleven cutscenes, written as short scripts: python3 tools/cutscenes/cutscenes.py writes
# assets/Cutscene/TimelineData_{n}.json (1..10 the world openings, 11 the ending) from them. Each
# script places hamsters in balls and props on its backdrop map (Maps/World{w}/Stage6/) and runs
# beats one after another: rolls along the ground, hops, lines, sounds; a beat with wait=False
# runs beside the next. Edit the scripts here, not the JSON.
import json, os
A=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
def heights(world, m):
    d=json.load(open(f'{A}/Maps/World{world}/Stage6/W{world}_S6M{m}.json'))
    solid={(t['LocalPlace']['x'],t['LocalPlace']['y']) for t in d['tiles'] if t['TileLayerIndex']==1}
    hs=[]
    for x in range(18):
        y=0
        while (x,y) in solid: y+=1
        hs.append(y)
    return hs
# Hamster and ball unique indexes of the table rows (their animation sets).
HAM={'Pip':100001,'Mochi':100002,'Biscuit':100003,'Whiskers':100004,'Nova':100005,'Tank':100006,'Daisy':100007,
     'Zippy':100008,'Oat':100009,'Lulu':100010,'Shade':100011}
BALL={'Pip':120001,'Mochi':120005,'Biscuit':120003,'Whiskers':120004,'Nova':120006,'Tank':120007,'Daisy':120002,
      'Zippy':120008,'Oat':120003,'Lulu':120002,'Shade':120007}
SCALE=1.9  # actors are drawn larger than in play, to read on the big scenery
class Scene:
    def __init__(s, n, world, m, cast):
        s.n,s.world,s.m=n,world,m
        s.hs=heights(world,m)
        s.t=0.0
        s.actors=[]; s.tracks=[]; s.contents=[]
        s.dialogue=s.track('Dialogue'); s.audio=s.track('Audio','Sound')
        s.actors.append({'name':'Sound','template':'CutsceneSound'})
        s.move={}; s.anim={}; s.pos={}
        for name,x in cast: s.hamster(name,x)
    def track(s,type,bind=None,**kw):
        t={'type':type}; t.update(kw)
        if type!='Move': t.setdefault('clips',[])
        s.tracks.append(t)
        if bind: s.contents.append({'trackIndex':len(s.tracks)-1,'sourceName':bind})
        return t
    def y(s,x,size=SCALE):
        c=min(17,max(0,int(x)))
        return s.hs[c]+0.5*size-0.05
    def hamster(s,name,x):
        y=s.y(x)
        s.actors.append({'name':name,'template':'CutsceneBall','position':{'x':x,'y':round(y,2)},
                         'scale':{'x':SCALE,'y':SCALE},
                         'animationSets':{'':f'Animations/Player/Hamster_{HAM[name]}','Orbcase':f'Animations/Player/Ball_{BALL[name]}'}})
        s.move[name]=s.track('Move',name,keys=[{'time':0,'x':x,'y':round(y,2)}])
        s.anim[name]=s.track('Animation',name)
        s.pos[name]=x
    def prop(s,name,sprite,x,y,w,h,order=5,layer='Player',appear=None):
        s.actors.append({'name':name,'position':{'x':x,'y':y},'components':[
            {'type':'SpriteRenderer','sprite':sprite,'size':{'x':w,'y':h},'sortingLayer':layer,'order':order}]})
        s.move[name]=s.track('Move',name,keys=[{'time':0,'x':x,'y':y}])
        if appear is not None:
            t=s.track('Activation',name); t['clips'].append({'start':appear[0],'duration':appear[1]})
    def roll(s,name,to,dur,wait=True,at=None):
        t0=s.t if at is None else at
        x0=s.pos[name]; face=1 if to>x0 else -1
        keys=s.move[name]['keys']
        keys.append({'time':round(t0,2),'x':x0,'y':round(s.y(x0),2),'face':face})
        steps=max(1,int(abs(to-x0)))
        for i in range(1,steps+1):
            x=x0+(to-x0)*i/steps
            keys.append({'time':round(t0+dur*i/steps,2),'x':round(x,2),'y':round(s.y(x),2)})
        s.anim[name]['clips'].append({'start':round(t0,2),'duration':round(dur,2),'bool':'IsMove'})
        s.anim[name]['clips'].append({'start':round(t0,2),'duration':round(dur,2),'target':'Orbcase','float':'speed','value':1.2 if face>0 else -1.2})
        s.anim[name]['clips'].append({'start':round(t0+dur,2),'duration':0.05,'target':'Orbcase','float':'speed','value':0})
        s.pos[name]=to
        if wait: s.t=t0+dur
    def face(s,name,f):
        keys=s.move[name]['keys']; x=s.pos[name]
        keys.append({'time':round(s.t,2),'x':x,'y':round(s.y(x),2),'face':f})
    def hop(s,name,height=1.2,dur=0.5):
        x=s.pos[name]; y=s.y(x); k=s.move[name]['keys']
        k.append({'time':round(s.t,2),'x':x,'y':round(y,2)})
        k.append({'time':round(s.t+dur/2,2),'x':x,'y':round(y+height,2),'ease':'outQuad'})
        k.append({'time':round(s.t+dur,2),'x':x,'y':round(y,2),'ease':'inQuad'})
        s.anim[name]['clips'].append({'start':round(s.t,2),'duration':0.1,'trigger':'Clear'})
        s.sound('Sound/SE/GAME_HAMSTER_JUMP')
        s.t+=dur
    def slide(s,name,x,y,dur,ease='outBack',wait=True):
        k=s.move[name]['keys']; last=k[-1]
        k.append({'time':round(s.t,2),'x':last['x'],'y':last['y']})
        k.append({'time':round(s.t+dur,2),'x':x,'y':y,'ease':ease})
        if wait: s.t+=dur
    def sound(s,clip):
        s.audio['clips'].append({'start':round(s.t,2),'duration':0.1,'clip':clip})
    def say(s,name,key):
        s.dialogue['clips'].append({'start':round(s.t,2),'duration':0.4,'characterUniqueIndex':HAM[name] if name else 0,
                                    'talkStringIndex':key})
        s.t+=0.6
    def system(s,key): s.say(None,key)
    def wait(s,sec): s.t+=sec
    def write(s):
        s.wait(0.8)
        s.track('NextLevel')['clips'].append({'start':round(s.t,2),'duration':0.5})
        doc={'version':1,'worldType':s.world,'mapIndex':s.m,
             'timeline':{'duration':round(s.t+0.5,2),'tracks':s.tracks},
             'contents':s.contents,'additionalObjects':s.actors}
        open(f'{A}/Cutscene/TimelineData_{s.n}.json','w').write(json.dumps(doc,indent=1,ensure_ascii=False)+'\n')

def door(s,x,world,appear=None):
    y=s.hs[int(x)]+0.95
    s.prop('Door',f'Sprites/Objects/Door/World{world}/Door_Closed',x,y,1.9,1.9,order=-1,layer='Player',appear=appear)

# 1: Clover Meadow. Oat waits by the first door; Pip rolls in.
s=Scene(1,1,1,[('Oat',12.5),('Pip',-1.5)]); door(s,15.5,1)
s.face('Oat',-1); s.wait(0.4); s.system('S_WORLD_NAME_1'); s.roll('Pip',7.5,2.2)
s.say('Oat','S_CUTSCENE_1_1'); s.say('Pip','S_CUTSCENE_1_2'); s.hop('Pip')
s.say('Oat','S_CUTSCENE_1_3'); s.prop('Key','Sprites/Objects/Key',9.5,s.hs[9]+3.5,1.1,1.1,appear=(s.t,30))
s.slide('Key',9.5,s.hs[9]+3.0,0.6,'outBounce'); s.sound('Sound/SE/GAME_HAMSTER_KEY_GET')
s.say('Pip','S_CUTSCENE_1_4'); s.hop('Pip'); s.roll('Pip',19.5,1.6); s.write()
# 2: Seashell Beach. The captain leads, Pip follows, Mochi trails.
s=Scene(2,2,1,[('Whiskers',-1.5),('Pip',-3),('Mochi',-4.5)])
s.system('S_WORLD_NAME_2'); s.roll('Whiskers',11.5,2.4,wait=False); s.roll('Pip',8.5,2.4,wait=False); s.roll('Mochi',5,2.6)
s.hop('Whiskers'); s.say('Whiskers','S_CUTSCENE_2_1'); s.face('Pip',1); s.say('Pip','S_CUTSCENE_2_2')
s.face('Mochi',-1); s.say('Mochi','S_CUTSCENE_2_3'); s.wait(0.3); s.roll('Whiskers',19.5,1.4,wait=False); s.roll('Pip',19.5,1.8,wait=False)
s.wait(0.6); s.roll('Mochi',19.5,2.6); s.write()
# 3: Whispering Forest. Biscuit hides behind Daisy.
s=Scene(3,3,1,[('Daisy',-1.5),('Biscuit',-3.2)])
s.system('S_WORLD_NAME_3'); s.roll('Daisy',9.5,2.4,wait=False); s.roll('Biscuit',6.5,2.6)
s.say('Biscuit','S_CUTSCENE_3_1'); s.face('Daisy',-1); s.say('Daisy','S_CUTSCENE_3_2')
s.prop('Spider','Sprites/Boss/Illust/Boss_BigSpider',13.5,34,4,4,order=-2,appear=(s.t,8))
s.slide('Spider',13.5,26.5,1.2,'outBounce'); s.sound('Sound/SE/GAME_BOSS_APPEAR')
s.roll('Biscuit',4.5,0.4); s.say('Biscuit','S_CUTSCENE_3_3'); s.slide('Spider',13.5,34,0.8,'inQuad')
s.face('Daisy',1); s.roll('Daisy',19.5,1.8,wait=False); s.roll('Biscuit',19.5,1.2,at=s.t+0.9); s.write()
# 4: Sunbaked Dunes. Zippy cannot wait.
s=Scene(4,4,1,[('Zippy',-1.5),('Nova',-3.5)])
s.system('S_WORLD_NAME_4'); s.roll('Zippy',10.5,1.2,wait=False); s.roll('Nova',6.5,2.8)
s.hop('Zippy',0.8,0.35); s.hop('Zippy',0.8,0.35); s.say('Zippy','S_CUTSCENE_4_1'); s.say('Nova','S_CUTSCENE_4_2')
s.say('Zippy','S_CUTSCENE_4_3'); s.roll('Zippy',19.5,0.7); s.roll('Nova',19.5,2.4); s.write()
# 5: Frosty Peaks. Tank shields Lulu from the wind.
s=Scene(5,5,1,[('Lulu',-1.5),('Tank',-3.5)])
s.system('S_WORLD_NAME_5'); s.roll('Lulu',7.5,2.2,wait=False); s.roll('Tank',4.5,2.4)
s.say('Lulu','S_CUTSCENE_5_1'); s.roll('Tank',8.8,1.0); s.face('Tank',1); s.say('Tank','S_CUTSCENE_5_2')
s.hop('Lulu',0.7,0.4); s.say('Lulu','S_CUTSCENE_5_3'); s.roll('Tank',19.5,2.6,wait=False); s.roll('Lulu',19.5,2.9); s.write()
# 6: Ember Volcano. Dr. Nova measures the lava pit.
s=Scene(6,6,1,[('Nova',-1.5),('Tank',-3),('Pip',-4.5)])
s.system('S_WORLD_NAME_6'); s.roll('Nova',5.1,1.8,wait=False); s.roll('Tank',3.1,1.9,wait=False); s.roll('Pip',1.1,2.0)
s.say('Nova','S_CUTSCENE_6_1'); s.say('Tank','S_CUTSCENE_6_2'); s.hop('Pip'); s.say('Pip','S_CUTSCENE_6_3')
s.prop('Golem','Sprites/Boss/Illust/Boss_BigGolem',14.5,-3,4,4,order=-2,appear=(s.t,3))
s.slide('Golem',14.5,12.5,0.9,'outBack'); s.sound('Sound/SE/GAME_BOSS_APPEAR'); s.wait(0.6); s.slide('Golem',14.5,-3,0.7,'inQuad')
for n,d in (('Pip',1.6),('Nova',1.9),('Tank',2.2)): s.roll(n,19.5,d,wait=False)
s.wait(2.2); s.write()
# 7: Clockwork Factory. A robot cat on the belt above; Shade says hush.
s=Scene(7,7,1,[('Biscuit',-1.5),('Shade',-3),('Pip',-4.5),('Mochi',-6)])
s.prop('Cat','Sprites/Boss/Illust/Boss_BigCat',20,20.5,3.2,3.2,order=-2)
s.system('S_WORLD_NAME_7')
for n,x,d in (('Biscuit',10.1,2.4),('Shade',8.1,2.4),('Pip',6.1,2.4),('Mochi',4.1,2.6)): s.roll(n,x,d,wait=False)
s.wait(2.6); s.sound('Sound/SE/GAME_BOSS_APPEAR'); s.slide('Cat',9,20.5,1.6,'inOutSine'); s.say('Biscuit','S_CUTSCENE_7_1'); s.say('Shade','S_CUTSCENE_7_2')
s.say('Pip','S_CUTSCENE_7_3'); s.slide('Cat',-3,20.5,1.6,'inOutSine',wait=False); s.say('Mochi','S_CUTSCENE_7_4')
for n,d in (('Biscuit',3.0),('Shade',3.2),('Pip',3.4),('Mochi',3.8)): s.roll(n,19.5,d,wait=False)
s.wait(3.8); s.write()
# 8: Crystal Mines. Grandpa Oat's old tunnels; someone watches.
s=Scene(8,8,1,[('Oat',-1.5),('Lulu',-3.2)])
s.system('S_WORLD_NAME_8'); s.roll('Oat',8.5,2.6,wait=False); s.roll('Lulu',5.5,2.6)
s.say('Oat','S_CUTSCENE_8_1'); s.hop('Lulu',0.8,0.45); s.say('Lulu','S_CUTSCENE_8_2')
s.prop('Mole','Sprites/Boss/Illust/Boss_BigMole',14.5,s.hs[14]-2.5,3.4,3.4,order=-2,appear=(s.t,2.6))
s.slide('Mole',14.5,s.hs[14]+1.4,0.7,'outBack'); s.sound('Sound/SE/GAME_BOSS_APPEAR')
s.face('Oat',-1); s.say('Oat','S_CUTSCENE_8_3'); s.slide('Mole',14.5,s.hs[14]-2.5,0.6,'inQuad')
s.face('Oat',1); s.roll('Oat',19.5,2.4,wait=False); s.roll('Lulu',19.5,2.6); s.write()
# 9: Haunted Manor. Biscuit refuses, then rolls in the middle.
s=Scene(9,9,1,[('Daisy',-1.5),('Biscuit',-3.2),('Tank',-5)])
s.prop('Bat','Sprites/Boss/Illust/Boss_BigBat',13.5,27,3,3,order=-2,appear=(0,4))
s.system('S_WORLD_NAME_9'); s.roll('Daisy',8.5,2.4,wait=False); s.roll('Biscuit',5.5,2.4,wait=False); s.roll('Tank',3,2.6)
s.roll('Biscuit',2.2,0.8); s.say('Biscuit','S_CUTSCENE_9_1'); s.face('Daisy',-1); s.say('Daisy','S_CUTSCENE_9_2')
s.roll('Biscuit',5.8,0.9); s.say('Biscuit','S_CUTSCENE_9_3'); s.hop('Biscuit',0.6,0.4); s.face('Daisy',1)
for n,d in (('Daisy',2.6),('Biscuit',3.0),('Tank',3.4)): s.roll(n,19.5,d,wait=False)
s.wait(3.4); s.write()
# 10: Star Orchard. The last door.
s=Scene(10,10,1,[('Nova',-1.5),('Oat',-3.2),('Pip',-5)]); door(s,15.5,10)
s.system('S_WORLD_NAME_10'); s.roll('Nova',10.5,2.6,wait=False); s.roll('Oat',7.5,2.6,wait=False); s.roll('Pip',4.5,2.6)
s.say('Nova','S_CUTSCENE_10_1'); s.face('Oat',1); s.say('Oat','S_CUTSCENE_10_2'); s.hop('Pip'); s.say('Pip','S_CUTSCENE_10_3')
for n,d in (('Nova',2.0),('Oat',2.4),('Pip',2.8)): s.roll(n,19.5,d,wait=False)
s.wait(2.8); s.write()
# 11: the ending on the seed planet: everyone together.
s=Scene(11,10,2,[('Pip',-1.5),('Mochi',-3),('Oat',-4.5),('Biscuit',-6),('Lulu',-7.5)])
s.system('S_UI_ENDING')
for n,x,d in (('Pip',12.5,3.0),('Mochi',10.5,3.0),('Oat',8.5,3.0),('Biscuit',6.5,3.2),('Lulu',4.5,3.4)): s.roll(n,x,d,wait=False)
s.wait(3.4); s.hop('Pip'); s.say('Pip','S_CUTSCENE_11_1'); s.say('Mochi','S_CUTSCENE_11_2'); s.face('Oat',1)
s.say('Oat','S_CUTSCENE_11_3'); s.say('Biscuit','S_CUTSCENE_11_4'); s.hop('Lulu',0.8,0.45); s.say('Lulu','S_CUTSCENE_11_5')
s.prop('Seed','Sprites/UI/Seed',9.5,29,1.6,1.6,appear=(s.t,20)); s.slide('Seed',9.5,18,1.4,'outBounce')
s.face('Pip',-1)
s.say('Pip','S_CUTSCENE_11_6'); s.hop('Pip'); s.hop('Mochi',0.8,0.45); s.wait(0.6); s.write()
print('wrote assets/Cutscene/TimelineData_1..11.json')
