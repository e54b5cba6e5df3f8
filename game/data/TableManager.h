#pragma once
// The five data tables, loaded once at start-up and kept for the whole process.
//
// A table file ("Tables/Data_Hamster.csv", ...) is cut at every carriage return: the first
// piece is the column header and the piece after the last carriage return is dropped, so
// every row, the last one included, must end in CR LF. Each row starts with the line feed of
// the previous line end; it stays in the first field (integer keys skip it, string keys keep
// it). Fields are cut at commas and never quoted.
//
// A row with too few fields or a repeated key is an authoring error: that table stops
// loading at the row (rows before it stay), one error line names the table and the line,
// and the other tables load as usual.
#include <string>

#include "engine/core/Object.h"
#include "game/data/Data_BallList.h"
#include "game/data/Data_HamsterList.h"
#include "game/data/Data_MissionList.h"
#include "game/data/Data_PetshopList.h"
#include "game/data/Data_StringList.h"

namespace hamroll {

class TableManager : public Component {
    HAMROLL_COMPONENT(TableManager)
public:
    static constexpr const char* tablePath = "Tables/";

    // The loaded tables; null before the first table manager wakes and after it is gone.
    static TableManager* Instance();

    Data_StringList StringList;
    Data_HamsterList HamsterList;
    Data_PetshopList PetshopList;
    Data_BallList BallList;
    Data_MissionList MissionList;

    // A second table manager destroys its object; the first becomes Instance, loads the
    // tables and survives scene changes.
    void Awake() override;
    void OnDestroy() override;

    // (Re)loads the five tables from their resources: hamster, string, shop, ball, mission.
    void LoadTables();

    // Fills `table` from one table text (emptying it first). `where` names the source in log
    // lines. Returns the number of rows loaded.
    static int LoadTable(BaseTableList& table, const std::string& text, const std::string& where);
    // Loads "Tables/" + the table's name; a missing resource logs one line and leaves it empty.
    static int LoadTable(BaseTableList& table);
};

}  // namespace hamroll
