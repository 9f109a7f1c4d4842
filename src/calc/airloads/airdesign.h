// The design quantities the air loads of one system read, taken once per
// calculation from the job's design conditions and weather city.
#pragma once

namespace corvane {

struct AirDesign {
    double acf = 0;    // altitude correction factor
    double htd = 0;    // heating temperature difference, F
    double ctd = 0;    // cooling temperature difference, F (October-adjusted)
    double grains = 0; // design grains difference
    double winterOutdoor = 0;
    double summerOutdoor = 0;
    double winterIndoor = 0;
    double summerIndoor = 0;
    double elevation = 0; // of the job's weather city, feet
};

class Database;
struct DesignConditions;
class JobRows;
class MethodTableCache;

// Where the design quantities come from: the job and weather databases (the
// job's city), the method tables (altitude factors; the cache for the
// October adjustments) and the design conditions.
struct AirDesignSources {
    Database &jobDb;
    Database &weather;
    Database &mj8;
    const DesignConditions &design;
    MethodTableCache &tables;
};

// For the air-load item infId of the system systemId, from the item's and
// the system's rows (Error 3021 when the item has no row).
AirDesign ReadAirDesign(const JobRows &rows, int infId, int systemId, const AirDesignSources &sources);
// The same from the program's open databases, job design conditions and
// method-table cache.
AirDesign ReadAirDesign(const JobRows &rows, int infId, int systemId);
// The same on the program's job database.
AirDesign ReadAirDesign(int infId, int systemId);

} // namespace corvane
