// Partition temperature differences of walls, ceilings and floors: the one
// rule for when an item is a partition, and the four adjacent-space scenarios
// (two garages, two sunrooms) that fill a partition wall's differences from
// the job's design temperatures and daily range.
#pragma once

#include "data/database.h"

#include <QString>

#include <optional>

namespace corvane {

// The value both partition columns hold on an item that is no partition.
inline constexpr double kNotPartition = -999;

// An item is a partition only when both partstd and partwtd are set (not
// Null, not empty) and neither holds -999.
bool IsPartitionPair(const Value &partstd, const Value &partwtd);

// The job's design temperatures as whole numbers (halves to even), F.
struct ScenarioTemperatures {
    int summerOutdoor = 0; // S
    int summerIndoor = 0;  // Is
    int winterOutdoor = 0; // W
    int winterIndoor = 0;  // Iw
};
// From the working custdata row; all 0 when there is none.
ScenarioTemperatures ReadScenarioTemperatures(Database &jobDb);

struct PartitionTDs {
    int summer = 0; // STD
    int winter = 0; // WTD
};

enum class PartitionScenario { Garage1 = 0, Garage2 = 1, Sunroom1 = 2, Sunroom2 = 3 };
inline constexpr int kPartitionScenarioCount = 4;
// The caption of a scenario box: "Garage 1" ... "Sunroom 2".
QString PartitionScenarioCaption(int scenario);

// The differences of a scenario: the adjacent space is S plus an offset by the
// daily range class ("L", "M", "H", exactly) in summer; the winter difference
// is Iw - W (Garage 2: Iw - W - 5). nullopt when the daily range is none of
// the three (the job has no weather city), since the summer side of the
// adjacent space cannot be known then.
std::optional<PartitionTDs> ScenarioTDs(int scenario, const ScenarioTemperatures &t, const QString &dailyRange);

// The message for a scenario picked while the job has no weather city.
QString NoCityForScenarioMessage();

} // namespace corvane
