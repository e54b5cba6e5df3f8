#pragma once
// Screenshots of interface tests: with HAMROLL_SHOTS set to a folder, Open makes a headless
// 540 x 960 window and Save writes PNGs there; without it both do nothing.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace hamroll::test {

class ShotWindow {
public:
    void Open() {
        const char* dir = std::getenv("HAMROLL_SHOTS");
        if (!dir) return;
        folder_ = dir;
        WindowOptions options;
        options.width = 540;
        options.height = 960;
        options.headless = true;
        Window::Open(options);
        RenderSystem::SetDrawEnabled(false);
    }
    void Close() {
        if (!folder_.empty()) Window::Close();
        folder_.clear();
    }
    bool enabled() const { return !folder_.empty(); }
    void Save(const std::string& file) const {
        if (enabled()) RenderSystem::SaveScreenshot(std::filesystem::path(folder_) / file);
    }

private:
    std::string folder_;
};

}  // namespace hamroll::test
