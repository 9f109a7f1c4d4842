// A system's inputs read from its row and written back, what a system not
// yet saved starts from, and the system's own calculation and results, over a
// job database built from the shipped schema.
#include "calc/equipment/systeminputs.h"

#include "calc/equipment/pipelines.h"

#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "support/testpaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::equipment;
using namespace corvane::equipment::msfield;

namespace {

// Each test gets its own temporary folder and database holding one system row under kId. The tests
// fill that row through write(), then read it back through row(), so what they check is the stored
// state and not values left in memory.
class SystemInputsTest : public ::testing::Test {
protected:
    // The schema check is an EXPECT because Google Test's fatal ASSERT macros return from the
    // function and cannot be used in a constructor. The script runs first, and the nodes table is
    // then created from the column definitions in code. The row must exist before a test starts,
    // since row() relies on it.
    SystemInputsTest()
    {
        db = Database::create(dir.filePath("loaddata.mdb"));
        QFile schema(corvane::testing::sourceDir() + "/refdata/schema/loaddata.sql");
        EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
        db.executeScript(QString::fromUtf8(schema.readAll()));
        db.createTable("nodes", nodeColumnDefs());
        JobRows(db).ensureRow(kId);
    }
    // Fetches the row anew on each call, so a check placed after a write sees the new values. The
    // optional is dereferenced without a test, which holds only because the constructor has made
    // the row for kId.
    NodeRow row() { return *JobRows(db).node(kId); }
    void write(const std::vector<ColumnValue> &values) { JobRows(db).write(kId, values); }

    static constexpr int kId = 5;
    // Declared before db on purpose: members are destroyed in reverse order, so the Database
    // object goes before the folder holding its file is removed.
    QTemporaryDir dir;
    Database db;
};

TEST_F(SystemInputsTest, ASavedSystemShowsWhatItStored)
{
    SystemInputs in;
    in.name = "Upstairs";
    in.blower = BlowerCase::KnownMotor;
    in.blowerRating = "0.75";
    in.blowerUnits = "Kilowatts";
    in.internalGain = 3;
    in.loadMonth = 1;
    in.vav = 1;
    in.coolingBySHR = false;
    in.coolingSupplyTemp = "55";
    in.heatingSupplyTemp = "105";
    in.autoCfm = true;
    in.systemCfm = "1200";
    in.humidify = true;
    in.humidityRH = 40;
    // The blanks around the text are there to be lost: the value comes back as "Demo Works".
    in.worksheet[OutdoorMaker] = "  Demo Works ";
    in.worksheet[EquipmentTotal] = "29100";
    in.worksheet[TotalA1] = "36000 Btuh"; // a number column keeps the number
    in.worksheet[TotalPercent] = "124.34%";
    // Filled although includeHeatPump is false below, to show that the tick decides what is stored
    // and not the presence of a value.
    in.worksheet[HeatPumpCapacity47] = "34000";
    in.worksheet[FurnaceInput] = "80000";
    in.kw = "10";
    in.shrPercent = "80";
    in.latentCredit = true;
    in.includeHeatPump = false;
    in.includeFurnace = true;
    std::vector<ColumnValue> values = SystemInputColumns(in);
    values.emplace_back("Name", in.name);
    // Marks the system as saved, so that its own columns are read back. The next test sets no such
    // mark and gets starting values instead.
    values.emplace_back("unsaved", false);
    write(values);

    const SystemInputs back = SystemInputsOf(row(), {});
    EXPECT_EQ(back.name, "Upstairs");
    EXPECT_EQ(back.blower, BlowerCase::KnownMotor);
    EXPECT_EQ(back.blowerRating, "0.75");
    EXPECT_EQ(back.blowerUnits, "Kilowatts");
    EXPECT_EQ(back.internalGain, 3);
    EXPECT_EQ(back.loadMonth, 1);
    EXPECT_EQ(back.vav, 1);
    EXPECT_FALSE(back.coolingBySHR);
    EXPECT_EQ(back.coolingSupplyTemp, "55");
    EXPECT_EQ(back.heatingSupplyTemp, "105");
    EXPECT_TRUE(back.autoCfm);
    EXPECT_EQ(back.systemCfm, "1200");
    EXPECT_TRUE(back.humidify);
    EXPECT_EQ(back.humidityRH, 40);
    EXPECT_EQ(back.worksheet[OutdoorMaker], "Demo Works");
    EXPECT_EQ(back.worksheet[EquipmentTotal], "29100");
    EXPECT_EQ(back.worksheet[TotalA1], "36000");
    EXPECT_EQ(back.worksheet[TotalPercent], "124.34%");
    EXPECT_EQ(back.worksheet[HeatPumpCapacity47], "N/A") << "not included: stored as N/A";
    // BalancePoint was never filled in, yet it reads N/A like the capacity, since the heat pump is
    // left out.
    EXPECT_EQ(back.worksheet[BalancePoint], "N/A");
    EXPECT_EQ(back.worksheet[FurnaceInput], "80000");
    EXPECT_EQ(back.kw, "10");
    EXPECT_EQ(back.shrPercent, "80");
    EXPECT_TRUE(back.latentCredit);
    EXPECT_FALSE(back.includeHeatPump);
    EXPECT_TRUE(back.includeFurnace);

    // Cooling by SHR is stored as -999 and shows 0; no airflow is Null.
    in.coolingBySHR = true;
    // The supply temperature in the struct is still "55" here, so the checks below also show that
    // the SHR choice wins over a temperature typed earlier.
    in.systemCfm = "0";
    write(SystemInputColumns(in));
    EXPECT_EQ(row().number("clgsupplytemp"), -999);
    EXPECT_TRUE(row().isEmpty("systemcfm"));
    EXPECT_TRUE(SystemInputsOf(row(), {}).coolingBySHR);
    EXPECT_EQ(SystemInputsOf(row(), {}).coolingSupplyTemp, "0");
}

TEST_F(SystemInputsTest, ANewSystemStartsFromTheDefaultsAndTheJob)
{
    // The row already holds values, and the test separates those a new system keeps from those it
    // ignores. The blower type is taken over and the two cooling totals feed the worksheet, while
    // VAV and the maker text are dropped. The lower-case "hp" is the unknown unit, so the stored
    // size of 2.0 does not show up in the rating.
    write({{"blowertype", 2},
           {"blowersize", 2.0},
           {"blowerunits", "hp"},
           {"VAV", 1},
           {"totalcoolsens", 23000.0},
           {"totalcoollat", 6000.0},
           {"SEQoutmfg", "Left over"}});
    SystemStartValues start;
    // The defaults are optional and must be given a value before their fields are set through the
    // arrow.
    start.defaults = setup::SystemDefaults{};
    start.defaults->internalgain = Value(3);
    start.defaults->LoadMonth = Value(1);
    start.defaults->htgsupplytemp = Value(110);
    start.winterHumidification = true;
    start.autoCfmPerTon = true;
    start.cfmPerTon = 400;
    start.indoorHumidity = "50%";
    const SystemInputs in = SystemInputsOf(row(), start);
    EXPECT_EQ(in.blower, BlowerCase::KnownMotor);
    EXPECT_EQ(in.blowerRating, "500") << "a motor of unknown unit is the 500 Watts motor";
    EXPECT_EQ(in.blowerUnits, "Watts");
    EXPECT_EQ(in.internalGain, 3);
    EXPECT_EQ(in.loadMonth, 1);
    EXPECT_EQ(in.heatingSupplyTemp, "110");
    // The row stores VAV as 1, but a system not yet saved starts at 0.
    EXPECT_EQ(in.vav, 0);
    EXPECT_TRUE(in.humidify);
    EXPECT_TRUE(in.autoCfm);
    // With automatic airflow the field holds the CFM per ton from the start values, not a total
    // for the system.
    EXPECT_EQ(in.systemCfm, "400");
    EXPECT_TRUE(in.coolingBySHR);
    EXPECT_EQ(in.worksheet[OutdoorMaker], "") << "nothing of an earlier pick";
    EXPECT_EQ(in.worksheet[DesignWetBulb], "63");
    EXPECT_EQ(in.worksheet[WetBulbB2], "63");
    // 23000 / 29000 = 0.79: TD 21, 23000 / 23.1 = 996 CFM.
    EXPECT_EQ(in.worksheet[DesignShr], "0.79");
    EXPECT_EQ(in.worksheet[DesignTd], "21");
    // The 29000 is 23000 sensible plus 6000 latent, and 23.1 is 1.1 x 21. The quotient is 995.7,
    // shown as the whole number 996.
    EXPECT_EQ(in.worksheet[msfield::DesignAirflow], "996");
    EXPECT_EQ(in.shrPercent, "75");
    EXPECT_EQ(in.kw, "0");

    // Without defaults: the first scenario, July.
    const SystemInputs plain = SystemInputsOf(row(), {});
    EXPECT_EQ(plain.internalGain, 1);
    // The month is stored as an index, and July is 0.
    EXPECT_EQ(plain.loadMonth, 0);
    EXPECT_FALSE(plain.humidify);
}

TEST_F(SystemInputsTest, TheOwnCalculationTakesTheStoredBlowerAndPipeLines)
{
    // The inputs of the calculation are all read from the row, so they have to be stored before
    // CalcSystemOwnLoads runs. The three totals are only passed through to the results.
    write({{"blowertype", 2},
           {"blowersize", 1.5},
           {"blowerunits", "HP"},
           {"humidloss", 100.0},
           {"totalcoolsens", 23000.0},
           {"totalcoollat", 6000.0},
           {"TotalHeat", 40000.0}});
    // The seventh field of each line is its loss. The fraction in 250.4 is there to test the
    // rounding of the sum.
    StoreSystemPipeLines(db, kId, "system",
                         {{"3/4\"", "Copper", "None", "20", "70", "180", "500", "1"},
                          {"3/4\"", "Copper", "None", "10", "70", "180", "250.4", "1"}});
    CalcSystemOwnLoads(db, kId);
    const NodeRow r = row();
    EXPECT_EQ(r.number("CoolLoadSens"), 5400);
    EXPECT_EQ(r.number("blowerheat"), 5400);
    // 500 + 250.4 = 750.4, stored as 750.
    EXPECT_EQ(r.number("pipeloss"), 750);
    // The pipe loss of 750 plus the stored humidification loss of 100.
    EXPECT_EQ(r.number("HeatLoad"), 850);
    EXPECT_EQ(r.number("CoolLoadLat"), 0);

    const SystemResults results = SystemResultsOf(r);
    EXPECT_EQ(results.designLoads[DesignTotalCooling], "29000");
    EXPECT_EQ(results.designLoads[DesignHeating], "40000");
    // This is the pipe loss alone. The 100 for humidification is in HeatLoad but not in this
    // figure.
    EXPECT_EQ(results.heatLoss, "750");
    EXPECT_EQ(results.sensibleGain, "5400");
    EXPECT_EQ(results.latentGain, "0");

    // No blower stored: no blower heat.
    write({{"blowertype", Value()}});
    // Changing an input does not touch the stored loads, so the calculation has to run again. It
    // must overwrite the earlier 5400 with 0, even though the blower's size and unit are still in
    // the row.
    CalcSystemOwnLoads(db, kId);
    EXPECT_EQ(row().number("CoolLoadSens"), 0);
}

} // namespace
