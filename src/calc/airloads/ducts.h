// Duct loads of the four duct runs of a system: the duct table factors by
// duct system, outdoor temperature and grains rows and the reference floor
// area, combined by each run's location into a heat-loss factor, a sensible
// gain factor and a latent gain, and the run's duct loads from them.
//
// The duct table factors are Manual J 8th edition Table 7 (the duct-load
// factors by duct system and location, for winter heat loss, summer
// sensible gain and summer latent gain).
#pragma once

#include "airloadrecord.h"

#include <optional>

namespace corvane {

class Database;
class JobRows;

// Outdoor-temperature and grains rows of the duct tables (a value on a bound
// belongs to the lower row).
int GetHtgOat(double temperature); // -20 .. 70
int GetClgOat(double temperature); // 60 .. 160
int GetAdjGrain(double grains);    // 10 .. 70
// The row keys of the design conditions: the winter outdoor temperature
// rounded half up to tens, the summer one to fives, the grains difference to
// tens, each then put into its row ("-10", "90", "40").
QString DuctHeatingRow(double winterOutdoor);
QString DuctCoolingRow(double summerOutdoor);
QString DuctGrainsRow(double grains);

// The reference floor area of the level areas (the larger of heated and
// cooled area of the basement, first and second floor).
double ReferenceFloorArea(double a0, double a1, double a2);
// The floor-area column of the duct tables: "1000" .. "3000".
QString DuctAreaColumn(double area);

// The duct systems' table as a run's drill-down lists it: the table, its
// key field and the columns of its two drill orders (by type, by number).
struct DuctSystemList {
    QString table;
    QString keyField;
    QString typeLevels;
    QString numberLevels;
};
const DuctSystemList &DuctSystemListing();

// The `DuctSysNames` ID that a run's drill-down choice names, as text; "" when
// the path names no single row (nothing chosen, an incomplete path, a path the
// table no longer holds).
QString DuctSystemNumber(Database &mj8, const DuctRun &run);

// The type text of the `DuctSysNames` row with the ID; none when the table
// holds no such row.
std::optional<QString> DuctSystemType(Database &mj8, const QString &id);

// In percentage mode with a duct system chosen, the run's surface areas
// become its share of the system's default duct areas for the larger of the
// system's heated and cooled floor area. Nothing changes when the duct system
// has no default areas.
void RefreshDuctRunAreas(AirLoadRecord &record, Database &mj8);

// Sets the system loads that every run's duct loads are taken against: the
// heating load less the radiant floors, and the sensible load.
void SetDuctSystemLoads(AirLoadRecord &record, double heatLessRadiant, double sens);

// Recomputes the factors and duct loads of all four runs. Without a reference
// floor area (no rooms on levels 0 to 2) nothing changes. A chosen duct system
// that a duct table has no row for is reported and gives its run zero
// factors. Any failure is reported through ReportError ("CalcDuct"), also in
// debug mode, and changes nothing.
struct AirDesign;
struct AirDesignSources;
void CalcDuct(AirLoadRecord &record, const JobRows &rows, const AirDesignSources &sources);
// The same with the system's level areas and the design quantities already read.
struct LevelAreas;
void CalcDuct(AirLoadRecord &record, const LevelAreas &levels, Database &mj8, const AirDesign &design);

} // namespace corvane
