/*
 * Derives the figures that load calculations look up by place and season. The job-based path runs
 * from the working custdata row to the weather city, from its elevation to a bucket, and from the
 * bucket to a row of an equipment factor table. Grains, latitude bands and the base partition
 * presets work on values handed in. The two Job partition functions feed those presets from the
 * stored record, not from the live DesignConditions.
 */
#include "designquantities.h"

#include "designconditions.h"
#include "designtds.h"
#include "methodtablecache.h"
#include "jobinforecord.h"
#include "weathercities.h"

#include "data/database.h"
#include "data/numbers.h"
#include "job/nodekey.h"

#include <cmath>

namespace corvane {

std::optional<WeatherCityRecord> JobWeatherCity(Database &jobDb, Database &weather)
{
    const auto info = ReadWorkingJobInfo(jobDb);
    if (!info)
        return std::nullopt;
    return FindWeatherCity(weather, info->BinState.text(), info->BinCity.text());
}

double JobElevation(Database &jobDb, Database &weather)
{
    const auto city = JobWeatherCity(jobDb, weather);
    return city ? city->Elevation : 0.0;
}

double AltitudeFactor(Database &mj8, double elevation)
{
    const Value inBand = mj8.scalar("SELECT ACF FROM acf WHERE LTEQ <= ? AND ? < GT ORDER BY rowid LIMIT 1",
                                    {Value(elevation), Value(elevation)});
    if (!inBand.isNull())
        return inBand.number();
    // Reached when SQL finds no band or a null ACF. The loop repeats the band test on converted
    // numbers and otherwise measures the gap to the band's nearer edge.
    Recordset rs = mj8.openRecordset("SELECT LTEQ, GT, ACF FROM acf");
    std::optional<double> nearest;
    double nearestDistance = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const double low = rs.field("LTEQ").number();
        const double high = rs.field("GT").number();
        if (low <= elevation && elevation < high)
            return rs.field("ACF").number();
        const double distance = elevation < low ? low - elevation : elevation - high;
        // The strict comparison keeps the earlier row on a tie. With bands ending at 5000 and
        // starting at 5100, 5040 lies 40 and 60 away and takes the lower band.
        if (!nearest || distance < nearestDistance) {
            nearest = rs.field("ACF").number();
            nearestDistance = distance;
        }
    }
    return nearest.value_or(0.0);
}

QString ElevationBucket(double elevation)
{
    if (elevation < 1000)
        return QStringLiteral("0");
    if (elevation >= 12000)
        return QStringLiteral("12000");
    // 5280 gives floor(5.28) = 5 and so "5000"; nothing is rounded up to the next thousand.
    return QString::number(static_cast<int>(std::floor(elevation / 1000.0)) * 1000);
}

static QString equipmentAcf(Database &weatherCust, const char *table, double elevation)
{
    // The table name goes into the SQL text because a placeholder cannot stand for one; both
    // callers pass fixed names.
    const Value acf =
        weatherCust.scalar(QStringLiteral("SELECT ACF FROM %1 WHERE Feet = ? ORDER BY rowid LIMIT 1").arg(table),
                           {Value(ElevationBucket(elevation))});
    return acf.text();
}

QString HeatingEquipmentACF(Database &weatherCust, double elevation)
{
    return equipmentAcf(weatherCust, "ACRHtg", elevation);
}

QString CoolingEquipmentACF(Database &weatherCust, double elevation)
{
    return equipmentAcf(weatherCust, "ACRClg", elevation);
}

QString JobEquipmentACF(Database &jobDb, Database &weather, Database &weatherCust, bool heating)
{
    const double elevation = JobElevation(jobDb, weather);
    return heating ? HeatingEquipmentACF(weatherCust, elevation) : CoolingEquipmentACF(weatherCust, elevation);
}

double HumidityGrains(const DesignConditions &dc, const std::optional<WeatherCityRecord> &city)
{
    if (!city)
        return 0;
    const QString rh = dc.humidity;
    if (rh == "45%")
        return city->grains45;
    if (rh == "50%")
        return city->grains50;
    if (rh == "55%")
        return city->grains55;
    return 0;
}

double DesignGrains(const DesignConditions &dc, MethodTableCache &tables, const std::optional<WeatherCityRecord> &city,
                    bool october)
{
    // Without a city this starts at 0, yet the October adjustment is still added.
    double grains = HumidityGrains(dc, city);
    if (october)
        grains += OctoberAdjustment(dc, tables, QStringLiteral("OGA"));
    return grains;
}

int LatitudeBand(double latitude)
{
    if (latitude < 31)
        return 28;
    if (latitude < 37)
        return 34;
    if (latitude < 43)
        return 40;
    if (latitude < 49)
        return 46;
    if (latitude < 56)
        return 52;
    return 60;
}

int SLMLatitudeBand(double latitude)
{
    // These limits differ from LatitudeBand's, so the two are not interchangeable: latitude 32
    // gives 30 here and 34 there. In both, a limit belongs to the band above it.
    if (latitude < 28)
        return 25;
    if (latitude < 33)
        return 30;
    if (latitude < 38)
        return 35;
    if (latitude < 43)
        return 40;
    if (latitude < 48)
        return 45;
    return 50;
}

int PartitionHeatingTD(double winterOutdoor, double winterIndoor)
{
    const int w = ToInt16(winterOutdoor);
    const int indoor = ToInt16(winterIndoor);
    int space;
    // The preset does not fall steadily with the outdoor temperature: 0 to 9 gives 60 but -9 to -1
    // gives 61. Outdoor 15 and indoor 70 give 70 - 62 = 8.
    if (w >= 20)
        space = 64;
    else if (w >= 10)
        space = 62;
    else if (w >= 0)
        space = 60;
    else if (w >= -9)
        space = 61;
    else if (w >= -19)
        space = 59;
    else
        space = 57;
    return indoor - space;
}

int PartitionCoolingTD(double summerOutdoor, double summerIndoor)
{
    const int s = ToInt16(summerOutdoor);
    const int indoor = ToInt16(summerIndoor);
    int space;
    if (s <= 90)
        space = 78;
    else if (s <= 100)
        space = 79;
    else if (s <= 110)
        space = 80;
    else
        space = 81;
    // The subtraction is the reverse of the heating one, as heat now flows in from the space:
    // outdoor 95 and indoor 75 give 79 - 75 = 4.
    return space - indoor;
}

int JobPartitionHeatingTD(Database &jobDb)
{
    const auto info = ReadWorkingJobInfo(jobDb);
    if (!info)
        return PartitionHeatingTD(0, 0);
    return PartitionHeatingTD(Val(info->winteroutdoor.text()), Val(info->idesignwin.text()));
}

int JobPartitionCoolingTD(Database &jobDb)
{
    const auto info = ReadWorkingJobInfo(jobDb);
    if (!info)
        return PartitionCoolingTD(0, 0);
    return PartitionCoolingTD(Val(info->summeroutdoor.text()), Val(info->idesignsum.text()));
}

double SumOpeningArea(Database &jobDb, const QString &nodeKey)
{
    // Every child row of the node counts, whatever its kind; a node without children gives 0.
    Recordset rs = jobDb.openRecordset("SELECT Width, Height FROM nodes WHERE job = ? AND Parent = ?",
                                       {kWorkingJob, Value(static_cast<int>(NodeIdOf(nodeKey)))});
    double area = 0;
    for (; !rs.eof(); rs.moveNext())
        area += Val(rs.field("Width").text()) * Val(rs.field("Height").text());
    return area;
}

} // namespace corvane
