// hamroll-save: reads and writes the game's encrypted progress and option files.
//   hamroll-save decode FILE   prints the JSON text held by a progress or option file
//   hamroll-save encode FILE   prints the file text (encrypted Base64) for a JSON file
// Uses the game's own cipher and pass phrase, so its output is exactly what the game reads.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/CommandLine.h"
#include "engine/core/Json.h"
#include "engine/services/AtomicFile.h"
#include "game/save/SaveCipher.h"

using namespace hamroll;

namespace {
int Fail(const std::string& file, const std::string& why) {
    std::fprintf(stderr, "hamroll-save: %s: %s\n", file.c_str(), why.c_str());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Reads and writes the game's encrypted progress and option files.", "hamroll-save");
    app.set_help_flag("-h,--help", "list the options and exit");
    app.require_subcommand(1);
    std::string file;
    CLI::App* decode = app.add_subcommand("decode", "print the JSON text of a progress or option file");
    decode->add_option("file", file, "the save file")->type_name("FILE")->required();
    CLI::App* encode = app.add_subcommand("encode", "print the save-file text for a JSON file");
    encode->add_option("file", file, "the JSON file")->type_name("FILE")->required();
    if (auto exit = ParseCommandLine(app, argc, argv)) return *exit;

    std::string why;
    if (std::error_code ec; std::filesystem::is_directory(file, ec)) return Fail(file, "is a folder, not a file");
    auto text = AtomicFile::Read(file, &why);
    if (!text) return Fail(file, why);

    SaveCipher cipher;
    if (*decode) {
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
