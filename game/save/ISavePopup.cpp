/*
 * Writes each popup as one console line; the button callbacks are unnamed parameters that are
 * dropped, so neither confirm nor cancel ever runs.
 */
#include "game/save/ISavePopup.h"

#include "engine/core/Log.h"

namespace hamroll {

void LogSavePopup::ShowDefaultPopup(const std::string& detail, const std::string& confirm, std::function<void()>,
                                    const std::string& cancel, std::function<void()>) {
    Log::Info("popup: ", detail, " [", confirm, cancel.empty() ? "" : "] [", cancel, "]");
}

void LogSavePopup::ShowWaitPopup(const std::string& detail, bool) { Log::Info("popup: ", detail, " ..."); }

}  // namespace hamroll
