// --demo text: a page of the string table in the current language (--lang ko|en|ja|zh-Hans|
// zh-Hant|es), drawn with that language's font set and a spread of its styles. Each line shows
// its key in small print above the text; a key missing from the table reads "(missing)".
#include <algorithm>
#include <string>
#include <vector>

#include "app/Demo.h"
#include "engine/core/Object.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "game/data/FontChanger.h"
#include "game/data/FontData.h"
#include "game/data/FontLibrary.h"
#include "game/data/StringLoader.h"
#include "game/data/TableManager.h"
#include "game/data/TextLocalizer.h"

namespace hamroll {
namespace {

using Style = FontLibrary::Style;

struct Sample {
    const char* key;
    Style style;
    int size;
    Color color;
};

const Color kBrown{0.29f, 0.17f, 0.09f, 1};
const Color kWhite = Color::White();

// A text element built the way a template builds one: components first, then woken in order,
// so TextLocalizer and FontChanger find the Text when they wake.
Text* AddText(Transform* parent, const std::string& key, Style style, int size, Color color, float y, float height) {
    GameObject* object = GameObject::Create(key.empty() ? "Label" : key, parent);
    object->BeginConstruction();
    auto* text = object->AddComponent<Text>();
    text->SetRect({0.5f, 1.0f}, {0, y}, {1040, height}, {0.5f, 1.0f});
    text->SetAlignment(TextAnchor::UpperCenter);
    text->SetFontSize(size);
    text->SetColor(color);
    if (!key.empty()) object->AddComponent<TextLocalizer>()->textIndex = key;
    object->AddComponent<FontChanger>()->style = style;
    object->EndConstruction();
    return text;
}

void Setup(const Options&) {
    GameObject::Create("TableManager")->AddComponent<TableManager>();
    GameObject::Create("FontLibrary")->AddComponent<FontLibrary>();  // language from --lang / the device

    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    GameObject* backdrop = GameObject::Create("Backdrop", &root->transform());
    backdrop->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    backdrop->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    backdrop->AddComponent<Image>()->SetColor({1.0f, 0.95f, 0.84f, 1});

    const FontFace& font = FontLibrary::Instance()->GetFont();
    Text* title = AddText(&root->transform(), "", Style::OUTLINE_DEFAULT, 44, kWhite, -40, 70);
    title->SetText(std::string(StringLoader::LanguageName(StringLoader::Language())) + "  ·  " +
                   FontLibrary::FontSetFor(StringLoader::Language()) + "  ·  face " + std::to_string(font.faceIndex));
    Text* file = AddText(&root->transform(), "", Style::SMALL_BROWN2, 24, kBrown, -112, 36);
    file->SetText(font.path.empty() ? "(default face)" : font.path);

    const std::vector<Sample> samples = {
        {"UI_MENU_35", Style::OUTLINE_DEFAULT, 52, kWhite},
        {"S_HAMSTER_NAME_1", Style::OUTLINE_BUTTON1, 46, kWhite},
        {"S_HAMSTER_DESC_1", Style::SMALL_BROWN, 34, kBrown},
        {"S_BALL_NAME_2", Style::OUTLINE_BUTTON2, 46, kWhite},
        {"S_BALL_DESC_2", Style::SMALL_BROWN, 34, kBrown},
        {"S_ITEM_NAME_3", Style::SMALL_STORE, 40, kWhite},
        {"S_ITEM_DESC_3", Style::SMALL_BROWN2, 32, kBrown},
        {"S_BOSS_TALK_1_BOSS", Style::OUTLINE_BOSS, 40, kWhite},
        {"S_POPUP_31", Style::DEFAULT, 34, kBrown},
        {"UI_CLEAR_BONUS1", Style::OUTLINE_MAP, 42, kWhite},
        {"S_RANK_10", Style::BOSS, 44, kWhite},
        {"UI_MENU_19", Style::OUTLINE_BUTTON1, 44, kWhite},
    };
    float y = -170;
    for (const Sample& s : samples) {
        Text* label = AddText(&root->transform(), "", Style::DEFAULT, 20, {0.45f, 0.35f, 0.25f, 1}, y, 26);
        label->SetText(s.key);
        Text* text = AddText(&root->transform(), s.key, s.style, s.size, s.color, y - 28, s.size * 1.5f);
        if (text->text().empty()) {
            text->SetText(std::string("(missing) ") + s.key);
            text->SetColor(Color::Red());
        }
        // Fit the element to its lines so the next sample starts below it.
        const float height = std::max(text->PreferredSize().y, s.size * 1.2f) + 8;
        text->GetComponent<RectTransform>()->SetSizeDelta({1040, height});
        y -= 28 + height + 14;
    }
}

HAMROLL_DEMO("text", Setup);

}  // namespace
}  // namespace hamroll
