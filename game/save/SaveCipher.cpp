/*
 * Turns save text into Base64 of AES-encrypted bytes and back. Encrypt pads and encrypts through
 * Run, then hands the bytes to Base64Encode; Decrypt goes the other way, checking the Base64 form,
 * the length and the padding in turn, so each kind of damage gets its own reason. The key is
 * copied once, in the constructor, and valid_ records whether there was enough of it. Failures
 * come back as an empty result plus an optional message, not as exceptions.
 */
#include "game/save/SaveCipher.h"

// The block cipher itself, without the library's algorithm providers: setting those up (reading
// the library's configuration, fetching the cipher) costs more than a millisecond at start-up,
// for one small file. These calls are marked deprecated in OpenSSL 3 but kept there.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/evp.h>

#include <cstring>

#ifndef HAMROLL_SAVE_PASSPHRASE
#error "HAMROLL_SAVE_PASSPHRASE must come from the build configuration"
#endif
// sizeof counts the literal's terminating zero, so 16 characters give 17 and pass, while 15 give
// 16 and stop the build.
static_assert(sizeof(HAMROLL_SAVE_PASSPHRASE) > 16, "the save pass phrase needs at least 16 bytes");

namespace hamroll {
namespace {
// The message pointer may be null. The constant false lets a caller report and return in one
// statement; on success the caller's string is left untouched.
bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

std::optional<std::string> NoText(std::string* error, const char* why) {
    Fail(error, why);
    return std::nullopt;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Gives the 6-bit value 0 to 63, or -1 for a character outside the alphabet. '=' gives -1 too, so
// padding has to be handled before this is called.
int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Runs the cipher over `in`, block by block; `encrypt` picks the direction. PKCS#7 padding:
// 1 to 16 bytes, each holding their count, always added and checked on the way back.
bool Run(const unsigned char* key, bool encrypt, std::string_view in, std::string& out, std::string* error) {
    constexpr size_t kBlock = AES_BLOCK_SIZE;
    AES_KEY schedule;
    if ((encrypt ? AES_set_encrypt_key(key, 128, &schedule) : AES_set_decrypt_key(key, 128, &schedule)) != 0)
        return Fail(error, "cannot set up the cipher");
    if (encrypt) {
        // A text that already fills its blocks gets a whole extra one, so the last byte is a count
        // in every case: 20 bytes get 12 more, 16 bytes get 16 more, and both end up 32 long.
        const size_t pad = kBlock - in.size() % kBlock;
        out.assign(in);
        out.append(pad, static_cast<char>(pad));
    } else {
        // The empty case has to stop here, because the padding check below reads the last byte.
        if (in.empty() || in.size() % kBlock != 0) return Fail(error, "the cipher failed");
        out.assign(in);
    }
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    // ECB treats blocks independently, so each one can be overwritten in place without affecting
    // the next.
    for (size_t at = 0; at < out.size(); at += kBlock)
        AES_ecb_encrypt(bytes + at, bytes + at, &schedule, encrypt ? AES_ENCRYPT : AES_DECRYPT);
    if (encrypt) return true;
    const size_t pad = bytes[out.size() - 1];
    bool padded = pad >= 1 && pad <= kBlock;
    // Counts back from the end. pad is at most 16 and there is at least one full block, so the
    // index cannot run below zero.
    for (size_t i = 1; padded && i <= pad; ++i) padded = bytes[out.size() - i] == pad;
    if (!padded) return Fail(error, "does not decrypt (bad padding: damaged, or another key)");
    out.resize(out.size() - pad);
    return true;
}
}  // namespace

SaveCipher::SaveCipher() : SaveCipher(HAMROLL_SAVE_PASSPHRASE) {}

SaveCipher::SaveCipher(std::string_view passPhrase) {
    // Bytes after the 16th are ignored, so two phrases with the same first 16 bytes give the same
    // key. A shorter phrase leaves valid_ false, and Encrypt and Decrypt then refuse to work.
    valid_ = passPhrase.size() >= sizeof key_;
    if (valid_) std::memcpy(key_, passPhrase.data(), sizeof key_);
}

std::optional<std::string> SaveCipher::Encrypt(std::string_view plainText, std::string* error) const {
    if (!valid_) return NoText(error, "the pass phrase is shorter than 16 bytes");
    std::string cipher;
    if (!Run(key_, true, plainText, cipher, error)) return std::nullopt;
    return Base64Encode(cipher);
}

std::optional<std::string> SaveCipher::Decrypt(std::string_view base64Text, std::string* error) const {
    if (!valid_) return NoText(error, "the pass phrase is shorter than 16 bytes");
    // Text editors may put a UTF-8 byte-order mark in front of a file they saved.
    if (base64Text.starts_with("\xEF\xBB\xBF")) base64Text.remove_prefix(3);
    auto cipher = Base64Decode(base64Text);
    if (!cipher) return NoText(error, "is not Base64 text");
    // Base64Decode accepts empty text and returns no bytes, so emptiness is caught here along with
    // cut-off data.
    if (cipher->empty() || cipher->size() % 16 != 0)
        return NoText(error, "has a cipher length that is not a whole number of blocks");
    std::string plain;
    if (!Run(key_, false, *cipher, plain, error)) return std::nullopt;
    return plain;
}

std::string SaveCipher::Base64Encode(std::string_view bytes) {
    // Four characters for every started group of three bytes: 32 bytes give 4 * 11 = 44.
    // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator and
    // is not in its return value.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> SaveCipher::Base64Decode(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // '=' counts as padding only in the third or fourth place of the last group. Anywhere
            // else it falls through to DecodeChar and is rejected, as is whitespace inside the
            // text.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad > 0) return std::nullopt;  // data after padding
            v[k] = DecodeChar(c);
            if (v[k] < 0) return std::nullopt;
        }
        // Four 6-bit values make 24 bits, or three bytes, less one per '='. "TQ==" gives 19, 16,
        // 0, 0, so triple is 0x4D0000 and only the byte 0x4D is kept.
        uint32_t triple = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        out.push_back(static_cast<char>((triple >> 16) & 0xFF));
        if (pad < 2) out.push_back(static_cast<char>((triple >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<char>(triple & 0xFF));
    }
    return out;
}

}  // namespace hamroll
