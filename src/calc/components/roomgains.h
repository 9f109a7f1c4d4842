// A room's internal gains (UpdateTotals): the sensible and latent cooling
// loads of its people, plants and appliances, from what the room editor
// shows. Only rooms that are cooled ("Conditioned Area", "Cooled, not Heated
// Area", exact text) have gains; any other room gets 0.
//
// Units: Btuh. Per person 230 sensible and 200 latent (full-time occupants)
// or 180 latent (long-term guests); plants 10, 20, 30 latent (small, medium,
// large). Each appliance row adds Quantity x Sensible (Latent) x Avg Output x
// %Used/Hour, rounded to a whole number with halves to even; people and plant
// terms are not rounded.
//
// Manual J 8th edition: the occupant gains of Table 6A (230 sensible, 200
// latent per person); the appliance rows are the custom internal-loads
// estimate of Table 6B.
#pragma once

#include <QList>
#include "data/database.h"

#include <QString>
#include <QStringList>

namespace corvane {

class JobRows;
class NodeRow;

namespace components {

// What the room editor shows, kept current by the editor.
struct RoomGainInputs {
    QString spaceType;    // Combo2
    double occupants = 0; // cD1(0)
    double guests = 0;    // cD1(1)
    double smallPlants = 0;
    double mediumPlants = 0;
    double largePlants = 0;
    // The appliance grid from row 0 (its headings) on: cells as text in the
    // columns Quantity, Description, Sensible, Latent, Avg Output, %Used/Hour.
    QList<QStringList> appliances;
};

struct RoomGains {
    double sensible = 0;
    double latent = 0;
};

RoomGains UpdateTotals(const RoomGainInputs &room);

// The appliance grid's stored text (`roomloads`: cells by tab, rows by
// CR LF, no heading row) and back; the rows without their heading row.
QString ApplianceGridText(const QList<QStringList> &rowsWithHeadings);
QList<QStringList> ApplianceRows(const QString &gridText);

// The appliance estimate of the reference table `SysLoads` (scenario 4,
// the custom internal-loads estimate) in name order, each row its
// description, sensible and latent gain, average output and share used per
// hour as stored; empty when the tables are closed or have no such table.
QList<QStringList> ReferenceAppliances(Database &tables);

// A room's gain inputs as stored: the space type (`Type`), occupants
// (`Angle`), guests (`slab`), small, medium and large plants (`numpeople`,
// `rise`, `Run`) and the appliance rows (`roomloads`), headings first.
RoomGainInputs StoredRoomGainInputs(const NodeRow &room);

// Stores a room's internal gains: the inputs above and the totals
// (`CoolLoadSens`, `CoolLoadLat`) of UpdateTotals, in one write of the
// room's row (Error 3021 when the job has no row with that id). Returns the
// totals.
RoomGains StoreRoomGains(JobRows &rows, int roomId, const RoomGainInputs &room);

} // namespace components
} // namespace corvane
