/*
 * Tries font sizes from the starting one down until the text's preferred width fits, and skips the
 * work while text and width are unchanged.
 */
#include "engine/ui/TextFit.h"

#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"

namespace hamroll {

void TextFit::Start() {
    // Read once, as the fitting changes the Text's own size later.
    if (auto* t = GetComponent<Text>()) baseSize_ = t->fontSize();
    LateUpdate();
}

void TextFit::LateUpdate() {
    auto* text = GetComponent<Text>();
    auto* rt = GetComponent<RectTransform>();
    if (!text || !rt || baseSize_ <= 0) return;
    float width = rt->rect().width;
    if (text->text() == fittedText_ && width == fittedWidth_) return;
    fittedText_ = text->text();
    fittedWidth_ = width;
    int size = baseSize_;
    text->SetFontSize(size);
    while (size > minSize && text->PreferredSize().x > width) {
        // From 25 with minSize 24 the next size is 24, not 23.
        size = size - 2 < minSize ? minSize : size - 2;
        text->SetFontSize(size);
    }
}

void TextFit::Load(JsonReader& in) { in.Read("minSize", minSize); }

}  // namespace hamroll
