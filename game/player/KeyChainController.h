#pragma once
// The keys the ball carries, shown as a chain trailing behind it (and in boss fights the apple,
// the water cannon's ammunition). It lives on a child of the ball (Player's "keyEffect") and
// makes its elements at Awake from the template "elementTemplate" (keys) and "appleTemplate",
// outside the ball so they trail on their own: element 0 follows the ball at
// followerToKeyDistance, element i the element i - 1 at followDistance, every one with delay
// followTiming; the apple follows the ball. The number of keys drawn is the number of elements;
// a ball may hold more.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerLinks.h"

namespace hamroll {

class KeyChainElement;

class KeyChainController : public Component, public IKeyChain {
    HAMROLL_COMPONENT(KeyChainController)
public:
    void AddKey(int count) override;
    void ClearAll() override;
    void AddApple() override;

    // Awake keys, in chain order.
    int AwakeKeys() const;
    KeyChainElement* Element(int index) const;
    KeyChainElement* Apple() const { return apple_.Get(); }
    int ElementCount() const { return static_cast<int>(keyElements_.size()); }

    float followTiming = 0.12f;
    float followDistance = 0.55f;
    float followerToKeyDistance = 0.8f;

    void Awake() override;
    void OnDestroy() override;
    // Authored values: "elementTemplate", "appleTemplate", "keyCount", "followTiming",
    // "followDistance", "followerToKeyDistance".
    void Load(JsonReader& in) override;

private:
    KeyChainElement* Make(const std::string& templateName, const char* name);

    std::vector<Ref<KeyChainElement>> keyElements_;
    Ref<KeyChainElement> apple_;
    std::string elementTemplate_ = "KeyChainElement", appleTemplate_ = "KeyChainApple";
    int keyCount_ = 6;
};

}  // namespace hamroll
