#pragma once
// Gives its object's Text element the current font set's font and the material of `style`
// when the object is created. A style the font set lacks leaves the element's look as it is.
#include "engine/core/Object.h"
#include "game/data/FontLibrary.h"

namespace hamroll {

class Text;
struct FontFace;
struct FontMaterial;

class FontChanger : public Component {
    HAMROLL_COMPONENT(FontChanger)
public:
    FontLibrary::Style style = FontLibrary::Style::DEFAULT;

    // With a Text element and a font library: font from GetFont(), look from GetStyle(style).
    void Awake() override;

    // Applies a font and (when not null) a material to a text element.
    static void Apply(Text& text, const FontFace& font, const FontMaterial* material);

    // Authored values: "style" (a name such as "OUTLINE_DEFAULT", or its number).
    void Load(JsonReader& in) override;
};

}  // namespace hamroll
