/*
 * Builds the printed system load reports: a load summary page with optional pie chart and
 * equipment pages, and an expanded equipment worksheet. Both report classes create their labels,
 * lines, boxes and charts in the constructor and keep pointers to the controls that carry values.
 * At reportStart they build a model from RptNode and the sources, then copy its strings into those
 * controls, so RptNode has to be set between construction and the start of the run. A model marked
 * closed hides the detail section instead of filling it. Positions are running offsets inside one
 * tall detail section, which page breaks cut into pages, so moving one block affects those placed
 * below it. The functions at the end register factories by report name and create the reports.
 */
#include "reports/systemload/systemreports.h"

#include "calc/design/designconditions.h"
#include "data/appstate.h"
#include "reports/frame/reportcontext.h"
#include "reports/systemload/reportvalues.h"

#include <functional>

namespace corvane::reports {

namespace {

// Layout helpers: labels in twips with the report's fonts.
constexpr double kTextPoints = 10;

// Returns a reference to the label that the section holds, so callers can keep its address for
// filling later or adjust it further. The default height of 270 suits one line at 10 points, which
// is 200 twips; larger fonts need a height of their own, as 14 points is already 280 twips.
Label &text(Section &s, const QString &name, int left, int top, int width, const QString &caption,
            Align align = Align::Left, bool bold = false, double points = kTextPoints, int height = 270)
{
    Label &l = s.addLabel(name, left, top, width, height, caption);
    l.alignment = align;
    l.font.bold = bold;
    l.font.pointSize = points;
    // Captions stay on one line unless the caller turns wrapping on again, as the approval label
    // and the column heads do.
    l.wordWrap = false;
    return l;
}

// Horizontal lines only, since one y serves both ends. It returns nothing, so a line that needs
// another weight has to be added through addLine directly.
void rule(Section &s, const QString &name, int x1, int y, int x2)
{
    s.addLine(name, x1, y, x2, y);
}

// A framed box around a block of rows.
void frame(Section &s, const QString &name, int left, int top, int width, int height)
{
    s.addShape(name, left, top, width, height);
}

// --- The system load report family ------------------------------------------

constexpr int kAreaLeft = 4320, kAreaWidth = 900;
// Columns are 1170 wide with gaps of 90: loss covers 5310 to 6480, sensible 6570 to 7740 and
// latent 7830 to 9000. The row lines end at 9000 to match, so a change of width has to be carried
// over to them.
constexpr int kLossLeft = 5310, kSensLeft = 6570, kLatLeft = 7830, kLoadWidth = 1170;
// Row r of the summary starts at 3420 + r * 360, so row 2 is at 4140. The line under a row sits
// 300 below its top, which leaves 60 before the next row.
constexpr int kFirstRowTop = 3420, kRowStep = 360;
// Lies 90 below the first page's height of 12240, so the break falls after the last label of that
// page. The second page starts here, whether it holds the charts or the equipment.
constexpr int kChartPageBreak = 12330;
// Used when the equipment page follows the chart page. It has to stay above 22140, the height the
// chart page ends at, or the two pages would overlap.
constexpr int kEquipmentPageBreakAll = 22320;

// One class serves the whole family: the kind decides which pages are laid out, and the pointers
// of pages that were not laid out stay null. The fill step relies on those nulls to know what
// exists.
class SystemLoadReport final : public Report {
public:
    // The order of the layout calls matters, because each page method assigns detail.height
    // outright and the last one called decides the final height. With the equipment page at 12330
    // the section ends at 21180; at 22320 it ends at 31170.
    SystemLoadReport(SystemReportKind kind, const SystemReportSources &sources)
        : Report(SystemReportName(kind))
        , m_kind(kind)
        , m_sources(sources)
    {
        printWidth = 11490;
        layOutFirstPage();
        if (HasChartPage(kind))
            layOutChartPage();
        // Kinds other than All put the equipment page where the chart page would start. A kind
        // with both pages therefore needs a break of its own here, as All has.
        if (HasEquipmentPage(kind))
            layOutEquipmentPage(kind == SystemReportKind::All ? kEquipmentPageBreakAll : kChartPageBreak);
    }

protected:
    // Builds the model once per start and copies from it, so the model can be a local. The tag and
    // title are set before the closed test, which means a closed report still carries them.
    void reportStart() override
    {
        const SystemReportModel m = BuildSystemReport(m_kind, RptNode, m_sources);
        // The model may settle on a node other than the one asked for. An empty nodeId keeps the
        // requested node, and a filled one replaces RptNode so that later readers see the node
        // that was used.
        if (m.nodeId.size())
            RptNode = m.nodeId;
        tag = m.reportTag;
        title = m.reportTag;
        if (m.closed) {
            // Returning before fill leaves the placeholder captions from the layout in the labels.
            // Hiding the section and its controls and setting the height to 0 keeps those
            // placeholders off the page.
            detail.visible = false;
            for (const auto &control : detail.controls())
                control->visible = false;
            detail.height = 0;
            return;
        }
        fill(m);
    }

    // The path is resolved from the options when the detail is formatted, not during layout.
    // m_picture can be used without a test because the first page is laid out for every kind.
    void detailFormat() override { m_picture->filePath = m_sources.options.dataPath(kReportPictureFile); }

private:
    // Places the summary page from top to bottom and stores the labels that fill will write. The
    // captions "0" and the empty strings are placeholders. The table positions derive from the row
    // count, while the note and the advice below use fixed positions, so adding summary rows also
    // means checking those.
    void layOutFirstPage()
    {
        Section &d = detail;
        m_title = &text(d, "lblTitle", 0, 0, 11340, QString(), Align::Center, true, 14, 400);
        text(d, "lblDesignConditions", 0, 450, 11340, "Design Conditions", Align::Center, true, 11, 300);
        rule(d, "LineDesign", 180, 780, 11160);
        text(d, "lblLocationCap", 180, 840, 1300, "Location:", Align::Left, true);
        m_location = &text(d, "lblLocation", 1500, 840, 4300, QString());
        text(d, "lblElevationCap", 6000, 840, 1300, "Elevation:", Align::Right, true);
        m_elevation = &text(d, "lblElevation", 7400, 840, 1200, "0");
        text(d, "lblDailyRangeCap", 8600, 840, 1400, "Daily Range:", Align::Right, true);
        m_dailyRange = &text(d, "lblDailyRange", 10080, 840, 1200, "0");
        text(d, "lblInputData", 180, 1140, 1300, "Input Data:", Align::Left, true);
        text(d, "lblOutdoorCap", 1400, 1140, 1800, "Outdoor Dry Bulb", Align::Center, true);
        text(d, "lblIndoorCap", 3250, 1140, 1800, "Indoor Dry Bulb", Align::Center, true);
        text(d, "lblLatitudeCap", 6000, 1140, 1300, "Latitude:", Align::Right, true);
        m_latitude = &text(d, "lblLatitude", 7400, 1140, 1200, "0");
        text(d, "lblGrainsCap", 8600, 1140, 1400, "Design Grains:", Align::Right, true);
        m_grains = &text(d, "lblGrains", 10080, 1140, 1200, "0");
        text(d, "lblSummer", 180, 1440, 1300, "Summer:", Align::Left, true);
        m_summerOut = &text(d, "lblSummerOut", 1400, 1440, 1800, QString(), Align::Center);
        m_summerIn = &text(d, "lblSummerIn", 3250, 1440, 1800, QString(), Align::Center);
        text(d, "lblHeatedCap", 6000, 1440, 1300, "Heated Area", Align::Right, true);
        m_heatedArea = &text(d, "lblHeatedArea", 7400, 1440, 2000, "0");
        text(d, "lblWinter", 180, 1740, 1300, "Winter:", Align::Left, true);
        m_winterOut = &text(d, "lblWinterOut", 1400, 1740, 1800, QString(), Align::Center);
        m_winterIn = &text(d, "lblWinterIn", 3250, 1740, 1800, QString(), Align::Center);
        text(d, "lblCooledCap", 6000, 1740, 1300, "Cooled Area", Align::Right, true);
        m_cooledArea = &text(d, "lblCooledArea", 7400, 1740, 2000, "0");
        rule(d, "LineHeader", 180, 2100, 11160);

        m_heading = &text(d, "lblSummaryHeading", 2160, 2430, 8640, "Loss/Gain Summary:", Align::Left, true, 11, 330);
        // Wider than its column: the bold caption would be clipped in the column's own width.
        text(d, "lblGrossAreaCap", kAreaLeft - 290, 3060, kAreaWidth + 290, "Gross Area", Align::Right, true, 9);
        text(d, "lblLossCap", kLossLeft, 3060, kLoadWidth, "Loss", Align::Center, true, 9);
        text(d, "lblSensCap", kSensLeft, 3060, kLoadWidth, "Sensible Gain", Align::Center, true, 9);
        text(d, "lblLatCap", kLatLeft, 3060, kLoadWidth, "Latent Gain", Align::Center, true, 9);
        // The loop index is both the SummaryRow value and the position in m_rows, so fill can use
        // the same index for the model's rows. It also makes the control names, such as lblLoss3,
        // distinct.
        for (int r = 0; r < kSummaryRowCount; ++r) {
            const SummaryRow row = SummaryRow(r);
            const int top = kFirstRowTop + r * kRowStep;
            const QString n = QString::number(r);
            Cells &c = m_rows[std::size_t(r)];
            c.caption = &text(d, "lblRowCap" + n, 990, top, 4230 - 990, SummaryRowCaption(row), Align::Right, true);
            // Rows without a gross area get no label in that column, and their area pointer stays
            // null, which fill tests before writing.
            if (HasGrossArea(row))
                c.area = &text(d, "lblArea" + n, kAreaLeft, top, kAreaWidth, "0", Align::Right);
            c.loss = &text(d, "lblLoss" + n, kLossLeft, top, kLoadWidth, "0", Align::Right);
            c.sensible = &text(d, "lblSens" + n, kSensLeft, top, kLoadWidth, "0", Align::Right);
            c.latent = &text(d, "lblLat" + n, kLatLeft, top, kLoadWidth, "0", Align::Right);
            rule(d, "LineRow" + n, 990, top + 300, 9000);
        }
        // The table has 13 rows, so this is 3420 + 13 * 360 = 8100. The subtotal and the totals
        // below are derived from it and move along when the row count changes.
        const int aedTop = kFirstRowTop + kSummaryRowCount * kRowStep; // 8100
        text(d, "lblAedCap", 990, aedTop, 4230 - 990, "AED Excursion", Align::Right, true);
        text(d, "lblAedLoss", kLossLeft, aedTop, kLoadWidth, "n/a", Align::Right);
        // The excursion has a value in the sensible column only. The loss and latent cells hold a
        // fixed "n/a", so no pointer to them is kept.
        m_aed = &text(d, "lblAedSens", kSensLeft, aedTop, kLoadWidth, "0", Align::Right);
        text(d, "lblAedLat", kLatLeft, aedTop, kLoadWidth, "n/a", Align::Right);
        rule(d, "LineAed", 990, aedTop + 300, 9000);
        const int subTop = aedTop + kRowStep; // 8460
        text(d, "lblSubtotalCap", 990, subTop, 4230 - 990, "Subtotal", Align::Right, true);
        m_subHeat = &text(d, "lblSubHeat", kLossLeft, subTop, kLoadWidth, "0", Align::Right, true);
        m_subSens = &text(d, "lblSubSens", kSensLeft, subTop, kLoadWidth, "0", Align::Right, true);
        m_subLat = &text(d, "lblSubLat", kLatLeft, subTop, kLoadWidth, "0", Align::Right, true);
        // Added directly instead of through rule because the line's weight has to be changed, and
        // rule does not return the line.
        Line &double1 = d.addLine("LineSubtotal", 990, subTop + 300, 9000, subTop + 300);
        double1.weight = 2;

        // The picture beside the table.
        m_picture = &d.addPicture("FXImage1", 9540, 3420, 1440, 1260);
        text(d, "lblApproved", 9180, 4740, 2160, "Approved ACCA MJ8 Calculations", Align::Center, true, 8, 480)
            .wordWrap = true;

        const int totalsTop = subTop + 480; // 8940
        text(d, "lblTotalHeatingCap", 990, totalsTop, 2000, "Total Heating", Align::Left, true);
        m_totalHeating = &text(d, "lblTotalHeating", 2900, totalsTop, 1300, "0", Align::Right, true);
        text(d, "lblBtuh1", 4300, totalsTop, 700, "Btuh", Align::Left);
        // The caption that follows a figure is stored as well, because fill shows or hides the two
        // together. The same holds for the baseboard and the two tonnage figures below.
        m_kw = &text(d, "lblKw", 5310, totalsTop, 1170, "0", Align::Right, true);
        m_kwCap = &text(d, "lblKwCap", 6570, totalsTop, 4000, "kw of electric heat");
        text(d, "lblTotalCoolingCap", 990, totalsTop + 330, 2000, "Total Cooling", Align::Left, true);
        m_totalCooling = &text(d, "lblTotalCooling", 2900, totalsTop + 330, 1300, "0", Align::Right, true);
        text(d, "lblBtuh2", 4300, totalsTop + 330, 700, "Btuh", Align::Left);
        m_baseboard = &text(d, "lblBaseboard", 5310, totalsTop + 330, 1170, "0", Align::Right, true);
        m_baseboardCap = &text(d, "lblBaseboardCap", 6570, totalsTop + 330, 4000, "Linear ft. of  Hydronic Baseboard");
        m_sensTons = &text(d, "lblSensTons", 0, totalsTop + 660, 900, "0", Align::Right, true);
        m_sensTonsCap = &text(d, "lblSensTonsCap", 990, totalsTop + 660, 4200, "Nominal Tons of Sensible Cooling");
        m_totalTons = &text(d, "lblTotalTons", 5310, totalsTop + 660, 1170, "0", Align::Right, true);
        m_totalTonsCap = &text(d, "lblTotalTonsCap", 6570, totalsTop + 660, 4000, "Nominal Tons of Total Cooling");

        Label &note = d.addLabel("lblNote", 180, 10170, 11160, 720, kCalculationNote);
        note.font.pointSize = 8;
        note.font.italic = true;
        // Ends at 10980 + 1260 = 12240, exactly the page height set below. A taller box would run
        // into the page break at 12330 unless both numbers moved too.
        m_aedText = &d.addLabel("Aedlbl", 540, 10980, 10530, 1260);
        m_aedText->font.pointSize = 9;
        m_aedText->font.bold = true;
        m_aedText->foreColor = rgb(192, 0, 0);
        d.height = 12240;
    }

    // Works on absolute positions that assume the break at 12330. The second chart ends at 17910 +
    // 4230 = 22140, which becomes the section height.
    void layOutChartPage()
    {
        Section &d = detail;
        d.addPageBreak("PageBreak1", kChartPageBreak);
        m_chartTitle = &text(d, "Label193", 1890, 12420, 7830, "System Graphs", Align::Center, true, 14, 540);
        m_lossChart = &d.addChart("MSChart1", 630, 13320, 10440, 4230);
        m_gainChart = &d.addChart("MSChart2", 630, 17910, 10440, 4230);
        // Both charts get the same look here. Their slices and titles come later from setPie,
        // since they depend on the model.
        for (ChartHost *c : {m_lossChart, m_gainChart}) {
            c->chart.type = ChartSpec::Type::Pie;
            c->chart.legendVisible = true;
            c->chart.legendAt = ChartSpec::LegendAt::Right;
        }
        d.height = 22140;
    }

    // Everything is placed relative to pageBreak, so the same page can follow either the summary
    // or the charts. The running top is advanced by block, and the rows of a block are then placed
    // from the y it returned.
    void layOutEquipmentPage(int pageBreak)
    {
        Section &d = detail;
        d.addPageBreak("PageBreak2", pageBreak);
        int top = pageBreak + 90;
        text(d, "lblEquipmentSelection", 0, top, 11340, "Equipment Selection", Align::Center, true, 14, 400);
        top += 600;
        constexpr int lc = 270, lcw = 1950, lv = 2280, lvw = 1900, rc = 4260, rcw = 4600, rv = 8940, rvw = 2300;
        constexpr double pt = 9;
        constexpr int step = 300;
        // Places a caption and a value on the left and on the right, and hands the new value
        // labels back through the pointers to pointers. The left half may be omitted with an empty
        // caption and nullptr, as the HSPF row does, but rightValue is written unconditionally and
        // must not be null.
        auto row = [&](const QString &n, int y, const QString &leftCap, Label **leftValue, const QString &rightCap,
                       Label **rightValue) {
            if (!leftCap.isEmpty())
                text(d, "cap" + n + "L", lc, y, lcw, leftCap, Align::Right, true, pt);
            if (leftValue)
                *leftValue = &text(d, "val" + n + "L", lv, y, lvw, QString(), Align::Left, false, pt);
            text(d, "cap" + n + "R", rc, y, rcw, rightCap, Align::Right, true, pt);
            *rightValue = &text(d, "val" + n + "R", rv, y, rvw, QString(), Align::Left, false, pt);
        };
        // Draws a heading and a box, moves top past both, and returns the y of the first row, 60
        // inside the box. For 5 rows the box is 5 * 300 + 120 = 1620 high and top advances by 300
        // + 1740 = 2040, which leaves 120 between the box and the next heading. The row count
        // passed has to match the rows placed afterwards.
        auto block = [&](const QString &n, const QString &heading, int rows) {
            text(d, "head" + n, 180, top, 11160, heading, Align::Center, true, 9.75, 270);
            top += 300;
            frame(d, "box" + n, 180, top, 11160, rows * step + 120);
            const int first = top + 60;
            top += rows * step + 240;
            return first;
        };
        EquipmentLabels &e = m_equipment;
        int y = block("1", "Design Conditions", 5);
        row("11", y, "Design Location:", &e.location, "Relative Humidity:", &e.humidity);
        row("12", y + step, "Elevation:", &e.elevation, "Summer Outdoor Design:", &e.summerOutdoor);
        row("13", y + 2 * step, "Latitude:", &e.latitude, "Winter Outdoor Design:", &e.winterOutdoor);
        row("14", y + 3 * step, "Daily Range:", &e.dailyRange, "Summer Indoor Design:", &e.summerIndoor);
        row("15", y + 4 * step, "Design Grains", &e.designGrains, "Winter Indoor Design:", &e.winterIndoor);
        y = block("2", "Heating Equipment", 4);
        row("21", y, "Mfg:", &e.heatingMfg, "Altitude Correction Factor:", &e.heatingAcf);
        row("22", y + step, "Model:", &e.heatingModel, "Heating Input (btuh):", &e.heatingInput);
        row("23", y + 2 * step, "AHRI Ref #:", &e.heatingRef, "Heating Output (btuh):", &e.heatingOutput);
        row("24", y + 3 * step, "Efficiency (AFUE):", &e.afue,
            "Calculated HeatPump Output  @ Design (btuh):", &e.heatPumpOutput);
        y = block("3", "Cooling Equipment", 6);
        row("31", y, "Mfg:", &e.coolingMfg, "Altitude Correction Factor:", &e.coolingAcf);
        row("32", y + step, "Oudoor Unit Model:", &e.outdoorModel, "Rated Total Cooling (btuh):", &e.ratedTotal);
        row("33", y + 2 * step, "Coil:", &e.coil, "Sensible Cooling (btuh):", &e.ratedSensible);
        row("34", y + 3 * step, "Furnace:", &e.indoorUnit, "Latent Cooling (btuh):", &e.ratedLatent);
        row("35", y + 4 * step, "AHRI Ref #:", &e.coolingRef, "SEER  -  EER@95:", &e.seerLine);
        row("36", y + 5 * step, QString(), nullptr, "Heat Pump HSPF:", &e.hspf);
        // Five rows are reserved for four result lines, because the first one holds the column
        // heads.
        y = block("4", "Summary", 5);
        text(d, "capMJ8", 270, y, 3400, "MJ8 Calculations", Align::Center, true, pt);
        text(d, "capStatus", 3750, y, 1700, "Status", Align::Center, true, pt);
        text(d, "capCapacities", 5550, y, 5700, "Equipment Capacities", Align::Center, true, pt);
        // The order here and in capacityCaps fixes the meaning of the indexes in load, capacity
        // and verdict: 0 sensible, 1 latent, 2 total, 3 heating. The model's arrays have to follow
        // the same order, as fillEquipment copies by index.
        const QString loadCaps[] = {
            "Sensible Gain (btuh):", "Latent Gain (btuh):", "Total Heat Gain (btuh):", "Heat Loss (btuh):"};
        const QString capacityCaps[] = {"Sensible Capacity (btuh):", "Latent Capacity (btuh):",
                                        "Total Capacity (btuh):", "Heating Capacity (btuh):"};
        for (int i = 0; i < 4; ++i) {
            // Row 0 belongs to the column heads, so result i goes one step lower: i = 0 is at y +
            // 300 and i = 3 at y + 1200.
            const int ry = y + (i + 1) * step;
            const QString n = QString::number(i);
            text(d, "capLoad" + n, 270, ry, 2200, loadCaps[i], Align::Right, true, pt);
            e.load[std::size_t(i)] = &text(d, "valLoad" + n, 2550, ry, 1150, QString(), Align::Right, false, pt);
            e.verdict[std::size_t(i)] = &text(d, "valStatus" + n, 3750, ry, 1700, QString(), Align::Center, true, pt);
            text(d, "capCapacity" + n, 5550, ry, 3300, capacityCaps[i], Align::Right, true, pt);
            e.capacity[std::size_t(i)] = &text(d, "valCapacity" + n, rv, ry, rvw, QString(), Align::Left, false, pt);
        }
        // top already includes the gap after the last box, so the section ends 120 below it.
        d.height = top;
    }

    // Copies the model into the controls. The first page exists for every kind and is written
    // without tests; the chart controls may be null and are tested. It must not run for a closed
    // model, which reportStart sees to.
    void fill(const SystemReportModel &m)
    {
        m_title->caption = m.title;
        m_location->caption = m.location;
        m_elevation->caption = m.elevation;
        m_latitude->caption = m.latitude;
        m_dailyRange->caption = m.dailyRange;
        m_grains->caption = m.designGrains;
        m_summerOut->caption = m.summerOutdoor;
        m_summerIn->caption = m.summerIndoor;
        m_winterOut->caption = m.winterOutdoor;
        m_winterIn->caption = m.winterIndoor;
        m_heatedArea->caption = m.heatedArea;
        m_cooledArea->caption = m.cooledArea;
        m_heading->caption = m.summaryHeading;
        // Relies on the model's rows being in SummaryRow order, the order in which the labels were
        // created.
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            const SummaryCells &cells = m.rows[r];
            Cells &c = m_rows[r];
            if (c.area)
                c.area->caption = cells.area;
            c.loss->caption = cells.loss;
            c.sensible->caption = cells.sensible;
            c.latent->caption = cells.latent;
        }
        // The duct row is the one row whose caption comes from the model; it replaces the text
        // that SummaryRowCaption gave during layout.
        m_rows[DuctLoad].caption->caption = m.ductCaption;
        m_aed->caption = m.aedExcursion;
        m_subHeat->caption = m.subtotalHeat;
        m_subSens->caption = m.subtotalSensible;
        m_subLat->caption = m.subtotalLatent;
        m_totalHeating->caption = m.totalHeating;
        m_totalCooling->caption = m.totalCooling;
        m_kw->caption = m.kw;
        // The figure is written even when it is hidden. Visibility is assigned on every start, so
        // a figure hidden in one run can come back in the next.
        m_kw->visible = m_kwCap->visible = m.kwShown;
        m_baseboard->caption = m.baseboard;
        m_baseboard->visible = m_baseboardCap->visible = m.baseboardShown;
        m_totalTons->caption = m.totalTons;
        m_totalTons->visible = m_totalTonsCap->visible = m.totalTonsShown;
        m_sensTons->caption = m.sensibleTons;
        m_sensTons->visible = m_sensTonsCap->visible = m.sensibleTonsShown;
        m_aedText->caption = m.aedAdvice;
        if (m_chartTitle)
            m_chartTitle->caption = m.chartTitle;
        // Two conditions have to hold: the chart page was laid out and the model has a pie.
        // Without a pie the chart keeps its previous spec.
        if (m_lossChart && m.lossChart)
            setPie(m_lossChart->chart, *m.lossChart, "Heat Loss");
        if (m_gainChart && m.gainChart)
            setPie(m_gainChart->chart, *m.gainChart, "Total Heat Gain");
        // The test covers the model only, not the labels. A model may carry equipment only for a
        // kind whose equipment page was laid out, because fillEquipment writes through the label
        // pointers without testing them.
        if (m.equipment)
            fillEquipment(*m.equipment);
    }

    // Fills one chart from a pie. The old slices are cleared first, so starting the report again
    // replaces them instead of appending. The title is stored but not displayed; the caption goes
    // into pieCaption.
    static void setPie(ChartSpec &spec, const PieChart &pie, const QString &title)
    {
        spec.title = title;
        spec.titleVisible = false;
        spec.pieCaption = pie.caption;
        spec.slices.clear();
        for (const PieSlice &s : pie.slices)
            spec.slices.push_back({s.legend, s.value, Rgb(s.color)});
        spec.sliceLabelsOutside = true;
        spec.slicePercentLabels = true;
        spec.sliceLabelPointSize = 10;
    }

    // Pairs the labels with the model's strings in one table and copies them in a loop. A new
    // figure needs both a row call in layOutEquipmentPage and an entry here: without the entry its
    // label stays blank, and without the row call its pointer is null when the loop writes to it.
    void fillEquipment(const EquipmentPage &p)
    {
        EquipmentLabels &e = m_equipment;
        // Holds addresses of strings inside p, which is fine because the table lives no longer
        // than this call.
        const std::pair<Label *, const QString *> values[] = {
            {e.location, &p.location},
            {e.humidity, &p.humidity},
            {e.elevation, &p.elevation},
            {e.summerOutdoor, &p.summerOutdoor},
            {e.latitude, &p.latitude},
            {e.winterOutdoor, &p.winterOutdoor},
            {e.dailyRange, &p.dailyRange},
            {e.summerIndoor, &p.summerIndoor},
            {e.designGrains, &p.designGrains},
            {e.winterIndoor, &p.winterIndoor},
            {e.heatingMfg, &p.heatingMfg},
            {e.heatingAcf, &p.heatingAcf},
            {e.heatingModel, &p.heatingModel},
            {e.heatingInput, &p.heatingInput},
            {e.heatingRef, &p.heatingRef},
            {e.heatingOutput, &p.heatingOutput},
            {e.afue, &p.afue},
            {e.heatPumpOutput, &p.heatPumpOutput},
            {e.coolingMfg, &p.coolingMfg},
            {e.coolingAcf, &p.coolingAcf},
            {e.outdoorModel, &p.outdoorModel},
            {e.ratedTotal, &p.ratedTotal},
            {e.coil, &p.coil},
            {e.ratedSensible, &p.ratedSensible},
            {e.indoorUnit, &p.indoorUnit},
            {e.ratedLatent, &p.ratedLatent},
            {e.coolingRef, &p.coolingRef},
            {e.seerLine, &p.seerLine},
            {e.hspf, &p.hspf},
        };
        for (const auto &[label, value] : values)
            label->caption = *value;
        // The verdict also brings its colour, which is set on every run so that none is left over
        // from an earlier result.
        for (std::size_t i = 0; i < 4; ++i) {
            e.load[i]->caption = p.load[i];
            e.capacity[i]->caption = p.capacity[i];
            e.verdict[i]->caption = p.verdict[i].text;
            e.verdict[i]->foreColor = p.verdict[i].color;
        }
    }

    // The labels of one summary row. area is null for rows that have no gross area; the others are
    // set for each row during layout.
    struct Cells {
        Label *caption = nullptr;
        Label *area = nullptr;
        Label *loss = nullptr;
        Label *sensible = nullptr;
        Label *latent = nullptr;
    };
    // The value labels of the equipment page, all null until layOutEquipmentPage runs. The three
    // arrays share one index, so load[i], verdict[i] and capacity[i] stand on the same printed
    // line.
    struct EquipmentLabels {
        Label *location = nullptr, *humidity = nullptr, *elevation = nullptr, *summerOutdoor = nullptr,
              *latitude = nullptr, *winterOutdoor = nullptr, *dailyRange = nullptr, *summerIndoor = nullptr,
              *designGrains = nullptr, *winterIndoor = nullptr;
        Label *heatingMfg = nullptr, *heatingModel = nullptr, *heatingRef = nullptr, *afue = nullptr,
              *heatingAcf = nullptr, *heatingInput = nullptr, *heatingOutput = nullptr, *heatPumpOutput = nullptr;
        Label *coolingMfg = nullptr, *outdoorModel = nullptr, *coil = nullptr, *indoorUnit = nullptr,
              *coolingRef = nullptr, *coolingAcf = nullptr, *ratedTotal = nullptr, *ratedSensible = nullptr,
              *ratedLatent = nullptr, *seerLine = nullptr, *hspf = nullptr;
        std::array<Label *, 4> load{};
        std::array<Label *, 4> verdict{};
        std::array<Label *, 4> capacity{};
    };

    // Chooses the pages in the constructor and is passed to the model builder at the start, so the
    // controls and the model are made for the same kind.
    SystemReportKind m_kind;
    // A copy of the struct, but the pointers in it still refer to objects owned elsewhere. Those
    // have to outlive the report, because the sources are read at reportStart and detailFormat,
    // not at construction.
    SystemReportSources m_sources;
    // These point to controls held by the detail section and do not own them.
    Label *m_title = nullptr, *m_location = nullptr, *m_elevation = nullptr, *m_latitude = nullptr,
          *m_dailyRange = nullptr, *m_grains = nullptr, *m_summerOut = nullptr, *m_summerIn = nullptr,
          *m_winterOut = nullptr, *m_winterIn = nullptr, *m_heatedArea = nullptr, *m_cooledArea = nullptr,
          *m_heading = nullptr;
    std::array<Cells, kSummaryRowCount> m_rows{};
    Label *m_aed = nullptr, *m_subHeat = nullptr, *m_subSens = nullptr, *m_subLat = nullptr;
    Label *m_totalHeating = nullptr, *m_totalCooling = nullptr, *m_kw = nullptr, *m_kwCap = nullptr,
          *m_baseboard = nullptr, *m_baseboardCap = nullptr, *m_totalTons = nullptr, *m_totalTonsCap = nullptr,
          *m_sensTons = nullptr, *m_sensTonsCap = nullptr, *m_aedText = nullptr;
    Picture *m_picture = nullptr;
    Label *m_chartTitle = nullptr;
    ChartHost *m_lossChart = nullptr;
    ChartHost *m_gainChart = nullptr;
    EquipmentLabels m_equipment;
};

// --- The expanded Manual S report ---------------------------------------------

class ExpandedManualSReport final : public Report {
public:
    // The name passed to the base is the same text under which the report is registered below; the
    // two have to stay equal if lookups by name are to agree with the report's own name.
    explicit ExpandedManualSReport(const SystemReportSources &sources)
        : Report(QStringLiteral("arSystemReportmanSexp"))
        , m_sources(sources)
    {
        printWidth = 11490;
        layOut();
    }

protected:
    // Unlike the summary report, this one does no copying field by field: the layout has already
    // recorded which label shows which part of the model, and two loops fill them. The closed case
    // returns before the loops.
    void reportStart() override
    {
        // The node goes to the builder with its prefix, and only afterwards is a leading 'n'
        // removed, so "n12" becomes "12". Removing it earlier would give the builder a different
        // string.
        const ExpandedManualSModel m = BuildExpandedManualS(RptNode, m_sources);
        if (RptNode.startsWith(QLatin1Char('n')))
            RptNode = RptNode.mid(1);
        tag = m.reportTag;
        title = m.reportTag;
        if (m.closed) {
            detail.visible = false;
            for (const auto &control : detail.controls())
                control->visible = false;
            detail.height = 0;
            return;
        }
        // A worksheet figure keeps up to 15 significant digits; its cell
        // prints as many as fit.
        for (const auto &[label, value] : m_fields)
            label->caption = FitNumberToCell(m.*value, label->width, label->font.pointSize);
        // The width and font size are read from the label now, not when it was registered, so size
        // changes made during layout after value or valueOf returned still count.
        for (const auto &[label, get] : m_computed)
            label->caption = FitNumberToCell(get(m), label->width, label->font.pointSize);
    }

private:
    using Field = QString ExpandedManualSModel::*;

    // Creates a bold value label and records the model member it shows, which is all that is
    // needed for reportStart to fill it. The label's address is stored, so the label has to stay
    // in the section for the life of the report.
    Label &value(const QString &name, int left, int top, int width, Field field, Align align = Align::Left,
                 const QString &caption = QString())
    {
        Label &l = text(detail, name, left, top, width, caption, align, true);
        m_fields.emplace_back(&l, field);
        return l;
    }
    // For values that a single member pointer cannot reach, such as an entry of an array in the
    // model. The function is stored and runs at reportStart, so it must capture by value whatever
    // it needs from the layout code.
    Label &valueOf(const QString &name, int left, int top, int width,
                   std::function<QString(const ExpandedManualSModel &)> get, Align align = Align::Right)
    {
        Label &l = text(detail, name, left, top, width, QString(), align, true);
        m_computed.emplace_back(&l, std::move(get));
        return l;
    }
    // Fixed text that is not registered for filling. The parameter is called text_ because the
    // name text would hide the helper called in the body.
    Label &caption(const QString &name, int left, int top, int width, const QString &text_, Align align = Align::Right)
    {
        return text(detail, name, left, top, width, text_, align, true);
    }
    // Draws a heading with a box under it and returns the y of the first row, 60 below the box's
    // top edge. With top 2580 and 7 rows the box runs from 2880 to 5100 and the rows start at
    // 2940. Unlike block on the equipment page, it does not move past the box, so the caller works
    // out where the next one begins.
    int boxHeading(const QString &name, int top, const QString &heading, int rows, int step = 300)
    {
        text(detail, name, 180, top, 11160, heading, Align::Center, true, 9.75);
        frame(detail, name + "Box", 180, top + 300, 11160, rows * step + 120);
        return top + 360;
    }

    using M = ExpandedManualSModel;
    // The grid of the report: caption and value columns, the row step, and
    // the columns of the performance tables.
    static constexpr int kCaptionLeft = 180, kCaptionWidth = 5300, kValueLeft = 5600, kValueWidth = 5600, kStep = 300;
    // The numeric columns are 1250 apart, equal to wNum, so they touch without overlapping: return
    // air starts at 4650 and SHR ends at 10900. The row captions run from 1290 to 4590, just short
    // of the first of them.
    static constexpr int cCfm = 270, cCap = 1290, cRa = 4650, cTot = 5900, cSens = 7150, cLat = 8400, cShr = 9650;
    // The heads are 420 high and the rows start 480 below the head's top, which leaves 60 between
    // them.
    static constexpr int wNum = 1250, wCap = 3300, kHeadHeight = 420, kRowsTop = 480;

    // Each step takes the y where the previous one ended and returns its own end, so the order of
    // the calls is the order on paper. The last step needs no return value, as it sets the section
    // height.
    void layOut()
    {
        int top = layOutConditions();
        top = layOutEquipment(top);
        top = layOutWorksheet(top);
        top = layOutDesignCapacity(top);
        layOutHeatPumpAndFurnace(top);
    }

    // The title and the design conditions; returns where the equipment starts.
    int layOutConditions()
    {
        Section &d = detail;
        // The placeholder is replaced by the model's title at the start. The font size is set
        // through the returned reference, and the height is then set by looking the label up by
        // name, because 14 points do not fit the default height of 270.
        value("lblTitle", 0, 0, 11340, &M::title, Align::Center, "Whole House Heat Loss/Gain System I").font.pointSize =
            14;
        d.label("lblTitle")->height = 400;
        caption("lblDesign", 0, 480, 11340, "Design Conditions", Align::Center);
        rule(d, "LineDesign", 180, 780, 11160);
        caption("capLocation", 180, 840, 1500, "Location:", Align::Left);
        value("valLocation", 1700, 840, 4300, &M::location);
        caption("capElevation", 5400, 840, 2500, "Elevation:");
        value("valElevation", 8000, 840, 2000, &M::elevation, Align::Left, "0");
        caption("capLatitude", 5400, 1140, 2500, "Latitude:");
        value("valLatitude", 8000, 1140, 2000, &M::latitude, Align::Left, "0");
        caption("capDailyRange", 5400, 1440, 2500, "Daily Range:");
        value("valDailyRange", 8000, 1440, 2000, &M::dailyRange, Align::Left, "0");
        caption("capGrains", 5400, 1740, 2500, "Design Grains:");
        value("valGrains", 8000, 1740, 2000, &M::designGrains, Align::Left, "0");
        caption("capRh", 5400, 2040, 2500, "Summer Design RH%");
        value("valRh", 8000, 2040, 2000, &M::summerHumidity, Align::Left, "0");
        caption("capDesignData", 180, 1140, 1500, "Design Data:", Align::Left);
        caption("capOutdoor", 1700, 1140, 1800, "Outdoor Dry Bulb", Align::Center);
        caption("capIndoor", 3600, 1140, 1800, "Indoor Dry Bulb", Align::Center);
        caption("capSummer", 180, 1440, 1500, "Summer:", Align::Left);
        value("valSummerOut", 1700, 1440, 1800, &M::summerOutdoor, Align::Center);
        value("valSummerIn", 3600, 1440, 1800, &M::summerIndoor, Align::Center);
        caption("capWinter", 180, 1740, 1500, "Winter:", Align::Left);
        value("valWinterOut", 1700, 1740, 1800, &M::winterOutdoor, Align::Center);
        value("valWinterIn", 3600, 1740, 1800, &M::winterIndoor, Align::Center);
        rule(d, "LineDesign2", 180, 2400, 11160);

        // 180 below the closing line at 2400. It is a fixed number, so it has to be raised if rows
        // are added above.
        return 2580;
    }

    // Caption and value rows under one another from top; returns the row
    // after the last.
    int captionRows(const QString &prefix, int top, const std::vector<std::pair<QString, Field>> &list)
    {
        int y = top;
        // Numbers the rows under the prefix, giving names such as capH0 and valH0. Each list needs
        // a prefix of its own to keep the control names apart.
        int i = 0;
        for (const auto &[text_, field] : list) {
            const QString n = prefix + QString::number(i++);
            caption("cap" + n, kCaptionLeft, y, kCaptionWidth, text_);
            value("val" + n, kValueLeft, y, kValueWidth, field);
            y += kStep;
        }
        return y;
    }

    // The heating and the outdoor equipment.
    int layOutEquipment(int top)
    {
        // The last argument has to match the length of the list below, since the box is drawn
        // before the rows. Seven rows from 2940 end at 5040, 60 above the bottom of the box.
        top = boxHeading("lblHeating", top, "Heating Equipment", 7);
        top = captionRows("H", top,
                          {{"Mfg:", &M::heatingMfg},
                           {"Model:", &M::heatingModel},
                           {"AHRI Ref #:", &M::heatingRef},
                           {"Efficiency (AFUE):", &M::heatingAfue},
                           {"Heating Input (btuh):", &M::heatingInput},
                           {"Heating Output (btuh):", &M::heatingOutput},
                           {"Calculated HeatPump Output  @ Design (btuh):", &M::heatPumpOutput}});
        // The extra 240 counts from the end of the rows, not from the box, so the visible gap
        // between the two blocks is 180.
        top = boxHeading("lblOutdoor", top + 240, "Outdoor Equipment", 8);
        top = captionRows("O", top,
                          {{"Mfg:", &M::outdoorMfg},
                           {"Oudoor Unit Model:", &M::outdoorModel},
                           {"Coil:", &M::coil},
                           {"Indoor Unit:", &M::indoorUnit},
                           {"AHRI Ref #:", &M::outdoorRef},
                           {"Rated Total Cooling (btuh):", &M::ratedTotal},
                           {"Sensible Cooling (btuh):", &M::ratedSensible},
                           {"Latent Cooling (btuh):", &M::ratedLatent}});

        return top;
    }

    // The worksheet on the second page: the design calculations.
    int layOutWorksheet(int top)
    {
        Section &d = detail;
        // The break and the worksheet title are both derived from the same top: with the equipment
        // rows ending at 8040 the break is at 8280 and the title at 8370, 90 below it.
        d.addPageBreak("PageBreak1", top + 240);
        top += 330;
        text(d, "lblWorksheet", 0, top, 11340, "Expanded Manual S (ACCA Guidelines)", Align::Center, false, 14.25, 400);
        top = boxHeading("lblMJ8", top + 540, "MJ8 Design Calculations", 7);
        top = captionRows("M", top,
                          {{"Sensible Gain (btuh):", &M::sensibleGain},
                           {"Latent Gain (btuh):", &M::latentGain},
                           {"Total Heat Gain (btuh):", &M::totalGain},
                           {"Heat Loss (btuh):", &M::heatLoss},
                           {"Design TD for Airflow:", &M::designTd},
                           {"Design CFM:", &M::designCfm},
                           {"SHR:", &M::designShr}});

        // The two tables differ in their name prefix, heading, airflow member and row array.
        // Passing the members as pointers lets one method lay out both.
        top = performanceTable("A", top + 240, "Manufacturers Performance Data (A)", "Lower CFM", &M::lowerCfm,
                               &M::lower);
        return performanceTable("B", top + 240, "Manufacturers Performance Data (B)", "Higher CFM", &M::higherCfm,
                                &M::higher);
    }

    // Performance tables: column heads of two lines above three rows.
    Label *columnHead(const QString &name, int left, int y, int width, const QString &text_)
    {
        // Starts from a plain caption and makes it fit two lines: 8 points, wrapping on and a
        // height of 420 in place of 270.
        Label &l = caption(name, left, y, width, text_, Align::Center);
        l.font.pointSize = 8;
        l.wordWrap = true;
        l.height = kHeadHeight;
        return &l;
    }
    // The prefix n keeps the heads of the tables apart by name. The first head's text varies with
    // the table; the other five are the same for all three callers.
    void columnHeads(const QString &n, int y, const QString &first)
    {
        columnHead(n + "h0", cCfm, y, 1000, first);
        columnHead(n + "h1", cRa, y, wNum, "Return Air (F wb)");
        columnHead(n + "h2", cTot, y, wNum, "Total BTUH");
        columnHead(n + "h3", cSens, y, wNum, "Sensible BTUH");
        columnHead(n + "h4", cLat, y, wNum, "Latent BTUH");
        columnHead(n + "h5", cShr, y, wNum, "SHR");
    }
    // rowsOf selects the array in the model, and the cells read it at reportStart. Five rows of
    // box height hold the two-line heads and three data rows: the data ends at 480 + 900 = 1380
    // below the first row, inside the 1500 reserved.
    int performanceTable(const QString &n, int y, const QString &heading, const QString &cfmHead, Field cfm,
                         std::array<ManualSPerformanceRow, 3> M::*rowsOf)
    {
        static const QString rowCaptions[] = {"Rated CFN @ Rated RA Temperature:", "Rated CFN @ Design RA Temperature:",
                                              "Rated CFN @ Rated RA Temperature:"};
        Section &d = detail;
        text(d, n + "Note", 7000, y, 4300, "Entering Coil Temperature = 75 (F db)", Align::Right, false, 8);
        const int first = boxHeading(n, y, heading, 5);
        columnHeads(n, first, cfmHead);
        // One airflow applies to the whole table, so it is printed once, beside the middle row.
        value(n + "cfm", cCfm, first + kRowsTop + kStep, 1000, cfm, Align::Center);
        for (std::size_t i = 0; i < 3; ++i) {
            const int ry = first + kRowsTop + int(i) * kStep;
            const QString rn = n + QString::number(i);
            caption("cap" + rn, cCap, ry, wCap, rowCaptions[i]).font.pointSize = 8;
            const struct {
                int left;
                QString ManualSPerformanceRow::*member;
            } cells[] = {{cRa, &ManualSPerformanceRow::returnAir},
                         {cTot, &ManualSPerformanceRow::total},
                         {cSens, &ManualSPerformanceRow::sensible},
                         {cLat, &ManualSPerformanceRow::latent},
                         {cShr, &ManualSPerformanceRow::shr}};
            int c = 0;
            for (const auto &cell : cells) {
                // rowsOf, i and the member pointer are captured by value because the function runs
                // long after this loop and the local cells array are gone.
                valueOf(rn + "c" + QString::number(c++), cell.left, ry, wNum,
                        [rowsOf, i, member = cell.member](const M &m) { return (m.*rowsOf)[i].*member; });
            }
        }
        // Equals the bottom edge of the box: it starts 60 above first and is 1620 high, which
        // gives first + 1560.
        return first + 5 * kStep + 60;
    }

    // Capacity at design airflow.
    int layOutDesignCapacity(int top)
    {
        Section &d = detail;
        text(d, "PNote", 7000, top + 240, 4300, "Entering Coil Temperature = 75 (F db)", Align::Right, false, 8);
        const int first = boxHeading("lblPerf", top + 240, "Equipment Performance Data", 6);
        columnHeads("P", first, "Design CFM");
        value("PdesCfm", cCfm, first + kRowsTop + kStep, 1000, &M::designAirflow, Align::Center);
        value("PdesRa", cRa, first + kRowsTop + kStep, wNum, &M::designReturnAir, Align::Right);
        value("PdesTot", cTot, first + kRowsTop + kStep, wNum, &M::designTotal, Align::Right);
        const QString designCaptions[] = {"Intopolated Equipment Capacity", "Excess Latent Capacity Calculation",
                                          "Capacity @ Design CFM/RA (F wb)"};
        for (std::size_t i = 0; i < 3; ++i) {
            const int ry = first + kRowsTop + int(i) * kStep;
            const QString rn = "P" + QString::number(i);
            caption("cap" + rn, cCap, ry, wCap, designCaptions[i]).font.pointSize = 8;
            valueOf(rn + "s", cSens, ry, wNum, [i](const M &m) { return m.design[i].sensible; });
            valueOf(rn + "l", cLat, ry, wNum, [i](const M &m) { return m.design[i].latent; });
            valueOf(rn + "r", cShr, ry, wNum, [i](const M &m) { return m.design[i].shr; });
        }
        // The percentages take the place of a fourth row. Their caption spans the airflow, caption
        // and return air columns and stops 100 short of the total column, so the three figures
        // stand under total, sensible and latent.
        const int pctY = first + kRowsTop + 3 * kStep;
        caption("capPct", cCfm, pctY, cTot - cCfm - 100, "Equipment Capacity as a % of Design").font.pointSize = 8;
        value("valPctTotal", cTot, pctY, wNum, &M::totalPercent, Align::Right);
        value("valPctSens", cSens, pctY, wNum, &M::sensiblePercent, Align::Right);
        value("valPctLat", cLat, pctY, wNum, &M::latentPercent, Align::Right);
        return pctY + kStep + 120;
    }

    // Heat pump and furnace: each row under heads of its own.
    void layOutHeatPumpAndFurnace(int top)
    {
        Section &d = detail;
        text(d, "HNote", 7000, top + 240, 4300, "Entering Coil Temperature = 75 (F db)", Align::Right, false, 8);
        const int first = boxHeading("lblHpFurn", top + 240, "Equipment Performance Data", 6);
        const std::pair<QString, Field> hp[] = {{"Capacity @ 47 F db", &M::capacity47},
                                                {"Capacity @ 17 F db", &M::capacity17},
                                                {"Thermal Balance Point", &M::balancePoint},
                                                {"Supplemental Heat Required", &M::supplementalHeat}};
        const std::pair<QString, Field> furn[] = {{"Input Capacity", &M::furnaceInput},
                                                  {"Output Capacity", &M::furnaceOutput},
                                                  {"AFUE", &M::furnaceAfue},
                                                  {"Desired Temperature Rise", &M::desiredRise},
                                                  {"Calculated Airflow", &M::calculatedAirflow}};
        // Four heat pump columns and five furnace columns fill the same width: 4 * 1880 = 7520 and
        // 5 * 1504 = 7520, both ending at 9320. The multiplication has to come before the
        // division, because 4 / 5 in integers is 0.
        constexpr int dataLeft = 1800, hpW = 1880, fW = 1880 * 4 / 5;
        caption("capHp", cCfm, first + kRowsTop, 1500, "Heat Pump Data", Align::Left).font.pointSize = 8;
        // The bound is the length of hp, and the furnace loop's is that of furn. Adding an entry
        // means changing the bound and the column width as well.
        for (int i = 0; i < 4; ++i) {
            columnHead("hpH" + QString::number(i), dataLeft + i * hpW, first, hpW, hp[i].first);
            value("hpV" + QString::number(i), dataLeft + i * hpW, first + kRowsTop, hpW, hp[i].second, Align::Center);
        }
        const int furnTop = first + kRowsTop + kStep + 120;
        caption("capFurn", cCfm, furnTop + kRowsTop, 1500, "Furnace Data", Align::Left).font.pointSize = 8;
        for (int i = 0; i < 5; ++i) {
            columnHead("fuH" + QString::number(i), dataLeft + i * fW, furnTop, fW, furn[i].first);
            value("fuV" + QString::number(i), dataLeft + i * fW, furnTop + kRowsTop, fW, furn[i].second, Align::Center);
        }
        // The box ends at first + 1860, so this leaves 120 under it.
        d.height = first + 6 * kStep + 180;
    }

    SystemReportSources m_sources;
    // Filled during layout and walked at each start. A label that is missing from both lists keeps
    // its layout caption.
    std::vector<std::pair<Label *, Field>> m_fields;
    std::vector<std::pair<Label *, std::function<QString(const ExpandedManualSModel &)>>> m_computed;
};

} // namespace

// Adds a factory per report name. The factories run later, when a report is asked for, so tree is
// kept as a pointer and has to stay valid as long as the registry may use it.
void RegisterSystemLoadDesigners(DesignerRegistry &registry, const JobTree *tree)
{
    // Builds fresh sources from the context of the request. context.state and context.design are
    // dereferenced and must be set. The pointers taken from the context do not own anything, so
    // the context has to outlive the report made from it; reportCount points at the context's own
    // counter, which its reports thus share.
    auto sourcesOf = [tree](ReportContext &context) {
        AppState &state = *context.state;
        SystemReportSources sources(state.dbLoadData, *context.design, state);
        sources.tree = tree;
        sources.catalogue = &state.dbData1;
        sources.leadExport = context.leadExport.get();
        sources.subtrees = context.subtrees.get();
        sources.reportCount = &context.systemReportCount;
        return sources;
    };
    // kind and sourcesOf are captured by copy, since the loop variable and the local lambda are
    // gone by the time a factory runs. The key comes from the same SystemReportName that the
    // constructor passes to the base, so the two agree.
    for (SystemReportKind kind :
         {SystemReportKind::Base, SystemReportKind::Chart, SystemReportKind::ManualS, SystemReportKind::All})
        registry.add(SystemReportName(kind), [kind, sourcesOf](ReportContext &context) {
            return MakeSystemLoadReport(kind, sourcesOf(context));
        });
    registry.add(QStringLiteral("arSystemReportmanSexp"),
                 [sourcesOf](ReportContext &context) { return MakeSystemReportManSExp(sourcesOf(context)); });
}

// RptNode is assigned after construction, which works because the layout does not read it; it is
// first used at reportStart. Callers that leave the node out, as the registered factories do, can
// still set it before the run.
std::shared_ptr<Report> MakeSystemLoadReport(SystemReportKind kind, const SystemReportSources &sources,
                                             const QString &rptNode)
{
    auto report = std::make_shared<SystemLoadReport>(kind, sources);
    report->RptNode = rptNode;
    return report;
}

std::shared_ptr<Report> MakeSystemReport(const SystemReportSources &sources, const QString &rptNode)
{
    return MakeSystemLoadReport(SystemReportKind::Base, sources, rptNode);
}

std::shared_ptr<Report> MakeSystemReportChart(const SystemReportSources &sources, const QString &rptNode)
{
    return MakeSystemLoadReport(SystemReportKind::Chart, sources, rptNode);
}

std::shared_ptr<Report> MakeSystemReportManS(const SystemReportSources &sources, const QString &rptNode)
{
    return MakeSystemLoadReport(SystemReportKind::ManualS, sources, rptNode);
}

// The one kind that moves the equipment page to 22320, behind the space the charts take.
std::shared_ptr<Report> MakeSystemReportAll(const SystemReportSources &sources, const QString &rptNode)
{
    return MakeSystemLoadReport(SystemReportKind::All, sources, rptNode);
}

// Follows the same order as MakeSystemLoadReport: construct, then set the node. A node with a
// leading 'n' can be passed as it is, because reportStart strips the prefix after building the
// model.
std::shared_ptr<Report> MakeSystemReportManSExp(const SystemReportSources &sources, const QString &rptNode)
{
    auto report = std::make_shared<ExpandedManualSReport>(sources);
    report->RptNode = rptNode;
    return report;
}

} // namespace corvane::reports
