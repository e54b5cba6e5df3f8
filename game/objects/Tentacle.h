#pragma once
// A chain of TentacleSegment links trailing a target: a rope, a vine, a tail. The first link
// hangs from the tentacle itself, each next one from the link before it, and the last one
// reaches for the target, so the chain is at most (links x gapBetweenTail) long and bends as the
// target moves. The links chase at followingSpeed units per second.
//
// Authored values: "segments" (child paths of the links, first to last; every child carrying a
// TentacleSegment when empty), "target" (path of the object followed), "gapBetweenTail",
// "followingSpeed".
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class TentacleSegment;

class Tentacle : public Component {
    HAMROLL_COMPONENT(Tentacle)
public:
    // The gap every link keeps to the one before it.
    void setNewGap(float value);
    float GapBetweenTail() const { return gapBetweenTail_; }
    const std::vector<Ref<TentacleSegment>>& Segments() const { return segments_; }
    GameObject* Target() const { return target_.Get(); }
    void SetTarget(GameObject* target);

    void Awake() override;
    void Start() override;
    void Update() override;
    void Load(JsonReader& in) override;

private:
    void Link();

    std::vector<Ref<TentacleSegment>> segments_;
    std::vector<std::string> segmentPaths_;
    std::string targetPath_;
    Ref<GameObject> target_;
    float gapBetweenTail_ = 2;
    float followingSpeed_ = 15;
};

// Passes a new gap to its tentacle (animation events of the object that carries it call SetGap).
class TentacleFollower : public Component {
    HAMROLL_COMPONENT(TentacleFollower)
public:
    void SetGap(float value);

    void Awake() override;
    // Authored values: "tentacle" (path of the object carrying the Tentacle; "" is this object).
    void Load(JsonReader& in) override;

private:
    std::string tentaclePath_;
    Ref<Tentacle> ten_;
};

}  // namespace hamroll
