/*
 * Checks each frame for a grounded ball inside the door's box and then acts by door type. Awake
 * resolves the child objects, Start chooses the look and can mark a bonus door as closed, Update
 * finds the ball and DoorResult gives the outcome. A key door takes the held keys and stays
 * usable, while the coin, time and life doors are guarded by isIn_. Rewards go to the stage tally,
 * the status object, the player or the save data, and the stage flow is told through DoorIn or
 * ReturnKey.
 */
#include "game/objects/Door.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Ensure.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AchievementCheckManager.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/MapSelectResourceLibrary.h"
#include "game/core/StageFlow.h"
#include "game/core/StageObjects.h"
#include "game/core/StatusManager.h"
#include "game/map/FlagText.h"
#include "game/monsters/EffectManager.h"
#include "game/objects/BallOverlap.h"
#include "game/objects/KeyEffect.h"
#include "game/player/KeyChainController.h"
#include "game/player/KeyChainElement.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/sound/SoundManager.h"

namespace hamroll {

namespace {
// Distance between the centres of neighbouring digits, in the local units of the count object.
constexpr float kDigitSpacing = 0.42f;

// Gives null for an empty path, unlike BallOverlap::ChildOrSelf. If it gave the door itself,
// HideArrow would switch off the whole door when no arrow is authored.
GameObject* Child(Transform& root, const std::string& path) {
    if (path.empty()) return nullptr;
    Transform* t = root.Find(path);
    return t ? &t->gameObject() : nullptr;
}

void PlayKeyIn() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySE(SoundLibrary::GROUP::SFX, SoundLibrary::SE::GAME_HAMSTER_KEY_IN);
}

void DustAt(GameCtrl& ctrl, Vector3 at) {
    if (EffectManager* effects = ctrl.GetEffectManager()) effects->GetEffect(EffectLibrary::EffectType::DUST_BIG, at);
}
}  // namespace

void Door::Load(JsonReader& in) {
    std::string type;
    // A missing or empty type keeps the current doorType_; an unknown name is reported through
    // Fail and also leaves it unchanged.
    if (in.Read("doorType", type) && !type.empty()) {
        if (type == "KeyDoor") doorType_ = DoorType::KeyDoor;
        else if (type == "LifeUp") doorType_ = DoorType::LifeUp;
        else if (type == "TimeUp") doorType_ = DoorType::TimeUp;
        else if (type == "Coin") doorType_ = DoorType::Coin;
        else in.Fail("doorType", "must be KeyDoor, LifeUp, TimeUp or Coin, not \"" + type + "\"");
    }
    LoadFlags(in);
    in.Read("target", targetPath_);
    in.Read("exitArrow", arrowPath_);
    in.Read("countText", countPath_);
    in.Read("cancel", cancelPath_);
}

void Door::OnDestroy() { StageObjects::Delist(this); }

void Door::Awake() {
    StageObjects::Enlist(this);
    if (!col_) col_ = GetComponent<BoxCollider2D>();
    if (!anim_) anim_ = GetComponent<Animator>();
    GameObject* target = Child(transform(), targetPath_);
    // Without a target child the door itself serves as the point handed to the key effects.
    trans_ = target ? target : &gameObject();
    if (GameObject* arrow = Child(transform(), arrowPath_)) {
        exitArrow_ = arrow;
        exitArrowAnim_ = arrow->GetComponent<Animator>();
    }
    if (GameObject* count = Child(transform(), countPath_)) countText_ = count;
    if (GameObject* marker = Child(transform(), cancelPath_)) cancel_ = marker;
    if (keyEffectList_.empty())
        for (KeyEffect* effect : gameObject().GetComponentsInChildren<KeyEffect>(true)) keyEffectList_.emplace_back(effect);
    // Hidden as the door appears, not at its first frame: the master key shows the arrow in
    // the frame the map's objects are made.
    HideArrow();
}

void Door::Start() {
    GameData* data = GameData::Instance();
    // Missing game data, or a world value of zero or less, counts as world 1.
    int world = data && static_cast<int>(data->CurrentWorld) > 0 ? static_cast<int>(data->CurrentWorld) : 1;
    // Each world has its door look (map-select catalogue): an animation set over the door's own.
    const MapSelectResourceLibrary* worlds = data ? data->MapResourceLibrary : nullptr;
    std::string look = worlds ? worlds->GetDoorAnimation(static_cast<WorldType>(world)) : std::string();
    // The override is applied only when its resource is found, so otherwise the door keeps its own
    // animation set.
    if (Animator* a = anim_.Get(); a && !look.empty() && Resources::Find(look, {".json"})) a->SetOverride(look);
    isIn_ = false;
    GameCtrl* ctrl = GameCtrl::Current();
    if (doorType_ == DoorType::Coin && ctrl) ShowCount(ctrl->AdventureChecker.CoinDoorBonus);
    else ShowCount(0);
    if (cancel_) cancel_->SetActive(false);
    if (!cancel_ || !ctrl) return;
    StatusManager* stat = ctrl->GetStatusManager();
    // The index is tested first, so IsClosed is not asked about a negative one. A coin door
    // without an index therefore starts open, and a life door starts closed when health is already
    // full.
    bool closed = (doorType_ == DoorType::Coin && def_.DoorIndex >= 0 && ctrl->AdventureChecker.IsClosed(def_.DoorIndex)) ||
                  (doorType_ == DoorType::LifeUp && stat && stat->IsMaxHp());
    if (closed) {
        // Setting the flag now makes DoorResult return before it resets the keys or gives a
        // reward.
        isIn_ = true;
        cancel_->SetActive(true);
    }
}

void Door::ShowCount(int coins) {
    shownCoins_ = coins;
    GameObject* count = countText_.Get();
    if (!count) return;
    count->SetActive(coins > 0);
    if (coins <= 0) return;
    std::string digits = std::to_string(coins);
    Transform& t = count->transform();
    // Every digit child is visited, not just those needed, so that digits left from a longer
    // number are hidden: going from 120 to 50 switches off the third.
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& digit = t.GetChild(i)->gameObject();
        bool used = i < static_cast<int>(digits.size());
        digit.SetActive(used);
        if (!used) continue;
        if (auto* sprite = digit.GetComponent<SpriteRenderer>()) sprite->SetSprite(std::string("Sprites/Objects/Digits/") + digits[i]);
        // Centres the row on the count object. For 120 the three digits stand at -0.42, 0 and
        // 0.42; for 50 the two stand at -0.21 and 0.21.
        float x = (i - (static_cast<float>(digits.size()) - 1) / 2) * kDigitSpacing;
        digit.transform().SetLocalPosition({x, 0, 0});
    }
}

Transform* Door::Target() const { return trans_ ? &trans_->transform() : nullptr; }

bool Door::IsArrowShown() const { return exitArrow_ && exitArrow_->activeSelf(); }
bool Door::IsCancelShown() const { return cancel_ && cancel_->activeSelf(); }

void Door::ShowArrow() {
    if (exitArrow_) exitArrow_->SetActive(true);
}

void Door::HideArrow() {
    if (exitArrow_) exitArrow_->SetActive(false);
}

void Door::SetDoorExitStyle(int keyCount) {
    // The style is recorded even when the arrow's animator is missing or inactive and cannot take
    // a trigger.
    exitStyle_ = keyCount <= 0;
    Animator* a = exitArrowAnim_.Get();
    if (!a || !a->isActiveAndEnabled()) return;
    // The opposite trigger is cleared first so that one still pending cannot pull the arrow back
    // to the other style.
    a->ResetTrigger(exitStyle_ ? "idle" : "exit");
    a->SetTrigger(exitStyle_ ? "exit" : "idle");
}

void Door::Open() {
    if (GameData* data = GameData::Instance(); data && data->Save())
        data->Save()->SetAchievementCount(SaveDataParameter::AchievementParameter::DOOR, 1, SaveData::Operation::Add);
    CheckAchievement(15);
    if (anim_) anim_->SetTrigger("open");
}

void Door::GenerateKeyEffect(int count) {
    // The keys trailing the ball fly off from where they are; the rest come out of the door.
    GameCtrl* ctrl = GameCtrl::Current();
    Player* ball = ctrl ? ctrl->GetPlayer() : nullptr;
    // The cast gives null for any other kind of key effect, and the effects then keep the start
    // that Generate gave them.
    const auto* chain = ball ? dynamic_cast<const KeyChainController*>(ball->keyEffect()) : nullptr;
    int started = 0;
    for (const Ref<KeyEffect>& ref : keyEffectList_) {
        if (started >= count) break;
        KeyEffect* effect = ref.Get();
        // An effect that is already active is passed over without raising started, so the next
        // idle one takes its place. When the idle ones run out, fewer than count are started.
        if (!effect || effect->gameObject().activeSelf()) continue;
        effect->Generate(Target(), started == 0);
        if (const KeyChainElement* key = chain ? chain->Element(started) : nullptr; key && key->IsAwake()) {
            // The move follows Generate so that the trailing key's place decides the start. Only x
            // and y come from the key; the effect keeps its own z.
            Vector3 at = key->transform().position();
            at.z = effect->transform().position().z;
            effect->transform().SetPosition(at);
        }
        ++started;
    }
}

void Door::Update() {
    BoxCollider2D* c = col_.Get();
    if (!HAMROLL_ENSURE(c, "door without a BoxCollider2D on its object")) return;
    cols_ = BallOverlap::All(*c);
    for (Collider2D* other : cols_) {
        if (!other->gameObject().CompareTag("Player")) continue;
        Player* player = other->GetComponentInParent<Player>();
        // A ball that is still in the air inside the box does not trigger the door; it is tested
        // again on the next frame.
        if (!player || !player->IsGrounded()) continue;
        DoorResult();
        // One result per frame is enough: without this, a ball with two colliders in the box would
        // call DoorResult twice.
        break;
    }
}

void Door::DoorResult() {
    GameCtrl* ctrl = GameCtrl::Current();
    if (!ctrl) return;
    StatusManager* stat = ctrl->GetStatusManager();
    IStageFlow* map = ctrl->GetStageFlow();
    Player* player = ctrl->GetPlayer();
    if (!HAMROLL_ENSURE(stat, "door used in a game scene without a status object")) return;
    // Read before DoorIn is called, so the coin door's dust, made after that call, still appears
    // where the ball entered.
    Vector3 ballAt = player ? player->transform().position() : transform().position();

    if (doorType_ == DoorType::KeyDoor) {
        // Key doors do not use isIn_, so this branch runs on each frame that a grounded ball is
        // inside. With no keys held, it only clears the player's key effect.
        int held = stat->CurrentHoldKeys();
        if (held > 0) {
            PlayKeyIn();
            GenerateKeyEffect(held);
            HideArrow();
            if (map) map->ReturnKey();
        }
        if (player) player->ClearKeyEffect();
        return;
    }

    if (isIn_) return;
    // Set before any reward is given, so later frames with the ball still inside return at the
    // test above.
    isIn_ = true;
    stat->ResetKeys();
    GameCtrl::AdventureCheck& tally = ctrl->AdventureChecker;
    switch (doorType_) {
        case DoorType::Coin: {
            tally.coinDoor += 1;
            // A coin door without a valid index still pays, but has no slot to stay closed in.
            if (def_.DoorIndex >= 0 && def_.DoorIndex < GameCtrl::AdventureCheck::CoinDoorCount) tally.IsCoinDoorClosed[def_.DoorIndex] = true;
            tally.earnCoin += tally.CoinDoorBonus;
            if (GameData* data = GameData::Instance(); data && data->Save()) {
                data->Save()->SetCoin(tally.CoinDoorBonus, SaveData::Operation::Add);
                data->Save()->SetAchievementCount(SaveDataParameter::AchievementParameter::COIN_DOOR, 1,
                                                  SaveData::Operation::Add);
                // Saved after both the coins and the achievement count have changed, so one call
                // covers the two.
                data->Save()->Save();
            }
            CheckAchievement(3);
            if (map) map->DoorIn(this);
            PlayKeyIn();
            DustAt(*ctrl, ballAt);
            break;
        }
        case DoorType::TimeUp:
            tally.timeDoor += 1;
            DustAt(*ctrl, ballAt);
            PlayKeyIn();
            stat->TimeExtend(90);
            if (map) map->DoorIn(this);
            break;
        case DoorType::LifeUp:
            if (stat->IsMaxHp()) return;
            tally.heartDoor += 1;
            DustAt(*ctrl, ballAt);
            PlayKeyIn();
            if (player) player->Heal(1);
            if (map) map->DoorIn(this);
            break;
        // Not reached, because key doors have already returned above; the case keeps the switch
        // complete over the door types.
        case DoorType::KeyDoor:
            break;
    }
}

}  // namespace hamroll
