/*
 * Draws three designer reports as labels, lines and a chart in the detail section, and registers
 * how to create them. Each constructor places the fixed headings under set control names;
 * reportStart later builds a model from the job database and finds those controls again by name.
 * The two table reports copy the position and width of their headings into every cell, so a
 * heading's geometry also decides its column's. They place whatever rows the model holds even when
 * building it fails, then pass the error on. The chart report fills its controls only from a
 * complete model.
 */
#include "reports/designers/designerreports.h"

#include "calc/design/jobdesign.h"
#include "calc/design/designtds.h"
#include "calc/design/partitionscenarios.h"
#include "calc/rollup/jobindex.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "data/setup/ductsizing.h"
#include "job/jobrows.h"
#include "job/nodelookups.h"
#include "reports/designers/aedcurvereport.h"
#include "reports/designers/airflowreport.h"
#include "reports/designers/breakdownreport.h"
#include "reports/frame/mainreport.h"
#include "reports/frame/subtreereads.h"
#include "reports/generator/assembly.h"

#include <algorithm>

namespace corvane::reports {

namespace {

const Font kHeading{QStringLiteral("Arial"), 9.75, false};
const Font kTitle{QStringLiteral("Arial"), 14, true};
constexpr Rgb kBlue = 0x0000ff;
// Both tables end where these lines do: their last columns reach 10530 + 900 and 10350 + 1080,
// each 11430.
constexpr int kLineLeft = 90;
constexpr int kLineRight = 11430;

// Accepts the id with or without its leading lower-case n, so "n42" and "42" both give 42.
int reportNodeId(const Report &report)
{
    QString id = report.RptNode.trimmed();
    if (id.startsWith(QLatin1Char('n')))
        id.remove(0, 1);
    return ToInt16(Val(id));
}

Label &heading(Section &s, const QString &name, int left, int top, int width, const QString &caption,
               Align align = Align::Center)
{
    Label &l = s.addLabel(name, left, top, width, 270, caption);
    l.font = kHeading;
    l.alignment = align;
    return l;
}

// A cell of a table row: the geometry of its column's heading, the font of
// the name heading.
Label &cell(Section &s, const Label &column, const Label &nameHeading, int top, int height, const QString &text,
            Align align)
{
    // Cells get no name, so looking up a column's control name still means its heading and not a
    // cell.
    Label &l = s.addLabel(QString(), column.left, top, column.width, height, text);
    l.font = nameHeading.font;
    l.alignment = align;
    return l;
}

// The centred title across the top of a designer report.
Label &titleLabel(Section &s, const QString &name, int top, const QString &caption = QString())
{
    Label &l = s.addLabel(name, 1440, top, 8640, 360, caption);
    l.font = kTitle;
    l.alignment = Align::Center;
    return l;
}

void separator(Section &s, int top)
{
    Line &line = s.addLine(QString(), kLineLeft, top, kLineRight, top);
    line.color = kLightGrey;
    line.style = LineStyle::Dot;
}

// Only ever makes the section taller, so the height set in the constructor remains the minimum.
void growTo(Section &s, int bottom)
{
    if (s.height < bottom)
        s.height = bottom;
}

// The heating temperature difference of each item of the report node's part
// of the job, from that part's rows read once (the run's read when given):
// an item's partition differences from its row, the adjacent-space type from
// its room's row (a component's room is the room above it, any other item is
// its own room).
// An item the part does not hold, or a component whose room lies outside
// it, is looked up in the job item by item (GetHeatingTD), as are the
// rules of both.
HeatingTDOf SubtreeHeatingTD(Database &jobDb, const DesignConditions &dc, const JobRows &rows, int reportNode,
                             SubtreeReads *reads)
{
    // The returned function shares ownership of the index, so it stays valid after this function
    // ends. The database and design conditions are held by reference and must outlive it.
    std::shared_ptr<const JobIndex> index = ReportSubtree(reads, rows, reportNode);
    return [index, &jobDb, &dc](int node) {
        // Outside a whole-job recalculation every fault shows its message.
        HtdMessage everyFault;
        const auto lookedUp = [&] { return GetHeatingTD(jobDb, dc, QString::number(node), everyFault); };
        // Each call starts from the node's own row; a node missing from this part falls back to
        // the job lookup.
        const NodeRow *row = index->node(node);
        if (!row)
            return lookedUp();
        const NodeRow *room = row;
        if (IsComponentTag(row->tag())) {
            // A job tree is a few levels deep; rows that point at each other
            // would never end the walk.
            for (int depth = 0; room && room->kind() != ItemKind::Room; ++depth)
                room = depth < 64 && !room->isRoot() ? index->node(room->parent()) : nullptr;
            // The climb ends with no room when it passes the edge of this part, reaches a root
            // row, or has taken 64 steps. The lookup in the whole job then decides.
            if (!room)
                return lookedUp();
        }
        // The partition differences come from the item itself but the type from its room. For an
        // item that is not a component both are the same row.
        ItemTDInputs item = PartitionTDInputs(row->value(QLatin1String(nodecol::partwtd)),
                                              row->value(QLatin1String(nodecol::partstd)));
        item.roomType = room->value(QLatin1String(nodecol::Type)).text();
        return HeatingTD(dc, item, everyFault);
    };
}

// Reports a missing state as an error the user can read instead of dereferencing a null pointer.
Database &jobDatabase(const ReportContext &context)
{
    if (!context.state)
        throw Error(ErrorNumber::NotOpen, QStringLiteral("The report has no job database."));
    return context.state->dbLoadData;
}

} // namespace

// An unknown schedule name gives an empty result rather than a schedule of zeros, so the caller
// can tell the two apart.
std::optional<DuctSchedule> DatabaseDuctSource::schedule(const QString &name)
{
    const auto found = setup::FindDuctSchedule(m_duct, name);
    if (!found)
        return std::nullopt;
    DuctSchedule s;
    s.shape = found->ductshape;
    s.typeNumber = found->typenumber;
    // The pointers must stay in the order of the stored sizes: start, maximum and step for height,
    // then width, then diameter. The second stored size, for example, goes to maxHeight. There are
    // nine targets, so the stored list may hold no more than nine sizes.
    double *sizes[] = {&s.startHeight, &s.maxHeight,     &s.heightStep,  &s.startWidth,  &s.maxWidth,
                       &s.widthStep,   &s.startDiameter, &s.maxDiameter, &s.diameterStep};
    for (std::size_t i = 0; i < found->sizes.size(); ++i)
        *sizes[i] = Val(found->sizes[i]);
    return s;
}

// A Null setting gives no limit, which is different from a limit of 0. Any other value is
// converted from its text.
std::optional<double> DatabaseDuctSource::velocityLimit(const QString &option)
{
    const Value v = m_settings.scalar(
        QStringLiteral("SELECT value1 FROM settings WHERE form = 'frmSetup' AND option = ?"), {option});
    if (v.isNull())
        return std::nullopt;
    return Val(v.text());
}

DesignerReport::DesignerReport(const QString &name, const ReportContext &context, DesignerSources sources)
    : Report(name)
    , m_context(context)
    , m_sources(std::move(sources))
{
    // This runs in the base constructor, before the derived ones, so the header and footer heights
    // they set afterwards are the ones that last.
    SetFramePage(*this);
}

// -- Room airflow report ------------------------------------------------

CfmReport::CfmReport(const ReportContext &context, DesignerSources sources)
    : DesignerReport(QStringLiteral("arCFMReport"), context, std::move(sources))
{
    pageHeader.height = 0;
    pageFooter.height = 0;
    // The caption stays empty here because it depends on the report node; reportStart fills it in.
    titleLabel(detail, QStringLiteral("Label4"), 90).foreColor = kBlue;
    for (const auto &[name, top, caption] :
         {std::tuple{"Label8", 540, "Duct sizes and velocities based on settings selected  in the  setup screen."},
          std::tuple{"Label16", 900, "*Duct sizes calculated using this CFM. "}}) {
        Label &l = detail.addLabel(QString::fromLatin1(name), 0, top, 11340, 360, QString::fromLatin1(caption));
        l.font = Font{QStringLiteral("Arial"), 9, false};
    }
    // A column heading is up to three stacked lines of text, and an empty string leaves its line
    // out.
    struct Column {
        const char *control;
        int left, width;
        const char *top, *middle, *bottom;
    };
    // The control names are lookup keys and do not describe their contents: lblLatClg, for
    // instance, heads the summer system airflow. reportStart uses the same names, so a change here
    // must be made there too.
    const Column columns[] = {
        {"lblItemName", 90, 2700, "", "", "Item Name"},
        {"lblralvelocity", 2790, 1080, "", "Return", "Velocity"},
        {"lblraductsize", 3870, 1260, "", "", "RA Duct Size"},
        {"lblvelocity", 5130, 1080, "", "Supply", "Velocity"},
        {"lblductsize", 6210, 1350, "", "", "SA Duct Size"},
        {"lblSensHtg", 7560, 900, "Winter", "Calculated", "CFM"},
        {"lblSensClg", 8550, 900, "Summer", "Calculated", "CFM"},
        {"lblhtg", 9540, 900, "Winter", "System", "CFM"},
        {"lblLatClg", 10530, 900, "Summer", "System", "CFM"},
    };
    for (const Column &c : columns) {
        if (*c.top)
            heading(detail, QString(), c.left, 990, c.width, QString::fromLatin1(c.top));
        if (*c.middle) {
            // "Calculated" gets a label 45 wider on each side than its 900 column and stays
            // centred on it: 7560 becomes 7515 with width 990, ending at 8505, exactly where the
            // next one starts.
            const bool calculated = QLatin1String(c.middle) == QLatin1String("Calculated");
            heading(detail, QString(), calculated ? c.left - 45 : c.left, 1260, calculated ? 990 : c.width,
                    QString::fromLatin1(c.middle));
        }
        // Only the bottom line of a heading carries the control name, because the cells take their
        // left edge and width from it.
        heading(detail, QString::fromLatin1(c.control), c.left, 1530, c.width, QString::fromLatin1(c.bottom),
                QLatin1String(c.control) == QLatin1String("lblItemName") ? Align::Left : Align::Center);
    }
    detail.addLine(QStringLiteral("Line3"), kLineLeft, 1800, kLineRight, 1800);
    detail.height = 1830;
}

// Gathers the inputs, builds the model, then places it as labels. The design conditions are read
// from the context, while the rows and duct settings come from the application state.
void CfmReport::reportStart()
{
    tag = title = ReportTag(m_context.header);
    AirflowInputs in;
    in.reportNode = reportNodeId(*this);
    const DesignConditions &design = m_context.design->conditions;
    in.winterIndoor = design.winterIndoor;
    in.summerIndoor = design.summerIndoor;
    const JobRows rows(jobDatabase(m_context));
    // Tree text supplied by the caller wins; without it the text is worked out from the job rows.
    in.treeText = m_sources.treeText ? m_sources.treeText : RowTreeText(rows);
    in.reads = m_context.subtrees.get();
    // The state cannot be null here, since jobDatabase has already thrown in that case.
    AppState &state = *m_context.state;
    DatabaseDuctSource source(state.dbDuct, state.dbSettings);
    DuctSizingSettings settings;
    // Copies as many entries as the sizer's settings hold, so the application's list must be at
    // least that long.
    for (std::size_t i = 0; i < settings.size(); ++i)
        settings[i] = state.gDuctSizing[i];
    DuctSizer sizer(settings, source);

    AirflowReport model;
    // Captures the model by reference and reads it only when called, so the same code serves a
    // full model and one cut short by an error.
    const auto place = [&] {
        detail.label(QStringLiteral("Label4"))->caption = model.title;
        // This reference and its font are used while cells are being added to the same section, so
        // adding a label must not move the existing ones in memory.
        const Label &name = *detail.label(QStringLiteral("lblItemName"));
        int top = 1540;
        for (const AirflowRow &row : model.rows) {
            // The step is added before the row is placed, so the first row lies one step below the
            // starting value and top ends on the last row.
            top += kRowStep;
            const auto add = [&](const char *column, const QString &text, Align align = Align::Center) {
                cell(detail, *detail.label(QString::fromLatin1(column)), name, top, name.height, text, align);
            };
            add("lblItemName", row.name, Align::Left);
            add("lblSensHtg", row.heatingCalculated);
            add("lblSensClg", row.coolingCalculated);
            add("lblLatClg", row.coolingShare);
            add("lblhtg", row.heatingShare);
            add("lblvelocity", QString::number(row.ducts.supply.velocity));
            add("lblralvelocity", QString::number(row.ducts.ret.velocity));
            add("lblductsize", row.ducts.supply.size);
            add("lblraductsize", row.ducts.ret.size);
            separator(detail, top);
            // Growing row by row keeps the section at its designed height when there are no rows.
            // Each row needs its own height plus a margin of 30.
            growTo(detail, top + name.height + 30);
        }
    };
    try {
        BuildAirflowReport(jobDatabase(m_context), in, sizer, model);
    } catch (...) {
        place(); // the rows placed before the error stay in the report
        throw;
    }
    place();
}

// -- Component breakdown report -------------------------------------------

BreakdownsReport::BreakdownsReport(const ReportContext &context, DesignerSources sources)
    : DesignerReport(QStringLiteral("arBreakDowns"), context, std::move(sources))
{
    pageHeader.height = 15;
    pageFooter.height = 0;
    titleLabel(detail, QStringLiteral("Label4"), 0);
    struct Heading {
        const char *name, *caption;
        int left, top, width, height;
    };
    // The 450 height of lblItemName is also the height of every cell in the table, so changing it
    // changes the spacing of the rows as well as the heading.
    const Heading headings[] = {
        {"Label5", "U-Value", 2880, 360, 990, 270},
        {"lblItemName", "Item Name", 90, 450, 2790, 450},
        {"lbluvalue", "/SHGC", 2880, 630, 990, 270},
        {"lblnetarea", "Net Area", 3870, 630, 1080, 270},
        {"lblhtghtm", "Htg. HTM.", 4950, 630, 1080, 270},
        {"lblclghtm", "Clg. HTM", 6030, 630, 1080, 270},
        {"lblSensHtg", "Sens. Htg.", 7110, 630, 1080, 270},
        {"lblSensClg", "Sens. Clg.", 8190, 630, 1080, 270},
        {"lblLatClg", "Lat. Clg.", 9270, 630, 1080, 270},
        {"lblTotalClg", "Total Clg.", 10350, 630, 1080, 270},
        {"lblConstruction", "Construction Type", 90, 900, 9180, 450},
    };
    for (const Heading &h : headings) {
        Label &l = detail.addLabel(QString::fromLatin1(h.name), h.left, h.top, h.width, h.height,
                                   QString::fromLatin1(h.caption));
        l.font = kHeading;
        // Names and constructions are running text and align left; the remaining headings are
        // centred over their figures.
        const bool leftAligned = QLatin1String(h.name) == QLatin1String("lblItemName")
                                 || QLatin1String(h.name) == QLatin1String("lblConstruction");
        l.alignment = leftAligned ? Align::Left : Align::Center;
    }
    detail.addLine(QStringLiteral("Line3"), kLineLeft, 1350, kLineRight, 1350);
    detail.height = 1410;
}

// Works like the airflow report, but gives each item two lines: its figures, then its
// construction.
void BreakdownsReport::reportStart()
{
    tag = title = ReportTag(m_context.header);
    JobRows rows(jobDatabase(m_context));
    SubtreeReads *const reads = m_context.subtrees.get();
    BreakdownReport model;
    const auto place = [&] {
        detail.label(QStringLiteral("Label4"))->caption = model.title;
        const Label &name = *detail.label(QStringLiteral("lblItemName"));
        const Label &construction = *detail.label(QStringLiteral("lblConstruction"));
        const Label &shgc = *detail.label(QStringLiteral("lbluvalue"));
        int top = 1140;
        for (const BreakdownRow &row : model.rows) {
            const auto add = [&](const char *column, const QString &text) {
                cell(detail, *detail.label(QString::fromLatin1(column)), name, top, name.height, text, Align::Center);
            };
            cell(detail, name, name, top, name.height, row.name, Align::Left);
            add("lbluvalue", row.uValue);
            add("lblnetarea", row.netArea);
            add("lblhtghtm", row.heatingHtm);
            add("lblclghtm", row.coolingHtm);
            add("lblSensHtg", row.heatLoad);
            add("lblSensClg", row.sensibleLoad);
            add("lblLatClg", row.latentLoad);
            add("lblTotalClg", row.totalCooling);
            // The second line starts at the U-value column rather than under the Construction Type
            // heading, from which it takes only width and height.
            Label &line2 = detail.addLabel(QString(), shgc.left, top + name.height, construction.width,
                                           construction.height, row.construction);
            line2.font = name.font;
            separator(detail, top);
            // One item takes two label heights, 450 + 450 = 900: the cells fill the first half and
            // the construction the second.
            top += name.height + name.height;
        }
        growTo(detail, top + name.height + 30);
    };
    try {
        // The arguments are evaluated before the build starts, so an error in preparing the
        // temperature differences leaves the model, title included, empty. Both calls get the same
        // reads, which lets them share one reading of this part of the job.
        BuildBreakdownReport(rows, reportNodeId(*this), m_sources.treeText ? m_sources.treeText : RowTreeText(rows),
                             SubtreeHeatingTD(jobDatabase(m_context), m_context.design->conditions, rows,
                                              reportNodeId(*this), reads),
                             model, reads);
    } catch (...) {
        place();
        throw;
    }
    place();
}

// -- AED curve report ---------------------------------------------------------

AedReport::AedReport(const ReportContext &context, DesignerSources sources)
    : DesignerReport(QStringLiteral("arAEDReport"), context, std::move(sources))
{
    pageHeader.height = 0;
    pageFooter.height = 0;
    titleLabel(detail, QStringLiteral("lblHeading"), 90, QStringLiteral("Whole House Heat Loss/Gain System I"));
    detail.addChart(QStringLiteral("MSChart1"), 90, 630, 11250, 7110);
    struct Row {
        const char *caption, *value;
        int top, valueHeight;
    };
    for (const Row &r : {Row{"AED Excursion:", "lblAEDExcursion", 7920, 270},
                         Row{"AED Status:", "lblAEDStatus", 8190, 270}, Row{"AED Flag:", "lblAEDFlag", 8460, 1080}}) {
        // The caption's name is the value's name with cap_ in front; reportStart relies on that
        // pattern to show or hide the two together.
        Label &c = detail.addLabel(QStringLiteral("cap_%1").arg(QLatin1String(r.value)), 90, r.top, 1530, 270,
                                   QString::fromLatin1(r.caption));
        c.font = Font{QStringLiteral("Arial"), 9.75, true};
        Label &v = detail.addLabel(QString::fromLatin1(r.value), 1620, r.top, 9720, r.valueHeight,
                                   QStringLiteral("SHOWMYSTATUSHERE"));
        v.font = Font{QStringLiteral("Arial"), 9.75, false};
        v.wordWrap = true;
    }
    Label &note = detail.addLabel(QStringLiteral("lblNote"), 0, 9630, 11340, 270,
                                  QStringLiteral("Hours are listed in 24-hour format: 8 is 8am, 20 is 8pm."));
    note.font = Font{QStringLiteral("Arial"), 9, false};
    detail.height = 9900;
}

// The model is returned whole, before any control is touched, so an error while building it leaves
// the detail section as constructed. That is why no partial placing is needed here.
void AedReport::reportStart()
{
    tag = title = ReportTag(m_context.header);
    const int node = reportNodeId(*this);
    const JobRows rows(jobDatabase(m_context));
    const QString kind = m_sources.treeTag ? m_sources.treeTag(node) : RowTag(rows)(node);
    const AedCurveReport model = BuildAedCurveReport(rows, node, kind,
                                                     m_sources.treeText ? m_sources.treeText : RowTreeText(rows),
                                                     m_context.subtrees.get());

    detail.label(QStringLiteral("lblHeading"))->caption = model.heading;
    // Captions and values are switched together, so a report without a verdict does not show
    // captions beside empty space.
    for (const char *name :
         {"cap_lblAEDExcursion", "lblAEDExcursion", "cap_lblAEDStatus", "lblAEDStatus", "cap_lblAEDFlag", "lblAEDFlag"})
        detail.find(QString::fromLatin1(name))->visible = model.verdictShown;
    detail.label(QStringLiteral("lblAEDExcursion"))->caption = model.excursion;
    detail.label(QStringLiteral("lblAEDStatus"))->caption = model.status;
    detail.label(QStringLiteral("lblAEDFlag"))->caption = model.flag;

    // The cast is unchecked: MSChart1 must remain the name of the chart added in the constructor
    // and of no other control.
    ChartSpec &chart = static_cast<ChartHost *>(detail.find(QStringLiteral("MSChart1")))->chart;
    chart.type = ChartSpec::Type::XYLine;
    chart.title = model.graph.title;
    // The title is still set on the chart but not drawn; the heading label above it serves as the
    // visible one.
    chart.titleVisible = false;
    chart.legendVisible = true;
    chart.xAxis.title = model.graph.xTitle;
    chart.xAxis.min = model.graph.xMin;
    chart.xAxis.max = model.graph.xMax;
    // Divisions lie between ticks, so one more tick is needed than divisions: 12 divisions take 13
    // ticks.
    chart.xAxis.tickCount = model.graph.xMajorDivisions + 1;
    chart.xAxis.labelFormat = QStringLiteral("%d");
    chart.yAxis.title = model.graph.yTitle;
    chart.yAxis.labelFormat = QStringLiteral("%.0f");
    // The value axis reaches above the highest line, the 1.5 limit included.
    const AedValueAxis axis = AedCurveValueAxis(model.graph);
    chart.yAxis.min = 0;
    chart.yAxis.max = axis.top;
    chart.yAxis.tickCount = axis.labels;
    // Emptied first so that filling the chart again replaces the lines instead of adding to them.
    chart.series.clear();
    for (const AedGraphSeries &s : model.graph.series) {
        ChartSpec::Series series;
        series.name = s.label;
        // The x list sets the number of points, so each series needs at least as many y values.
        for (std::size_t i = 0; i < s.x.size(); ++i)
            series.points.emplace_back(s.x[i], s.y[i]);
        chart.series.push_back(std::move(series));
    }
}

// Each factory keeps its own copy of the sources, so it does not depend on the argument after this
// call, and makes a new report each time it is run. The keys match the names the reports give
// themselves in their constructors.
void RegisterDesignerReports(DesignerRegistry &registry, DesignerSources sources)
{
    registry.add(QStringLiteral("arCFMReport"),
                 [sources](ReportContext &c) { return std::make_shared<CfmReport>(c, sources); });
    registry.add(QStringLiteral("arBreakDowns"),
                 [sources](ReportContext &c) { return std::make_shared<BreakdownsReport>(c, sources); });
    registry.add(QStringLiteral("arAEDReport"),
                 [sources](ReportContext &c) { return std::make_shared<AedReport>(c, sources); });
}

} // namespace corvane::reports
