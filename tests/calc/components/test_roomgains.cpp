// Internal gains of a room from the room editor's values.
#include "componentfixture.h"

#include "calc/components/roomgains.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

using components::RoomGainInputs;
using components::UpdateTotals;

const QStringList kHeadings{"Quantity", "Description", "Sensible", "Latent", "Avg Output", "%Used/Hour"};

TEST(RoomGains, PeoplePlantsAndAppliances)
{
    struct Case {
        const char *what;
        RoomGainInputs room;
        double sensible;
        double latent;
    };
    const Case cases[] = {
        {"2 occupants, 1 guest", {"Conditioned Area", 2, 1}, 690, 580},
        {"plants", {"Cooled, not Heated Area", 0, 0, 3, 2, 1}, 0, 100},
        {"fractional counts are not rounded", {"Conditioned Area", 0.5}, 115, 100},
        {"appliance 2.5 rounds to 2",
         {"Conditioned Area", 0, 0, 0, 0, 0, {kHeadings, {"1", "TV", "2.5", "0", "1", "1"}}},
         2,
         0},
        {"appliance 3.5 rounds to 4, each row by itself",
         {"Conditioned Area", 0, 0, 0, 0, 0, {{"1", "A", "3.5", "1.5", "1", "1"}, {"1", "B", "3.5", "1.5", "1", "1"}}},
         8,
         4},
        {"scaling as it stands",
         {"Conditioned Area", 0, 0, 0, 0, 0, {{"2", "Oven", "500", "100", "0.5", "0.25"}}},
         125,
         25},
        {"empty quantity and short rows add nothing",
         {"Conditioned Area", 0, 0, 0, 0, 0, {{"", "X", "100", "100", "1", "1"}, {"1", "Y"}}},
         0,
         0},
        {"heated only", {"Heated, not Cooled Area", 2, 1, 3, 2, 1, {{"1", "A", "100", "100", "1", "1"}}}, 0, 0},
        {"unconditioned", {"Unconditioned Area", 2}, 0, 0},
        {"type in another case", {"conditioned area", 2}, 0, 0},
    };
    for (const Case &c : cases) {
        const components::RoomGains gains = UpdateTotals(c.room);
        EXPECT_DOUBLE_EQ(gains.sensible, c.sensible) << c.what;
        EXPECT_DOUBLE_EQ(gains.latent, c.latent) << c.what;
    }
}

} // namespace
} // namespace corvane::testing
