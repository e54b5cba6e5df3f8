/*
 * Works out a table's resource name from its class name.
 */
#include "game/data/BaseTableList.h"

namespace hamroll {

std::string BaseTableList::TableName() const {
    std::string name = ClassName();
    // The length test limits the cut to a "List" at the very end.
    if (auto at = name.rfind("List"); at != std::string::npos && at + 4 == name.size()) name.erase(at);
    return name;
}

}  // namespace hamroll
