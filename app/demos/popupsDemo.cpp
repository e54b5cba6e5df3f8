// --demo popups: the popup layer on a small options-style board. A tour shows, one after the
// other, the default popup's message layout, a two-button question, the shop layout, the wait
// layout, a stacked pair (a message window under a question), the seed-cost line in white and
// in red, then the loading indicator and the corner button.
//
// Left alone the tour moves on every 2 s (frames 60, 180, 300, ... show steps 0, 1, 2, ...
// fully open, for screenshots; frame 600 the stacked message window alone, 960 the corner
// button), with the focus ring shown. Once any key, button or touch is used the tour waits for you:
// close each popup by mouse, keyboard (Tab / arrows, Enter / Space, Escape as the back key) or
// gamepad (d-pad, A, B) and the next one comes.
#include <string>

#include "app/Demo.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SlicedImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITween.h"
#include "game/data/FontChanger.h"
#include "game/data/FontLibrary.h"
#include "game/data/StringLoader.h"
#include "game/data/TableManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIDefaultPopup.h"
#include "game/ui/UIGlobalUsedButtonPanel.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMessagePopup.h"

namespace hamroll {
namespace {

// Builds a static board of widgets and runs a timed state machine over it that opens and closes
// popups. Setup creates the data, font and sound objects, then the board, then the UIManager and
// the tour component. From there control stays in PopupTour::Update, which fetches the popup and
// global managers each frame, decides whether the current step is over and calls Next to open the
// following one. The timers and the step number are the tour's only state. The board's texts come
// from the string table while it is being built, so the table must exist first.
std::string S(const char* key) { return StringLoader::GetString(key); }

const Color kBrown{0.35f, 0.23f, 0.13f, 1};

using ui::Place;

// Makes a text element in the shared brown and returns its Text, so a caller can still change it
// afterwards, as the carousel cards do when they turn their names white.
Text* Label(Transform* parent, const std::string& text, Vector2 anchor, Vector2 pos, Vector2 size, int px,
            FontLibrary::Style style, TextAnchor align = TextAnchor::MiddleLeft) {
    GameObject* o = GameObject::Create("Label", parent);
    // Between BeginConstruction and EndConstruction the new components do not wake yet. That gives
    // FontChanger its style before it wakes, and a Text on the same object to find.
    o->BeginConstruction();
    Place(o, anchor, pos, size);
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(px);
    t->SetColor(kBrown);
    t->SetAlignment(align);
    o->AddComponent<FontChanger>()->style = style;
    o->EndConstruction();
    return t;
}

// Adds a sliced background with the same border on all four sides. Each call adds a new component,
// so call it once per object.
SlicedImage* Panel(GameObject* o, const char* sprite, Color color, float border = 44, float corner = 1.2f) {
    auto* s = o->AddComponent<SlicedImage>();
    s->sprite = sprite;
    s->border = {border, border, border, border};
    s->cornerScale = corner;
    s->color = color;
    return s;
}

// A board of the toolkit's widgets behind the popups: two volume sliders, a toggle, the
// language list and a carousel of hamsters.
void BuildBoard() {
    GameObject* root = GameObject::Create("Board");
    auto* canvas = root->AddComponent<Canvas>();
    // 0.5625 is 1080 / 1920, the upright 9:16 shape that the window's own shape is matched
    // against.
    canvas->SetMatchWidthOrHeight(UIManager::MatchFor(Screen::width(), Screen::height(), 0.5625f));
    GameObject* back = GameObject::Create("Backdrop", &root->transform());
    ui::Stretch(back);
    back->AddComponent<Image>()->SetColor({0.55f, 0.78f, 0.86f, 1});

    GameObject* board = GameObject::Create("Panel", &root->transform());
    Place(board, {0.5f, 0.5f}, {0, 0}, {960, 1640});
    Panel(board, "Sprites/UI/Panel", Color::White());
    Transform* b = &board->transform();
    Label(b, S("S_OPTION_BGM"), {0.5f, 1}, {-60, -120}, {720, 80}, 50, FontLibrary::Style::DEFAULT);
    // y is measured from the board's top edge, so it is negative: -210 puts the slider 210 units
    // below that edge, under the label at -120.
    auto slider = [&](float y, float value) {
        GameObject* s = GameObject::Create("Slider", b);
        Place(s, {0.5f, 1}, {0, y}, {760, 70});
        Panel(s, "Sprites/UI/Field", Color::White(), 40, 0.6f);
        GameObject* fill = GameObject::Create("Fill", &s->transform());
        ui::Stretch(fill);
        Panel(fill, "Sprites/UI/Field", {0.53f, 0.81f, 0.33f, 1}, 40, 0.6f);
        GameObject* handle = GameObject::Create("Handle", &s->transform());
        handle->AddComponent<RectTransform>()->SetSizeDelta({90, 90});
        handle->AddComponent<Image>()->SetSprite("Sprites/UI/Dot");
        auto* sl = s->AddComponent<Slider>();
        sl->SetValue(value, false);
        sl->pressedScale = 1;
    };
    slider(-210, 0.8f);
    Label(b, S("S_OPTION_SE"), {0.5f, 1}, {-60, -310}, {720, 80}, 50, FontLibrary::Style::DEFAULT);
    slider(-400, 0.5f);

    GameObject* toggle = GameObject::Create("Toggle", b);
    Place(toggle, {0.5f, 1}, {-330, -520}, {100, 100});
    Panel(toggle, "Sprites/UI/Field", Color::White(), 40, 0.6f);
    GameObject* check = GameObject::Create("Checkmark", &toggle->transform());
    check->AddComponent<RectTransform>()->SetSizeDelta({90, 90});
    check->AddComponent<Image>()->SetSprite("Sprites/UI/Check");
    toggle->AddComponent<Toggle>()->SetIsOn(true, false);
    Label(b, S("S_OPTION_SWIPE"), {0.5f, 1}, {70, -520}, {640, 90}, 46, FontLibrary::Style::DEFAULT);

    Label(b, S("S_OPTION_LANGUAGE"), {0.5f, 1}, {-60, -650}, {720, 80}, 50, FontLibrary::Style::DEFAULT);
    GameObject* drop = GameObject::Create("Language", b);
    Place(drop, {0.5f, 1}, {0, -760}, {760, 110});
    Panel(drop, "Sprites/UI/Field", Color::White(), 40, 0.8f);
    auto* dd = drop->AddComponent<Dropdown>();
    // The order must follow the language enum, because its numeric value is used below as the
    // index into this list.
    dd->options = {S("S_LANGUAGE_0"), S("S_LANGUAGE_1"), S("S_LANGUAGE_2"),
                   S("S_LANGUAGE_3"), S("S_LANGUAGE_4"), S("S_LANGUAGE_5")};
    dd->itemHeight = 96;
    Label(&drop->transform(), "", {0.5f, 0.5f}, {0, 0}, {700, 100}, 46, FontLibrary::Style::DEFAULT, TextAnchor::MiddleCenter)
        ->gameObject().SetName("Label");
    dd->SetValue(static_cast<int>(StringLoader::Language()), false);

    // The carousel: one hamster card per page, swiped or stepped with the arrows.
    GameObject* view = GameObject::Create("Carousel", b);
    Place(view, {0.5f, 0}, {0, 80}, {760, 620}, {0.5f, 0});
    // The content is four pages wide, so without clipping the neighbouring cards would show
    // outside the carousel.
    view->AddComponent<Mask>();
    Panel(view, "Sprites/UI/Field", {0.96f, 0.9f, 0.78f, 1}, 40, 0.8f);
    GameObject* content = GameObject::Create("Content", &view->transform());
    const char* names[] = {"S_HAMSTER_NAME_1", "S_HAMSTER_NAME_2", "S_HAMSTER_NAME_3", "S_HAMSTER_NAME_4"};
    const char* sprites[] = {"Sprites/Player/Hamster/h01_idle_0", "Sprites/Player/Hamster/h02_idle_0",
                             "Sprites/Player/Hamster/h03_idle_0", "Sprites/Player/Hamster/h04_idle_0"};
    // The 4 here, the loop count and the two arrays above belong together; another hamster needs
    // all of them changed.
    Place(content, {0, 1}, {0, 0}, {760.0f * 4, 620}, {0, 1});
    for (int i = 0; i < 4; ++i) {
        GameObject* card = GameObject::Create("Card", &content->transform());
        // Puts each card in the middle of its own 760-wide page: the centres lie at 380, 1140,
        // 1900 and 2660. A card 560 wide leaves 100 free on either side.
        Place(card, {0, 0.5f}, {380 + 760.0f * i, 0}, {560, 540});
        Panel(card, "Sprites/UI/Panel", Color::White(), 44, 1.0f);
        // The tween is looked up at the click, not now, so it may be added after the button.
        card->AddComponent<Button>()->onClick = [card] {
            if (auto* t = card->GetComponent<UITween>()) t->Pop();
        };
        card->AddComponent<UITween>();
        GameObject* pic = GameObject::Create("Picture", &card->transform());
        Place(pic, {0.5f, 0.5f}, {0, 50}, {300, 300});
        auto* img = pic->AddComponent<Image>();
        img->SetSprite(sprites[i]);
        img->SetPreserveAspect(true);
        // Lets a press on the picture reach the card below it, whose button handles the click.
        img->SetRaycastTarget(false);
        Label(&card->transform(), S(names[i]), {0.5f, 0}, {0, 80}, {520, 90}, 50, FontLibrary::Style::OUTLINE_BUTTON2,
              TextAnchor::MiddleCenter)
            ->SetColor(Color::White());
    }
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    // Equal to the view's width and to the card spacing, so every stop shows one whole card.
    scroll->pageSize = 760;
}

class PopupTour : public Component {
    HAMROLL_COMPONENT(PopupTour)
public:
    void Update() override {
        // Unscaled time keeps the tour running even when the game's time scale is zero.
        const float dt = Time::unscaledDeltaTime();
        // Nothing sets this back to false, so one input switches the tour to manual for the rest
        // of the run.
        if (Input::anyKeyDown() || Input::GetMouseButtonDown(0) || Input::touchCount() > 0) user_ = true;
        time_ += dt;
        UIManager* ui = UIManager::Instance();
        PopupManager* popups = ui ? ui->Popup() : nullptr;
        GlobalUIManager* global = ui ? ui->Global() : nullptr;
        // time_ has already grown by this point, so the wait for the managers counts towards the
        // first delay.
        if (!popups || !global) return;
        // The wait popup and the loading indicator end by themselves, like the work they wait for.
        if (step_ == 3 && time_ > 2.5f && popups->IsPopupOpened()) popups->HidePopup();
        if (UILoading* l = global->Loading(); l && l->IsShow() && time_ > 1.2f) {
            l->Hide();
            if (UIGlobalUsedButtonPanel* b = global->Button()) {
                b->Setup(UIGlobalUsedButtonPanel::ButtonType::Skip, [b] { b->Hide(); });
                b->Show();
            }
        }
        // Worked out after the swap above, so the corner button that has just replaced the
        // indicator counts as open and holds the step.
        UIGlobalUsedButtonPanel* corner = global->Button();
        bool open = popups->IsPopupOpened() || (global->Loading() && global->Loading()->IsShow()) ||
                    (corner && corner->gameObject().activeSelf());
        if (!user_) {
            // Left alone: the focus ring shows where the keys would act, and the stacked
            // question steps aside after a second to show the window under it.
            EventSystem::SetFocusVisible(true);
            if (step_ == 4 && time_ > 1.0f && popups->defaultPopup() && popups->defaultPopup()->IsShow()) popups->HidePopup();
            // The first step comes at 0.5 s, the rest 2 s apart. At 60 frames a second step 4
            // opens near frame 510, its question hides near 570, and frame 600 shows the message
            // window alone.
            if (time_ >= (step_ < 0 ? 0.5f : 2.0f)) {
                popups->CloseAll();
                if (corner) corner->Hide();
                Next(*popups, *global);
            }
            return;
        }
        // Any open element resets the count, so the next step comes only after 0.4 s in a row with
        // nothing showing.
        idle_ = open ? 0 : idle_ + dt;
        if (idle_ > 0.4f) Next(*popups, *global);
    }

private:
    void Next(PopupManager& p, GlobalUIManager& g) {
        // Starts from -1, so the first call gives 0; after 7 it wraps to 0 and the tour repeats.
        step_ = (step_ + 1) % 8;
        time_ = idle_ = 0;
        const std::string ok = S("UI_MENU_19"), yes = S("UI_MENU_24"), no = S("UI_MENU_25");
        switch (step_) {
            case 0: p.ShowDefaultPopup(S("S_POPUP_1"), ok, [] {}); break;
            case 1: p.ShowDefaultPopup(S("S_POPUP_25") + " " + S("S_POPUP_26"), yes, [] {}, no); break;
            case 2:
                p.ShowShopPopup("Sprites/Objects/Key", S("S_ITEM_NAME_0"), S("S_ITEM_DESC_0"), "300", yes, [] {}, no);
                break;
            case 3: p.ShowWaitPopup(S("S_POPUP_28"), true); break;
            case 4:
                // The message window is filled and shown before the question, which puts the
                // question on top. If the window is not found, the question still appears alone.
                if (Transform* t = p.transform().Find("MessagePopup")) {
                    GameObject& o = t->gameObject();
                    if (Transform* title = o.transform().Find("Window/Title")) title->gameObject().GetComponent<Text>()->SetText(S("S_UI_PAUSE"));
                    if (Transform* body = o.transform().Find("Window/Body"))
                        body->gameObject().GetComponent<Text>()->SetText(
                            "<b><color=#E35D5D>" + S("S_ITEM_NAME_3") + "</color></b>\n" + S("S_ITEM_DESC_3") +
                            "\n\n<size=38><color=#9A6A3F>" + S("S_HAMSTER_DESC_1") + "</color></size>");
                    if (auto* popup = o.GetComponent<UIMessagePopup>()) popup->Show();
                }
                p.ShowDefaultPopup(S("S_POPUP_20"), yes, [] {}, no);
                break;
            case 5:
                p.ShowDefaultPopup(S("S_POPUP_24") + " " + S("S_POPUP_26"), yes, [] {}, no);
                // Called once the popup is open, to add the seed line to it: 5 and 3 give the
                // white line, 2 and 3 in the next case the red one.
                p.ShowSeedLeft(5, 3);
                break;
            case 6:
                p.ShowDefaultPopup(S("S_POPUP_4"), ok, [] {});
                p.ShowSeedLeft(2, 3);
                break;
            case 7:
                // Only starts the indicator; Update hides it after 1.2 s and brings up the corner
                // button.
                if (UILoading* l = g.Loading()) l->Show();
                break;
        }
    }

    int step_ = -1;
    // time_ runs from the start of the current step; idle_ counts only in manual mode, and Next
    // clears both.
    float time_ = 0, idle_ = 0;
    bool user_ = false;
};

// The table and font objects come before BuildBoard, which reads strings and sets font styles as
// it goes. The tour can come last because it looks up the UIManager every frame.
void Setup(const Options&) {
    GameObject::Create("TableManager")->AddComponent<TableManager>();
    GameObject::Create("FontLibrary")->AddComponent<FontLibrary>();
    SoundManager::CreatePersistent();
    BuildBoard();
    GameObject::Create("UIManager")->AddComponent<UIManager>();
    GameObject::Create("Tour")->AddComponent<PopupTour>();
}

HAMROLL_DEMO("popups", Setup);

}  // namespace
}  // namespace hamroll
