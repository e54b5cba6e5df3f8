/*
 * Turns the data of one numbered cutscene into a playing scene and sees to it that the scene is
 * left once. Loading lays the backdrop, gives the director its timeline and clip handlers, builds
 * the actors as children and then binds the tracks to them by name. Playback starts from a
 * sequence once the scene change is over. The director's speed is the hold: a dialogue clip sets
 * it to 0 and the panel's callback sets it back to 1. The skip button, the back key, the NextLevel
 * clip and a failed load all end in Skip, guarded by left_.
 */
#include "game/cutscene/CutsceneExecuter.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/Timeline.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameData.h"
#include "game/core/MapSelectResourceLibrary.h"
#include "game/core/SceneChanger.h"
#include "game/map/MapLibrary.h"
#include "game/save/SaveData.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/UIDialoguePanel.h"
#include "game/ui/UIGlobalUsedButtonPanel.h"
#include "game/ui/UIManager.h"

namespace hamroll {

namespace {

UIDialoguePanel* Panel() {
    GlobalUIManager* g = GlobalUIManager::Current();
    return g ? g->Dialogue() : nullptr;
}

UIGlobalUsedButtonPanel* CornerButton() {
    GlobalUIManager* g = GlobalUIManager::Current();
    return g ? g->Button() : nullptr;
}

// An actor from its entry: a template with the entry's own members over it, or a whole object
// description; then its animation sets.
GameObject* MakeActor(const Json& entry, Transform* parent) {
    ObjectTemplate made;
    made.name = entry.value("name", std::string());
    const std::string base = entry.value("template", std::string());
    if (!base.empty()) {
        const ObjectTemplate* t = Templates::Get(base);
        if (!t) {
            Log::Error("cutscene: actor \"", made.name, "\": no template \"", base, "\"; left out");
            return nullptr;
        }
        // The template's data is copied, so the entry's members change this actor and not the
        // shared template. From an entry that names a template, just the four members listed below
        // are laid over it.
        made.data = t->data;
        for (const char* member : {"name", "position", "scale", "active"})
            if (entry.contains(member)) made.data[member] = entry[member];
    } else {
        made.data = entry;
    }
    GameObject* actor = Templates::Instantiate(made, parent);
    if (!actor) return nullptr;
    if (auto sets = entry.find("animationSets"); sets != entry.end())
        for (auto it = sets->begin(); it != sets->end(); ++it) {
            // The key is a path below the actor, and an empty key means the actor itself. A path
            // without an animator costs a warning, and the actor is kept.
            Transform* at = it.key().empty() ? &actor->transform() : actor->transform().Find(it.key());
            Animator* animator = at ? at->gameObject().GetComponent<Animator>() : nullptr;
            if (animator) animator->SetOverride(it->get<std::string>());
            else Log::Warning("cutscene: actor \"", made.name, "\" has no animator at \"", it.key(), "\"");
        }
    return actor;
}

}  // namespace

void CutsceneExecuter::SetTilemapLayer(int layer, Tilemap* tilemap) {
    // The range is tested before the cast, since -1 as a size_t would be a huge index.
    if (layer >= 0 && layer < MapTiles::LayerCount) TilemapLayer_[static_cast<size_t>(layer)] = tilemap;
}

void CutsceneExecuter::SetBackground(SpriteRenderer* background) { background_ = background; }

void CutsceneExecuter::Start() {
    GameData* data = GameData::Instance();
    Play(data ? data->CurrentCutsceneIndex : 1);
}

void CutsceneExecuter::Play(int cutsceneIndex) {
    if (SoundManager* s = SoundManager::Instance())
        s->PlayBGM(SoundLibrary::GROUP::BGM, SoundLibrary::BGM::BGM_CUTSCENE, false);
    // The result can be ignored: a failed load leaves timelineData_ empty, and Play tests that.
    LoadBindingData(cutsceneIndex);
    Play();
}

std::optional<TimelineData> CutsceneExecuter::Load(int cutsceneIndex) {
    if (!LoadBindingData(cutsceneIndex)) return std::nullopt;
    return timelineData_;
}

bool CutsceneExecuter::LoadBindingData(int cutsceneIndex) {
    std::string error;
    // The assignment drops the data of an earlier cutscene even when this load fails, so Play and
    // Update never go on with an old timeline. After a failure the method returns before it
    // touches the backdrop or the actors.
    timelineData_ = TimelineData::Load(cutsceneIndex, &error);
    if (!timelineData_) {
        Log::Error("cutscene ", cutsceneIndex, ": ", error, "; going on without it");
        return false;
    }
    LoadCutsceneMap();
    // The director is made on the first load and used again by later ones.
    if (!director_) director_ = gameObject().AddComponent<TimelineDirector>();
    director_->SetTimeline(timelineData_->timeline);
    HandleTracks();
    // The actors have to exist before the loop below, which looks for them among the direct
    // children. The first child with the right name is taken, and a track whose name matches none
    // stays unbound.
    CreateActors();
    for (const BindingContent& b : timelineData_->contents) {
        Transform* child = nullptr;
        for (int i = 0; i < transform().childCount() && !child; ++i)
            if (transform().GetChild(i)->gameObject().name() == b.sourceName) child = transform().GetChild(i);
        if (child) director_->Bind(b.trackIndex, &child->gameObject());
    }
    return true;
}

void CutsceneExecuter::LoadCutsceneMap() {
    GameData* data = GameData::Instance();
    MapLibrary* library = data ? data->MapLib() : nullptr;
    const int world = timelineData_->worldType;
    MapTiles::Layers layers{};
    for (size_t i = 0; i < layers.size(); ++i) layers[i] = TilemapLayer_[i].Get();
    MapTiles::Clear(layers);
    // Emptied before the early returns below, so BackdropMap gives no map of an earlier cutscene
    // when this one cannot be found.
    data_ = MapData{};
    if (SpriteRenderer* bg = background_.Get()) {
        const MapSelectResourceLibrary* looks = data ? data->MapResourceLibrary : nullptr;
        bg->SetSprite(looks ? looks->GetBackground(static_cast<WorldType>(world)) : std::string());
    }
    if (!library) return;
    library->LoadStage(world, static_cast<int>(StageType::Cutscene));
    // mapIndex is lowered by one for the library: map 1 is asked for as 0.
    if (!library->GetNextLevelData(data_, timelineData_->mapIndex - 1)) {
        Log::Error("cutscene: no backdrop map ", timelineData_->mapIndex, " in ",
                   MapLibrary::StageFolder(world, static_cast<int>(StageType::Cutscene)), "; the backdrop stays empty");
        return;
    }
    MapTiles::Lay(*library, data_, layers);
}

void CutsceneExecuter::CreateActors() {
    MapTiles::DestroyChildren(transform());
    // The actors are made under a temporary group and then moved over. The move takes child 0 each
    // time because the group's list shrinks with every move, and by the time the group is
    // destroyed no actor is left in it to go too.
    GameObject* group = GameObject::Create("AdditionalObjects");
    for (const Json& entry : timelineData_->additionalObjects) MakeActor(entry, &group->transform());
    while (group->transform().childCount() > 0) group->transform().GetChild(0)->SetParent(&transform(), false);
    GameObject::Destroy(group);
}

void CutsceneExecuter::HandleTracks() {
    TimelineDirector* d = director_.Get();
    // The Dialogue and Audio handlers hold this reference instead of the bare pointer, so a
    // callback that comes late can find out that the director is gone.
    Ref<TimelineDirector> director = d;
    d->OnClip(
        "Dialogue",
        [director](int, const TimelineClip& clip) {
            UIDialoguePanel* panel = Panel();
            // Such a clip just closes the panel; the timeline runs on without a hold.
            if (clip.data.value("isHideCutscene", false)) {
                if (panel) panel->Hide();
                return;
            }
            if (!panel) return;  // no panel: the line counts as read
            const int hamster = clip.data.value("characterUniqueIndex", 0);
            const std::string key = clip.data.value("talkStringIndex", std::string());
            // Given to the panel as its callback for a line that has been read. It ends the hold
            // that this handler sets as its last step.
            auto read = [director] {
                if (TimelineDirector* t = director.Get()) t->SetSpeed(1);
            };
            // An index of 0, also used when the clip has none, displays the line without a
            // character.
            if (hamster == 0) panel->Display(key, read);
            else panel->Display(hamster, key, read);
            // The panel reads Enter, Space, pad A and taps itself; here it keeps no focus scope
            // of its own, so the skip button beside it stays pressable.
            if (auto* scope = panel->GetComponent<FocusScope>()) scope->SetEnabled(false);
            director->SetSpeed(0);
        },
        [director](int, const TimelineClip&) {
            // This closes the panel when a clip ends in normal play. Once the director is paused
            // the panel is left alone here; Skip pauses first and then hides the panel itself.
            if (TimelineDirector* t = director.Get(); t && t->isPlaying())
                if (UIDialoguePanel* panel = Panel()) panel->Hide();
        });
    d->OnClip("Audio", [director](int track, const TimelineClip& clip) {
        // The binding is looked up when the clip starts, because the handlers are registered
        // before the tracks are bound.
        GameObject* bound = director ? director->Binding(track) : nullptr;
        AudioSource* source = bound ? bound->GetComponent<AudioSource>() : nullptr;
        if (!source) return;
        GameData* data = GameData::Instance();
        SaveData* save = data ? data->Save() : nullptr;
        // Without saved options the sound plays at half volume.
        source->SetVolume(save && save->IsOptionExists() ? save->GetSEVolume() : 0.5f);
        source->SetClip(AudioClip::Load(clip.data.value("clip", std::string())));
        source->Play();
    });
    d->OnClip("NextLevel", [this](int, const TimelineClip&) {
        if (TimelineDirector* t = director_.Get()) t->SetSpeed(0);
        if (UIGlobalUsedButtonPanel* b = CornerButton()) b->Hide();
        Skip();
    });
}

void CutsceneExecuter::Play() {
    UIGlobalUsedButtonPanel* button = CornerButton();
    if (!timelineData_) {
        // Nothing to play means nothing to skip. LeaveWhenShown then takes the same way out as a
        // cutscene that was played.
        if (button) button->Hide();
        StartSequence(LeaveWhenShown());
        return;
    }
    StartSequence(PlayWhenShown());
    GameData* data = GameData::Instance();
    if (button) {
        if (data && data->IsCutsceneSkippable) {
            button->Setup(UIGlobalUsedButtonPanel::ButtonType::Skip, [this] { Skip(); });
            button->Show();
        } else {
            // The button belongs to the global interface and may still be showing from elsewhere,
            // so it is hidden outright.
            button->Hide();
        }
    }
}

Sequence CutsceneExecuter::PlayWhenShown() {
    // The scene change that brought us here puts the interface in order as it ends (closing any
    // line left open): the first line waits for that.
    co_await WaitUntil([] {
        SceneChanger* c = SceneChanger::Instance();
        return !c || !c->IsDuringMoveScene();
    });
    co_await WaitFrame();
    // The skip button can be pressed during the wait above. Without the test of left_ the timeline
    // would then start in a scene that is already being left.
    if (TimelineDirector* d = director_.Get(); d && !left_) d->Play();
}

Sequence CutsceneExecuter::LeaveWhenShown() {
    // Let the scene change that brought us here finish its fade first.
    co_await WaitUntil([] {
        SceneChanger* c = SceneChanger::Instance();
        return !c || !c->IsDuringMoveScene();
    });
    // Real time, so the wait also ends while game time is stopped.
    co_await WaitRealtime(1.0f);
    Skip();
}

void CutsceneExecuter::Update() {
    if (left_ || !timelineData_) return;
    GameData* data = GameData::Instance();
    // While the interface has taken the input, the back key belongs to it and must not leave the
    // cutscene as well.
    if (!data || !data->IsCutsceneSkippable || UIManager::IsInputTaken()) return;
    SceneChanger* changer = SceneChanger::Instance();
    if (changer && changer->IsDuringMoveScene()) return;
    if (Input::GetKeyDown(KeyCode::Escape)) Skip();  // also pad B and Back
}

void CutsceneExecuter::Skip() {
    if (left_) return;
    // Set before anything else, so a button press, a key and a NextLevel clip arriving close
    // together ask for one scene change.
    left_ = true;
    if (TimelineDirector* d = director_.Get()) d->Pause();
    if (SoundManager* s = SoundManager::Instance()) s->StopBGM(true);
    if (UIDialoguePanel* panel = Panel()) {
        panel->Hide();
        // Undoes what the dialogue clips did to the focus scope. The panel is shared, and its next
        // user would otherwise find the scope switched off.
        if (auto* scope = panel->GetComponent<FocusScope>()) scope->SetEnabled(true);
    }
    GameData* data = GameData::Instance();
    SceneChanger* changer = SceneChanger::Instance();
    if (data && data->IsGoToNextLevelAfterCutscene) {
        // The world counts as seen whether the cutscene ran to its end or was skipped. A cutscene
        // that leads to the main menu sets no mark.
        if (SaveData* save = data->Save()) save->SetCutsceneView(static_cast<int>(data->CurrentWorld), true);
        if (changer) changer->MoveScene(SceneChanger::SceneFlow::Game);
    } else if (changer) {
        changer->MoveScene(SceneChanger::SceneFlow::MainMenu);
    }
    if (UIGlobalUsedButtonPanel* b = CornerButton()) b->Hide();
}

}  // namespace hamroll
