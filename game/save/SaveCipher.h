#pragma once
// The cipher of the progress and option files and of the cloud copy: UTF-8 text encrypted
// with AES-128 in ECB mode with PKCS#7 padding, written as padded standard Base64 without
// line breaks. The key is the first 16 bytes of the pass phrase, which comes from the build
// configuration (CMake cache variable HAMROLL_SAVE_PASSPHRASE), never from the code.
// Files written under one pass phrase can be read only under the same one.
#include <optional>
#include <string>
#include <string_view>

namespace hamroll {

class SaveCipher {
public:
    // The configured pass phrase.
    SaveCipher();
    // Another pass phrase (tools, tests); it must be at least 16 bytes long.
    explicit SaveCipher(std::string_view passPhrase);

    bool Valid() const { return valid_; }
    // Base64 text of the encrypted bytes; nullopt with the reason when the cipher fails.
    std::optional<std::string> Encrypt(std::string_view plainText, std::string* error = nullptr) const;
    // The plain text back; nullopt with the reason for text that is not Base64, has the wrong
    // length, or does not decrypt under this key. A leading UTF-8 byte-order mark is skipped.
    std::optional<std::string> Decrypt(std::string_view base64Text, std::string* error = nullptr) const;

    static std::string Base64Encode(std::string_view bytes);
    // Strict standard alphabet with padding; surrounding whitespace is ignored.
    static std::optional<std::string> Base64Decode(std::string_view text);

private:
    unsigned char key_[16]{};
    bool valid_ = false;
};

}  // namespace hamroll
