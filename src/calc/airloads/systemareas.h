// Floor areas and volumes of the rooms a system serves, split by how each room
// is conditioned: a room's Type "Conditioned Area" counts for heating and
// cooling, "Heated, not Cooled Area" for heating only, "Cooled, not Heated
// Area" for cooling only, any other text (compared exactly) for neither.
// Areas are Length x Width in sq ft, volumes times Height in cu ft, unrounded;
// an empty dimension reads 0.
#pragma once

#include "airloadrecord.h"

#include <vector>

namespace corvane {

class JobRows;

bool IsHeatedRoomType(const QString &type);
bool IsCooledRoomType(const QString &type);

// Adds to the four running totals the rooms directly under the system and the
// rooms directly under each of its zones; a zone's own dimensions never count.
void GetSystemAreas(const JobRows &rows, int systemId, double &heatedArea, double &heatedVolume,
                    double &cooledArea, double &cooledVolume);

// The heated (heating true) or cooled floor area of the rooms on one floor
// level (a room's Direction: 0 basement .. 3 third floor) of the system of the
// item `nodeId` (any item of the system), counting rooms under zones at any
// depth. Heights do not enter.
double GetLevelArea(const JobRows &rows, int nodeId, int level, bool heating);

// All eight level areas of the system of the item in one walk.
struct LevelAreas {
    double heated[4] = {0, 0, 0, 0};
    double cooled[4] = {0, 0, 0, 0};
};
LevelAreas GetLevelAreas(const JobRows &rows, int nodeId);
// The same for the system itself.
LevelAreas SystemLevelAreas(const JobRows &rows, int systemId);

// The system's area table: one row per room of a known type, in the order of
// GetSystemAreas; rooms of another type have no row.
std::vector<AreaRow> BuildAreaRows(const JobRows &rows, int systemId);

// Rebuilds the record's area table and the four totals from the job's rooms.
void RefreshSystemAreas(const JobRows &rows, AirLoadRecord &record);

} // namespace corvane
