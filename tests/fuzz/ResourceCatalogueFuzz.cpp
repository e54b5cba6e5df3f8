// The resource catalogues (hamsters, balls, worlds, bosses, illustrations): each input is read as
// every one of them, and every lookup runs over what was kept.
#include "game/core/BossResourceLibrary.h"
#include "game/core/HamsterResourceLibrary.h"
#include "game/core/IllustLibrary.h"
#include "game/core/MapSelectResourceLibrary.h"
#include "game/core/OrbcaseResourceLibrary.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {

// A text that one catalogue rejects still goes on to the next, since each result is tested on its
// own. What the lookups return is dropped, and so is the error text.
void Read(const std::string& text) {
    std::string error;
    // Slots run from one below the first to one past the last: with two hamsters, -1, 0, 1 and 2.
    // Whatever id an outside slot gives is passed on to the lookups too.
    if (auto hamsters = HamsterResourceLibrary::Parse(text, "fuzz", &error))
        for (int slot = -1; slot <= hamsters->Count(); ++slot) {
            const int id = hamsters->GetUniqueIndex(slot);
            hamsters->GetHamsterImage(id);
            hamsters->GetVoiceIndex(id);
        }
    if (auto balls = OrbcaseResourceLibrary::Parse(text, "fuzz", &error))
        for (int slot = -1; slot <= balls->Count(); ++slot) balls->GetBallImage(balls->GetUniqueIndex(slot));
    // The world range is fixed, not taken from the text, so the lookups do not depend on which
    // worlds it describes.
    if (auto worlds = MapSelectResourceLibrary::Parse(text, "fuzz", &error))
        for (int world = 0; world <= 11; ++world) {
            worlds->GetLightColor(static_cast<WorldType>(world));
            worlds->GetStarBonusTime(static_cast<WorldType>(world));
        }
    if (auto bosses = BossResourceLibrary::Parse(text, "fuzz", &error))
        for (int world = 0; world <= 11; ++world) bosses->GetBossSize(static_cast<WorldType>(world));
    if (auto pictures = IllustLibrary::Parse(text, "fuzz", &error)) pictures->GetIllustration("a");
}

}  // namespace

HAMROLL_TEXT_FUZZ_TARGET(Read)
