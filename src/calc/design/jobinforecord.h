// The job's one row of `custdata` (the open job's row has job "working"):
// customer and site fields, the weather city, the design temperatures, the
// indoor humidity and the dimension unit.
#pragma once

#include "data/database.h"

#include <optional>

namespace corvane {

// The stored values the design lookups read from the working row. Values are
// kept as stored (Null distinct from empty text).
struct WorkingJobInfo {
    Value BinCity;
    Value BinState;
    Value winteroutdoor;
    Value summeroutdoor;
    Value idesignwin;
    Value idesignsum;
    Value humidity;
};

// The first working row of custdata in db; nullopt when the job was never saved.
std::optional<WorkingJobInfo> ReadWorkingJobInfo(Database &db);

} // namespace corvane
