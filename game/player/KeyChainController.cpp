/*
 * Keeps a set of trailing elements that Awake makes once, and wakes or hides them instead of
 * creating one per key. Each key element is given the one before it as leader, the first is given
 * the ball, and the apple follows the ball on its own. AddKey, AddApple and ClearAll only switch
 * these elements, and OnDestroy removes them.
 */
#include "game/player/KeyChainController.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/player/KeyChainElement.h"

namespace hamroll {

void KeyChainController::Load(JsonReader& in) {
    in.Read("elementTemplate", elementTemplate_);
    in.Read("appleTemplate", appleTemplate_);
    // The range is checked only when the value was read; one outside it is reported and replaced
    // by 6.
    if (in.Read("keyCount", keyCount_) && (keyCount_ < 0 || keyCount_ > 64)) {
        in.Fail("keyCount", "must be 0..64");
        keyCount_ = 6;
    }
    in.Read("followTiming", followTiming);
    in.Read("followDistance", followDistance);
    in.Read("followerToKeyDistance", followerToKeyDistance);
}

KeyChainElement* KeyChainController::Make(const std::string& templateName, const char* name) {
    GameObject* o = Templates::Get(templateName) ? Templates::Instantiate(templateName) : nullptr;
    if (!o) {
        Log::Error("key chain: no template \"", templateName, "\"; the chain is left short");
        return nullptr;
    }
    o->SetName(name);
    auto* e = o->GetComponent<KeyChainElement>();
    // A template without the component still works, as the element is added with its default
    // values.
    if (!e) e = o->AddComponent<KeyChainElement>();
    return e;
}

void KeyChainController::Awake() {
    // The head of the chain is the ball this controller sits on.
    Transform* ball = transform().parent() ? transform().parent() : &transform();
    Transform* leader = ball;
    for (int i = 0; i < keyCount_; ++i) {
        KeyChainElement* e = Make(elementTemplate_, "ChainKey");
        // Stops at the first failure so that each element made has a real leader; the apple is
        // still tried afterwards.
        if (!e) break;
        e->Setup(leader, followTiming, i == 0 ? followerToKeyDistance : followDistance);
        e->Hide();
        keyElements_.push_back(e);
        leader = &e->transform();
    }
    if (KeyChainElement* a = Make(appleTemplate_, "ChainApple")) {
        a->Setup(ball, followTiming, followerToKeyDistance);
        a->Hide();
        apple_ = a;
    }
}

// The elements live outside the ball and would outlast it. Refs to elements already gone are empty
// and skipped.
void KeyChainController::OnDestroy() {
    for (auto& e : keyElements_)
        if (KeyChainElement* k = e.Get()) GameObject::Destroy(&k->gameObject());
    if (KeyChainElement* a = apple_.Get()) GameObject::Destroy(&a->gameObject());
}

// Wakes sleeping elements from the front, so the keys shown fill the chain from the ball
// backwards. With 6 elements and 4 awake, AddKey(3) wakes two and the third pass returns. A count
// of 0 or less does nothing.
void KeyChainController::AddKey(int count) {
    for (int n = 0; n < count; ++n) {
        KeyChainElement* next = nullptr;
        for (auto& e : keyElements_)
            if (KeyChainElement* k = e.Get(); k && !k->IsAwake()) {
                next = k;
                break;
            }
        if (!next) return;
        next->WakeUp();
    }
}

void KeyChainController::ClearAll() {
    for (auto& e : keyElements_)
        if (KeyChainElement* k = e.Get()) k->Hide();
    if (KeyChainElement* a = apple_.Get()) a->Hide();
}

void KeyChainController::AddApple() {
    if (KeyChainElement* a = apple_.Get()) a->WakeUp();
}

int KeyChainController::AwakeKeys() const {
    int n = 0;
    for (const auto& e : keyElements_)
        if (const KeyChainElement* k = e.Get(); k && k->IsAwake()) ++n;
    return n;
}

KeyChainElement* KeyChainController::Element(int index) const {
    return index >= 0 && static_cast<size_t>(index) < keyElements_.size() ? keyElements_[static_cast<size_t>(index)].Get()
                                                                          : nullptr;
}

}  // namespace hamroll
