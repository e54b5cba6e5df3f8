// Save and option files as they lie on disk: Base64 text under the save cipher, then the
// record reader. The mutator decrypts an input, mutates the record text and encrypts it
// again, so mutations reach the reader instead of dying in the cipher.
#include <algorithm>
#include <cstring>

#include "game/save/OptionDataParameter.h"
#include "game/save/SaveCipher.h"
#include "game/save/SaveDataParameter.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
const SaveCipher& Cipher() {
    static const SaveCipher cipher;
    return cipher;
}
}  // namespace

namespace {
void Read(const std::string& text) {
    auto plain = Cipher().Decrypt(text);
    if (!plain) return;
    if (auto record = SaveDataParameter::FromText(*plain, "game.sav")) record->RepairRanges("game.sav");
    if (auto record = OptionDataParameter::FromText(*plain, "setting.sav")) record->RepairRanges("setting.sav");
}
}  // namespace

HAMROLL_TEXT_FUZZ_TARGET(Read)

#ifdef HAMROLL_FUZZING
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    auto plain = Cipher().Decrypt(fuzz::Text(data, size));
    // One mutation in eight stays on the file text itself (Base64, padding, byte-order marks).
    if (!plain || seed % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    // Base64 of the cipher text is 4/3 of the plain text plus padding: keep room for it.
    size_t room = maxSize / 4 * 3 > 32 ? maxSize / 4 * 3 - 32 : 0;
    if (room == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::string text = *plain;
    text.resize(std::max(text.size(), room));
    size_t length = LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(text.data()), std::min(plain->size(), room), room);
    text.resize(length);
    auto file = Cipher().Encrypt(text);
    if (!file || file->size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, file->data(), file->size());
    return file->size();
}
#endif
