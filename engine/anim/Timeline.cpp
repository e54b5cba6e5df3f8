/*
 * Turns timeline JSON into sorted tracks and plays them on bound objects. Parse goes down through
 * the readers below, and the first bad member fails the whole timeline. SetTimeline sizes the
 * bindings and clip states to the tracks, so it has to come before Bind and Play. Play and Update
 * set the clock and call Step, which ends clips, starts the due ones and then moves objects.
 * Tracks, bindings and clip states share the same indices.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace hamroll {

namespace {

// Both bounds are inclusive. `into` already holds the value when the range check fails, so on
// false the caller has to drop the object it was filling.
bool ReadTime(JsonReader& in, const char* name, double& into, double lowest) {
    if (!in.Read(name, into)) return false;
    if (into < lowest || into > Timeline::LongestDuration) {
        in.Fail(name, "must be within " + std::to_string(static_cast<int>(lowest)) + ".." +
                          std::to_string(static_cast<int>(Timeline::LongestDuration)) + " seconds");
        return false;
    }
    return true;
}

bool ReadKey(JsonReader& in, TimelineKey& key) {
    if (!in.IsObject()) {
        in.Fail("", "a key must be an object");
        return false;
    }
    float x = 0, y = 0;
    std::string ease;
    if (!ReadTime(in, "time", key.time, 0) || !in.Read("x", x) || !in.Read("y", y) || !in.Read("ease", ease) ||
        !in.Read("face", key.face))
        return false;
    constexpr float far = 10000;  // the room is 18 x 32
    if (std::fabs(x) > far || std::fabs(y) > far) {
        in.Fail("x", "the position must be within +-10000");
        return false;
    }
    // z is fixed at 0, so a Move track also puts its object at z 0.
    key.position = {x, y, 0};
    // An empty name keeps the key's default, Linear.
    if (!ease.empty()) {
        std::optional<Ease> e = Easing::FromName(ease);
        if (!e) {
            in.Fail("ease", "unknown curve \"" + ease + "\"");
            return false;
        }
        key.ease = *e;
    }
    if (key.face < -1 || key.face > 1) {
        in.Fail("face", "must be 1, -1 or 0");
        return false;
    }
    return true;
}

bool ReadTrack(JsonReader& in, TimelineTrack& track) {
    if (!in.IsObject()) {
        in.Fail("", "a track must be an object");
        return false;
    }
    if (!in.Read("type", track.type)) return false;
    if (track.type.empty()) {
        in.Fail("type", "is missing");
        return false;
    }
    if (const Json* clips = in.Get("clips")) {
        if (!clips->is_array()) {
            in.Fail("clips", "must be a list");
            return false;
        }
        for (size_t i = 0; i < clips->size(); ++i) {
            JsonReader e = in.Element((*clips)[i], i, "clips");
            if (!e.IsObject()) {
                e.Fail("", "a clip must be an object");
                return false;
            }
            TimelineClip clip;
            if (!ReadTime(e, "start", clip.start, 0) || !ReadTime(e, "duration", clip.duration, 0)) return false;
            // The whole block is kept, since the members beyond start and duration are looked up
            // only when the clip runs.
            clip.data = (*clips)[i];
            track.clips.push_back(std::move(clip));
        }
    }
    if (const Json* keys = in.Get("keys")) {
        if (!keys->is_array()) {
            in.Fail("keys", "must be a list");
            return false;
        }
        for (size_t i = 0; i < keys->size(); ++i) {
            JsonReader e = in.Element((*keys)[i], i, "keys");
            TimelineKey key;
            if (!ReadKey(e, key)) return false;
            track.keys.push_back(key);
        }
    }
    // PositionAt reads the first or last key without checking that there is one.
    if (track.type == "Move" && track.keys.empty()) {
        in.Fail("keys", "a Move track needs at least one key");
        return false;
    }
    // Stable, so entries with equal times keep their order in the file. Two keys at time 2, first
    // x 6 and then x 1, make a jump: the object nears 6 and is at 1 once the clock reads 2.
    std::stable_sort(track.clips.begin(), track.clips.end(),
                     [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const TimelineKey& a, const TimelineKey& b) { return a.time < b.time; });
    return true;
}

// A "target" path that finds no child gives nullptr rather than falling back to the bound object;
// a "target" that is not a string is ignored.
Animator* AnimatorOf(GameObject& object, const Json& clip) {
    GameObject* target = &object;
    if (auto path = clip.find("target"); path != clip.end() && path->is_string()) {
        Transform* t = object.transform().Find(path->get<std::string>());
        if (!t) return nullptr;
        target = &t->gameObject();
    }
    return target->GetComponent<Animator>();
}

std::string StringMember(const Json& clip, const char* name) {
    auto it = clip.find(name);
    return it != clip.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A boolean counts as 1 or 0, so "value": true works for each kind of parameter. The 1e6 limit
// also keeps the result within the range of the int cast in AnimationStart.
float NumberMember(const Json& clip, const char* name, float fallback) {
    auto it = clip.find(name);
    if (it == clip.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
    if (it->is_number()) {
        const double v = it->get<double>();
        if (std::isfinite(v) && std::fabs(v) < 1e6) return static_cast<float>(v);
    }
    return fallback;
}

// One clip may carry several of these members. They are applied in this order, the state before
// the parameters; an int value loses its fraction, so 2.9 sets 2.
void AnimationStart(GameObject& object, const Json& clip) {
    Animator* animator = AnimatorOf(object, clip);
    if (!animator) return;
    if (std::string s = StringMember(clip, "state"); !s.empty()) animator->Play(s);
    if (std::string s = StringMember(clip, "trigger"); !s.empty()) animator->SetTrigger(s);
    if (std::string s = StringMember(clip, "bool"); !s.empty()) animator->SetBool(s, NumberMember(clip, "value", 1) != 0);
    if (std::string s = StringMember(clip, "float"); !s.empty()) animator->SetFloat(s, NumberMember(clip, "value", 1));
    if (std::string s = StringMember(clip, "int"); !s.empty())
        animator->SetInteger(s, static_cast<int>(NumberMember(clip, "value", 1)));
}

// The bool goes to false whatever "value" the start gave it; the state, trigger, float and int are
// left as they are.
void AnimationStop(GameObject& object, const Json& clip) {
    if (std::string s = StringMember(clip, "bool"); !s.empty())
        if (Animator* animator = AnimatorOf(object, clip)) animator->SetBool(s, false);
}

}  // namespace

std::optional<Timeline> Timeline::Parse(JsonReader& in) {
    if (!in.IsObject()) {
        in.Fail("", "a timeline must be an object");
        return std::nullopt;
    }
    Timeline t;
    if (!ReadTime(in, "duration", t.duration, 0)) return std::nullopt;
    const Json* tracks = in.Get("tracks");
    if (tracks && !tracks->is_array()) {
        in.Fail("tracks", "must be a list");
        return std::nullopt;
    }
    for (size_t i = 0; tracks && i < tracks->size(); ++i) {
        JsonReader e = in.Element((*tracks)[i], i, "tracks");
        TimelineTrack track;
        if (!ReadTrack(e, track)) return std::nullopt;
        t.tracks.push_back(std::move(track));
    }
    return t;
}

Vector3 Timeline::PositionAt(const TimelineTrack& track, double time, int* face) {
    const std::vector<TimelineKey>& keys = track.keys;
    // Ends up as the number of keys at or before `time`, and so as the index of the first later
    // key. With keys at 0 (x -1) and 2 (x 6), time 1 gives 1, and a linear ease gives k 0.5 and x
    // 2.5.
    size_t next = 0;
    while (next < keys.size() && keys[next].time <= time) ++next;
    if (face) {
        *face = 0;
        for (size_t i = 0; i < next; ++i)
            if (keys[i].face != 0) *face = keys[i].face;
    }
    if (next == 0) return keys.front().position;
    if (next == keys.size()) return keys.back().position;
    const TimelineKey& a = keys[next - 1];
    const TimelineKey& b = keys[next];
    // a.time <= time < b.time holds here, so the divisor is above zero even when other keys share
    // a time.
    const float k = Easing::Apply(b.ease, static_cast<float>((time - a.time) / (b.time - a.time)));
    return a.position + (b.position - a.position) * k;
}

// Old bindings are dropped and playback stops, while the handlers from OnClip and the speed are
// kept.
void TimelineDirector::SetTimeline(Timeline timeline) {
    timeline_ = std::move(timeline);
    bindings_.assign(timeline_.tracks.size(), {});
    states_.clear();
    for (const TimelineTrack& t : timeline_.tracks) states_.emplace_back(t.clips.size(), ClipState::Waiting);
    playing_ = false;
    time_ = 0;
}

void TimelineDirector::Bind(int trackIndex, GameObject* object) {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= bindings_.size()) return;
    bindings_[static_cast<size_t>(trackIndex)] = object;
}

GameObject* TimelineDirector::Binding(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= bindings_.size()) return nullptr;
    return bindings_[static_cast<size_t>(trackIndex)].Get();
}

void TimelineDirector::OnClip(const std::string& type, ClipHandler start, ClipHandler stop) {
    handlers_[type] = {std::move(start), std::move(stop)};
}

// Activation objects are hidden first, and the Step at the end shows again those with a clip
// starting at 0, all within this call. playing_ must be true by then, because Step starts no clip
// otherwise.
void TimelineDirector::Play() {
    time_ = 0;
    speed_ = 1;
    for (auto& track : states_) std::fill(track.begin(), track.end(), ClipState::Waiting);
    for (size_t i = 0; i < timeline_.tracks.size(); ++i)
        if (timeline_.tracks[i].type == "Activation")
            if (GameObject* o = bindings_[i].Get()) o->SetActive(false);
    playing_ = true;
    Step();
}

void TimelineDirector::Update() {
    if (!playing_) return;
    // The clock rests at the duration but playing_ stays true, so isPlaying() does not tell that
    // the end was reached.
    time_ = std::min(timeline_.duration, time_ + static_cast<double>(Time::deltaTime()) * speed_);
    Step();
}

void TimelineDirector::StartClip(int track, size_t clip) { RunClip(track, clip, true); }
void TimelineDirector::StopClip(int track, size_t clip) { RunClip(track, clip, false); }

void TimelineDirector::RunClip(int track, size_t clip, bool starting) {
    // Recorded before anything runs, so a handler that looks back into the director finds this
    // clip already running or done. The state moves on even when no object is bound.
    states_[static_cast<size_t>(track)][clip] = starting ? ClipState::Running : ClipState::Done;
    const TimelineTrack& t = timeline_.tracks[static_cast<size_t>(track)];
    const TimelineClip& c = t.clips[clip];
    GameObject* bound = Binding(track);
    if (t.type == "Animation") {
        if (bound) (starting ? AnimationStart : AnimationStop)(*bound, c.data);
    } else if (t.type == "Activation") {
        if (bound) bound->SetActive(starting);
    } else if (auto h = handlers_.find(t.type); h != handlers_.end()) {
        // The owner's handlers run with or without a bound object; the track index lets them ask
        // Binding for it. An empty handler is skipped.
        if (const ClipHandler& run = starting ? h->second.start : h->second.stop) run(track, c);
    }
}

void TimelineDirector::Step() {
    auto stopEnded = [this] {
        for (size_t t = 0; t < states_.size(); ++t)
            for (size_t c = 0; c < states_[t].size(); ++c)
                if (states_[t][c] == ClipState::Running && timeline_.tracks[t].clips[c].end() <= time_)
                    StopClip(static_cast<int>(t), c);
    };
    // Ends come before starts, so an Activation clip ending at 4 does not hide the object that the
    // next one, starting at 4, has just shown.
    stopEnded();
    // Clips due now, earliest first (track order among equals): one that stops the clock holds
    // it at its own start, and the later ones wait for the clock to move again.
    struct Due {
        double start;
        size_t track, clip;
    };
    std::vector<Due> due;
    for (size_t t = 0; t < states_.size(); ++t)
        for (size_t c = 0; c < states_[t].size(); ++c)
            if (states_[t][c] == ClipState::Waiting && timeline_.tracks[t].clips[c].start <= time_)
                due.push_back({timeline_.tracks[t].clips[c].start, t, c});
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.start < b.start; });
    for (const Due& d : due) {
        if (!playing_ || speed_ == 0) break;
        StartClip(static_cast<int>(d.track), d.clip);
        // With the clock at 2.5 and clips due at 2.2 and 2.4, a handler of the first that sets the
        // speed to 0 puts the clock back to 2.2, and the second stays Waiting.
        if (speed_ == 0 || !playing_) time_ = d.start;
    }
    // Catches clips that began and ended within one frame: one from 3 to 3.1 starts and stops here
    // when the clock jumps from 2.9 to 3.2. Ends and moves both use the clock as the handlers left
    // it.
    stopEnded();
    ApplyMoves();
}

// Runs on every Step, so anything else that moves a bound object is overwritten while the timeline
// plays.
void TimelineDirector::ApplyMoves() {
    for (size_t i = 0; i < timeline_.tracks.size(); ++i) {
        const TimelineTrack& t = timeline_.tracks[i];
        GameObject* bound = bindings_[i].Get();
        if (t.type != "Move" || !bound || t.keys.empty()) continue;
        int face = 0;
        bound->transform().SetPosition(Timeline::PositionAt(t, time_, &face));
        if (face != 0) {
            Vector3 s = bound->transform().localScale();
            // The magnitude is taken first, so the face sets the direction instead of flipping it
            // each frame: an x scale of -2 with face 1 becomes 2 and stays there.
            s.x = std::fabs(s.x) * static_cast<float>(face);
            bound->transform().SetLocalScale(s);
        }
    }
}

}  // namespace hamroll
