// Table files: cutting at carriage returns, lenient fields, authoring errors, file order.
#include <clocale>
#include <locale>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/data/TableManager.h"
#include "game/data/TableRowReader.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

using test::CrLf;

// The loader uses the header for its number of fields, not its names: the ball table further down
// loads under "a,b,c,d,e,f". These six names set the count that a row of seven fields is measured
// against.
const std::string kHamsterHeader = "m_UniqueIndex,m_NameIndex,m_DescIndex,m_MaxHP,m_MaxHoldKey,m_MaxSpeed";

// A row counts once a carriage return closes it. Without the final break the text is cut into the
// header, row 1, row 2 and an unclosed "\n3,N3,D3,3,3,11", which is dropped without an error, so
// the count is 2. A blank line leaves a piece holding just its line feed, and that is passed over
// silently too.
TEST(TableFile, RowsAreThePiecesBetweenTheHeaderAndTheLastLineBreak) {
    const std::vector<std::string> rows = {kHamsterHeader, "1,N1,D1,3,3,11", "2,N2,D2,3,3,11", "3,N3,D3,3,3,11"};
    struct Case {
        const char* name;
        std::string text;
        size_t rows;
    } cases[] = {
        {"three rows ended with CR LF", CrLf(rows), 3},
        {"no line break after the third row", CrLf(rows, false), 2},
        {"header only", CrLf({kHamsterHeader}), 0},
        {"empty file", "", 0},
        {"blank line between rows", CrLf({kHamsterHeader, "1,N1,D1,3,3,11", "", "2,N2,D2,3,3,11"}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Data_HamsterList table;
        EXPECT_EQ(TableManager::LoadTable(table, c.text, "Tables/Data_Hamster"), static_cast<int>(c.rows));
        EXPECT_EQ(table.m_Data.size(), c.rows);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

// With no carriage return in the text not even the header is closed, so there is nothing to read.
// This must not look like an empty table, which loads 0 rows quietly: one error has to name the
// table and the line ending it needs.
TEST(TableFile, LineFeedOnlyFileLoadsNothingAndSaysWhy) {
    LogCapture log;
    Data_HamsterList table;
    EXPECT_EQ(TableManager::LoadTable(table, kHamsterHeader + "\n1,N,D,3,3,11\n", "Tables/Data_Hamster"), 0);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Tables/Data_Hamster"));
    EXPECT_TRUE(log.Contains("CR LF"));
}

TEST(TableFile, FieldsAreReadLeniently) {
    Data_HamsterList table;
    // Bad numbers do not cost the row: "x3" and "fast" become 0 and the fields around them are
    // still stored. Compare the authoring errors below, which stop the table.
    TableManager::LoadTable(table, CrLf({kHamsterHeader, "100001,S_A,S_B,x3,  4 ,9.5", "100002,S_C,S_D,2,2,fast"}), "t");
    const Data_HamsterRow* first = table.GetRow(100001);  // its key field began with the line feed
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_NameIndex, "S_A");
    EXPECT_EQ(first->m_MaxHP, 0);       // letters read as 0
    EXPECT_EQ(first->m_MaxHoldKey, 4);  // white space around a number is fine
    EXPECT_FLOAT_EQ(first->m_MaxSpeed, 9.5f);
    EXPECT_FLOAT_EQ(table.GetRow(100002)->m_MaxSpeed, 0.0f);
    EXPECT_EQ(table.GetRow(100003), nullptr);

    struct IntCase {
        const char* field;
        int32_t value;
    } ints[] = {{"\n100001", 100001}, {"42", 42}, {" -7\t", -7}, {"+8", 8}, {"", 0}, {"abc", 0},
                {"12abc", 0}, {"1.5", 0}, {"2147483647", 2147483647}, {"2147483648", 0}, {"+-1", 0}};
    // ParseInt takes the whole field or gives 0, so "12abc" is 0 and not 12. White space at either
    // end is skipped, one sign is allowed, and 2147483648, one past the int32_t maximum, gives 0
    // rather than wrapping.
    for (const IntCase& c : ints) EXPECT_EQ(TableRowReader::ParseInt(c.field), c.value) << '"' << c.field << '"';
}

// A decimal column reads "9.5" as 9.5 even where the locale writes decimals with a comma.
TEST(TableFile, DecimalsIgnoreTheLocale) {
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied into a string before the loop below changes the locale.
    const std::string oldC = std::setlocale(LC_NUMERIC, nullptr);
    // A default-constructed std::locale is a copy of the current global one, kept here for the
    // restore.
    const std::locale oldCpp;
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_NUMERIC, name)) {
            commaLocale = true;
            break;
        }
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // Fallback for machines with none of those locales: the C++ global locale gets a decimal
    // comma, which streams created afterwards pick up. The locale object takes ownership of the
    // facet, so the bare new needs no delete.
    if (!commaLocale) std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));

    Data_HamsterList table;
    TableManager::LoadTable(table, CrLf({kHamsterHeader, "100001,N,D,3,3,9.5"}), "t");
    // The value is taken out before the locales are put back and checked after, so the comparison
    // and its message run under the old settings. A missing row becomes -1, which fails the check
    // instead of dereferencing null.
    const float speed = table.GetRow(100001) ? table.GetRow(100001)->m_MaxSpeed : -1.0f;

    std::setlocale(LC_NUMERIC, oldC.c_str());
    std::locale::global(oldCpp);
    EXPECT_FLOAT_EQ(speed, 9.5f);
}

TEST(TableFile, AuthoringErrorStopsThatTableAtTheRow) {
    struct Case {
        const char* name;
        std::string badRow;
        const char* problem;
    } cases[] = {
        {"too few fields", "2,N2,D2,3", "4 fields, 6 needed"},
        {"repeated key", "1,N9,D9,1,1,10", "key 1 repeated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Data_HamsterList table;
        const std::string text = CrLf({kHamsterHeader, "1,N1,D1,3,3,11", c.badRow, "3,N3,D3,3,3,11"});
        EXPECT_EQ(TableManager::LoadTable(table, text, "Tables/Data_Hamster"), 1);
        EXPECT_EQ(table.GetRow(1)->m_NameIndex, "N1");  // the first row wins and stays
        EXPECT_EQ(table.GetRow(3), nullptr);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("Tables/Data_Hamster line 3: ")) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains(c.problem)) << log.Lines()[0].text;
    }
}

// These slips are logged but loading goes on, unlike the errors above. In the first case one piece
// holds "1,...,11\n2,...,12", and the inner line feed ends row 1, so both rows survive. In the
// second the surplus 99 is ignored and the speed stays 12.
TEST(TableFile, SlipsInARowAreReportedWithTheLineAndNoRowIsLost) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
        int32_t lastSpeed;  // of row 3
    } cases[] = {
        {"a lone line feed between two rows",
         CrLf({kHamsterHeader, "1,N1,D1,3,3,11\n2,N2,D2,3,3,12", "3,N3,D3,3,3,13"}),
         "Tables/Data_Hamster line 2: a line feed without a carriage return ends the row", 13},
        {"more fields than the header", CrLf({kHamsterHeader, "1,N1,D1,3,3,11", "2,N2,D2,3,3,12,99", "3,N3,D3,3,3,13"}),
         "Tables/Data_Hamster line 3: 7 fields, the header has 6", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Data_HamsterList table;
        EXPECT_EQ(TableManager::LoadTable(table, c.text, "Tables/Data_Hamster"), 3);
        ASSERT_TRUE(table.GetRow(1) && table.GetRow(2) && table.GetRow(3));
        EXPECT_FLOAT_EQ(table.GetRow(1)->m_MaxSpeed, 11);
        EXPECT_FLOAT_EQ(table.GetRow(2)->m_MaxSpeed, 12);
        // Row 3 comes after the slip, so its value shows that reading resumed at the right place.
        EXPECT_FLOAT_EQ(table.GetRow(3)->m_MaxSpeed, c.lastSpeed);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.problem)) << log.Lines()[0].text;
    }
}

TEST(TableFile, WalkingFollowsTheFileAndCopiesAreIndependent) {
    Data_PetshopList shop;
    // The keys are deliberately not in numeric order, so a container that sorted them would give
    // 130001 first and fail the walk below.
    TableManager::LoadTable(shop,
                            CrLf({"id,type,name,detail,desc,item,count,price", "130005,0,S_N2,S_D2,Nut,2,1,50",
                                  "130001,0,S_N0,S_D0,Key,0,1,120", "130003,1,S_N1,S_D1,Almond,1,5,270"}),
                            "Tables/Data_Petshop");
    std::vector<int32_t> order;
    for (const auto& [key, row] : shop.m_Data) order.push_back(row->m_UniqueIndex);
    EXPECT_EQ(order, (std::vector<int32_t>{130005, 130001, 130003}));
    EXPECT_EQ(shop.GetRow(130003)->m_Description, "Almond");
    EXPECT_EQ(shop.GetRow(130003)->m_Price, 270);

    Data_PetshopList copy = shop.CopyTable();
    ASSERT_EQ(copy.m_Data.size(), 3u);
    // at takes a position in file order, not a key: position 0 holds 130005.
    EXPECT_EQ(copy.m_Data.at(0).first, 130005);
    // CopyTable makes new row objects: the addresses differ while the contents match.
    EXPECT_NE(copy.GetRow(130001), shop.GetRow(130001));
    EXPECT_EQ(copy.GetRow(130001)->m_NameIndex, "S_N0");
}

// The cut at the carriage return leaves the line feed at the front of the next row. A number skips
// it as white space, but a string key keeps it, so lookups must pass "\nUI_MENU_19". The last
// field, "Aceptar", carries no part of the break.
TEST(TableFile, StringKeysKeepTheirLineFeed) {
    Data_StringList strings;
    TableManager::LoadTable(strings, CrLf({"key,kor,eng,jpn,chs,cht,spa", "UI_MENU_19,확인,OK,OK,确定,確定,Aceptar"}), "t");
    EXPECT_NE(strings.GetRow("\nUI_MENU_19"), nullptr);
    EXPECT_EQ(strings.GetRow("UI_MENU_19"), nullptr);
    EXPECT_EQ(strings.GetRow("\nUI_MENU_19")->m_StringSpn, "Aceptar");
}

// For the tests that need GameObjects and Runtime::Step. The tests above call the static LoadTable
// on a table of their own and need no manager.
class TableManagerTest : public test::RuntimeTest {};

TEST_F(TableManagerTest, BrokenOrMissingTableLeavesTheOthersLoaded) {
    test::TempDir assets;
    assets.Write("Tables/Data_Hamster.csv", CrLf({kHamsterHeader, "100001,N,D,3,3,11", "100002,N,D"}));
    assets.Write("Tables/Data_Ball.csv", CrLf({"a,b,c,d,e,f", "120001,N,D,1,0,0"}));
    // no string, shop or mission table at all
    Resources::SetRoot(assets.path());
    LogCapture log;
    GameObject* holder = GameObject::Create("Tables");
    // Adding the component loads the tables at once, with no Step in between, so the resource root
    // has to be set before this line.
    auto* tables = holder->AddComponent<TableManager>();
    EXPECT_EQ(TableManager::Instance(), tables);
    // The second hamster row has 3 fields of 6, so that table stops after one row. The ball table
    // is unaffected.
    EXPECT_EQ(tables->HamsterList.m_Data.size(), 1u);
    EXPECT_EQ(tables->BallList.m_Data.size(), 1u);
    EXPECT_TRUE(tables->StringList.m_Data.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 4);  // the bad hamster row, three missing files
    EXPECT_TRUE(log.Contains("Tables/Data_Hamster line 3"));
}

TEST_F(TableManagerTest, SecondManagerDestroysItselfAndTheFirstStays) {
    GameObject* first = GameObject::Create("Tables");
    auto* tables = first->AddComponent<TableManager>();
    GameObject* second = GameObject::Create("Tables2");
    second->AddComponent<TableManager>();
    // The second manager's object goes away in this step, not inside AddComponent. Instance()
    // keeps pointing at the first one.
    Runtime::Step();
    EXPECT_EQ(TableManager::Instance(), tables);
    EXPECT_EQ(GameObject::Find("Tables2"), nullptr);
    // The manager's object sits in the persistent scene, not in the scene that was active when it
    // was created.
    EXPECT_EQ(first->scene(), SceneManager::PersistentScene());
    GameObject::Destroy(first);
    // Once the destruction is carried out, Instance() is null again rather than a dangling
    // pointer.
    Runtime::Step();
    EXPECT_EQ(TableManager::Instance(), nullptr);
}

// The authored tables: every hamster and ball pairing keeps its numbers in the playable range.
TEST_F(TableManagerTest, AuthoredTablesLoadAndStayInRange) {
    LogCapture log;
    GameObject::Create("Tables")->AddComponent<TableManager>();
    const TableManager& t = *TableManager::Instance();
    // The log is searched for the table names at any level, so a mere warning about one of these
    // four tables fails the test too.
    for (const char* table : {"Data_Hamster", "Data_Ball", "Data_Petshop", "Data_Mission"})
        EXPECT_FALSE(log.Contains(table)) << table;

    ASSERT_EQ(t.HamsterList.m_Data.size(), 11u);
    ASSERT_EQ(t.BallList.m_Data.size(), 8u);
    // Keys must run without a gap in file order: position 0 is 100001 and position 10 is 100011.
    // Balls do the same from 120001 to 120008.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(t.HamsterList.m_Data.at(i).first, 100001 + i);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(t.BallList.m_Data.at(i).first, 120001 + i);
    for (const auto& [hid, hamster] : t.HamsterList.m_Data)
        for (const auto& [bid, ball] : t.BallList.m_Data) {
            SCOPED_TRACE(std::to_string(hid) + " in " + std::to_string(bid));
            // The ball's bonus is a whole number added to the hamster's speed. A hamster of 11 can
            // therefore take balls from -2 to +3.
            const float speed = hamster->m_MaxSpeed + static_cast<float>(ball->m_SpeedUp);
            EXPECT_GE(speed, 9.0f);
            EXPECT_LE(speed, 14.0f);
            EXPECT_GE(hamster->m_MaxHP + ball->m_HPUp, 2);
            EXPECT_GE(hamster->m_MaxHoldKey + ball->m_KeyUp, 1);
        }

    bool itemSold[4] = {};
    for (const auto& [id, offer] : t.PetshopList.m_Data) {
        SCOPED_TRACE(id);
        // These two are ASSERTs because the type indexes itemSold, which has four places, on the
        // next line.
        ASSERT_GE(offer->m_ItemType, 0);
        ASSERT_LE(offer->m_ItemType, 3);
        // An item type counts as sold once at least one offer of product type 0 has it. The |=
        // keeps that true when a later offer of the same type has another product type.
        itemSold[offer->m_ItemType] |= offer->m_ProductType == 0;
        EXPECT_GT(offer->m_Price, 0);
        EXPECT_GT(offer->m_Count, 0);
        EXPECT_LT(offer->m_Count, 100);  // a pack of 100 could never be bought
    }
    for (bool sold : itemSold) EXPECT_TRUE(sold);
    EXPECT_FALSE(t.MissionList.m_Data.empty());
}

}  // namespace
}  // namespace hamroll
