/*
 * Keeps the overlay's state in one shared object built on first use: the on/off flag, the added
 * line functions and the smoothed timings. NoteFrame feeds the timings; Lines turns them into text
 * and then calls the added functions. Neither looks at the flag, so that check is left to the
 * caller.
 */
#include "engine/render/DebugOverlay.h"

#include <cstdio>
#include <map>

#include "engine/core/Runtime.h"

namespace hamroll {
namespace {
struct State {
    bool visible = false;
    std::map<int, std::function<std::string()>> lines;
    int next = 0;
    double interval = 0, draw = 0;  // smoothed, seconds
};
State& S() { static State s; return s; }
}  // namespace

bool DebugOverlay::visible() { return S().visible; }
void DebugOverlay::SetVisible(bool visible) { S().visible = visible; }

int DebugOverlay::AddLine(std::function<std::string()> line) {
    // Ids count up from 1 and the map sorts by them, so lines stay in the order they were added.
    S().lines.emplace(++S().next, std::move(line));
    return S().next;
}

void DebugOverlay::RemoveLine(int id) { S().lines.erase(id); }

void DebugOverlay::NoteFrame(double intervalSeconds, double drawSeconds) {
    State& s = S();
    // A short moving average keeps the numbers readable.
    s.interval = s.interval == 0 ? intervalSeconds : s.interval * 0.9 + intervalSeconds * 0.1;
    // Zero stands for no sample yet, so the first value is taken whole. After that, an average of
    // 16 ms followed by a 26 ms frame gives 17 ms.
    s.draw = s.draw == 0 ? drawSeconds : s.draw * 0.9 + drawSeconds * 0.1;
}

std::vector<std::string> DebugOverlay::Lines() {
    State& s = S();
    char buf[96];
    std::snprintf(buf, sizeof buf, "frame %.1f ms (%.0f fps)  draw %.1f ms", s.interval * 1000,
                  s.interval > 0 ? 1 / s.interval : 0.0, s.draw * 1000);
    std::vector<std::string> out{buf, "objects " + std::to_string(Runtime::LiveObjectCount())};
    for (auto& [id, line] : s.lines)
        if (line) out.push_back(line());
    return out;
}

}  // namespace hamroll
