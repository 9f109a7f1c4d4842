// A system's own heating load: the winter humidification load and the
// hot-water pipe loss, stored on the system's row (humidloss, HeatLoad =
// humidloss + pipeloss; HeatLoad is replaced, not added to).
//
// The moisture of outdoor and indoor air comes from table `humidity` of
// internaloads.mdb (grains of water per lb of dry air), keyed by the air
// location, the temperature step (outdoor, F) or the relative humidity
// (indoor, percent) and the altitude step (ft), all as text.
// Units: airflows in CFM, loads in Btuh; the load is
// 0.68 x CFM x grains difference x altitude factor, to a whole number with
// halves to even (32-bit).
#pragma once

#include "calc/components/componentcontext.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace corvane::components {

// The outdoor temperature step of table `humidity` for a temperature in F,
// by closed ranges (-100..-10 -> -10, -9..-1 -> -1, 0..3 -> 0, 4..7 -> 5, ...
// 43..100 -> 45); any other value, fractions between ranges included, gives 0.
std::int16_t RoundHumidityTemp(double temperature);

// The altitude step of table `humidity` for an elevation in ft: "0" up to
// 2500 (and below sea level), "3000", "6000", "9000", "12000" above 10500.
QString HumidityAltitudeStep(double elevation);

// The grains of "Outdoor" (that exact text) or indoor air for the system of
// any item; nullopt when the table has no matching row. The outdoor winter
// design temperature is rounded to whole degrees (halves to even) before its
// step is chosen.
std::optional<double> FindGrains(ComponentContext &ctx, const QString &location, const QString &nodeKey);
// As FindGrains, 0 when no row matches.
double LookupGrains(ComponentContext &ctx, const QString &location, const QString &nodeKey);

// For the air-load item of a system: clears its negative or empty airflows,
// then stores the system's humidification load and own heating load. A
// missing humidity row is written to error.log and gives a load of 0.
void RecalcNodeHeatLoad(ComponentContext &ctx, const QString &infKey);

} // namespace corvane::components
