/*
 * Gathers the links of a chain and tells each one what to follow. Awake resolves the links and the
 * target, Link then gives each link its neighbours, gap and speed, and Update sends the gap out
 * again every frame. The links do their own moving. TentacleFollower turns "SetGap" events into
 * new gaps.
 */
#include "game/objects/Tentacle.h"

#include <cstdlib>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/objects/BallOverlap.h"
#include "game/objects/TentacleSegment.h"

namespace hamroll {

void Tentacle::Load(JsonReader& in) {
    in.Read("segments", segmentPaths_);
    in.Read("target", targetPath_);
    in.Read("gapBetweenTail", gapBetweenTail_);
    in.Read("followingSpeed", followingSpeed_);
    // A negative gap is reported and becomes 0, which pulls the links onto the tentacle itself.
    if (gapBetweenTail_ < 0) {
        in.Fail("gapBetweenTail", "must not be negative");
        gapBetweenTail_ = 0;
    }
}

void Tentacle::Awake() {
    if (segmentPaths_.empty()) {
        for (Transform* child : transform().children())
            if (TentacleSegment* s = child->gameObject().GetComponent<TentacleSegment>()) segments_.emplace_back(s);
    } else {
        for (const std::string& path : segmentPaths_) {
            Transform* t = transform().Find(path);
            TentacleSegment* s = t ? t->gameObject().GetComponent<TentacleSegment>() : nullptr;
            // A bad path is skipped, so the links on either side of it become neighbours.
            if (!s) Log::Error("tentacle \"", gameObject().name(), "\": \"", path, "\" is not a segment; left out");
            else segments_.emplace_back(s);
        }
    }
    if (!targetPath_.empty()) {
        Transform* t = transform().Find(targetPath_);
        if (!t) Log::Error("tentacle \"", gameObject().name(), "\": no target \"", targetPath_, "\"");
        target_ = t ? &t->gameObject() : nullptr;
    }
}

void Tentacle::SetTarget(GameObject* target) {
    target_ = target;
    Link();
}

void Tentacle::Start() { Link(); }

// With three links, link 0 has the tentacle as tail and link 1 as head, and link 2 has link 1 as
// tail and the target as head. A link that has since gone leaves null at its neighbours; they are
// not joined across it.
void Tentacle::Link() {
    for (size_t i = 0; i < segments_.size(); ++i) {
        TentacleSegment* s = segments_[i].Get();
        if (!s) continue;
        Transform* tail = i == 0 ? &transform() : (segments_[i - 1] ? &segments_[i - 1]->transform() : nullptr);
        Transform* head = nullptr;
        if (i + 1 < segments_.size()) head = segments_[i + 1] ? &segments_[i + 1]->transform() : nullptr;
        else if (GameObject* t = target_.Get()) head = &t->transform();
        s->Setup(&transform(), tail, head, gapBetweenTail_, followingSpeed_);
    }
}

// Calling Update passes the gap on at once instead of in the next frame.
void Tentacle::setNewGap(float value) {
    gapBetweenTail_ = value;
    Update();
}

void Tentacle::Update() {
    for (Ref<TentacleSegment>& s : segments_)
        if (TentacleSegment* seg = s.Get()) seg->SetGap(gapBetweenTail_);
}

void TentacleFollower::Load(JsonReader& in) { in.Read("tentacle", tentaclePath_); }

void TentacleFollower::Awake() {
    ten_ = BallOverlap::ChildOrSelf(*this, tentaclePath_).GetComponent<Tentacle>();
    // strtof yields 0 for text that is not a number, so such an event closes the gap completely.
    BindEvent("SetGap", [this](const std::string& argument) { SetGap(std::strtof(argument.c_str(), nullptr)); });
}

void TentacleFollower::SetGap(float value) {
    if (Tentacle* t = ten_.Get()) t->setNewGap(value);
}

}  // namespace hamroll
