#pragma once
// The developer overlay (F3, off by default): frame time, live objects, and lines other
// modules add. Each added line is a function called when the overlay is drawn.
//   int id = DebugOverlay::AddLine([] { return "bodies " + std::to_string(count); });
//   DebugOverlay::RemoveLine(id);
#include <functional>
#include <string>
#include <vector>

namespace hamroll {

class DebugOverlay {
public:
    static bool visible();
    static void SetVisible(bool visible);
    static void Toggle() { SetVisible(!visible()); }

    static int AddLine(std::function<std::string()> line);
    static void RemoveLine(int id);

    // The texts shown now: frame time, object count, then the added lines in order.
    static std::vector<std::string> Lines();

    // The renderer reports each drawn frame's interval and draw time (wall clock; shown only).
    static void NoteFrame(double intervalSeconds, double drawSeconds);
};

}  // namespace hamroll
