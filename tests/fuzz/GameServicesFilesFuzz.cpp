// The local game services' account files: any text either reads as a usable file or is refused
// with a reason, and a file it accepts reads back the same from its own text.
#include "engine/services/LocalGameServicesClient.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
void Read(const std::string& text) {
    for (const char* name : {"account.json", "achievements.json", "leaderboard.json"}) {
        std::string why;
        auto json = LocalGameServicesClient::ParseStateFile(name, text, &why);
        if (!json) {
            if (why.empty()) fuzz::Broken(std::string(name) + ": refused without a reason");
            continue;
        }
        auto again = LocalGameServicesClient::ParseStateFile(name, DumpJson(*json), &why);
        if (!again || *again != *json) fuzz::Broken(std::string(name) + ": an accepted file does not read back: " + why);
    }
}
}  // namespace

HAMROLL_TEXT_FUZZ_TARGET(Read)
