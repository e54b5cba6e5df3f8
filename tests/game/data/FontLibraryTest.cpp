// Language choice, font sets and their faces, styles, and the two text components.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Text.h"
#include "game/data/FontChanger.h"
#include "game/data/FontData.h"
#include "game/data/FontLibrary.h"
#include "game/data/StringLoader.h"
#include "game/data/TableManager.h"
#include "game/data/TextLocalizer.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

using Language = StringLoader::LanguageSetting;
using Style = FontLibrary::Style;

// Exercises how the game picks a language, loads that language's font set and applies fonts and
// looks to text elements. A library chooses its language and loads its font while it is being
// created, so each test sets up the device language or search folders first and then reads the
// result from the library and StringLoader. Those settings are static and outlive a test, which is
// why the fixture puts them back afterwards. The broken-data tests call FontData directly and
// count log lines as well as checking the fallback.
class FontLibraryTest : public test::RuntimeTest {
protected:
    void TearDown() override {
        Application::SetSystemLanguage("");
        // A test may register a lambda that captures its own locals by reference. Clearing it
        // keeps a later library from calling it once those locals are gone.
        FontLibrary::SetOptionLanguageSource(nullptr);
        // Drops any temporary folder a test searched. With the empty list the loader finds the
        // machine's own fonts again, which the device language and authored set tests rely on.
        FontData::SetFontSearchFolders({});
        StringLoader::SetLanguage(Language::Korean);
        RuntimeTest::TearDown();
    }
    // The font is already loaded when this returns, so anything that should affect the choice has
    // to be set before the call.
    static FontLibrary* CreateLibrary() { return GameObject::Create("Fonts")->AddComponent<FontLibrary>(); }
};

// With no option file the device language decides; the Noto CJK collection's faces are
// 0 JP, 1 KR, 2 SC, 3 TC.
TEST_F(FontLibraryTest, DeviceLanguagePicksLanguageFontSetAndFace) {
    struct Case {
        const char* locale;
        Language language;
        const char* fontSet;
        int face;
        bool unknown;  // not one of the six: a warning says so and names the choice
    } cases[] = {
        {"fr_FR", Language::English, "Fonts/Font_Default", 1, true},
        {"fr", Language::English, "Fonts/Font_Default", 1, true},
        {"en_US", Language::English, "Fonts/Font_Default", 1, false},
        {"ko_KR", Language::Korean, "Fonts/Font_Default", 1, false},
        {"es_MX", Language::Spanish, "Fonts/Font_Default", 1, false},
        {"ja", Language::Japanese, "Fonts/Font_Jpn", 0, false},
        {"zh_CN", Language::ChineseSimple, "Fonts/Font_Chn", 2, false},
        {"zh-Hans", Language::ChineseSimple, "Fonts/Font_Chn", 2, false},
        {"zh", Language::ChineseSimple, "Fonts/Font_Chn", 2, false},
        {"zh_TW", Language::Chinese, "Fonts/Font_Chn", 3, false},
        {"zh-Hant", Language::Chinese, "Fonts/Font_Chn", 3, false},
        {"zh_Hant_HK", Language::Chinese, "Fonts/Font_Chn", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        Application::SetSystemLanguage(c.locale);
        // Starts each case from a known language. Without it "fr" would pass after "fr_FR" even if
        // the library had left the language alone, because both expect English.
        StringLoader::SetLanguage(Language::Korean);
        // A fresh capture for each case, opened before the library exists, so the counts below
        // cover exactly one load.
        LogCapture log;
        FontLibrary* library = CreateLibrary();
        EXPECT_EQ(StringLoader::Language(), c.language);
        EXPECT_STREQ(FontLibrary::FontSetFor(StringLoader::Language()), c.fontSet);
        // Only the file name is compared, because the folder depends on where the machine keeps
        // its fonts.
        EXPECT_NE(library->GetFont().path.find("NotoSansCJK-Regular.ttc"), std::string::npos) << library->GetFont().path;
        EXPECT_NE(library->GetFont().boldPath.find("NotoSansCJK-Bold.ttc"), std::string::npos);
        // The face index is what separates languages sharing one collection file: zh_CN and zh_TW
        // both use Font_Chn, but need face 2 and face 3.
        EXPECT_EQ(library->GetFont().faceIndex, c.face);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.unknown ? 1 : 0);
        if (c.unknown) {
            // The quotes are part of the search, so the case "fr" can't be satisfied by a line
            // that names "fr_FR".
            EXPECT_TRUE(log.Contains(std::string("\"") + c.locale + "\"") && log.Contains("using English"));
        }
        // The first living library stays the instance, so this one must be gone before the next
        // case. Destroy alone is not relied on; the step after it lets the removal take effect.
        GameObject::Destroy(&library->gameObject());
        Runtime::Step();
    }
}

// Goes from the weakest source to the strongest and leaves the weaker ones in place, so each check
// shows one source overriding those below it: Japanese from the device, then Spanish from the
// option, then Chinese from the debug fields.
TEST_F(FontLibraryTest, DebugLanguageThenOptionFileThenDevice) {
    Application::SetSystemLanguage("ja_JP");
    std::optional<Language> stored;
    // Captured by reference, so assigning to the optional changes what the next ChooseLanguage
    // call sees without registering again. An empty optional means no stored choice.
    FontLibrary::SetOptionLanguageSource([&] { return stored; });
    FontLibrary* library = CreateLibrary();
    EXPECT_EQ(library->ChooseLanguage(), Language::Japanese);  // no option file
    stored = Language::Spanish;
    EXPECT_EQ(library->ChooseLanguage(), Language::Spanish);
    library->debugFontChange = true;
    library->debugFontLanguage = Language::Chinese;
    EXPECT_EQ(library->ChooseLanguage(), Language::Chinese);
}

TEST_F(FontLibraryTest, LanguageOutsideTheSixBecomesEnglish) {
    FontLibrary* library = CreateLibrary();
    // The six languages are numbered 0 to 5, so 7 is out of range. LoadFont must correct both
    // results: the language StringLoader uses and the face, which is 1 for English.
    library->LoadFont(static_cast<Language>(7));
    EXPECT_EQ(StringLoader::Language(), Language::English);
    EXPECT_EQ(library->GetFont().faceIndex, 1);
}

TEST_F(FontLibraryTest, FirstLibraryStaysTheInstance) {
    FontLibrary* first = CreateLibrary();
    // Changed between the two creations so that the second library's font can be told apart by its
    // face.
    Application::SetSystemLanguage("ja");
    FontLibrary* second = CreateLibrary();
    EXPECT_EQ(FontLibrary::Instance(), first);
    EXPECT_EQ(second->GetFont().faceIndex, 0);  // the second one still loaded for itself
    GameObject::Destroy(&first->gameObject());
    Runtime::Step();
    // The second library is still alive here, yet it does not take over as the instance.
    EXPECT_EQ(FontLibrary::Instance(), nullptr);
}

TEST_F(FontLibraryTest, MissingFontFallsBackWithOneLogLine) {
    test::TempDir fonts;
    // The search is limited to an empty folder, so fonts installed on the machine can't satisfy
    // the set.
    FontData::SetFontSearchFolders({fonts.path()});
    {
        LogCapture log;
        FontData data = FontData::Load("Fonts/Font_Jpn", Language::Japanese);
        EXPECT_EQ(data.FontAsset.path, "");  // nothing at all: the renderer's own face
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("Fonts/Font_Jpn"));
        EXPECT_NE(data.GetStyle(Style::OUTLINE_DEFAULT), nullptr);  // the looks still load
    }
    // The file is no real font and its name matches nothing in the set. It is found by extension
    // in a subfolder, which shows that the search goes below the given folder and does not open
    // the file.
    fonts.Write("deep/Any.otf", "not read here");
    {
        LogCapture log;
        FontData data = FontData::Load("Fonts/Font_Jpn", Language::Japanese);
        EXPECT_EQ(data.FontAsset.path, (fonts / "deep/Any.otf").string());
        // Finding a substitute still counts as an error, since the faces the set asks for are
        // absent.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    {
        LogCapture log;
        // Here the set itself does not exist, not just its faces, and the outcome is the same: any
        // font found, and one line naming the set.
        FontData data = FontData::Load("Fonts/Font_Nowhere", Language::Japanese);
        EXPECT_EQ(data.FontAsset.path, (fonts / "deep/Any.otf").string());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("Fonts/Font_Nowhere"));
    }
}

TEST_F(FontLibraryTest, BrokenFontSetsNeverThrow) {
    test::TempDir fonts;
    fonts.Write("Face.ttf", "x");
    FontData::SetFontSearchFolders({fonts.path()});
    // In turn: text that doesn't parse, a root that is not an object, an unsupported version, a
    // face index that is not a number, and faces that are not a list.
    const char* texts[] = {
        "{ not json",
        "[1, 2]",
        R"({"version": 99, "FontAsset": {"faces": [{"file": "Face.ttf"}]}})",
        R"({"FontAsset": {"faces": [{"file": "Face.ttf", "face": "two"}]}})",
        R"({"FontAsset": {"faces": "Face.ttf"}})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        LogCapture log;
        FontData data = FontData::FromText(text, "Fonts/Broken", Language::English);
        // Face.ttf is the only font in the folder, so a fallback ends at the same path the set
        // names. The single error line below is what shows that the fault was noticed.
        EXPECT_EQ(data.FontAsset.path, (fonts / "Face.ttf").string());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("Fonts/Broken"));
    }
}

TEST_F(FontLibraryTest, StylesComeFromThePresetAndBadEntriesAreSkipped) {
    test::TempDir fonts;
    fonts.Write("Face.ttf", "x");
    FontData::SetFontSearchFolders({fonts.path()});
    LogCapture log;
    // The second entry repeats a style, the third names an unknown one, the fourth has a colour
    // not in hex form, and the fifth gives its style by number, 10 being SMALL_BROWN.
    FontData data = FontData::FromText(R"({"FontAsset": {"faces": [{"file": "Face.ttf"}]},
        "FontMaterialPreset": [
          {"style": "OUTLINE_MAP", "fontMaterial": {"outlineColor": "#102030", "outlineWidth": 4}},
          {"style": "OUTLINE_MAP", "fontMaterial": {"outlineWidth": 9}},
          {"style": "NO_SUCH_STYLE", "fontMaterial": {}},
          {"style": "BOSS", "fontMaterial": {"color": "red"}},
          {"style": 10, "fontMaterial": {"color": "#6B4226", "shadowOffset": {"x": 1, "y": -2}}}
        ]})",
                                       "Fonts/Test", Language::English);
    // The repeated OUTLINE_MAP entry is dropped without an error, so the count is two and not
    // three.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);  // the unknown style and the bad colour
    const FontMaterial* map = data.GetStyle(Style::OUTLINE_MAP);
    ASSERT_NE(map, nullptr);
    EXPECT_FLOAT_EQ(map->outlineWidth, 4);  // the first entry of a style wins
    // One bad value discards the whole entry; the style is not kept with its colour unset.
    EXPECT_EQ(data.GetStyle(Style::BOSS), nullptr);
    const FontMaterial* brown = data.GetStyle(Style::SMALL_BROWN);
    ASSERT_NE(brown, nullptr);
    ASSERT_TRUE(brown->color.has_value());
    // The preset has no separate shadow switch: giving an offset is enough to turn the shadow on.
    EXPECT_TRUE(brown->hasShadow);
    EXPECT_EQ(brown->shadowOffset, Vector2(1, -2));
    // A style with no entry gives null, so callers must be ready for a missing look.
    EXPECT_EQ(data.GetStyle(Style::DEFAULT), nullptr);
}

// The authored sets have every style, and every set finds its faces on this machine.
TEST_F(FontLibraryTest, AuthoredFontSetsAreComplete) {
    for (const char* set : {FontLibrary::fontAddrDefault, FontLibrary::fontAddrChn, FontLibrary::fontAddrJpn}) {
        SCOPED_TRACE(set);
        LogCapture log;
        FontData data = FontData::Load(set, Language::Korean);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // Runs over the enum by number, so a style added to the count without a preset in all
        // three sets fails here.
        for (int s = 0; s < FontLibrary::kStyleCount; ++s)
            EXPECT_NE(data.GetStyle(static_cast<Style>(s)), nullptr) << FontLibrary::StyleName(static_cast<Style>(s));
    }
}

// Adds a string table and a Spanish library to the font fixture, so that a text element can be
// built and checked in a few lines.
class TextComponentsTest : public FontLibraryTest {
protected:
    void SetUp() override {
        FontLibraryTest::SetUp();
        // The cells follow the header's order, key first and Spanish last, so "es" must give
        // "Aceptar".
        test::CreateTablesWithStrings(assets_, test::CrLf({"k,kor,eng,jpn,chs,cht,spa", "UI_MENU_19,확인,OK,決定,确定,確定,Aceptar"}));
        Application::SetSystemLanguage("es");
        CreateLibrary();
    }
    // An element built the way a template builds it: components first, then awoken in order.
    template <class Setup> static Text* Element(bool withText, Setup setup) {
        GameObject* object = GameObject::Create("Label");
        // Holds back the awakening of added components until EndConstruction. Setup can then fill
        // in textIndex or style before the component acts on it.
        object->BeginConstruction();
        // Added before setup runs, so the element awakens ahead of the component that changes it.
        // Without it the result is null, and setup must not ask for a Text.
        Text* text = withText ? object->AddComponent<Text>() : nullptr;
        setup(*object);
        object->EndConstruction();
        return text;
    }
    test::TempDir assets_;
};

TEST_F(TextComponentsTest, LocalizerSetsTheKeysTextAtCreation) {
    Text* text = Element(true, [](GameObject& o) { o.AddComponent<TextLocalizer>()->textIndex = "UI_MENU_19"; });
    EXPECT_EQ(text->text(), "Aceptar");
    Text* missing = Element(true, [](GameObject& o) { o.AddComponent<TextLocalizer>()->textIndex = "NOPE"; });
    EXPECT_EQ(missing->text(), "");
    // Nothing is returned to check; the test passes if awakening without a Text does no harm.
    Element(false, [](GameObject& o) { o.AddComponent<TextLocalizer>()->textIndex = "UI_MENU_19"; });  // no element: no effect
}

TEST_F(TextComponentsTest, ChangerSetsFontAndTheStylesLook) {
    const FontFace& font = FontLibrary::Instance()->GetFont();
    Text* outlined = Element(true, [](GameObject& o) { o.AddComponent<FontChanger>()->style = Style::OUTLINE_BUTTON1; });
    EXPECT_EQ(outlined->fontPath(), font.boldPath);  // this look is bold, and the set has a bold file
    EXPECT_TRUE(outlined->hasOutline());
    EXPECT_FALSE(outlined->hasShadow());

    Text* plain = Element(true, [](GameObject& o) {
        // Gives the element an outline first, so the check below proves that the default look
        // removes it and not merely that none was set.
        o.GetComponent<Text>()->SetOutline(Color::Red(), 3);
        o.AddComponent<FontChanger>()->style = Style::DEFAULT;
    });
    EXPECT_EQ(plain->fontPath(), font.path);
    EXPECT_EQ(plain->fontFaceIndex(), font.faceIndex);
    EXPECT_FALSE(plain->hasOutline());  // the default look has none

    // A style the set lacks: the font changes, the element's own look stays.
    FontFace face{"/fonts/a.ttf", 2, "", 0};
    Text* kept = Element(true, [](GameObject& o) { o.GetComponent<Text>()->SetOutline(Color::Red(), 3); });
    // Null is what GetStyle returns for a style without an entry, so this follows the same path as
    // a set lacking the style.
    FontChanger::Apply(*kept, face, nullptr);
    EXPECT_EQ(kept->fontPath(), "/fonts/a.ttf");
    EXPECT_EQ(kept->fontFaceIndex(), 2);
    EXPECT_TRUE(kept->hasOutline());
}

}  // namespace
}  // namespace hamroll
