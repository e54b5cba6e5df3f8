/*
 * Looks the string key up once, at Awake, so textIndex has to be loaded before then.
 */
#include "game/data/TextLocalizer.h"

#include "engine/render/Text.h"
#include "game/data/StringLoader.h"

namespace hamroll {

void TextLocalizer::Awake() {
    if (Text* text = GetComponent<Text>()) text->SetText(StringLoader::GetString(textIndex));
}

void TextLocalizer::Load(JsonReader& in) { in.Read("textIndex", textIndex); }

}  // namespace hamroll
