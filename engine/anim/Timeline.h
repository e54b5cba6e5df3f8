#pragma once
// A timeline: tracks of clips on one clock, played by a TimelineDirector on the objects bound to
// its tracks (binding position = track position in the file).
//
//   {"duration": 12, "tracks": [
//     {"type": "Move", "keys": [{"time": 0, "x": -1, "y": 5}, {"time": 2, "x": 6, "y": 5, "ease": "outQuad",
//                               "face": -1}]},
//     {"type": "Animation", "clips": [{"start": 0, "duration": 2, "bool": "IsMove"},
//                                     {"start": 2, "duration": 0.1, "target": "Orbcase", "trigger": "Pop"}]},
//     {"type": "Activation", "clips": [{"start": 3, "duration": 4}]},
//     {"type": "Dialogue", "clips": [{"start": 2.2, "duration": 0.5, ...game's own fields}]}]}
//
// Times are seconds of game time. Built-in track types:
// - Move: the bound object's position follows the keys (x, y in world units), each stretch eased
//   by the later key's "ease" (default linear); "face" (1 or -1) sets the sign of the x scale
//   from that key on. Before the first key the first holds, after the last the last.
// - Animation: at a clip's start, on the bound object's Animator (or the one at child path
//   "target"): "state" plays that state, "trigger" sets it, "bool" / "float" / "int" set that
//   parameter to "value" (true, 1 by default); at the clip's end a "bool" goes back to false.
// - Activation: the bound object is active only while one of its clips is.
// Any other type is the owner's: its clips are handed, with all their members, to the handlers
// registered with TimelineDirector::OnClip.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Easing.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

struct TimelineClip {
    double start = 0;
    double duration = 0;
    Json data;  // the clip's members as written, for the owner's track types
    double end() const { return start + duration; }
};

struct TimelineKey {
    double time = 0;
    Vector3 position;
    Ease ease = Ease::Linear;
    int face = 0;  // 0 keeps the facing
};

struct TimelineTrack {
    std::string type;
    std::vector<TimelineClip> clips;  // by start time
    std::vector<TimelineKey> keys;    // Move tracks, by time
};

struct Timeline {
    static constexpr double LongestDuration = 3600;
    double duration = 0;
    std::vector<TimelineTrack> tracks;

    // Reads a timeline object. A bad member fails the whole timeline: nullopt, with the reason
    // (the reader's place and member) in in.Error().
    static std::optional<Timeline> Parse(JsonReader& in);
    // The Move track's position at `time` (its keys must not be empty).
    static Vector3 PositionAt(const TimelineTrack& track, double time, int* face = nullptr);
};

// Plays a Timeline: advances its clock by game time times `speed` while playing, stops at the
// duration, applies the built-in tracks and calls the owner's handlers. A clip starts the first
// frame the clock reaches its start and stops the first frame it reaches its end. A start
// handler that sets the speed to 0 holds the clock at that clip's start; clips after it wait.
class TimelineDirector : public Component {
    HAMROLL_COMPONENT(TimelineDirector)
public:
    using ClipHandler = std::function<void(int track, const TimelineClip& clip)>;

    void SetTimeline(Timeline timeline);
    const Timeline& timeline() const { return timeline_; }
    // Binds track `trackIndex` to an object (ignored for an index out of range).
    void Bind(int trackIndex, GameObject* object);
    GameObject* Binding(int trackIndex) const;
    // Handlers for the clips of a track type of the owner's; either may be empty.
    void OnClip(const std::string& type, ClipHandler start, ClipHandler stop = nullptr);

    // From the start: the clock to 0, every clip not yet started.
    void Play();
    void Pause() { playing_ = false; }
    void Resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }

    void Update() override;

private:
    enum class ClipState : unsigned char { Waiting, Running, Done };
    struct Handlers {
        ClipHandler start, stop;
    };
    void Step();
    void StartClip(int track, size_t clip);
    void StopClip(int track, size_t clip);
    void RunClip(int track, size_t clip, bool starting);
    void ApplyMoves();

    Timeline timeline_;
    std::vector<Ref<GameObject>> bindings_;
    std::vector<std::vector<ClipState>> states_;
    std::map<std::string, Handlers> handlers_;
    double time_ = 0;
    float speed_ = 1;
    bool playing_ = false;
};

}  // namespace hamroll
