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
class JobDesign;
class JobRows;

// Where the design quantities come from: the job and weather databases (the
// job's city), the method tables (altitude factors) and the job's design
// conditions and method-table cache (the October adjustments).
struct AirDesignSources {
    Database &jobDb;
    Database &weather;
    Database &mj8;
    JobDesign &design;
};

// For the air-load item infId of the system systemId, from the item's and
// the system's rows (Error 3021 when the item has no row).
AirDesign ReadAirDesign(const JobRows &rows, int infId, int systemId, const AirDesignSources &sources);

} // namespace corvane
