#include "game/data/TableManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/data/TableRowReader.h"

#include <string_view>
#include <vector>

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
    // the final carriage return and is never a row. A row keeps the line feed that begins it.
    const size_t headerEnd = text.find('\r');
    const int headerFields = TableRowReader(std::string_view(text).substr(0, headerEnd)).Count();
    size_t start = headerEnd;
    int line = 1;
    while (start != std::string::npos) {
        size_t next = text.find('\r', start + 1);
        if (next == std::string::npos) break;  // the last piece
        std::string piece = text.substr(start + 1, next - start - 1);
        start = next;
        // A line feed inside the piece has no carriage return before it: it still ends a row,
        // so the rows on either side are both read, and the slip is reported.
        std::vector<std::string> rows{""};
        for (char c : piece) {
            if (c == '\n' && !rows.back().empty()) rows.emplace_back();
            rows.back() += c;
        }
        for (size_t r = 0; r < rows.size(); ++r) {
            ++line;
            if (r > 0)
                Log::Error(where, " line ", line - 1, ": a line feed without a carriage return ends the row; read as two rows");
            const std::string& row = rows[r];
            if (IsBlank(row)) continue;  // an empty line between rows holds no row
            if (const int fields = TableRowReader(row).Count(); fields > headerFields)
                Log::Error(where, " line ", line, ": ", fields, " fields, the header has ", headerFields,
                           "; the extra ones are not read");
            std::string problem;
            if (!table.SetRow(row, &problem)) {
                Log::Error(where, " line ", line, ": ", problem, "; rows from here on are not loaded");
                return static_cast<int>(table.Count());
            }
        }
    }
    return static_cast<int>(table.Count());
}

}  // namespace hamroll
