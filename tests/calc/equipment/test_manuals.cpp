// The Manual S worksheet over its field texts.
#include "calc/equipment/manuals.h"

#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::equipment;
using corvane::testing::ScriptedPrompt;

namespace {

// A worksheet with both manufacturer tables filled: rows 1 and 3 at 63 and
// 67 F wet bulb, design wet bulb 64 F, airflows 1000 and 1200 CFM, design
// airflow 1100 CFM; loads 24000 sensible, 6000 latent, 40000 heating.
class ManualS : public ::testing::Test {
protected:
    ManualS()
    {
        auto &f = ws.field;
        f[18] = "1000";
        f[19] = "63";
        f[20] = "64";
        f[21] = "67";
        f[22] = "36000";
        f[24] = "38000";
        f[25] = "26000";
        f[27] = "24000";
        f[34] = "1200";
        f[38] = "37600";
        f[40] = "39600";
        f[41] = "27600";
        f[43] = "25600";
        f[16] = "1100";
        ws.load = {24000, 6000, 30000, 40000};
        ws.winterDesignTemp = "5";
        SetHeatPumpIncluded(ws, false);
        SetFurnaceIncluded(ws, false);
    }
    QString F(int n) const { return ws.field[n]; }

    ManualSWorksheet ws;
    ScriptedPrompt prompt;
};

TEST_F(ManualS, InterpolatesTablesAndDesignCapacity)
{
    CalcManualS(ws, prompt);
    EXPECT_TRUE(prompt.messages().isEmpty());
    // Table A row 2: 36500 total, 25500 sensible, 11000 latent, SHR 0.7.
    EXPECT_EQ(F(23), "36500");
    EXPECT_EQ(F(26), "25500");
    EXPECT_EQ(F(29), "11000");
    EXPECT_EQ(F(32), "0.7");
    EXPECT_EQ(F(36), "64"); // table B takes table A's wet bulbs
    EXPECT_EQ(F(39), "38100");
    // Between the airflows: (36500 + 38100) / 2.
    EXPECT_EQ(F(50), "1100");
    EXPECT_EQ(F(53), "37300");
    EXPECT_EQ(F(57), "26300");
    EXPECT_EQ(F(60), "11000");
    // Half the 5000 excess latent goes to sensible.
    EXPECT_EQ(F(58), "2500");
    EXPECT_EQ(F(59), "28800");
    EXPECT_EQ(F(62), "8500");
    EXPECT_EQ(F(52), "124.34%");
    EXPECT_EQ(F(54), "120%");
    EXPECT_EQ(F(55), "141.67%");
    EXPECT_EQ(F(66), "N/A");
    EXPECT_EQ(F(72), "N/A");
}

TEST_F(ManualS, RoundsDesignCapacityUp)
{
    ws.field[16] = "1100.004";
    CalcManualS(ws, prompt);
    EXPECT_EQ(F(53), "37301");
}

TEST_F(ManualS, LatentShortfallIsTakenFromSensible)
{
    ws.load[1] = 12000; // 11000 latent capacity against 12000
    CalcManualS(ws, prompt);
    EXPECT_EQ(F(58), "-500");
    EXPECT_EQ(F(62), "11500");
}

TEST_F(ManualS, HeatPumpBalancePointAndSupplementalHeat)
{
    SetHeatPumpIncluded(ws, true);
    ws.field[73] = "34000"; // the last heat-pump pick replaces what is typed
    ws.field[74] = "20000";
    ws.field[56] = "1";
    CalcManualS(ws, prompt);
    EXPECT_EQ(F(56), "34000");
    EXPECT_EQ(F(66), "27.6");
    EXPECT_EQ(F(67), "7.51");
}

TEST_F(ManualS, FurnaceAirflowForTheRise)
{
    SetFurnaceIncluded(ws, true);
    ws.field[68] = "80000";
    ws.field[69] = "60000";
    ws.field[70] = "95";
    ws.field[71] = "50";
    CalcManualS(ws, prompt);
    EXPECT_EQ(F(72), "1112");
    // The last furnace pick (input and corrected output) replaces what is typed.
    ws.field[75] = "100000";
    ws.field[12] = "64800";
    CalcManualS(ws, prompt);
    EXPECT_EQ(F(68), "100000");
    EXPECT_EQ(F(69), "64800");
    EXPECT_EQ(F(72), "1200");
}

TEST_F(ManualS, MissingInputsAnswerWithTheirMessages)
{
    struct Case {
        const char *name;
        std::function<void(ManualSWorksheet &)> prepare;
        QStringList messages;
        int untouched; // a field the run must not reach
    };
    const Case cases[] = {
        {"cooling input", [](ManualSWorksheet &w) { w.field[22].clear(); }, {kFillShadedMessage}, 53},
        {"table B input", [](ManualSWorksheet &w) { w.field[34].clear(); }, {kFillShadedMessage}, 53},
        {"heat pump then furnace",
         [](ManualSWorksheet &w) {
             SetHeatPumpIncluded(w, true);
             SetFurnaceIncluded(w, true);
         },
         {kHeatPumpMissingMessage, kFurnaceMissingMessage},
         72},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ManualSWorksheet w = ws;
        c.prepare(w);
        w.field[c.untouched] = "keep";
        prompt.clear();
        CalcManualS(w, prompt);
        EXPECT_EQ(prompt.messages(), c.messages);
        EXPECT_EQ(w.field[c.untouched], "keep");
    }
}

TEST_F(ManualS, DivisionFaults)
{
    // Equal airflows with different totals: the tables are filled, then the
    // division by zero is shown and the run ends.
    ws.field[34] = "1000";
    ws.field[53] = "old";
    CalcManualS(ws, prompt);
    EXPECT_EQ(F(39), "38100");
    EXPECT_EQ(F(53), "old");
    ASSERT_EQ(prompt.records().size(), 1u);
    EXPECT_EQ(prompt.records()[0].text, "Division by zero");
    EXPECT_EQ(prompt.records()[0].icon, PromptIcon::Exclamation);

    // Equal airflows with equal totals: 0 / 0 skips the total and goes on,
    // until the sensible ratio over the skipped total divides by zero.
    ManualSWorksheet w = ws;
    w.field[38] = "36000";
    w.field[40] = "38000";
    w.field[41] = "26000";
    w.field[43] = "24000";
    w.field[53] = "old";
    prompt.clear();
    CalcManualS(w, prompt);
    EXPECT_EQ(w.field[53], "old");
    EXPECT_EQ(w.field[60], "0"); // the later steps ran
    EXPECT_EQ(w.field[59], "-3000");
    EXPECT_EQ(prompt.messages(), QStringList({"Division by zero"}));
}

TEST_F(ManualS, ADesignLoadOfZeroShowsNotApplicableForItsPercentageAndTheRestIsComputed)
{
    // A dry climate: no design latent load. Before, the latent percentage
    // stopped the run with "Division by zero" and the furnace airflow was
    // never computed.
    corvane::testing::TempDataFolder folder;
    ws.load = {24000, 0, 30000, 40000};
    SetFurnaceIncluded(ws, true);
    ws.field[68] = "80000";
    ws.field[69] = "60000";
    ws.field[70] = "0.8";
    ws.field[71] = "50";
    CalcManualS(ws, prompt);
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.messages().join("|").toStdString();
    EXPECT_EQ(F(55), "n/a");
    EXPECT_EQ(F(52), "124.34%");
    // All 11000 of latent capacity is excess: half of it goes to sensible.
    EXPECT_EQ(F(58), "5500");
    EXPECT_EQ(F(59), "31800");
    EXPECT_EQ(F(54), "132.5%");
    EXPECT_EQ(F(72), "1112");
    QFile log(folder.path("error.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains("latent")) << text.toStdString();
    EXPECT_TRUE(text.contains("CallCalcManS")) << text.toStdString();

    // Every percentage follows the same rule.
    ManualSWorksheet w = ws;
    w.load = {0, 6000, 0, 40000};
    prompt.clear();
    CalcManualS(w, prompt);
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(w.field[52], "n/a");
    EXPECT_EQ(w.field[54], "n/a");
    EXPECT_EQ(w.field[55], "141.67%");
}

} // namespace
