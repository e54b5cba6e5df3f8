// Text lookup: the language's column, the two replacements, missing keys.
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "game/data/StringLoader.h"
#include "game/data/TableManager.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

using Language = StringLoader::LanguageSetting;

// Checks text lookup against a small string table written to a temporary folder. SetUp loads the
// table, each test selects a language, and GetString then reads that language's column at the time
// of the call. The language is static and is put back to Korean after each test. The last test
// leaves the fixture out to cover lookup with no table manager.
class StringLoaderTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        test::CreateTablesWithStrings(assets_,
                      test::CrLf({"m_UniqueIndex,m_StringKor,m_StringEng,m_StringJpn,m_StringChnSimple,m_StringChn,m_StringSpn",
                                  "GREETING,안녕,Hello,こんにちは,你好,妳好,Hola",
                                  "TWO_LINES,위\\n아래,Up\\nDown,上\\n下,上\\n下,上\\n下,Arriba\\nAbajo",
                                  "COMMA,가，나,one，two,一，二,一，二,一，二,uno，dos",
                                  "HALF_DONE,한글,,,,,"}));
    }
    void TearDown() override {
        StringLoader::SetLanguage(Language::Korean);
        RuntimeTest::TearDown();
    }
    test::TempDir assets_;
};

TEST_F(StringLoaderTest, EachLanguageReadsItsColumn) {
    struct Case {
        Language language;
        const char* text;
    } cases[] = {
        {Language::Korean, "안녕"},        {Language::English, "Hello"},     {Language::Japanese, "こんにちは"},
        {Language::ChineseSimple, "你好"}, {Language::Chinese, "妳好"},      {Language::Spanish, "Hola"},
        {static_cast<Language>(9), "Hello"},  // outside the six: English
    };
    for (const Case& c : cases) {
        StringLoader::SetLanguage(c.language);
        // The value 9 has no column of its own and must read the English one, giving "Hello".
        EXPECT_EQ(StringLoader::GetString("GREETING"), c.text) << static_cast<int>(c.language);
    }
}

TEST_F(StringLoaderTest, BackslashNBreaksTheLineAndFullWidthCommasBecomeCommas) {
    StringLoader::SetLanguage(Language::English);
    // The table holds a backslash and the letter n as two characters; the lookup turns the pair
    // into one line break.
    EXPECT_EQ(StringLoader::GetString("TWO_LINES"), "Up\nDown");
    // A plain comma would end the cell, so the table writes a full-width one and the lookup
    // converts it.
    EXPECT_EQ(StringLoader::GetString("COMMA"), "one,two");
    StringLoader::SetLanguage(Language::Japanese);
    EXPECT_EQ(StringLoader::GetString("COMMA"), "一,二");
}

TEST_F(StringLoaderTest, MissingKeysAndEmptyCellsGiveTheEmptyText) {
    // Covers the numbers 0 to 5, one for each language.
    for (int language = 0; language < 6; ++language) {
        StringLoader::SetLanguage(static_cast<Language>(language));
        EXPECT_EQ(StringLoader::GetString("NO_SUCH_KEY"), "") << language;
        EXPECT_EQ(StringLoader::GetString(""), "") << language;
        // Rows are stored with a line break before the key, but callers pass the bare key.
        EXPECT_EQ(StringLoader::GetString("\nGREETING"), "") << language;  // the stored form is not a key
    }
    StringLoader::SetLanguage(Language::English);
    // Only the Korean cell of this row is filled, so any fallback would show up as "한글".
    EXPECT_EQ(StringLoader::GetString("HALF_DONE"), "");  // no falling back to Korean
    StringLoader::SetLanguage(Language::Korean);
    EXPECT_EQ(StringLoader::GetString("HALF_DONE"), "한글");
}

TEST(StringLoaderWithoutTables, LookupGivesTheEmptyText) {
    // Stops at once if a manager is still alive, since the lookup below would then prove nothing
    // about the case without tables.
    ASSERT_EQ(TableManager::Instance(), nullptr);
    EXPECT_EQ(StringLoader::GetString("GREETING"), "");
}

}  // namespace
}  // namespace hamroll
