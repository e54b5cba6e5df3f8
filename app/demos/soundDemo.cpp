// --demo sound: a sound test. Plays every effect and voice of the catalogues, then every music
// piece (faded in, six seconds each, faded out), naming each on screen and in the log.
// --demo effects: every visual effect type, played from the effect pool over and over at its
// own spot of the room, each named under it.
#include <string>
#include <vector>

#include "app/Demo.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "game/monsters/EffectBase.h"
#include "game/monsters/EffectLibrary.h"
#include "game/monsters/EffectManager.h"
#include "game/sound/SoundManager.h"

namespace hamroll {
namespace {

constexpr const char* kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
const Color kInk{0.18f, 0.14f, 0.13f, 1};

// The interface root: 1080 x 1920 reference units, centred on the room.
Transform* MakeCanvas() {
    GameObject* ui = GameObject::Create("UIRoot");
    ui->AddComponent<Canvas>()->SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    ui->AddComponent<RectTransform>();
    return &ui->transform();
}

Text* AddText(Transform* canvas, const std::string& content, Vector2 position, int size, Color color, Vector2 box = {1000, 90}) {
    GameObject* go = GameObject::Create("Text", canvas);
    auto* text = go->AddComponent<Text>();
    text->SetRect({0.5f, 0.5f}, position, box);
    text->SetText(content);
    text->SetFont(kFont, 0);
    text->SetFontSize(size);
    text->SetColor(color);
    return text;
}

// ---- sound test ----

class SoundTest : public Component {
    HAMROLL_COMPONENT(SoundTest)
public:
    Text* group = nullptr;
    Text* title = nullptr;
    Text* label = nullptr;
    Text* counter = nullptr;
    float bgmSeconds = 6;

    void Start() override { StartSequence(Run()); }

private:
    void Show(int index, int total, const std::string& kind, const std::string& name, const std::string& what) {
        group->SetText(kind);
        title->SetText(name);
        label->SetText(what);
        counter->SetText(std::to_string(index) + " / " + std::to_string(total));
        Log::Info("sound test ", index, "/", total, ": ", kind, " ", name, " (", what, ")");
    }

    Sequence Run() {
        SoundManager* sound = SoundManager::Instance();
        if (!sound) co_return;
        const int total = SoundLibrary::SECount + SoundLibrary::BGMCount;
        for (int pass = 1;; ++pass) {
            int index = 0;
            for (int i = 0; i < SoundLibrary::SECount; ++i) {
                const auto se = static_cast<SoundLibrary::SE>(i);
                const bool voice = se >= SoundLibrary::SE::TALK_HAM_1 && se <= SoundLibrary::SE::TALK_HAM_10;
                const auto g = voice ? SoundLibrary::GROUP::TALK : SoundLibrary::GROUP::SFX;
                const SoundLibrary* library = sound->Library(g);
                const SoundLibrary::SEEntry* entry = library ? library->FindSE(se) : nullptr;
                Show(++index, total, std::string(voice ? "Voice" : "Effect") + " " + std::to_string(i), SoundLibrary::Name(se),
                     entry ? entry->soundName : "(not catalogued)");
                auto clip = sound->FindClip(g, se);
                if (voice) {
                    // As the dialogue panel speaks: one syllable per letter, each cutting the last.
                    for (int letter = 0; letter < 5; ++letter) {
                        sound->PlaySEOverride(g, se);
                        co_await WaitSeconds(0.12f);
                    }
                } else {
                    sound->PlaySE(g, se);
                }
                co_await WaitSeconds((clip ? clip->length() : 0.3f) + 0.45f);
            }
            for (int i = 0; i < SoundLibrary::BGMCount; ++i) {
                const auto bgm = static_cast<SoundLibrary::BGM>(i);
                const SoundLibrary* library = sound->Library(SoundLibrary::GROUP::BGM);
                const SoundLibrary::BGMEntry* entry = library ? library->FindBGM(bgm) : nullptr;
                Show(++index, total, "Music " + std::to_string(i), SoundLibrary::Name(bgm),
                     entry ? entry->soundName : "(not catalogued)");
                sound->PlayBGM(SoundLibrary::GROUP::BGM, bgm, true);
                co_await WaitSeconds(bgmSeconds);
                sound->StopBGM(true);
                co_await WaitSeconds(0.6f);
            }
            Log::Info("sound test: pass ", pass, " done");
        }
    }
};

void SoundSetup(const Options&) {
    Camera::CreateMain()->SetBackgroundColor({0.98f, 0.93f, 0.80f, 1});
    SoundManager::CreatePersistent();
    Transform* canvas = MakeCanvas();
    auto* test = GameObject::Create("SoundTest")->AddComponent<SoundTest>();
    AddText(canvas, "Sound test", {0, 700}, 96, {0.95f, 0.55f, 0.25f, 1}, {1000, 140})->SetOutline(kInk, 6);
    test->group = AddText(canvas, "", {0, 300}, 48, kInk);
    test->title = AddText(canvas, "", {0, 180}, 60, kInk, {1060, 110});
    test->label = AddText(canvas, "", {0, 60}, 48, {0.35f, 0.30f, 0.28f, 1});
    test->counter = AddText(canvas, "", {0, -200}, 40, {0.45f, 0.40f, 0.38f, 1});
}

HAMROLL_DEMO("sound", SoundSetup);

// ---- effects ----

class EffectShow : public Component {
    HAMROLL_COMPONENT(EffectShow)
public:
    EffectManager* effects = nullptr;
    std::vector<std::pair<EffectLibrary::EffectType, Vector3>> spots;

    void Start() override {
        // Each spot replays its effect a moment after the last one ended; the spots start
        // staggered, so every moment shows effects at different points of their animation.
        for (size_t i = 0; i < spots.size(); ++i) StartSequence(Spot(spots[i].first, spots[i].second, 0.05f * static_cast<float>(i)));
    }

private:
    Sequence Spot(EffectLibrary::EffectType type, Vector3 where, float delay) {
        co_await WaitSeconds(delay);
        for (;;) {
            Ref<EffectBase> effect = effects->GetEffect(type, where);
            // Frame by frame rather than WaitUntil with a lambda holding the reference: built with
            // g++ 12, that lambda released its copy once too often (found by the sanitizer run).
            do co_await WaitFrame();
            while (effect && effect->gameObject().activeSelf());
            co_await WaitSeconds(0.1f);
        }
    }
};

void EffectsSetup(const Options&) {
    EffectManager::RegisterComponents();
    Camera::CreateMain()->SetBackgroundColor({0.66f, 0.87f, 0.94f, 1});
    auto* manager = GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    Transform* canvas = MakeCanvas();
    AddText(canvas, "Effects", {0, 820}, 90, Color::White(), {1000, 140})->SetOutline(kInk, 6);

    auto* show = GameObject::Create("EffectShow")->AddComponent<EffectShow>();
    show->effects = manager;
    for (int i = 1; i < EffectLibrary::EffectTypeCount; ++i) {
        const auto type = static_cast<EffectLibrary::EffectType>(i);
        const int column = (i - 1) % 2, row = (i - 1) / 2;
        const Vector3 where{5.0f + column * 8.0f, 24.0f - row * 6.0f, 0};
        show->spots.emplace_back(type, where);
        // Room units to interface units: 60 per unit from the room's centre.
        const Vector2 label{(where.x - 9) * 60, (where.y - 16) * 60 - 110};
        const EffectLibrary::EffectLibraryContent* entry = manager->EffectList ? manager->EffectList->Find(type) : nullptr;
        AddText(canvas, EffectLibrary::TypeName(type), label, 40, kInk, {460, 60});
        AddText(canvas, entry ? entry->Label : "(not catalogued)", label + Vector2{0, -48}, 30,
                {0.25f, 0.35f, 0.45f, 1}, {460, 50});
    }
}

HAMROLL_DEMO("effects", EffectsSetup);

}  // namespace
}  // namespace hamroll
