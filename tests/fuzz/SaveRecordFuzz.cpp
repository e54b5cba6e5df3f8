// The plain record reader behind the save cipher: progress and option records from JSON text.
// A record read must survive its repairs and read back equal from the text it writes.
#include "game/save/OptionDataParameter.h"
#include "game/save/SaveDataParameter.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
template <class Record> void RoundTrip(const std::string& text) {
    auto record = Record::FromText(text, "fuzz");
    if (!record) return;
    record->RepairRanges("fuzz");
    std::string error;
    auto back = Record::FromText(DumpJson(record->ToJson()), "fuzz", &error);
    if (!back) fuzz::Broken("a record's own text does not read back: " + error);
    if (!(*back == *record)) fuzz::Broken("a record's own text reads back different");
}

void Read(const std::string& text) {
    RoundTrip<SaveDataParameter>(text);
    RoundTrip<OptionDataParameter>(text);
}
}  // namespace

HAMROLL_TEXT_FUZZ_TARGET(Read)
