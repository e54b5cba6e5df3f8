#pragma once
// Shared pieces of the save tests: a fixture with a fresh data folder, a fixed wall clock and
// a fresh local game-services account, and helpers to look at the files on disk.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalGameServicesClient.h"
#include "engine/services/WallClock.h"
#include "game/save/SaveCipher.h"
#include "tests/support/TestSupport.h"

namespace hamroll::test {

class SaveTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        WallClock::SetFixed({2024, 3, 5, 14, 7, 9});
        auto client = std::make_unique<LocalGameServicesClient>();
        services_ = client.get();
        GameServices::SetClient(std::move(client));
    }
    void TearDown() override {
        GameServices::SetClient(nullptr);
        WallClock::SetSource(nullptr);
        RuntimeTest::TearDown();
    }

    std::filesystem::path File(const std::string& name) const { return data_.path() / name; }

    // Files of the data folder whose names contain `fragment`.
    std::vector<std::filesystem::path> FilesWith(const std::string& fragment) const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(data_.path()))
            if (e.path().filename().string().find(fragment) != std::string::npos) out.push_back(e.path());
        return out;
    }

    // The record text a file holds, decrypted with the configured key ("" when unreadable).
    static std::string Decoded(const std::filesystem::path& file) {
        std::string why;
        auto text = AtomicFile::Read(file, &why);
        auto plain = text ? SaveCipher().Decrypt(*text) : std::nullopt;
        return plain ? *plain : "";
    }

    // Writes `plainText` encrypted with `cipher` as a file of the data folder.
    std::filesystem::path WriteEncrypted(const std::string& name, const std::string& plainText,
                                         const SaveCipher& cipher = SaveCipher()) const {
        return data_.Write(name, *cipher.Encrypt(plainText));
    }

    LocalGameServicesClient* services_ = nullptr;
};

}  // namespace hamroll::test
