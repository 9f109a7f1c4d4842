// Floor areas and volumes of the rooms a system serves, split by how each room
// is conditioned: a room's Type "Conditioned Area" counts for heating and
// cooling, "Heated, not Cooled Area" for heating only, "Cooled, not Heated
// Area" for cooling only, any other text (compared exactly) for neither.
// Areas are Length x Width in sq ft, volumes times Height in cu ft, unrounded;
// an empty dimension reads 0.
#pragma once

#include "airloadrecord.h"

#include "job/jobrows.h"

#include <vector>

namespace corvane {

bool IsHeatedRoomType(const QString &type);
bool IsCooledRoomType(const QString &type);

// The heated and cooled floor areas of the rooms on each floor level (a
// room's Direction: 0 basement .. 3 third floor). Heights do not enter.
struct LevelAreas {
    double heated[4] = {0, 0, 0, 0};
    double cooled[4] = {0, 0, 0, 0};
};

// The columns of a room that the areas read.
// With the room's gain inputs, which the check of its stored numbers reads.
inline const QStringList kSystemRoomColumns{"Type",  "Length", "Width",     "Height", "Direction",
                                            "Angle", "slab",   "numpeople", "rise",   "Run"};

// A system's rooms read once: those the totals and the area table count (the
// rooms directly under the system and directly under each of its zones, in
// tree order) and the level areas (rooms under zones at any depth).
struct SystemRooms {
    std::vector<NodeRow> counted;
    LevelAreas levels;
};
SystemRooms ReadSystemRooms(const JobRows &rows, int systemId);
// The same from the system's children as already read (with at least the
// columns kSystemRoomColumns).
SystemRooms ReadSystemRooms(const JobRows &rows, const std::vector<NodeRow> &systemChildren);

// Adds to the four running totals the rooms directly under the system and the
// rooms directly under each of its zones; a zone's own dimensions never count.
void GetSystemAreas(const JobRows &rows, int systemId, double &heatedArea, double &heatedVolume, double &cooledArea,
                    double &cooledVolume);

// The heated (heating true) or cooled floor area of the rooms on one floor
// level of the system of the item `nodeId` (any item of the system).
double GetLevelArea(const JobRows &rows, int nodeId, int level, bool heating);

// The system's area table: one row per room of a known type, in the order of
// GetSystemAreas; rooms of another type have no row.
std::vector<AreaRow> BuildAreaRows(const JobRows &rows, int systemId);

// Rebuilds the record's area table and the four totals from the rooms.
void RefreshSystemAreas(const SystemRooms &rooms, AirLoadRecord &record);
void RefreshSystemAreas(const JobRows &rows, AirLoadRecord &record);

} // namespace corvane
