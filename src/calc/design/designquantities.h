// Numbers derived from the job's weather city and design conditions, computed
// afresh at every call: elevation and altitude factors, design grains,
// latitude bands, partition presets and the opening area of a wall or ceiling.
// The altitude correction factors are Manual J 8th edition Table 10A.
#pragma once

#include <QString>

#include <optional>

namespace corvane {

class Database;
struct DesignConditions;
class MethodTableCache;
struct WeatherCityRecord;

// The weather-city row of the job: the city named by BinCity/BinState of the
// working custdata row of jobDb, found in weather; nullopt when there is no
// row or no such city.
std::optional<WeatherCityRecord> JobWeatherCity(Database &jobDb, Database &weather);
// The same in the program's open databases.
std::optional<WeatherCityRecord> JobWeatherCity();

// Elevation of the job's city in feet; 0 without a city.
double GetElevation();
// Load altitude correction factor from `acf` (LTEQ <= elevation < GT). An
// elevation that no band holds takes the nearest band, so that a gap or an
// out-of-range elevation never zeroes the air loads; 0 only when `acf` is empty.
double GetAltitudeFactor();
// The same for a given elevation, feet, from the `acf` table of mj8.
double AltitudeFactor(Database &mj8, double elevation);
// The same in the program's method-table database.
double AltitudeFactor(double elevation);
// Elevation bucket of the equipment tables: "0" below 1000 ft, then whole
// thousands, "12000" from 12000 ft up.
QString ElevationBucket(double elevation);
// ACF text of the matching ACRHtg / ACRClg row as stored; "" when none.
QString GetHeatingEquipmentACF();
QString GetCoolingEquipmentACF();
// Design grains difference at the chosen indoor humidity, plus the October
// grains adjustment when october is set.
double DesignGrains(bool october);
// The same for a given weather city (0 grains without one).
double DesignGrains(const std::optional<WeatherCityRecord> &city, bool october);
// The same for given design conditions and method tables.
double DesignGrains(const DesignConditions &dc, MethodTableCache &tables, const std::optional<WeatherCityRecord> &city,
                    bool october);
// The same for the system of the node: October when its load month is not 0.
double GetDesignGrains(const QString &nodeKey);
// Latitude bands of the glass tables (28..60) and of the shade-line table (25..50).
int LatitudeBand(double latitude);
int SLMLatitudeBand(double latitude);
int GetLatitudeBand();
int GetSLMLatitudeBand();
// Preset partition temperature differences towards unconditioned space.
int PartitionHeatingTD(double winterOutdoor, double winterIndoor);
int PartitionCoolingTD(double summerOutdoor, double summerIndoor);
int GetPartitionHeatingTD();
int GetPartitionCoolingTD();
// Sum of width x height of a wall's or ceiling's children.
double SumOpeningArea(const QString &nodeKey);

} // namespace corvane
