#pragma once
// Helpers for the data-table tests: table texts written the way the game's files are.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "game/data/TableManager.h"
#include "tests/support/TestSupport.h"

namespace hamroll::test {

// Joins lines with CR LF; `finalBreak` adds one after the last line too.
inline std::string CrLf(const std::vector<std::string>& lines, bool finalBreak = true) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\r\n";
        text += lines[i];
    }
    if (finalBreak) text += "\r\n";
    return text;
}

// A table manager whose string table is `stringTable` (written under `assets`) and whose
// other tables are absent (their log lines are swallowed). The resource root is put back to
// the real assets afterwards.
inline TableManager* CreateTablesWithStrings(const TempDir& assets, const std::string& stringTable) {
    assets.Write("Tables/Data_String.csv", stringTable);
    Resources::SetRoot(assets.path());
    LogCapture quiet;
    auto* tables = GameObject::Create("Tables")->AddComponent<TableManager>();
    Resources::SetRoot(AssetsDir());
    return tables;
}

}  // namespace hamroll::test
