#!/usr/bin/env python3
# Writes the dance of the stage-clear popup (Animations/UI/StageClearDance.json): one looping
# dance state per hamster of the hamster catalogue, picked by the integer "HamsterIndex" (the
# hamster's unique index) when "Play" is set; a hamster the dance does not know dances the
# first one's. Each dance steps through the hamster's three dance poses (player_art.py draws
# them) with a hop, a sway or a jump; position (canvas pixels) and scale are applied to the
# picture's rectangle by UIStageClearDance, so the feet stay on the floor when it squashes.
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
OUT = os.path.join(ROOT, "Animations", "UI", "StageClearDance.json")


def v(x, y):
    return {"x": x, "y": y}


def track(prop, keys, interpolation=None):
    t = {"property": prop, "target": "Body", "keys": [{"time": round(tm, 3), "value": val} for tm, val in keys]}
    if interpolation:
        t["interpolation"] = interpolation
    return t


def sprites(pose, keys):
    return track("sprite", [(tm, f"{pose}_{k}") for tm, k in keys])


SQUASH, STRETCH, REST = v(1.12, 0.88), v(0.94, 1.06), v(1, 1)


def hop(pose, beat):
    # Four hops on the spot, a new pose on every landing.
    n = 4
    pos, scale = [], []
    for b in range(n):
        t = b * beat
        pos += [(t, v(0, 0)), (t + beat / 2, v(0, 34))]
        scale += [(t, SQUASH), (t + beat * 0.2, STRETCH), (t + beat / 2, REST)]
    pos.append((n * beat, v(0, 0)))
    scale.append((n * beat, SQUASH))
    return n * beat, [sprites(pose, [(b * beat, [0, 1, 2, 1][b]) for b in range(n)]),
                      track("position", pos, "smooth"), track("scale", scale, "smooth")]


def sway(pose, beat):
    # Side to side over two beats and back, a bob on every beat, one paw up each way.
    n = 4
    pos = [(k * beat / 2, v(round(-26 * math.cos(math.pi * k / 4), 1), 14 if k % 2 else 0)) for k in range(2 * n + 1)]
    scale = []
    for b in range(n):
        scale += [(b * beat, SQUASH), (b * beat + beat / 2, STRETCH)]
    scale.append((n * beat, SQUASH))
    return n * beat, [sprites(pose, [(0, 0), (2 * beat, 2)]),
                      track("position", pos, "inOutSine"), track("scale", scale, "smooth")]


def jump(pose, beat):
    # One big jump with the paws out, then two little bobs.
    length = beat * 4
    pos = [(0, v(0, 0)), (beat, v(0, 60)), (beat * 2, v(0, 0)),
           (beat * 2.5, v(0, 14)), (beat * 3, v(0, 0)), (beat * 3.5, v(0, 14)), (length, v(0, 0))]
    scale = [(0, v(1.16, 0.84)), (beat * 0.4, v(0.9, 1.1)), (beat, REST), (beat * 2, v(1.16, 0.84)),
             (beat * 2.4, REST), (beat * 3, SQUASH), (beat * 3.4, REST), (length, v(1.16, 0.84))]
    return length, [sprites(pose, [(0, 1), (beat * 2, 0), (beat * 3, 2)]),
                    track("position", pos, "smooth"), track("scale", scale, "smooth")]


def main():
    with open(os.path.join(ROOT, "Catalogues", "HamsterResourceLibrary.json")) as f:
        hamsters = json.load(f)["Resources"]
    styles = [hop, sway, jump]
    beats = [0.26, 0.3, 0.24, 0.28]
    states = [{"name": "Hidden", "clip": "Hidden"}]
    clips = {"Hidden": {"length": 0.1, "tracks": [{"property": "active", "target": "Body",
                                                     "keys": [{"time": 0, "value": False}]}]}}
    any_state = []
    for i, h in enumerate(hamsters):
        index = h["UniqueIndex"]
        pose = h["StandImage"].replace("/Stand/", "/Dance/")
        name = f"Dance_{index}"
        length, tracks = styles[i % len(styles)](pose, beats[i % len(beats)])
        tracks.insert(0, {"property": "active", "target": "Body", "keys": [{"time": 0, "value": True}]})
        clips[name] = {"length": round(length, 3), "loop": True, "tracks": tracks}
        states.append({"name": name, "clip": name})
        any_state.append({"to": name, "conditions": [{"param": "Play"}, {"param": "HamsterIndex", "equals": index}],
                          "canTransitionToSelf": True})
    any_state.append({"to": f"Dance_{hamsters[0]['UniqueIndex']}", "conditions": [{"param": "Play"}],
                      "canTransitionToSelf": True})
    doc = {"version": 1, "defaultState": "Hidden",
           "parameters": [{"name": "HamsterIndex", "type": "int"}, {"name": "Play", "type": "trigger"}],
           "anyState": any_state, "states": states, "clips": clips}
    with open(OUT, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("ok")


main()
