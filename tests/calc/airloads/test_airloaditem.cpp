// The air-load item's inputs and results as plain values, the store of its
// inputs in the settings row and the calculation an edit runs.
#include "airloadsfixture.h"

#include "calc/airloads/airloaditem.h"
#include "data/errors.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

// Names the inputs that differ (the structs compare as a whole).
QStringList differences(const AirLoadInputs &a, const AirLoadInputs &b)
{
    // Collects a label for each mismatch, so a failed comparison with an empty list prints which
    // inputs went wrong. A field added to AirLoadInputs has to be added here as well, or its loss
    // would go unnoticed.
    QStringList out;
    const auto check = [&](const char *name, bool same) {
        if (!same)
            out << QString::fromLatin1(name);
    };
    check("method", a.method == b.method);
    check("envTight", a.envTight == b.envTight);
    check("fireTight", a.fireTight == b.fireTight);
    check("exposures", a.exposures == b.exposures);
    check("shielding", a.shielding == b.shielding);
    check("floors", a.floors == b.floors);
    check("compLeak", a.compLeak == b.compLeak);
    // Numbers are compared exactly, without a tolerance, so rounding on the way through the
    // database counts as a difference.
    check("numbers", a.fireplaces == b.fireplaces && a.bdType == b.bdType && a.bdC == b.bdC && a.bdN == b.bdN
                         && a.bdELA == b.bdELA && a.htgWind == b.htgWind && a.clgWind == b.clgWind);
    check("ventilation", a.codeUse == b.codeUse && a.codeACH == b.codeACH && a.codeCFM == b.codeCFM
                             && a.bedrooms == b.bedrooms && a.occupants == b.occupants && a.burnerBTUH == b.burnerBTUH
                             && a.specifiedVent == b.specifiedVent && a.specifiedExhaust == b.specifiedExhaust);
    check("recovery", a.hrvUse == b.hrvUse && a.hrvCFM == b.hrvCFM && a.hrvCoolingSER == b.hrvCoolingSER
                          && a.hrvHeatingSER == b.hrvHeatingSER && a.hrvLatentSER == b.hrvLatentSER);
    // Labels count runs from 1, so "type2" refers to ducts[1]. For the drill order, nullness is
    // compared beside the number, because an unset order must not pass for the order 0 that run 1
    // of the edited record uses.
    for (int k = 0; k < kDuctRuns; ++k) {
        const DuctRunInputs &x = a.ducts[k];
        const DuctRunInputs &y = b.ducts[k];
        const QByteArray run = QByteArray::number(k + 1);
        check(("type" + run).constData(), x.ductType == y.ductType);
        // The drill order reads back as a number in a text column.
        check(("order" + run).constData(),
              x.ddIndex.isNull() == y.ddIndex.isNull() && x.ddIndex.number() == y.ddIndex.number());
        check(("run" + run).constData(), x.insulation == y.insulation && x.leakage == y.leakage
                                             && x.supplyArea == y.supplyArea && x.returnArea == y.returnArea
                                             && x.location == y.location && x.percentMode == y.percentMode
                                             && x.percent == y.percent);
    }
    return out;
}

class AirLoadItemTest : public ::testing::Test {
protected:
    AirLoadItemTest()
    {
        f.addJob("system 1 0\n"
                 "inf 2 1\n"
                 "room 3 1 Name=Living Type=\"Conditioned Area\" Length=40 Width=40 Height=8 Direction=1\n");
    }

    // GoogleTest builds a new test object for each test, so every test starts with its own fixture
    // and without rows left by another.
    AirLoadsFixture f;
};

TEST_F(AirLoadItemTest, StoredInputsLoadAsTheyWereAndLeaveTheResultsAsStored)
{
    const AirLoadRecord edited = EditedAirLoadRecord(f.mj8());
    AirLoadInputs expected = AirLoadInputsOf(edited);
    // Confirms that the job text alone creates no settings row, so the store that follows really
    // takes the path that adds one.
    ASSERT_EQ(f.rowCount("ivdsettings", 2), 0);
    StoreAirLoadInputs(f.jobDb(), edited); // no row yet: one is added
    ASSERT_EQ(f.rowCount("ivdsettings", 2), 1);
    // Reads the record back from the database instead of reusing the one in memory, which makes
    // this a full round trip of the inputs.
    EXPECT_EQ(differences(AirLoadInputsOf(LoadAirLoadRecord(f.jobDb(), f.mj8(), 2)), expected), QStringList());

    // A second store changes the one row's inputs only.
    f.jobDb().execute("UPDATE ivdsettings SET ductheat2 = '123', ductcoollat = '45'");
    // Changes one system-wide input and one input of run 3, so the second store is checked at both
    // levels.
    AirLoadRecord changed = edited;
    changed.specifiedVent = 75;
    changed.ducts[2].insulation = "R2";
    StoreAirLoadInputs(f.jobDb(), changed);
    EXPECT_EQ(f.rowCount("ivdsettings", 2), 1);
    EXPECT_EQ(differences(AirLoadInputsOf(LoadAirLoadRecord(f.jobDb(), f.mj8(), 2)), AirLoadInputsOf(changed)),
              QStringList());
    // The marker values 123 and 45 were put into result columns before the second store; finding
    // them unchanged shows that storing inputs doesn't overwrite results.
    EXPECT_EQ(f.stored("ivdsettings", 2, "ductheat2").text(), "123");
    EXPECT_EQ(f.stored("ivdsettings", 2, "ductcoollat").text(), "45");
}

TEST_F(AirLoadItemTest, AnEditsCalculationStoresTheInputsAndTheirResults)
{
    AirLoadInputs inputs = AirLoadInputsOf(EditedAirLoadRecord(f.mj8()));
    // Moves both airflows away from the edited record's 60 and 40, so the expected total of 80
    // can't come from the original values.
    inputs.specifiedVent = 50;
    inputs.hrvCFM = 30;
    // The heating load of 30000 less 4000 for the radiant floors leaves the 26000 expected below.
    SetPreviewLoads(inputs, 30000, 4000, 12000);
    EXPECT_DOUBLE_EQ(inputs.systemHeatLoad, 26000); // heating less the radiant floors
    AirLoadCalculation calculation(f.sources());
    calculation.run("n2", inputs);
    // Has to be fatal, because the next line dereferences the record.
    ASSERT_TRUE(calculation.record());
    const AirLoadResults results = AirLoadResultsOf(*calculation.record());

    EXPECT_DOUBLE_EQ(f.stored("ivdsettings", 2, "specifiedvent").number(), 50);
    // The specified 50 plus the 30 through the recovery unit.
    EXPECT_DOUBLE_EQ(f.stored("nodes", 2, "htgventcfm").number(), 80);
    EXPECT_DOUBLE_EQ(f.stored("nodes", 2, "ventheat").number(), results.ventHeat);
    EXPECT_DOUBLE_EQ(f.stored("nodes", 2, "HeatLoad").number(), results.infiltration.heating);
    EXPECT_EQ(f.rowCount("ivdareas", 2), 1);
    // The one room in the job is 40 by 40, which gives 1600.
    EXPECT_DOUBLE_EQ(results.heatedArea, 1600);
    // The duct loads are taken against the previewed system loads.
    EXPECT_DOUBLE_EQ(results.ducts[0].systemHeatLoad, 26000);
    // Only the sign is checked here; the exact loss of run 1 is compared with its stored column on
    // the next line.
    EXPECT_GT(results.ductLoads.heating, 0);
    EXPECT_DOUBLE_EQ(f.stored("ivdsettings", 2, "ductheat").number(), results.ducts[0].heatLoss);

    // An item without a row is refused, nothing kept.
    EXPECT_THROW(calculation.run("n9", inputs), Error);
    EXPECT_FALSE(calculation.record());
}

TEST(DuctShares, TheirTotalAndWhetherItIsAboveTheWholeSystem)
{
    struct Case {
        std::array<double, kDuctRuns> shares;
        double total;
        bool above;
    };
    // The cases sit on both sides of the limit: exactly 100 is not above the whole, while 60 + 30
    // + 10 + 1 = 101 is. The last one exceeds it by just 0.01, which a check on rounded
    // percentages would miss.
    for (const Case &c :
         {Case{{100, 0, 0, 0}, 100, false}, Case{{60, 30, 10, 0}, 100, false}, Case{{60, 30, 10, 1}, 101, true},
          Case{{0, 0, 0, 0}, 0, false}, Case{{99.5, 0.25, 0.25, 0.01}, 100.01, true}}) {
        EXPECT_DOUBLE_EQ(DuctShareTotal(c.shares), c.total);
        EXPECT_EQ(DuctSharesAboveWhole(c.shares), c.above) << c.total;
    }
    // Occupants are bedrooms plus one, so even a home without bedrooms counts one person.
    EXPECT_DOUBLE_EQ(OccupantsOfBedrooms(3), 4);
    EXPECT_DOUBLE_EQ(OccupantsOfBedrooms(0), 1);
}

} // namespace
} // namespace corvane::testing
