#pragma once
// The player of "MovieScene": one numbered cutscene (GameData::CurrentCutsceneIndex) from its
// TimelineData. It lays the backdrop map into its tile layers, makes the actors its own
// children, binds them to the timeline's tracks and plays the timeline under the cutscene
// music. Dialogue clips go through the global dialogue panel and hold the timeline until the
// line is read; the skip button (where the cutscene may be skipped: the corner button, the
// back key, pad B or Back) and the NextLevel clip both leave the scene, once: into the game when
// the cutscene opens a world (which then counts as seen), else to the main menu.
// A missing or broken cutscene file is one error line; the scene then goes on the same way.
#include <array>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/MapTiles.h"
#include "game/cutscene/TimelineData.h"
#include "game/map/MapData.h"

namespace hamroll {

class SpriteRenderer;
class Tilemap;
class TimelineDirector;

class CutsceneExecuter : public Component {
    HAMROLL_COMPONENT(CutsceneExecuter)
public:
    static constexpr int EndingCutscene = 11;

    // The backdrop's tile layers (MapManager::LayerType order) and the world's picture behind them.
    void SetTilemapLayer(int layer, Tilemap* tilemap);
    void SetBackground(SpriteRenderer* background);

    void Start() override;
    void Update() override;

    // The music, the data, then the timeline.
    void Play(int cutsceneIndex);
    // Loads cutscene n as LoadBindingData does; nullopt (logged) when its file is missing or bad.
    std::optional<TimelineData> Load(int cutsceneIndex);
    // Starts the loaded timeline with the skip button where allowed; without data, goes on.
    void Play();
    // Leaves the scene (the first call only): the timeline stops, the music fades.
    void Skip();
    void Clear() { timelineData_.reset(); }

    const std::optional<TimelineData>& TimelineDataLoaded() const { return timelineData_; }
    TimelineDirector* Director() const { return director_.Get(); }
    const MapData& BackdropMap() const { return data_; }
    bool HasLeft() const { return left_; }

private:
    bool LoadBindingData(int cutsceneIndex);
    void LoadCutsceneMap();
    void CreateActors();
    void HandleTracks();
    Sequence PlayWhenShown();
    Sequence LeaveWhenShown();

    std::optional<TimelineData> timelineData_;
    std::array<Ref<Tilemap>, MapTiles::LayerCount> TilemapLayer_;
    Ref<SpriteRenderer> background_;
    Ref<TimelineDirector> director_;
    MapData data_;
    bool left_ = false;
};

}  // namespace hamroll
