// Ventilation loads with heat or energy recovery, and the code-required and
// suggested ventilation airflows.
#include "airloadsfixture.h"

#include "data/errors.h"
#include "data/numbers.h"

#include "calc/airloads/ventilation.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

// Each test gets a new job and an air-load record for infiltration item 2 of system 1. The tests
// set the record's inputs directly, call one calculation and read the results from the same
// record.
class VentilationTest : public ::testing::Test {
protected:
    VentilationTest()
    {
        f.addJob("system 1 0\ninf 2 1");
        // HTD 70, CTD 20, 30 grains at 45%, altitude factor 1.
        f.setTemperatures(0, 90, 70, 70);
        f.conditions().humidity = "45%";
        r = NewAirLoadRecord(f.mj8(), 2, 1);
    }

    AirLoadsFixture f;
    AirLoadRecord r;
};

TEST_F(VentilationTest, LoadsWithAndWithoutRecovery)
{
    // v is the plain ventilation airflow and h the airflow through the recovery ventilator. The
    // SER values are the recovered fractions, from 0 to 1, for heating, cooling and moisture.
    struct Case {
        const char *what;
        double v, h;
        bool hrv;
        double heatingSER, coolingSER, latentSER;
        double heat, sens, lat;
    };
    // Plain air at 100 CFM gives 100 x 1.1 x 70 = 7700, 100 x 1.1 x 20 = 2200 and 100 x 0.68 x 30
    // = 2040. With recovery off, h adds no load. With both airflows at 0.5, the plain 100 CFM
    // counts in full and the recovered 100 CFM at half: 7700 + 3850.
    const Case cases[] = {
        {"plain ventilation", 100, 0, false, 0, 0, 0, 7700, 2200, 2040},
        {"recovery not used", 100, 50, false, 0.6, 0.6, 0.6, 7700, 2200, 2040},
        // Supply 0 + 0.6 x 70 = 42 F, 28 F below indoor: 100 x 1.1 x 28.
        {"heating recovery", 0, 100, true, 0.6, 0, 1, 3080, 2200, 0},
        {"no effectiveness is plain air", 0, 100, true, 0, 0, 0, 7700, 2200, 2040},
        {"both airflows", 100, 100, true, 0.5, 0.5, 0.5, 7700 + 3850, 2200 + 1100, 2040 + 1020},
    };
    for (const Case &c : cases) {
        r.specifiedVent = c.v;
        r.hrvCFM = c.h;
        r.hrvUse = c.hrv;
        r.hrvHeatingSER = c.heatingSER;
        r.hrvCoolingSER = c.coolingSER;
        r.hrvLatentSER = c.latentSER;
        // A new spy for each case, so its list holds the airflows of this call alone.
        HumidificationSpy components(f);
        EXPECT_TRUE(CalcVent(r, f.sources(), &components));
        // One entry is expected, the sum of both airflows, so the row has to be written before the
        // humidification runs.
        EXPECT_EQ(components.airflows, QList<double>({c.v + c.h})) << "the humidification reads the stored airflow";
        EXPECT_DOUBLE_EQ(r.ventHeat, c.heat) << c.what;
        EXPECT_DOUBLE_EQ(r.ventSens, c.sens) << c.what;
        EXPECT_DOUBLE_EQ(r.ventLat, c.lat) << c.what;
        // The total airflow reaches the air-load row at once, ticked or not.
        EXPECT_DOUBLE_EQ(f.stored("nodes", 2, "htgventcfm").number(), c.v + c.h) << c.what;
    }
}

TEST_F(VentilationTest, CodeRequiredVentilation)
{
    // codeCFM and codeACH are the two forms of the code rule, provided is the specified
    // ventilation, and the last three fields are expected results.
    struct Case {
        const char *what;
        double codeCFM, codeACH, minInfiltration;
        bool ventilationOnly, codeUse;
        double provided;
        int code, required;
        bool shortfall;
    };
    // 0.35 air changes of 12000 cubic feet an hour is 0.35 x 12000 / 60 = 70 CFM, and the larger
    // of this and codeCFM applies. Infiltration is credited unless ventilationOnly is set: 70 - 80
    // leaves 0, 100 - 30 leaves 70. Without codeUse the requirement is still worked out, but no
    // shortfall is reported. Halves round to the even number, 62.5 to 62 and 63.5 to 64.
    const Case cases[] = {
        {"by air changes", 50, 0.35, 80, false, true, 0, 70, 0, false},
        {"ventilation only", 50, 0.35, 80, true, true, 69, 70, 70, true},
        {"exactly provided", 50, 0.35, 80, true, true, 70, 70, 70, false},
        {"not a local requirement", 50, 0.35, 80, true, false, 0, 70, 70, false},
        {"code CFM larger", 100, 0.35, 30, false, true, 69, 100, 70, true},
        {"tie to even down", 62.5, 0, 0, false, true, 0, 62, 62, true},
        {"tie to even up", 63.5, 0, 0, false, true, 64, 64, 64, false},
    };
    r.heatedVolume = r.cooledVolume = 12000;
    for (const Case &c : cases) {
        r.codeCFM = c.codeCFM;
        r.codeACH = c.codeACH;
        // Heating infiltration is set 10 CFM above cooling, so the expected minimum is the cooling
        // figure.
        r.totalHeatingCFM = c.minInfiltration + 10;
        r.totalCoolingCFM = c.minInfiltration;
        r.ventilationOnly = c.ventilationOnly;
        r.codeUse = c.codeUse;
        r.specifiedVent = c.provided;
        CodeCFM(r);
        EXPECT_EQ(r.codeFreshAirCFM, c.code) << c.what;
        EXPECT_EQ(r.minInfiltration, c.minInfiltration) << c.what;
        EXPECT_EQ(r.codeRequiredVent, c.required) << c.what;
        EXPECT_EQ(r.ventilationShort, c.shortfall) << c.what;
    }
    // Recovery airflow counts only with the recovery ventilator in use.
    r.specifiedVent = 39;
    // 39 + 1 just meets the 40 CFM requirement, so the result turns on whether the 1 CFM of
    // recovery air is counted. ventilationOnly keeps infiltration out of it.
    r.hrvCFM = 1;
    r.codeCFM = 40;
    r.codeACH = 0;
    r.ventilationOnly = true;
    r.codeUse = true;
    CodeCFM(r);
    EXPECT_TRUE(r.ventilationShort);
    r.hrvUse = true;
    CodeCFM(r);
    EXPECT_FALSE(r.ventilationShort);

    // A code airflow this large ends in an Error, not in a stored result.
    r.codeCFM = 40000;
    EXPECT_THROW(CodeCFM(r), Error);
}

TEST_F(VentilationTest, SuggestedFreshAir)
{
    struct Case {
        double volume, occupants, burner, infiltration;
        double fresh, ventilation;
    };
    // Fresh air is the largest of three needs. For 12000 cubic feet the volume gives 70 and four
    // occupants at 20 each give 80. In the last row volume gives 35 and the occupant 20, so the 50
    // comes from the burner. Ventilation is what infiltration leaves uncovered, rounded and not
    // below 0: 80 - 50.4 = 29.6 becomes 30.
    const Case cases[] = {
        {12000, 4, 0, 95.4, 80, 0},
        {12000, 4, 0, 50.4, 80, 30},
        {12000, 1, 0, 0, 70, 70},
        {6000, 1, 100000, 0, 50, 50},
    };
    for (const Case &c : cases) {
        r.heatedVolume = c.volume;
        // Half the heated volume, so using the cooled one would give 35 where 70 is expected.
        r.cooledVolume = c.volume / 2;
        r.occupants = c.occupants;
        r.burnerBTUH = c.burner;
        r.totalHeatingCFM = r.totalCoolingCFM = c.infiltration;
        FreshAirCFM(r);
        EXPECT_DOUBLE_EQ(r.suggestedFreshAirCFM, c.fresh) << c.infiltration;
        EXPECT_DOUBLE_EQ(r.suggestedVent, c.ventilation) << c.infiltration;
    }
    // The leakage-area methods take the smaller blower-door airflow.
    r.method = kMethodBlowerDoor;
    // Two occupants need 40 CFM, and 40 - 20.5 = 19.5. The infiltration totals are still 0 from
    // the last case above, so reading them would give 40.
    r.heatingICFM = 70;
    r.coolingICFM = 20.5;
    r.occupants = 2;
    r.burnerBTUH = 0;
    r.heatedVolume = r.cooledVolume = 0;
    FreshAirCFM(r);
    EXPECT_DOUBLE_EQ(r.suggestedVent, 20); // 19.5 to even
}

} // namespace
} // namespace corvane::testing
