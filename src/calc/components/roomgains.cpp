#include "calc/components/roomgains.h"

#include "data/numbers.h"
#include "job/jobservices.h"

namespace corvane::components {

namespace {

enum ApplianceColumn { Quantity = 0, Sensible = 2, Latent = 3, AvgOutput = 4, UsedPerHour = 5 };

double cell(const QStringList &row, int column)
{
    return column < row.size() ? Val(row[column]) : 0.0;
}

} // namespace

RoomGains UpdateTotals(const RoomGainInputs &room)
{
    RoomGains gains;
    if (room.spaceType != QLatin1String("Conditioned Area") && room.spaceType != QLatin1String("Cooled, not Heated Area"))
        return gains;
    gains.sensible += room.occupants * 230;
    gains.latent += room.occupants * 200;
    gains.sensible += room.guests * 230;
    gains.latent += room.guests * 180;
    gains.latent += room.smallPlants * 10;
    gains.latent += room.mediumPlants * 20;
    gains.latent += room.largePlants * 30;
    for (const QStringList &row : room.appliances) {
        const double q = cell(row, Quantity);
        const double a = cell(row, AvgOutput);
        const double u = cell(row, UsedPerHour);
        gains.sensible += RoundHalfEven(cell(row, Sensible) * q * a * u, 0);
        gains.latent += RoundHalfEven(cell(row, Latent) * q * a * u, 0);
    }
    return gains;
}

RoomGains UpdateTotals(const RoomGainInputs &room, LoadReadouts *readouts)
{
    const RoomGains gains = UpdateTotals(room);
    if (readouts)
        readouts->showLoads(QStringLiteral("0"), NumberText(gains.sensible), NumberText(gains.latent));
    return gains;
}

} // namespace corvane::components
