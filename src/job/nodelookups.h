#pragma once
// Lookups over the open job's rows of `nodes`: the system, room and
// infiltration item that own an item, the system's stored attributes, and the
// direction of the wall that carries a window or door.
//
// Keys: every lookup takes a tree key ("n12") or the bare id ("12"); a key
// that is neither (such as "custinfo") throws Error 13. Each call reads the
// rows afresh, so it sees what an editor stored a moment before. Empty values
// read as 0 or "" (never an error). Whole-number results are rounded halves to
// even and throw Error 6 "Overflow" outside 16 bits.
//
// A parent walk that reaches the job root without meeting the tag it looks
// for, meets a missing parent, or runs into a loop of a damaged job, ends
// "without a find": 0 for the ids, "" for the system name, "err" for the two
// wall-orientation texts. Only GetCoolingSupplyTemp writes: it stores -999 in
// an empty cooling supply temperature.

#include "data/database.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace corvane {

// Id of the nearest row tagged "system" at or above the item; 0 when the
// working copy has no rows or no system is found.
std::int16_t GetSystemNode(Database &jobDb, const QString &key);
// Name of that system row; "" when there are no rows or no system.
QString GetSystemName(Database &jobDb, const QString &key);
// True for the tags of components: wall, window, door, ceiling, skylight,
// floor (as stored, lower case).
bool IsComponentTag(const QString &tag);
// A component: the id of the room above it. Any other item: its own id. 0
// when nothing is found.
std::int16_t GetRoomNode(Database &jobDb, const QString &key);
// Id of the "inf" item of the item's system; 0 when there is none.
std::int16_t GetInfNode(Database &jobDb, const QString &key);

// The item's system row: LoadMonth (1 = October loads, else July), VAV
// (1 = variable air volume), the supply air temperatures in degrees F. Each
// gives 0 when there is no system row. GetCoolingSupplyTemp first stores -999
// ("not set") in an empty clgsupplytemp.
std::int16_t GetLoadMonth(Database &jobDb, const QString &key);
std::int16_t GetVAVFlag(Database &jobDb, const QString &key);
std::int16_t GetHeatingSupplyTemp(Database &jobDb, const QString &key);
std::int16_t GetCoolingSupplyTemp(Database &jobDb, const QString &key);
// Blower airflow in CFM: with AutoCK set, NomTonTotal x systemcfm (the stored
// airflow per ton); otherwise systemcfm. 0 when there is no system row.
std::int16_t GetSystemCFM(Database &jobDb, const QString &key);

// The system lookups above for many items of a job whose tree (the items'
// parents, tags and names) does not change meanwhile: the rows the walk up
// to a system needs are read once, when made; a system's stored attributes
// are read from its row when asked, each as the lookup of the same name
// reads it.
class SystemLookups {
public:
    explicit SystemLookups(Database &jobDb);
    ~SystemLookups();
    SystemLookups(const SystemLookups &) = delete;
    SystemLookups &operator=(const SystemLookups &) = delete;

    std::int16_t systemNode(const QString &key) const;
    std::int16_t vavFlag(const QString &key) const;
    std::int16_t heatingSupplyTemp(const QString &key) const;
    std::int16_t coolingSupplyTemp(const QString &key) const;
    std::int16_t systemCfm(const QString &key) const;

private:
    struct Rows;
    Database &m_db;
    std::unique_ptr<Rows> m_rows;
};

// Direction (0..7 = N, NE, E, SE, S, SW, W, NW) of the nearest wall at or
// above the item; 0 when there is none (so "no wall" and "north" both give 0).
std::int16_t GetWallDirection(Database &jobDb, const QString &key);
// That wall's direction as "n", "ne", ... "nw"; "err" when no wall is found;
// "" when the working copy is empty or the direction is empty or not 0..7.
QString GetWallCompassPoint(Database &jobDb, const QString &key);
// The glass-table column for that wall: mirror orientations share the column
// of their eastern member ("sw" reads "se", "w" reads "e", "nw" reads "ne").
// "err" and "" as for GetWallCompassPoint.
QString GetWallTableOrientation(Database &jobDb, const QString &key);

// Before the reports: the load procedure of each system of the open job. A
// system without zones is constant volume (VAV 0); a zoned system whose VAV
// is 0 becomes 1 when autoPeak (the option "Auto-Set Peak Load Calculations
// for Zoning") is on; a stored 1 stays.
void SetSystemsVAV(Database &jobDb, bool autoPeak);

} // namespace corvane
