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
// Elevation of the job's city (as JobWeatherCity finds it) in feet; 0
// without a city.
double JobElevation(Database &jobDb, Database &weather);
// Load altitude correction factor for an elevation, feet, from the `acf`
// table of mj8 (LTEQ <= elevation < GT). An elevation that no band holds
// takes the nearest band, so that a gap or an out-of-range elevation never
// zeroes the air loads; 0 only when `acf` is empty.
double AltitudeFactor(Database &mj8, double elevation);
// Elevation bucket of the equipment tables: "0" below 1000 ft, then whole
// thousands, "12000" from 12000 ft up.
QString ElevationBucket(double elevation);
// ACF text of the ACRHtg / ACRClg row of weatherCust (the user-weather
// database) for the elevation's bucket, as stored; "" when none.
QString HeatingEquipmentACF(Database &weatherCust, double elevation);
QString CoolingEquipmentACF(Database &weatherCust, double elevation);
// The heating (or cooling) equipment ACF text for the job's city's elevation
// (JobElevation).
QString JobEquipmentACF(Database &jobDb, Database &weather, Database &weatherCust, bool heating);
// Grains difference of the weather city at the conditions' indoor humidity
// ("45%", "50%" or "55%"); 0 without a city or for another humidity.
double HumidityGrains(const DesignConditions &dc, const std::optional<WeatherCityRecord> &city);
// The same plus the October grains adjustment of the method tables when
// october is set.
double DesignGrains(const DesignConditions &dc, MethodTableCache &tables, const std::optional<WeatherCityRecord> &city,
                    bool october);
// Latitude bands of the glass tables (28..60) and of the shade-line table (25..50).
int LatitudeBand(double latitude);
int SLMLatitudeBand(double latitude);
// Preset partition temperature differences towards unconditioned space.
int PartitionHeatingTD(double winterOutdoor, double winterIndoor);
int PartitionCoolingTD(double summerOutdoor, double summerIndoor);
// The same from the design temperatures of the working custdata row of jobDb
// (0 for each without a row).
int JobPartitionHeatingTD(Database &jobDb);
int JobPartitionCoolingTD(Database &jobDb);
// Sum of width x height of the children of a wall or ceiling of jobDb's
// working job.
double SumOpeningArea(Database &jobDb, const QString &nodeKey);

} // namespace corvane
