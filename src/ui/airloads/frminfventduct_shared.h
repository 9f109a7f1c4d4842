#pragma once
// What the air-load editor's files share: the controls of the duct runs by
// design index, the duct locations' list and the read-outs' number text.

#include "calc/airloads/airloadrecord.h"
#include "data/numbers.h"

#include <QString>
#include <QStringList>

#include <array>

namespace corvane::infventduct {

// The controls of the four duct runs, by design index.
struct RunControls {
    int location, insulation, leakage, check, percent, supply, ret, estimate;
    int heatLoad, sensLoad, heatFactor, coolFactor, heatDuct, sensDuct, latDuct;
    int lblIns, lblLeak, lblPct, lblSup, lblRet;
    int heatLoadLbl, heatMul, heatFactorLbl, heatEq, heatDuctLbl;
    int coolLoadLbl, coolMul, coolFactorLbl, coolEq, coolDuctLbl, latLbl;
};
constexpr std::array<RunControls, kDuctRuns> kRuns{{
    {0, 1, 2, 0, 2, 0, 1, 4, 15, 25, 6, 7, 14, 13, 8, 16, 17, 2, 19, 3, 31, 32, 22, 35, 29, 30, 33, 23, 34, 21, 56},
    {2, 4, 5, 2, 4, 5, 3, 7, 38, 39, 30, 35, 37, 36, 54, 7, 10, 4, 11, 8, 71, 70, 76, 24, 73, 72, 69, 75, 68, 74, 57},
    {3, 7, 6, 3, 6, 7, 10, 8, 44, 45, 40, 41, 43, 42, 61, 22, 21, 12, 18, 9, 82, 83, 77, 86, 80, 81, 84, 78, 85, 79, 58},
    {4, 9, 8, 4, 8, 9, 11, 9, 50, 51, 46, 47, 49, 48, 68, 26, 25, 23, 24, 20, 92, 93, 87, 96, 90, 91, 94, 88, 95, 89,
     59},
}};

const QStringList kLocations{kUnconditionedArea, kHeatedNotCooled, kCooledNotHeated, kConditionedArea};

inline QString num(double x)
{
    return NumberText(x);
}

} // namespace corvane::infventduct
