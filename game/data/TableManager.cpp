#include "game/data/TableManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace hamroll {
namespace {

Ref<TableManager>& InstanceRef() {
    static Ref<TableManager> instance;
    return instance;
}

bool IsBlank(const std::string& piece) {
    return piece.find_first_not_of(" \t\n") == std::string::npos;
}

}  // namespace

TableManager* TableManager::Instance() { return InstanceRef().Get(); }

void TableManager::Awake() {
    if (TableManager* first = Instance(); first && first != this) {
        GameObject::Destroy(&gameObject());
        return;
    }
    InstanceRef() = this;
    LoadTables();
    GameObject::DontDestroyOnLoad(&gameObject());
}

void TableManager::OnDestroy() {
    if (Instance() == this) InstanceRef().Reset();
}

void TableManager::LoadTables() {
    LoadTable(HamsterList);
    LoadTable(StringList);
    LoadTable(PetshopList);
    LoadTable(BallList);
    LoadTable(MissionList);
}

int TableManager::LoadTable(BaseTableList& table) {
    const std::string resource = std::string(tablePath) + table.TableName();
    table.Clear();
    auto text = Resources::LoadText(resource);  // logs a missing file itself
    if (!text) return 0;
    return LoadTable(table, *text, resource);
}

int TableManager::LoadTable(BaseTableList& table, const std::string& text, const std::string& where) {
    table.Clear();
    if (text.find('\r') == std::string::npos && text.find('\n') != std::string::npos) {
        // Without carriage returns the whole file is one piece and nothing would load.
        Log::Error(where, ": rows end in LF only; table rows must end in CR LF (nothing loaded)");
        return 0;
    }
    // Pieces between carriage returns; piece 0 is the header, the last piece is what follows
    // the final carriage return and is never a row.
    size_t start = text.find('\r');
    int line = 1;
    while (start != std::string::npos) {
        size_t next = text.find('\r', start + 1);
        if (next == std::string::npos) break;  // the last piece
        ++line;
        std::string piece = text.substr(start + 1, next - start - 1);
        start = next;
        if (IsBlank(piece)) continue;  // an empty line between rows holds no row
        std::string problem;
        if (!table.SetRow(piece, &problem)) {
            Log::Error(where, " line ", line, ": ", problem, "; rows from here on are not loaded");
            break;
        }
    }
    return static_cast<int>(table.Count());
}

}  // namespace hamroll
