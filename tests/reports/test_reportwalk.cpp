// Every report kind over a house entered through the core: two systems, a
// zone of two rooms, a cathedral ceiling with a skylight, a wall with a window and walls
// without openings, a chosen equipment whose worksheet was computed before a
// load changed. Each printed figure is checked against the results the core
// stored (and the worksheet against the loads printed beside it).
#include "calc/components/roomgains.h"
#include "calc/equipment/calcservices.h"
#include "calc/equipment/equipmentrules.h"
#include "calc/equipment/manuals.h"
#include "calc/equipment/systeminputs.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "job/nodekey.h"
#include "reports/designers/airflowreport.h"
#include "reports/designers/breakdownreport.h"
#include "reports/designers.h"
#include "reports/designers/designerreports.h"
#include "reports/frame/reportcontext.h"
#include "reports/generator/assembly.h"
#include "reports/generator/reportlists.h"
#include "reports/systemload/manualsreportmodel.h"
#include "reports/systemload/reportvalues.h"
#include "reports/systemload/systemreportmodel.h"
#include "reports/systemload/systemreports.h"
#include "support/jobsession.h"

#include <QCoreApplication>

#include <cmath>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {

// The tests share one session and the keys of the nodes built in it. The calculation services work
// on that session's state, and because calc is declared after s it is destroyed first.
class ReportWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reports have to build under a plain core application, without the GUI one.
        ASSERT_FALSE(coreApplication("reports_walk").inherits("QGuiApplication"));
        // A fatal failure in SetUp, or in buildHouse called from it, makes googletest skip the
        // test body, so no test runs on half a house.
        ASSERT_TRUE(s.opened()) << qPrintable(s.prompt().messages().join('\n'));
        // The state is chosen before the city because the city call names no state. Both are set
        // before the services are made and the first load is computed.
        ASSERT_TRUE(ChooseWeatherState(s.state().dbWeather, s.conditions(), "Alabama"));
        ASSERT_TRUE(ChooseWeatherCity(s.state().dbWeather, s.conditions(), "Birmingham"));
        s.info().store();
        calc = MakeCalcServices(s.state(), s.design());
        // Several tests require an empty message list later, so whatever the opening produced is
        // dropped first.
        s.prompt().clear();
        buildHouse();
    }

    // Writes the item's inputs and computes it, as its editor's store does.
    void enter(const QString &key, const std::vector<ColumnValue> &inputs)
    {
        // The order matters: the inputs are written, read back by GetDBData and only then
        // computed. Columns that are not passed keep their stored values, which is why a later
        // call can change a wall's Length alone.
        JobRows rows = s.rows();
        std::vector<ColumnValue> values = inputs;
        values.emplace_back("unsaved", false);
        rows.write(NodeIdOf(key), values);
        calc->componentLoads->GetDBData(key);
        calc->componentLoads->CalcNodeLoad(key);
    }
    // An opening whose loads are stored as its glass step left them.
    void opening(const QString &key, double width, double height, double heat, double sens)
    {
        // Nothing is computed here: the loads are given as fixed numbers and reCalculate is false.
        // Zero overwidth and overheight leave the opening with its plain width times height.
        s.rows().write(NodeIdOf(key), {{"Width", width},
                                       {"Height", height},
                                       {"overwidth", 0.0},
                                       {"overheight", 0.0},
                                       {"Angle", 1.0},
                                       {"UValue", 0.5},
                                       {"SHGC", 0.3},
                                       {"HTGuValue", 0.5},
                                       {"HeatLoad", heat},
                                       {"CoolLoadSens", sens},
                                       {"CoolLoadLat", 0.0},
                                       {"reCalculate", false},
                                       {"unsaved", false}});
    }
    // The lookup is dereferenced without a check, so the key must belong to a stored node.
    NodeRow row(const QString &key) { return *s.rows().node(NodeIdOf(key)); }

    void buildHouse()
    {
        const ColumnValue exteriorS{"partstd", -999}, exteriorW{"partwtd", -999};
        system1 = s.childTagged(kJobRootKey, "system");
        // A zone takes the system's room (moved under it); a second room
        // joins it.
        s.prompt().answer(PromptAnswer::Yes);
        zone = s.add(system1, [&] { s.job().AddZone(); });
        // The room is looked up under the zone, not under the system, because adding the zone has
        // moved it there.
        hall = s.childTagged(zone, "room");
        ASSERT_FALSE(hall.isEmpty());
        enter(hall, {{"Length", 12.0}, {"Width", 10.0}, {"Height", 8.0}});
        hallWall = s.add(hall, [&] { s.job().AddWall(0, 12); });
        // The window is stored before its wall is computed, so that the wall's calculation finds
        // the opening already there.
        const QString window = s.add(hallWall, [&] { s.job().AddWindow(); });
        opening(window, 3, 4, 300, 420);
        enter(hallWall, {{"Type", "19"}, {"Length", 12.0}, {"Height", 8.0}, exteriorS, exteriorW});

        den = s.add(zone, [&] { s.job().AddRoom(); });
        enter(den, {{"Length", 14.0}, {"Width", 12.0}, {"Height", 8.0}});
        // Two occupants: a latent gain for the worksheet to compare with.
        components::RoomGainInputs gains;
        gains.spaceType = "Conditioned Area";
        gains.occupants = 2;
        JobRows rows = s.rows();
        components::StoreRoomGains(rows, NodeIdOf(den), gains);
        denWall = s.add(den, [&] { s.job().AddWall(6, 14); });
        enter(denWall, {{"Type", "19"}, {"Length", 14.0}, {"Height", 8.0}, exteriorS, exteriorW});
        // A cathedral ceiling, 4 in 12, with a skylight.
        ceiling = s.add(den, [&] { s.job().AddCeiling(); });
        const QString skylight = s.add(ceiling, [&] { s.job().AddSkylight(); });
        opening(skylight, 2, 4, 250, 600);
        // The ceiling comes after its skylight for the same reason as the wall after its window:
        // its net area leaves out the 2 x 4 opening.
        enter(ceiling,
              {{"Type", "13"}, {"Width", 14.0}, {"Length", 12.0}, {"rise", 4.0}, {"Run", 12.0}, exteriorS, exteriorW});

        s.prompt().answer(PromptAnswer::Yes);
        s.add(kJobRootKey, [&] { s.job().AddSystem(); });
        // The new system is found by elimination, as the one under the job root that is not
        // system1.
        for (const QString &key : s.job().tree().children(kJobRootKey))
            if (s.job().tree().tag(key) == "system" && key != system1)
                system2 = key;
        ASSERT_FALSE(system2.isEmpty());
        study = s.childTagged(system2, "room");
        // Works whether or not a new system brings a room along: an existing room is used,
        // otherwise one is added.
        if (study.isEmpty())
            study = s.add(system2, [&] { s.job().AddRoom(); });
        enter(study, {{"Length", 10.0}, {"Width", 10.0}, {"Height", 8.0}});
        const QString studyWall = s.add(study, [&] { s.job().AddWall(2, 10); });
        enter(studyWall, {{"Type", "19"}, {"Length", 10.0}, {"Height", 8.0}, exteriorS, exteriorW});
        // The airflow report needs both values. The 120 returns below in the heating temperature
        // difference, and the 600 as the sum of the room shares.
        for (const QString &system : {system1, system2})
            s.rows().write(NodeIdOf(system), {{"htgsupplytemp", 120.0}, {"systemcfm", 600.0}});
        // The stored totals that the tests compare with come from this roll-up, so an incomplete
        // one must stop the set-up.
        ASSERT_TRUE(calc->loads->RecalcAndRollUp().complete) << qPrintable(s.prompt().messages().join('\n'));
    }

    // The equipment of system 1 typed into the worksheet and computed with
    // the loads of that moment, then stored, as the system editor does.
    void chooseEquipment()
    {
        // Two capacity tables are typed, one for 800 and one for 1200 cfm, with wet bulbs of 59,
        // 63 and 71. The capacities at 63 are left out for the worksheet to fill in. For the
        // sensible column at 1200 cfm that gives 27000 - 7000 x 4 / 12 = 24666.67.
        const std::vector<ColumnValue> typed = {
            {"unsaved", false},       {"SEQinmfg", "Acme"},   {"SEQoutmfg", "Acme"}, {"SEQoutmodel", "AC-36"},
            {"SEQtotalclg", 36000.0}, {"SEQsens", 27000.0},   {"SEQlat", 9000.0},    {"SElowcfm", 800.0},
            {"SEhighcfm", 1200.0},    {"SEa1ra", 59.0},       {"SEa2ra", 63.0},      {"SEa3ra", 71.0},
            {"SEa1total", 30000.0},   {"SEa3total", 36000.0}, {"SEa1sens", 24000.0}, {"SEa3sens", 18000.0},
            {"SEb1total", 32000.0},   {"SEb3total", 38000.0}, {"SEb1sens", 27000.0}, {"SEb3sens", 20000.0},
            {"SEHpCk", false},        {"SEFurCk", false}};
        JobRows rows = s.rows();
        rows.write(NodeIdOf(system1), typed);
        // Read after the write above, so the worksheet starts from the typed values.
        equipment::SystemInputs in = equipment::SystemInputsOf(row(system1), {});
        equipment::ManualSWorksheet ws;
        ws.field = in.worksheet;
        const NodeRow sys = row(system1);
        // The loads go in as sensible, latent, their sum and heating, taken from the totals stored
        // at this moment. A later change of load does not reach this worksheet by itself.
        ws.load = {sys.number("totalcoolsens"), sys.number("totalcoollat"),
                   sys.number("totalcoolsens") + sys.number("totalcoollat"), sys.number("TotalHeat")};
        equipment::CalcManualS(ws, s.prompt());
        // CalcManualS works on the fields inside ws, so they have to be copied back before
        // storing, or the columns would hold the uncomputed worksheet.
        in.worksheet = ws.field;
        rows.write(NodeIdOf(system1), equipment::SystemInputColumns(in));
        ASSERT_TRUE(s.prompt().messages().isEmpty()) << qPrintable(s.prompt().messages().join('\n'));
    }

    // The result points into the session's job tree and is built from its state, so it must not
    // outlive the session.
    SystemReportSources sources()
    {
        SystemReportSources src(s.state().dbLoadData, s.design(), s.state());
        src.tree = &s.job().tree();
        return src;
    }

    JobSession s;
    std::unique_ptr<CalcServices> calc;
    QString system1, system2, zone, hall, den, study, hallWall, denWall, ceiling;
};

// Removes one leading "* " so that a marked figure can be compared by its number alone. Other text
// comes back unchanged.
QString withoutMark(QString text)
{
    return text.startsWith("* ") ? text.mid(2) : text;
}

TEST_F(ReportWalk, EveryReportPrintsTheStoredResultsOfTheLoadsBesideThem)
{
    chooseEquipment();
    // A load changes after the worksheet was computed: the den's wall grows.
    enter(denWall, {{"Length", 20.0}});
    // The den's wall has gone from 14 x 8 = 112 to 20 x 8 = 160, so the worksheet stored by
    // chooseEquipment no longer fits the loads until this recalculation.
    ASSERT_TRUE(calc->loads->RecalcAndRollUp().complete) << qPrintable(s.prompt().messages().join('\n'));
    s.prompt().clear();
    const SystemReportSources src = sources();

    // The system, zone and room reports: totals and the duct factor line.
    for (const QString &key : {system1, zone, hall, den, system2, study}) {
        SCOPED_TRACE(key.toStdString());
        // Read after the recalculation, so the printed figures are held against the new totals and
        // not those of the set-up.
        const NodeRow stored = row(key);
        const SystemReportModel m = BuildSystemReport(SystemReportKind::All, key, src);
        ASSERT_EQ(m.failure, "");
        EXPECT_EQ(m.totalHeating, NumberText(RoundHalfUp(stored.number("TotalHeat"), 0)));
        EXPECT_EQ(m.subtotalSensible, NumberText(RoundHalfUp(stored.number("totalcoolsens"), 0)));
        EXPECT_EQ(m.subtotalLatent, NumberText(RoundHalfUp(stored.number("totalcoollat"), 0)));
        if (stored.tag() == "system") {
            // The duct factors of a system are kept on its "inf" child. They are summed over the
            // four numbered columns first and rounded once to three places, because rounding each
            // part could shift the last digit.
            const NodeRow inf = row(s.childTagged(key, "inf"));
            double heat = 0, sens = 0;
            for (int run = 1; run <= 4; ++run) {
                heat += inf.number(QString("ductheat%1").arg(run));
                sens += inf.number(QString("ductcoolsens%1").arg(run));
            }
            EXPECT_EQ(m.ductCaption, "Duct Loss/Gain   EHLF=" + NumberText(RoundHalfUp(heat, 3))
                                         + " ESGF=" + NumberText(RoundHalfUp(sens, 3)));
            EXPECT_EQ(m.rows[DuctLoad].loss, stored.value("ductheat").text());
        }
        // Both pies give a column the same colour.
        ASSERT_TRUE(m.lossChart && m.gainChart);
        // The colour belongs to the position, so slice i must mean the same column in both pies.
        for (std::size_t i = 0; i < 9; ++i) {
            EXPECT_EQ(m.lossChart->slices[i].color, PieColumnColor(i));
            EXPECT_EQ(m.gainChart->slices[i].color, PieColumnColor(i));
        }
    }

    // The expanded Manual S page: the design values and the capacities at
    // design airflow follow the loads printed on the same page.
    const ExpandedManualSModel ms = BuildExpandedManualS(system1, src);
    const NodeRow sys = row(system1);
    const double sens = sys.number("totalcoolsens"), lat = sys.number("totalcoollat");
    // The latent percentage further down divides by this value. The den's two occupants are there
    // to provide a latent gain.
    ASSERT_GT(lat, 0);
    EXPECT_EQ(ms.sensibleGain, NumberText(sens));
    EXPECT_EQ(ms.latentGain, NumberText(lat));
    // The second argument is the total gain, not the latent one.
    const auto design = equipment::DeriveDesignAirflow(sens, sens + lat);
    ASSERT_TRUE(design);
    EXPECT_EQ(ms.designTd, NumberText(design->td));
    EXPECT_EQ(ms.designCfm, NumberText(design->cfm));
    EXPECT_EQ(ms.designShr, NumberText(design->shr));
    EXPECT_EQ(ms.designAirflow, ms.designCfm);
    // The typed manufacturer's data stays as typed.
    EXPECT_EQ(ms.lower[0].total, "30000");
    // Index 2 is the third row of the table, here the 20000 typed as SEb3sens.
    EXPECT_EQ(ms.higher[2].sensible, "20000");
    EXPECT_EQ(ms.lowerCfm, "800");
    // Total capacity at the design airflow, on the line between the tables.
    const double a2 = Val(ms.lower[1].total), b2 = Val(ms.higher[1].total);
    // A straight line between the two airflows, rounded up to a whole number. With 32000 and 34000
    // in the two cells each cfm above 800 adds 5, so a design airflow of 1000 would give 33000.
    const double atDesign = RoundUp(a2 + (b2 - a2) / (1200 - 800) * (design->cfm - 800), 0);
    EXPECT_EQ(ms.designTotal, NumberText(atDesign));
    // The percentages are taken from capacities already rounded for printing, so they agree with
    // what a reader can work out from the page. They are rounded up, not to the nearest.
    EXPECT_EQ(ms.totalPercent, NumberText(RoundUp(atDesign / (sens + lat) * 100, 2)) + "%");
    EXPECT_EQ(ms.sensiblePercent, NumberText(RoundUp(Val(ms.design[2].sensible) / sens * 100, 2)) + "%");
    EXPECT_EQ(ms.latentPercent, NumberText(RoundUp(Val(ms.design[2].latent) / lat * 100, 2)) + "%");
    // Every printed cell of the page fits its column.
    auto page = MakeSystemReportManSExp(src, system1);
    page->start();
    // Remembers whether a number with decimals turned up at all, since the width check would prove
    // little on short whole numbers.
    bool longSeen = false;
    for (const auto &control : page->detail.controls()) {
        if (control->kind() != Control::Kind::Label)
            continue;
        const auto &label = static_cast<const Label &>(*control);
        bool numeric = false;
        // Captions that are not plain numbers, such as headings or a figure with a percent sign,
        // fail the conversion and are passed over.
        label.caption.toDouble(&numeric);
        if (!numeric)
            continue;
        longSeen = longSeen || label.caption.contains('.');
        // A character is taken as 0.6 of the font size, and a point is 20 twips. At 10 points that
        // makes 120 twips each, so the eight characters of 24666.67 need 960.
        EXPECT_LE(label.caption.size() * 0.6 * label.font.pointSize * 20, label.width)
            << label.name.toStdString() << " " << label.caption.toStdString();
    }
    EXPECT_TRUE(longSeen); // table B's sensible cell at the design wet bulb is 24666.67

    // The breakdown: areas and HTMs of what the core stored.
    BreakdownReport breakdown;
    const JobRows rows = s.rows();
    // The builder asks for names by node id, while row() wants a key, hence the conversion. The
    // second callback gives the same number for each node it is asked about.
    BuildBreakdownReport(
        rows, NodeIdOf(system1), [&](int id) { return std::optional<QString>(row(NodeKey(id)).name()); },
        [](int) { return 46.0; }, breakdown);
    int walls = 0;
    for (const BreakdownRow &r : breakdown.rows) {
        const NodeRow item = *rows.node(r.node);
        SCOPED_TRACE(item.name().toStdString());
        EXPECT_EQ(r.heatLoad, item.value("HeatLoad").text());
        EXPECT_EQ(r.sensibleLoad, item.value("CoolLoadSens").text());
        if (item.tag() == "wall" || item.tag() == "ceiling") {
            ++walls;
            const double net = item.number("netarea");
            // The cooling HTM below is a division by this area.
            EXPECT_GT(net, 0);
            // The area rounds a half to the even digit and the HTM rounds it up: 0.125 becomes
            // 0.12 in one and 0.13 in the other. The two calls are not interchangeable.
            EXPECT_EQ(r.netArea, NumberText(RoundHalfEven(net, 2)));
            EXPECT_EQ(r.coolingHtm, NumberText(RoundHalfUp(item.number("CoolLoadSens") / net, 2)));
            EXPECT_FALSE(r.coolingHtm.isEmpty());
        } else if (item.tag() == "window" || item.tag() == "skylight") {
            // For an opening the area is plain width times height: 12 for the window and 8 for the
            // skylight.
            EXPECT_EQ(r.netArea, NumberText(item.number("Width") * item.number("Height")));
        }
    }
    // The hall's wall, the den's wall and the ceiling. The study's wall belongs to the second
    // system and must not appear.
    EXPECT_EQ(walls, 3);
    EXPECT_EQ(row(denWall).number("netarea"), 160); // 20 x 8, no openings
    // The skylight is taken off before the slope is applied: 168 - 8 = 160, divided by the cosine
    // of the 4 in 12 slope, gives about 168.65. Taking it off afterwards would give about 169.09,
    // well outside the tolerance.
    EXPECT_NEAR(row(ceiling).number("netarea"), (14 * 12 - 8) / std::cos(std::atan(4.0 / 12)), 0.01);

    // The airflow report: each row's share is the airflow the core stored,
    // its calculated airflows the stored totals over the supply differences.
    AirflowInputs in;
    in.reportNode = NodeIdOf(system1);
    in.winterIndoor = s.conditions().winterIndoor;
    in.summerIndoor = s.conditions().summerIndoor;
    in.treeText = [&](int id) { return std::optional<QString>(row(NodeKey(id)).name()); };
    DatabaseDuctSource ducts(s.state().dbDuct, s.state().dbSettings);
    DuctSizingSettings settings;
    // Copied before the sizer is made, so that it receives the session's duct settings and not the
    // defaults.
    for (std::size_t i = 0; i < settings.size(); ++i)
        settings[i] = s.state().gDuctSizing[i];
    DuctSizer sizer(settings, ducts);
    AirflowReport airflow;
    BuildAirflowReport(s.state().dbLoadData, in, sizer, airflow);
    ASSERT_EQ(airflow.rows.size(), 4u); // system, zone, hall, den
    // The indoor temperature is cut to a whole number before the subtraction. At 70 the difference
    // is 50, and a TotalHeat of 11000 would then give 11000 / 55 = 200 in the check below.
    const int heatingTD = 120 - int(s.conditions().winterIndoor);
    double roomShares = 0;
    for (const AirflowRow &r : airflow.rows) {
        const NodeRow item = *s.rows().node(r.node);
        SCOPED_TRACE(item.name().toStdString());
        EXPECT_EQ(withoutMark(r.coolingShare), item.value("DesignCfm").text());
        EXPECT_EQ(withoutMark(r.heatingCalculated),
                  NumberText(RoundHalfUp(item.number("TotalHeat") / (1.1 * heatingTD), 0)));
        // Only rooms are added up: the rows of the system and the zone would count the same air
        // again.
        if (item.tag() == "room")
            roomShares += Val(withoutMark(r.coolingShare));
    }
    // The tolerance leaves room for rounding in the two shares.
    EXPECT_NEAR(roomShares, 600, 2); // the rooms of the system share its blower airflow
}

TEST_F(ReportWalk, AWorksheetWithoutTheManufacturersDataGetsItsDesignValuesAlone)
{
    // The system editor stores a worksheet left empty as zeros.
    s.rows().write(NodeIdOf(system1), {{"unsaved", false},
                                       {"SElowcfm", "0"},
                                       {"SEa1total", "0"},
                                       {"SEa3total", "0"},
                                       {"SEP2Sens", Value()},
                                       {"SEp3lat", Value()}});
    // Changes a load, so that the recalculation has new totals from which to derive the design
    // values.
    enter(denWall, {{"Length", 16.0}});
    ASSERT_TRUE(calc->loads->RecalcAndRollUp().complete) << qPrintable(s.prompt().messages().join('\n'));
    const NodeRow sys = row(system1);
    const auto design = equipment::DeriveDesignAirflow(sys.number("totalcoolsens"),
                                                       sys.number("totalcoolsens") + sys.number("totalcoollat"));
    ASSERT_TRUE(design);
    // Compared with values derived from the new totals. The zeros stored for the capacities count
    // as no data, but they do not stop the design airflow and temperature difference from being
    // updated.
    EXPECT_EQ(sys.number("SEqdescfm"), design->cfm);
    EXPECT_EQ(sys.number("SEQtd"), design->td);
    EXPECT_EQ(sys.number("SEpdescfm"), design->cfm); // the capacity table's airflow agrees
    // No excess latent capacity of equipment nobody chose.
    EXPECT_TRUE(sys.isEmpty(QStringLiteral("SEP2Sens")));
    EXPECT_TRUE(sys.isEmpty(QStringLiteral("SEp3lat")));
    EXPECT_TRUE(s.prompt().messages().isEmpty()) << qPrintable(s.prompt().messages().join('\n'));
}

TEST_F(ReportWalk, AirflowReportsWithoutASupplyTemperatureNameEverySystemInOneMessage)
{
    // An empty value takes the supply temperature away from both systems, so each of the two
    // reports has something to complain about.
    for (const QString &system : {system1, system2})
        s.rows().write(NodeIdOf(system), {{"htgsupplytemp", Value()}});
    ReportContext context;
    context.state = &s.state();
    context.design = &s.design();
    DesignerRegistry registry;
    RegisterDesignerReports(registry, {});
    s.prompt().clear();
    {
        // Gathers the complaints of the reports started while it lives. The inner braces end its
        // life before the count below, because the joined message has to be out by then.
        MissingInputBatch batch;
        for (const QString &system : {system1, system2}) {
            std::shared_ptr<Report> report = registry.create("arCFMReport", context);
            ASSERT_TRUE(report);
            // The report learns its system from this text, so it is set before start().
            report->RptNode = QString::number(NodeIdOf(system));
            report->start();
        }
    }
    ASSERT_EQ(s.prompt().messages().size(), 1) << qPrintable(s.prompt().messages().join("\n--\n"));
    const QString text = s.prompt().messages().first();
    EXPECT_TRUE(text.contains("System \"" + row(system1).name() + "\" has no heating supply air temperature"));
    EXPECT_TRUE(text.contains("System \"" + row(system2).name() + "\" has no heating supply air temperature"));
    EXPECT_TRUE(text.contains("System Parameters"));
    // A missing input is something the user can fill in, so the message must not read like a
    // program error.
    EXPECT_FALSE(text.contains("Error Number"));
    EXPECT_FALSE(text.contains("technical support"));

    // A supply temperature on the wrong side names the system once.
    s.rows().write(NodeIdOf(system1), {{"htgsupplytemp", 60.0}});
    s.prompt().clear();
    // No batch is open this time, so the single report's message has to arrive without one.
    std::shared_ptr<Report> report = registry.create("arCFMReport", context);
    report->RptNode = QString::number(NodeIdOf(system1));
    report->start();
    ASSERT_EQ(s.prompt().messages().size(), 1);
    const QString wrongSide = s.prompt().messages().first();
    EXPECT_TRUE(wrongSide.contains("heating supply air temperature of system \"" + row(system1).name() + "\""))
        << wrongSide.toStdString();
    // Guards the wording: the name put into the sentence must not bring a second "system" along.
    EXPECT_FALSE(wrongSide.contains("system of system"));
    EXPECT_FALSE(wrongSide.contains("Error Number"));
}

// Starts the report and every report inside it as a layout of one page
// does.
void runReport(Report &report)
{
    // start() comes first because the controls visited below are read only after it. The walk
    // covers the detail section and goes down as deep as reports are nested. A subreport control
    // without a report is skipped.
    report.start();
    report.formatDetail();
    report.beforePageHeader(1);
    report.beforePageFooter(1);
    for (const auto &control : report.detail.controls())
        if (const auto *sub = dynamic_cast<const SubreportControl *>(control.get()); sub && sub->report)
            runReport(*sub->report);
}

TEST(FirstReportSet, AFreshDataFolderPrintsEveryReportKindWithoutAMessage)
{
    // Before, the shipped defaults left the new job's system without a
    // heating supply temperature, and the first report set stopped with an
    // error box on the airflow report.
    coreApplication("reports_walk");
    JobSession s;
    ASSERT_TRUE(s.opened()) << qPrintable(s.prompt().messages().join('\n'));
    std::unique_ptr<CalcServices> calc = MakeCalcServices(s.state(), s.design());
    s.prompt().clear();

    // The report dialog's opening: the job recalculated and its lists read.
    RecalcAndRollUp(*calc->loads);
    // The roll-up callback is empty because the job was recalculated just above. Geometry warnings
    // go to the prompt, so even one of them would fail the check at the end.
    const ReportLists lists = BuildReportLists(s.state().dbLoadData, s.state().dbNames, {},
                                               [&](const QString &text) { s.prompt().message(text); });
    ASSERT_EQ(lists.systems.size(), 1u);
    ReportChoice choice;
    // Ticks every box. Together with all systems, zones and rooms chosen below, this gives the
    // fullest plan the new job allows.
    choice.boxes.fill(true);
    for (const ReportListRow &row : lists.systems)
        choice.systems.push_back(row.node);
    for (const ReportListRow &row : lists.zones)
        choice.zones.push_back(row.node);
    for (const ReportListRow &row : lists.rooms)
        choice.rooms.push_back(row.node);

    ReportContext context;
    // Sets up the context before the document is assembled: the reports read the job's design
    // through it.
    BeginReportSession(context, s.design(), s.state());
    DesignerRegistry registry;
    RegisterReportDesigners(registry);
    const std::vector<ReportSlot> plan = PlanReports(choice);
    std::optional<std::shared_ptr<Report>> document = AssembleDocument(plan, context, registry);
    ASSERT_TRUE(document);
    int reports = 0;
    // The document holds its reports as subreport controls, so counting those shows whether a
    // planned one was left out.
    for (const auto &control : (*document)->detail.controls())
        reports += control->kind() == Control::Kind::Subreport ? 1 : 0;
    // Every planned report kind has its designer.
    EXPECT_EQ(reports, int(plan.size()));
    {
        // The batch has to close before the messages are checked, or held-back complaints would be
        // missed.
        MissingInputBatch missing;
        runReport(**document);
    }
    EXPECT_TRUE(s.prompt().messages().isEmpty()) << qPrintable(s.prompt().messages().join("\n--\n"));
}

TEST(FitNumberToCell, LongFractionsLoseDecimalsUntilTheyFitOtherTextStays)
{
    // Decimals are rounded away, not cut: 600 twips hold five characters, and 0.42857 becomes
    // 0.429. The sign counts too, so 840 twips hold the seven of -12.346. At 8 points a character
    // takes 96 twips, and 2000 hold all 16 characters of the last row. Text without decimals to
    // drop, or that is not a plain number, stays whole even when it is too wide.
    struct Case {
        const char *text;
        int width;
        double points;
        const char *printed;
    };
    // 10 points: 120 twips a character, so 1250 twips hold 10.
    const Case cases[] = {{"12333.3333333333", 1250, 10, "12333.3333"},
                          {"175003.3333333333", 1250, 10, "175003.333"},
                          {"0.4285714285714", 600, 10, "0.429"},
                          {"-12.3456789", 840, 10, "-12.346"},
                          {"1234567890123", 600, 10, "1234567890123"}, // no decimals to drop
                          {"12.5", 1250, 10, "12.5"},
                          {"119.2%", 240, 10, "119.2%"},
                          {"N/A", 120, 10, "N/A"},
                          {"12333.3333333333", 2000, 8, "12333.3333333333"}};
    for (const Case &c : cases)
        EXPECT_EQ(FitNumberToCell(c.text, c.width, c.points), c.printed) << c.text;
}

TEST(PieColumnColor, NineColoursApartInColourAndInGrey)
{
    // The usual weights for brightness, applied to red, green and blue from the high byte down.
    // They add up to 1, so the result runs from 0 to 255.
    const auto grey = [](quint32 c) {
        return 0.299 * ((c >> 16) & 0xff) + 0.587 * ((c >> 8) & 0xff) + 0.114 * (c & 0xff);
    };
    // Compares each pair once, neighbours or not. Nine greys at least 18 apart span at least 8 x
    // 18 = 144 of the 255 steps, so a new colour has limited room to fit in.
    for (std::size_t a = 0; a < 9; ++a)
        for (std::size_t b = a + 1; b < 9; ++b)
            EXPECT_GE(std::abs(grey(PieColumnColor(a)) - grey(PieColumnColor(b))), 18) << a << " " << b;
}

} // namespace
