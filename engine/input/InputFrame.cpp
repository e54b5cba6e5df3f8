/*
 * Numbers the input sources in one range and converts between those numbers, SDL scancodes and
 * text names. Keys come first, then mouse buttons from kMouseBase, then pad buttons from kPadBase.
 * Key names and scancodes come from a single table that both key lookups scan. The full list of
 * names is built once, on first use, and the search from name back to number goes through that
 * same list, so both directions agree.
 */
#include "engine/input/InputFrame.h"

namespace hamroll::input {
namespace {

// The names here end up in recordings, so renaming an entry makes existing files that use the old
// name fail to parse. Row order carries no meaning, since lookups compare the fields and not the
// position.
constexpr KeyInfo kKeys[] = {
    {KeyCode::LeftArrow, "LeftArrow", SDL_SCANCODE_LEFT},
    {KeyCode::RightArrow, "RightArrow", SDL_SCANCODE_RIGHT},
    {KeyCode::UpArrow, "UpArrow", SDL_SCANCODE_UP},
    {KeyCode::DownArrow, "DownArrow", SDL_SCANCODE_DOWN},
    {KeyCode::A, "A", SDL_SCANCODE_A},
    {KeyCode::D, "D", SDL_SCANCODE_D},
    {KeyCode::S, "S", SDL_SCANCODE_S},
    {KeyCode::W, "W", SDL_SCANCODE_W},
    {KeyCode::X, "X", SDL_SCANCODE_X},
    {KeyCode::Z, "Z", SDL_SCANCODE_Z},
    {KeyCode::Space, "Space", SDL_SCANCODE_SPACE},
    {KeyCode::Return, "Return", SDL_SCANCODE_RETURN},
    {KeyCode::Escape, "Escape", SDL_SCANCODE_ESCAPE},
    {KeyCode::Backspace, "Backspace", SDL_SCANCODE_BACKSPACE},
    {KeyCode::Tab, "Tab", SDL_SCANCODE_TAB},
    {KeyCode::LeftShift, "LeftShift", SDL_SCANCODE_LSHIFT},
    {KeyCode::RightShift, "RightShift", SDL_SCANCODE_RSHIFT},
    {KeyCode::Alpha0, "Alpha0", SDL_SCANCODE_0},
    {KeyCode::Alpha1, "Alpha1", SDL_SCANCODE_1},
    {KeyCode::Alpha2, "Alpha2", SDL_SCANCODE_2},
    {KeyCode::Alpha3, "Alpha3", SDL_SCANCODE_3},
    {KeyCode::Alpha4, "Alpha4", SDL_SCANCODE_4},
    {KeyCode::Alpha5, "Alpha5", SDL_SCANCODE_5},
    {KeyCode::Alpha6, "Alpha6", SDL_SCANCODE_6},
    {KeyCode::Alpha7, "Alpha7", SDL_SCANCODE_7},
    {KeyCode::Alpha8, "Alpha8", SDL_SCANCODE_8},
    {KeyCode::Alpha9, "Alpha9", SDL_SCANCODE_9},
    {KeyCode::F1, "F1", SDL_SCANCODE_F1},
    {KeyCode::F2, "F2", SDL_SCANCODE_F2},
    {KeyCode::F3, "F3", SDL_SCANCODE_F3},
    {KeyCode::F4, "F4", SDL_SCANCODE_F4},
    {KeyCode::F5, "F5", SDL_SCANCODE_F5},
    {KeyCode::F6, "F6", SDL_SCANCODE_F6},
    {KeyCode::F7, "F7", SDL_SCANCODE_F7},
    {KeyCode::F8, "F8", SDL_SCANCODE_F8},
    {KeyCode::F9, "F9", SDL_SCANCODE_F9},
    {KeyCode::F10, "F10", SDL_SCANCODE_F10},
    {KeyCode::F11, "F11", SDL_SCANCODE_F11},
    {KeyCode::F12, "F12", SDL_SCANCODE_F12},
    {KeyCode::B, "B", SDL_SCANCODE_B},
    {KeyCode::C, "C", SDL_SCANCODE_C},
    {KeyCode::E, "E", SDL_SCANCODE_E},
    {KeyCode::F, "F", SDL_SCANCODE_F},
    {KeyCode::G, "G", SDL_SCANCODE_G},
    {KeyCode::H, "H", SDL_SCANCODE_H},
    {KeyCode::I, "I", SDL_SCANCODE_I},
    {KeyCode::J, "J", SDL_SCANCODE_J},
    {KeyCode::K, "K", SDL_SCANCODE_K},
    {KeyCode::L, "L", SDL_SCANCODE_L},
    {KeyCode::M, "M", SDL_SCANCODE_M},
    {KeyCode::N, "N", SDL_SCANCODE_N},
    {KeyCode::O, "O", SDL_SCANCODE_O},
    {KeyCode::P, "P", SDL_SCANCODE_P},
    {KeyCode::Q, "Q", SDL_SCANCODE_Q},
    {KeyCode::R, "R", SDL_SCANCODE_R},
    {KeyCode::T, "T", SDL_SCANCODE_T},
    {KeyCode::U, "U", SDL_SCANCODE_U},
    {KeyCode::V, "V", SDL_SCANCODE_V},
    {KeyCode::Y, "Y", SDL_SCANCODE_Y},
};

}  // namespace

// Scans the table from the top; a scancode without a row gives KeyCode::None.
KeyCode FromScancode(SDL_Scancode sc) {
    for (const auto& k : kKeys)
        if (k.scancode == sc) return k.key;
    return KeyCode::None;
}

// The pointer refers to the static table, so it stays valid for the whole run and must not be
// freed.
const KeyInfo* Info(KeyCode key) {
    for (const auto& k : kKeys)
        if (k.key == key) return &k;
    return nullptr;
}

namespace {
// Tests the ranges from the lowest up, so each later step can subtract its own base: kMouseBase +
// 2 becomes "Mouse2". A key value without a table row falls back to its number, for example
// "Key5".
std::string MakeSourceName(int source) {
    if (source < kMouseBase) {
        const KeyInfo* info = Info(static_cast<KeyCode>(source));
        return info ? info->name : "Key" + std::to_string(source);
    }
    if (source < kPadBase) return "Mouse" + std::to_string(source - kMouseBase);
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(source - kPadBase));
    // SDL returns null for a button it has no name for; the number then takes its place. The
    // temporary string behind c_str() lives until the end of the return expression.
    return std::string("Pad_") + (name ? name : std::to_string(source - kPadBase).c_str());
}

}  // namespace

// The index is not checked: source must be from 0 to kSources - 1. The returned reference stays
// valid because the list is static and does not change after it is built.
const std::string& SourceName(int source) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int s = 0; s < kSources; ++s) out.push_back(MakeSourceName(s));
        return out;
    }();
    return names[source];
}

// Linear search that starts at 1, so source 0 cannot be reached by name.
int SourceFromName(std::string_view name) {
    for (int s = 1; s < kSources; ++s)
        if (SourceName(s) == name) return s;
    return -1;
}

}  // namespace hamroll::input
