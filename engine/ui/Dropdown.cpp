/*
 * Shows the chosen option on a label and builds the option list from scratch on each Open, as a
 * canvas-wide root holding a blocker button and a panel of item buttons. Picking an item goes
 * through SetValue and then Close, while the blocker only closes. The list hangs under the canvas,
 * not under the drop-down, so list_ is the link used to remove it.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SlicedImage.h"

namespace hamroll {

void Dropdown::SetValue(int v, bool notify) {
    // With no options the upper limit would be -1, below the lower one, which std::clamp does not
    // allow; the value becomes 0 instead.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    bool changed = v != value_;
    value_ = v;
    ShowLabel();
    // Runs last, so a handler that reads value() sees the new choice, and one that sets the same
    // value again does not recurse.
    if (changed && notify && onValueChanged) onValueChanged(v);
}

void Dropdown::ShowLabel() {
    Transform* t = transform().Find(label);
    auto* text = t ? t->gameObject().GetComponent<Text>() : nullptr;
    // The range check matters because Load stores the authored value without clamping it.
    if (text && value_ >= 0 && value_ < static_cast<int>(options.size())) text->SetText(options[value_]);
}

void Dropdown::Open() {
    auto* rt = GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (IsOpen() || !canvas || options.empty()) return;
    GameObject* root = GameObject::Create("DropdownList", &canvas->transform());
    ui::Stretch(root);
    root->AddComponent<FocusScope>();
    list_ = root;
    // A press anywhere outside the list closes it.
    GameObject* blocker = GameObject::Create("Blocker", &root->transform());
    ui::Stretch(blocker);
    blocker->AddComponent<Image>()->SetColor({0, 0, 0, 0.25f});
    auto* close = blocker->AddComponent<Button>();
    close->navigable = false;
    close->pressedScale = 1;
    close->onClick = [this] { Close(); };

    // The panel opens below the drop-down, or above it when the canvas has no room below.
    Rect mine = rt->rect(), area = canvas->rect();
    // The 24 is 12 units of padding above and below the items: three options at 110 make 354.
    float height = itemHeight * options.size() + 24;
    bool below = mine.y - height >= area.y;
    GameObject* panel = GameObject::Create("Panel", &root->transform());
    auto* prt = panel->AddComponent<RectTransform>();
    prt->SetAnchors({0, 0});
    // Below the drop-down the panel is held by its top edge and extends downwards; above it, by
    // its bottom edge, so it extends upwards.
    prt->SetPivot({0, below ? 1.0f : 0.0f});
    prt->SetAnchoredPosition({mine.x, below ? mine.y - 8 : mine.yMax() + 8});
    prt->SetSizeDelta({mine.width, height});
    auto* look = GetComponent<SlicedImage>();
    auto* bg = panel->AddComponent<SlicedImage>();
    if (look) {
        bg->sprite = look->sprite;
        bg->border = look->border;
        bg->cornerScale = look->cornerScale;
        bg->color = look->color;
    }
    Transform* labelT = transform().Find(label);
    const Text* font = labelT ? labelT->gameObject().GetComponent<Text>() : nullptr;
    Selectable* current = nullptr;
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create("Item" + std::to_string(i), &panel->transform());
        auto* irt = item->AddComponent<RectTransform>();
        irt->SetAnchors({0, 1}, {1, 1});
        irt->SetPivot({0.5f, 1});
        irt->SetAnchoredPosition({0, -12 - itemHeight * i});
        // The item is stretched across the panel, so -24 leaves 12 units on each side, and the - 6
        // leaves a gap between rows. At height 110, item 2 starts at -12 - 220 = -232 and is 104
        // high.
        irt->SetSizeDelta({-24, itemHeight - 6});
        item->AddComponent<SlicedImage>()->color = i == static_cast<size_t>(value_) ? Color{1, 0.85f, 0.45f, 0.55f} : Color::Clear();
        auto* button = item->AddComponent<Button>();
        // i is captured by value because the click comes after the loop has ended. onValueChanged
        // runs while the list is still open.
        button->onClick = [this, i] {
            SetValue(static_cast<int>(i));
            Close();
        };
        if (i == static_cast<size_t>(value_)) current = button;
        GameObject* textObject = GameObject::Create("Text", &item->transform());
        ui::Stretch(textObject);
        auto* text = textObject->AddComponent<Text>();
        if (font) {
            text->SetFont(font->fontPath(), font->fontFaceIndex());
            text->SetFontSize(font->fontSize());
            text->SetColor(font->color());
            text->SetBold(font->bold());
        }
        text->SetText(options[i]);
    }
    // The path is relative to the list root, for example "Panel/Item2". A value outside the
    // options matches no item and leaves the default focus unset.
    if (current) root->GetComponent<FocusScope>()->defaultFocus = "Panel/" + current->gameObject().name();
}

void Dropdown::Close() {
    if (GameObject* list = list_.Get()) {
        // Deactivated first so the list is inactive at once, whenever Destroy frees it.
        list->SetActive(false);
        GameObject::Destroy(list);
    }
    list_ = nullptr;
}

void Dropdown::OnSubmit() { IsOpen() ? Close() : Open(); }
void Dropdown::Start() { ShowLabel(); }

void Dropdown::OnDisable() {
    // The list is not a child of this object and its buttons capture this, so it must not stay
    // open once the drop-down is disabled.
    Close();
    Selectable::OnDisable();
}

void Dropdown::Load(JsonReader& in) {
    Selectable::Load(in);
    in.Read("options", options);
    in.Read("value", value_);
    in.Read("label", label);
    in.Read("itemHeight", itemHeight);
}

}  // namespace hamroll
