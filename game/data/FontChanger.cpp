/*
 * Dresses a Text element in the current font set when its object is created. Load reads the wanted
 * style, Awake looks up face and material in the FontLibrary, and Apply sets them on the element.
 */
#include "game/data/FontChanger.h"

#include "engine/render/Text.h"
#include "game/data/FontData.h"

namespace hamroll {

// Without a Text or a library the element keeps its authored look.
void FontChanger::Awake() {
    Text* text = GetComponent<Text>();
    FontLibrary* library = FontLibrary::Instance();
    if (!text || !library) return;
    Apply(*text, library->GetFont(), library->GetStyle(style));
}

void FontChanger::Apply(Text& text, const FontFace& font, const FontMaterial* material) {
    text.SetFont(font.path, font.faceIndex);
    if (!material) return;
    if (material->bold && !font.boldPath.empty()) {
        text.SetFont(font.boldPath, font.boldFaceIndex);
        // The bold file is already bold; leaving the flag on would embolden it a second time.
        text.SetBold(false);
    } else {
        text.SetBold(material->bold);  // no bold file: the renderer emboldens the regular face
    }
    // A material without a colour keeps the element's own, whereas a missing outline or shadow is
    // actively cleared below.
    if (material->color) text.SetColor(*material->color);
    if (material->outlineWidth > 0)
        text.SetOutline(material->outlineColor, material->outlineWidth);
    else
        text.ClearOutline();
    if (material->hasShadow)
        text.SetShadow(material->shadowColor, material->shadowOffset);
    else
        text.ClearShadow();
}

void FontChanger::Load(JsonReader& in) {
    const Json* member = in.Get("style");
    if (!member) return;
    // A number becomes text, so ParseStyle handles both spellings.
    std::string name = member->is_string() ? member->get<std::string>()
                       : member->is_number_integer() ? std::to_string(member->get<int>())
                                                     : std::string();
    if (!FontLibrary::ParseStyle(name, style)) in.Fail("style", "is not a style name such as \"OUTLINE_DEFAULT\"");
}

}  // namespace hamroll
