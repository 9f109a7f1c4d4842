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
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace corvane {

class LoadReadouts;

namespace components {

// What the room editor shows, kept current by the editor.
struct RoomGainInputs {
    QString spaceType;   // Combo2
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
// The same, also shown in the read-outs: heating "0", sensible, latent.
RoomGains UpdateTotals(const RoomGainInputs &room, LoadReadouts *readouts);

} // namespace components
} // namespace corvane
