// hamroll-save: reads and writes the game's encrypted progress and option files.
//   hamroll-save decode FILE   prints the JSON text held by a progress or option file
//   hamroll-save encode FILE   prints the file text (encrypted Base64) for a JSON file
// Uses the game's own cipher and pass phrase, so its output is exactly what the game reads.
#include <cstdio>
#include <string>

#include "engine/core/Json.h"
#include "engine/services/AtomicFile.h"
#include "game/save/SaveCipher.h"

using namespace hamroll;

namespace {
int Usage() {
    std::fputs("usage: hamroll-save decode FILE   print the JSON text of a progress or option file\n"
               "       hamroll-save encode FILE   print the file text for a JSON file\n",
               stderr);
    return 2;
}

int Fail(const std::string& file, const std::string& why) {
    std::fprintf(stderr, "hamroll-save: %s: %s\n", file.c_str(), why.c_str());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    std::string command = argv[1], file = argv[2];
    if (command != "decode" && command != "encode") return Usage();

    std::string why;
    auto text = AtomicFile::Read(file, &why);
    if (!text) return Fail(file, why);

    SaveCipher cipher;
    if (command == "decode") {
        auto plain = cipher.Decrypt(*text, &why);
        if (!plain) return Fail(file, why);
        std::printf("%s\n", plain->c_str());
        return 0;
    }
    auto json = ParseJson(*text, &why);
    if (!json) return Fail(file, "not JSON (" + why + ")");
    if (!json->is_object()) return Fail(file, "not a JSON object");
    auto encoded = cipher.Encrypt(DumpJson(*json), &why);
    if (!encoded) return Fail(file, why);
    std::printf("%s\n", encoded->c_str());
    return 0;
}
