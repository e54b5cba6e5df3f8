// The file format of the progress and option files: the records' JSON text and the cipher.
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "game/save/OptionDataParameter.h"
#include "game/save/SaveCipher.h"
#include "game/save/SaveDataParameter.h"

namespace hamroll {
namespace {

std::string Repeat(const std::string& item, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + item;
    return "[" + out + "]";
}

// A new progress record as the files hold it: every member, in order, compact.
std::string NewRecordJson() {
    return R"({"AppVersion":"1.0.3","Date":"2020:01:01:00:00:00","Coin":0,"Seed":20,"CurrentHamster":100001,)"
           R"("CurrentBall":120001,"CurrentSeedTime":720,"CurrentSeedAdRemain":5,"TutorialClear":-1,)"
           R"("CurrentTutorialProgress":0,"MapFlagData":)" + Repeat("0", 40) +
           R"(,"MapTimeData":)" + Repeat("5999", 40) + R"(,"AdventureClearData":)" + Repeat("0", 11) +
           R"(,"AdventureTimeData":)" + Repeat("5999", 11) + R"(,"HamsterData":)" + Repeat("false", 11) +
           R"(,"BallData":)" + Repeat("false", 8) + R"(,"IsViewCutscene":)" + Repeat("false", 11) +
           R"(,"Items":[1,1,1,3],"AchievementCount":[0,0,0,0,0],"LastSelectedHamsterIndex":0,)"
           R"("LastSelectedBallIndex":0,"LastSelectedWorldIndex":0,"IsNewMenu":)" + Repeat("false", 5) +
           R"(,"LastLevelBonus":0,"AdTime":[900],"isReviewPopupShowed":false})";
}

TEST(SaveRecordFormat, NewRecordsWriteEveryMemberInOrder) {
    EXPECT_EQ(DumpJson(SaveDataParameter().ToJson()), NewRecordJson());

    OptionDataParameter options;
    options.BGMVolume = 0.3f;  // written in its shortest form
    EXPECT_EQ(DumpJson(options.ToJson()), R"({"BGMVolume":0.3,"SEVolume":0.0,"language":0,"moveType":1,)"
                                          R"("reducedFlashing":false,"keyLeft":"A","keyRight":"D",)"
                                          R"("padLeft":"Pad_leftshoulder","padRight":"Pad_rightshoulder"})");
}

TEST(SaveRecordFormat, TextRoundTripsAndMissingMembersKeepDefaults) {
    SaveDataParameter record;
    record.Coin = 4321;
    record.HamsterData.assign(13, true);
    record.Items = {0, 255, 7, 9};
    record.Date = "2024:03:05:14:07:09";
    auto back = SaveDataParameter::FromText(DumpJson(record.ToJson()), "test");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);

    // A record written before AdTime and the review flag existed, with a short ownership array.
    auto old = SaveDataParameter::FromText(R"({"Coin":77,"HamsterData":[true,false,true]})", "old");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->Coin, 77);
    EXPECT_EQ(old->HamsterData, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(old->AdTime, std::vector<int32_t>{900});
    EXPECT_EQ(old->MapTimeData, std::vector<int32_t>(40, 5999));
    EXPECT_EQ(old->Seed, 20);

    auto options = OptionDataParameter::FromText(R"({"SEVolume":0.25})", "opt");
    ASSERT_TRUE(options);
    EXPECT_FLOAT_EQ(options->SEVolume, 0.25f);
    EXPECT_EQ(options->moveType, OptionDataParameter::MoveType::Touch);

    // An option file written before the flashing switch and the bindings: its own members are
    // read, the new ones take their defaults, and it writes back with them after its own.
    const OptionDataParameter defaults;
    auto before = OptionDataParameter::FromText(R"({"BGMVolume":0.7,"SEVolume":0.2,"language":4,"moveType":0})", "old");
    ASSERT_TRUE(before);
    EXPECT_FLOAT_EQ(before->BGMVolume, 0.7f);
    EXPECT_EQ(before->language, StringLoader::LanguageSetting::Japanese);
    EXPECT_EQ(before->moveType, OptionDataParameter::MoveType::Joystick);
    EXPECT_FALSE(before->reducedFlashing);
    EXPECT_EQ(std::tie(before->keyLeft, before->keyRight, before->padLeft, before->padRight),
              std::tie(defaults.keyLeft, defaults.keyRight, defaults.padLeft, defaults.padRight));
    EXPECT_EQ(DumpJson(before->ToJson()).rfind(R"({"BGMVolume":0.7,"SEVolume":0.2,"language":4,"moveType":0,)", 0), 0u);
}

TEST(SaveRecordFormat, MembersOfTheWrongKindMakeTheRecordUnreadable) {
    struct Case { const char* text; const char* where; };
    const Case cases[] = {
        {R"({"Coin":"lots"})", "/Coin"},
        {R"({"Coin":1.5})", "/Coin"},
        {R"({"Coin":3000000000})", "/Coin"},
        {R"({"Items":[1,1,256,3]})", "/Items"},
        {R"({"HamsterData":[true,1]})", "/HamsterData"},
        {R"({"MapTimeData":{"a":1}})", "/MapTimeData"},
        {R"({"Date":20200101})", "/Date"},
        {R"([1,2,3])", "not a JSON object"},
        {R"({"Coin":)", "not JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveDataParameter::FromText(c.text, "game.sav", &error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
    }
    EXPECT_FALSE(OptionDataParameter::FromText(R"({"BGMVolume":"loud"})", "setting.sav"));
    EXPECT_FALSE(OptionDataParameter::FromText(R"({"reducedFlashing":1})", "setting.sav"));
    EXPECT_FALSE(OptionDataParameter::FromText(R"({"keyLeft":7})", "setting.sav"));
    std::string error;
    EXPECT_FALSE(OptionDataParameter::FromText(R"({"SEVolume":1e39})", "setting.sav", &error));  // beyond float
    EXPECT_NE(error.find("/SEVolume: is not a finite number"), std::string::npos) << error;
}

// Expected texts computed independently with the command line tool:
//   printf '%s' "$TEXT" | openssl enc -aes-128-ecb -K $(printf 'Qw7eRtY2uIoP4aSd' | xxd -p) -base64 -A
constexpr const char* kDefaultPassPhrase = "Qw7eRtY2uIoP4aSd";

TEST(SaveCipherFormat, KnownAnswersUnderTheConfiguredKey) {
    if (std::string(HAMROLL_SAVE_PASSPHRASE) != kDefaultPassPhrase)
        GTEST_SKIP() << "the build uses another pass phrase; the known answers are for the default one";
    struct Case { std::string plain, file; };
    const Case cases[] = {
        // The option record a first launch writes.
        {R"({"BGMVolume":0.5,"SEVolume":0.5,"language":0,"moveType":1})",
         "0cc2N942bpFVxCUK34Q1D/KBrLjpVluJAjd1CNbQayRvsiwa+72cvI7e96gaGB8Qo1ykXxoRAbaG3a8D4PJyvQ=="},
        // Exactly one block: PKCS#7 adds a whole block of padding.
        {"0123456789abcdef", "pCfHLNNQQd/TfvxVmuwNf6xyNMOZQJhOmzjbwUJVibM="},
    };
    SaveCipher cipher;
    for (const Case& c : cases) {
        EXPECT_EQ(cipher.Encrypt(c.plain), c.file);
        EXPECT_EQ(cipher.Decrypt(c.file), c.plain);
    }
}

TEST(SaveCipherFormat, RoundTripsAndRejectsOtherKeysAndDamage) {
    SaveCipher cipher;
    const std::string json = NewRecordJson();
    auto file = cipher.Encrypt(json);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(cipher.Decrypt(*file), json);
    EXPECT_EQ(cipher.Decrypt(*file + "\r\n"), json);  // a line end added by an editor is harmless
    EXPECT_EQ(cipher.Decrypt("\xEF\xBB\xBF" + *file), json);  // so is a byte-order mark

    std::string error;
    EXPECT_FALSE(SaveCipher("Another-Key-0000").Decrypt(*file, &error));
    EXPECT_FALSE(error.empty());

    std::string flipped = *file;
    flipped[flipped.size() - 6] = flipped[flipped.size() - 6] == 'A' ? 'B' : 'A';  // last block damaged
    const std::string damaged[] = {"", "not base64!", file->substr(0, file->size() - 4), "QUJD", flipped};
    for (const auto& text : damaged) EXPECT_FALSE(cipher.Decrypt(text)) << text;

    EXPECT_FALSE(SaveCipher("short").Valid());
    EXPECT_FALSE(SaveCipher("short").Encrypt("x"));
}

TEST(SaveCipherFormat, Base64IsStandardAndPadded) {
    struct Case { std::string bytes, text; };
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xfb\xff", "+/8="}};
    for (const Case& c : cases) {
        EXPECT_EQ(SaveCipher::Base64Encode(c.bytes), c.text);
        EXPECT_EQ(SaveCipher::Base64Decode(c.text), c.bytes);
    }
    for (const char* bad : {"Zg", "Zg=a", "Z===", "Zm9v-A==", "Zm 9v"}) EXPECT_FALSE(SaveCipher::Base64Decode(bad)) << bad;
}

}  // namespace
}  // namespace hamroll
