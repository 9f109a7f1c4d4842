/*
 * Turns one item of the open job into the texts, flags, charts and equipment page of a load
 * report. BuildSystemReport answers an empty key and catches failures; between the two, a Builder
 * reads the item's subtree and runs its sections in sequence. The sections share the model itself:
 * subtotals and summary cells are written as text, and later steps read them back as numbers to
 * form totals, verdicts and the export row. The peak procedure replaces some of those cells
 * midway, so moving a section changes what the later ones see.
 */
#include "reports/frame/subtreereads.h"
#include "reports/systemload/systemreportmodel.h"

#include "calc/design/designconditions.h"
#include "calc/design/designquantities.h"
#include "calc/design/weathercities.h"
#include "calc/equipment/catalogue.h"
#include "calc/rollup/aed.h"
#include "calc/rollup/breakdown.h"
#include "calc/rollup/jobindex.h"
#include "calc/rollup/rollup.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/jobtree.h"
#include "job/nodekey.h"
#include "reports/frame/reportcontext.h"
#include "reports/systemload/reportvalues.h"

#include <cmath>

namespace corvane::reports {

QString SystemReportName(SystemReportKind kind)
{
    switch (kind) {
    case SystemReportKind::Base: return QStringLiteral("arSystemReport");
    case SystemReportKind::Chart: return QStringLiteral("arSystemReportchart");
    case SystemReportKind::ManualS: return QStringLiteral("arSystemReportmanS");
    case SystemReportKind::All: return QStringLiteral("arSystemReportall");
    }
    // Reached when the value matches none of the four cases, for instance a new kind without a
    // case here; the name is then empty.
    return {};
}

// The builder asks this both for the chart title and for the charts section, so title and pies
// appear together.
bool HasChartPage(SystemReportKind kind)
{
    return kind == SystemReportKind::Chart || kind == SystemReportKind::All;
}

bool HasEquipmentPage(SystemReportKind kind)
{
    return kind == SystemReportKind::ManualS || kind == SystemReportKind::All;
}

QString SummaryRowCaption(SummaryRow row)
{
    // Indexed by the enum value, so the order must follow SummaryRow. Too many captions fail to
    // compile, but a forgotten one compiles and leaves the last entry empty. kSummaryRowCount is
    // no valid argument: it would index one past the end.
    static const std::array<QString, kSummaryRowCount> captions{
        QStringLiteral("Walls"),
        QStringLiteral("Windows"),
        QStringLiteral("Doors"),
        QStringLiteral("Ceilings"),
        QStringLiteral("Skylights"),
        QStringLiteral("Floors"),
        QStringLiteral("Room Internal Loads"),
        QStringLiteral("Blower Load"),
        QStringLiteral("Hot Water Piping Load"),
        QStringLiteral("Winter Humidification Load"),
        QStringLiteral("Infiltration"),
        QStringLiteral("Ventilation"),
        QStringLiteral("Duct Loss/Gain"),
    };
    return captions[std::size_t(row)];
}

QString SystemReportTag(const DesignConditions &conditions)
{
    return ReportTag(conditions.jobNumber, conditions.customerName);
}

namespace {

// Serves one run for one item. It keeps references to the sources and the model, so both must
// outlive it, and the VAV flag and load month are not reset between runs.
class Builder {
public:
    Builder(SystemReportKind kind, const SystemReportSources &sources, SystemReportModel &model)
        : m_kind(kind)
        , m_src(sources)
        , m_model(model)
        , m_rows(sources.jobDb)
    {
    }

    // The order matters. firstTotals sets the subtotals and summary the cells; aedSection may then
    // overwrite the sensible subtotal and the window and skylight gains. Charts and equipment come
    // last because they take the figures as aedSection left them.
    void run(int id)
    {
        m_id = id;
        // The report node's whole row and what the report reads of the items
        // below it: a report reads its own part of the job, not all of it.
        m_index = ReportSubtree(m_src.subtrees, m_rows, id);
        // Null when the item has no row. The scope is then empty, and the sections that read the
        // row directly test for this first.
        m_node = m_index->node(id);
        // The VAV flag and load month of the system above the item.
        if (const int systemId = m_rows.systemOf(id)) {
            if (const std::optional<NodeRow> system = m_rows.node(systemId)) {
                m_vav = ToInt16(system->number(QLatin1String(nodecol::VAV)));
                m_loadMonth = ToInt16(Val(system->text(QLatin1String(nodecol::LoadMonth))));
            }
        }
        m_model.nodeId = QString::number(id);
        m_model.scope = m_node ? m_node->tag() : QString();
        headerAndScope();
        siteData();
        firstTotals();
        summary();
        aedSection();
        if (HasChartPage(m_kind))
            charts();
        if (HasEquipmentPage(m_kind))
            equipment();
    }

private:
    // Goes by the scope text and not by m_node, so it can be asked even when the item has no row.
    bool scopeIs(ItemKind kind) const { return kindOfTag(m_model.scope) == kind; }

    QString treeText() const { return TreeText(m_src.tree, *m_index, m_id); }

    // --- Title, scope data, duct factors --------------------------------
    void headerAndScope()
    {
        const QString heading = m_vav == 0 ? QStringLiteral("(Average Load Procedure)")
                                           : QStringLiteral("(Peak Load Procedure)");
        const QString text = treeText();
        // A system is titled average whatever its VAV flag says; zones and rooms follow the flag.
        // This fits aedSection, where a system does not enter the peak branch.
        if (scopeIs(ItemKind::System))
            m_model.title = text + QStringLiteral("   (Average Load Procedure)");
        else if (scopeIs(ItemKind::Zone) || scopeIs(ItemKind::Room))
            m_model.title = text + QStringLiteral("   ") + heading;
        else
            m_model.title = text;
        if (HasChartPage(m_kind))
            m_model.chartTitle = text + QStringLiteral("   Load Chart");

        // Other kinds of item stop here: their areas stay "0" and their four design temperatures
        // stay empty.
        if (!scopeIs(ItemKind::System) && !scopeIs(ItemKind::Zone) && !scopeIs(ItemKind::Room))
            return;
        // The rooms taken: every room of the system (directly under it or in
        // its zones), the zone's own rooms, or the room itself.
        std::vector<const NodeRow *> rooms;
        // For a system no parent test is needed, since the index holds just the rows of the report
        // node's subtree.
        for (const NodeRow &row : m_index->rows()) {
            if (row.kind() == ItemKind::Room
                && (scopeIs(ItemKind::System) || (scopeIs(ItemKind::Zone) && row.parent() == m_id) || row.id() == m_id))
                rooms.push_back(&row);
        }
        // An item without rooms still goes on if the job has rooms elsewhere. It then prints areas
        // summed from nothing, but real design temperatures.
        if (rooms.empty() && !JobHasRooms(m_rows))
            return; // a job without rooms: no areas, temperatures or duct factors
        // Kept as whole numbers after each addition, so fractions of a room's area are settled
        // room by room and do not build up over the list.
        std::int32_t heated = 0;
        std::int32_t cooled = 0;
        for (const NodeRow *room : rooms) {
            const double area = RoomFloorArea(*room);
            const QString type = room->text(QLatin1String(nodecol::Type));
            // A conditioned room counts in both sums, and a type not named here in neither. With a
            // conditioned room of 200 and a heated one of 100, heated is 300 and cooled 200.
            if (type == QLatin1String("Heated, not Cooled Area") || type == QLatin1String("Conditioned Area"))
                heated = AddRoomArea(heated, area);
            if (type == QLatin1String("Cooled, not Heated Area") || type == QLatin1String("Conditioned Area"))
                cooled = AddRoomArea(cooled, area);
        }
        m_model.heatedArea = AreaText(heated);
        m_model.cooledArea = AreaText(cooled);
        const DesignConditions &c = m_src.conditions;
        m_model.summerOutdoor = c.summerOutdoorText;
        m_model.summerIndoor = c.summerIndoorText;
        m_model.winterOutdoor = c.winterOutdoorText;
        m_model.winterIndoor = c.winterIndoorText;
        if (scopeIs(ItemKind::System)) {
            // The factors sit on an infiltration row directly under the system. The first such row
            // is used and the loop ends there; without one the duct caption keeps its plain
            // default.
            for (const NodeRow *child : m_index->children(m_id)) {
                if (child->kind() != ItemKind::Infiltration)
                    continue;
                // The factors the roll-up applied: each duct run's heat
                // loss and sensible gain factor, summed over the runs.
                double heatFactor = 0;
                double sensFactor = 0;
                for (int run = 1; run <= 4; ++run) {
                    heatFactor += FiniteNumber(*child, QStringLiteral("ductheat%1").arg(run));
                    sensFactor += FiniteNumber(*child, QStringLiteral("ductcoolsens%1").arg(run));
                }
                // Rounded after summing: runs of 0.1234 and 0.0512 give 0.1746, shown as 0.175,
                // where rounding each run first would give 0.174.
                m_model.ductCaption = QStringLiteral("Duct Loss/Gain  ") + QStringLiteral(" EHLF=")
                                      + NumberText(RoundHalfUp(heatFactor, 3)) + QStringLiteral(" ESGF=")
                                      + NumberText(RoundHalfUp(sensFactor, 3));
                break;
            }
        }
    }

    void siteData()
    {
        const DesignConditions &c = m_src.conditions;
        m_model.location = c.binCity + QStringLiteral(", ") + c.binState;
        m_model.elevation = c.elevationLabel;
        m_model.latitude = c.latitudeLabel;
        m_model.dailyRange = c.dailyRangeLabel;
        // A function given in the sources takes the place of the job's own look-up and receives
        // the bare node id, without the tree key's "n".
        const double grains = m_src.designGrains ? m_src.designGrains(m_model.nodeId)
                                                 : JobDesignGrains(m_src, m_loadMonth != 0);
        m_model.designGrains = NumberText(grains);
    }

    // --- Totals -----------------------------------------------------------
    void firstTotals()
    {
        double heat = 0, sens = 0, lat = 0;
        GetNodeTotals(m_rows, m_model.nodeId, heat, sens, lat);
        // Checked before a total is written, so a stored load that is not finite ends the build
        // with the totals block still showing its captions.
        if (m_node) {
            RequireFinite(*m_node, QLatin1String(nodecol::TotalHeat), heat);
            RequireFinite(*m_node, QLatin1String(nodecol::totalcoolsens), sens);
            RequireFinite(*m_node, QLatin1String(nodecol::totalcoollat), lat);
        }
        // Rounded before anything is derived, so the derived figures agree with the printed ones:
        // 17999.6 sensible and 6000.4 latent become 18000 and 6000, and total cooling is 24000.
        heat = RoundHalfUp(heat, 0);
        sens = RoundHalfUp(sens, 0);
        lat = RoundHalfUp(lat, 0);
        m_model.subtotalHeat = NumberText(heat);
        m_model.subtotalSensible = NumberText(sens);
        m_model.subtotalLatent = NumberText(lat);
        m_model.totalHeating = NumberText(heat);
        m_model.kw = NumberText(ElectricKw(heat));
        // No result means there is no length to print for this setting; the line is hidden and its
        // text stays "0".
        if (const auto feet = BaseboardFeet(heat, m_src.options.gBaseboardBtuPerFt)) {
            m_model.baseboard = NumberText(*feet);
            m_model.baseboardShown = true;
        } else {
            m_model.baseboardShown = false;
        }
        m_model.totalCooling = NumberText(sens + lat);
        // Dereferenced without a test, which relies on NominalTons giving a value for these two
        // fixed divisors. The divisor from the options is tested in finalTotals instead.
        m_model.totalTons = NumberText(*NominalTons(sens + lat, kBtuhPerTon));
        // A provisional figure: finalTotals replaces it using the option's own divisor, or hides
        // it when that divisor gives no result.
        m_model.sensibleTons = NumberText(*NominalTons(sens, 9000));
    }

    // Reads the subtotals back from their texts because the sensible one may have been replaced
    // since firstTotals. The flag says whether that happened; if not, total cooling stands as
    // first written.
    void finalTotals(bool sensibleRewritten)
    {
        const AppState &o = m_src.options;
        const double sens = Val(m_model.subtotalSensible);
        const double lat = Val(m_model.subtotalLatent);
        if (sensibleRewritten)
            m_model.totalCooling = NumberText(sens + lat);
        m_model.totalTonsShown = o.gShowTotalPerTon;
        // Recomputed just when shown, so after a rewritten subtotal a hidden totalTons still holds
        // the earlier figure.
        if (o.gShowTotalPerTon)
            m_model.totalTons = NumberText(*NominalTons(sens + lat, kBtuhPerTon));
        m_model.kwShown = o.gShowKW;
        const auto sensibleTons = NominalTons(sens, o.gSensPerTon);
        m_model.sensibleTonsShown = sensibleTons.has_value();
        if (sensibleTons)
            m_model.sensibleTons = NumberText(*sensibleTons);
    }

    // --- Loss and gain summary -------------------------------------------
    void summary()
    {
        const bool october = m_loadMonth == 1;
        m_model.summaryHeading = QStringLiteral("Heat/Loss Summary (")
                                 + (october ? QStringLiteral("October") : QStringLiteral("July"))
                                 + QStringLiteral(" Heat Load Calculations)");

        // Must come before the summing: one non-finite column would otherwise carry into the sum
        // of its whole component.
        RequireFiniteBelow(*m_index, m_id, ComponentColumns());
        ComponentBreakdown sums;
        SumByComponent(*m_index, m_id, sums);
        struct ComponentRow {
            SummaryRow row;
            int area;
            int load;
        };
        using namespace breakdown;
        // Ties a printed row to its indexes in the breakdown arrays. An area of -1 marks a row
        // without a gross area.
        static const ComponentRow componentRows[] = {
            {Walls, WallArea, Wall},          {Windows, WindowArea, Window},       {Doors, DoorArea, Door},
            {Ceilings, CeilingArea, Ceiling}, {Skylights, SkylightArea, Skylight}, {Floors, FloorArea, Floor},
            {RoomInternalLoads, -1, Room},
        };
        for (const ComponentRow &c : componentRows) {
            SummaryCells &cells = m_model.rows[c.row];
            // Areas are kept in the heat array under indexes of their own. Room internal loads
            // have none, so that cell keeps its "0".
            if (c.area >= 0)
                cells.area = NumberText(sums.heat[std::size_t(c.area)]);
            cells.loss = NumberText(sums.heat[std::size_t(c.load)]);
            cells.sensible = NumberText(sums.sens[std::size_t(c.load)]);
            cells.latent = NumberText(sums.lat[std::size_t(c.load)]);
        }

        const AppState &o = m_src.options;
        // Compares the figure just printed in the summary. The message informs and does not stop
        // the build.
        if (scopeIs(ItemKind::System) && o.gIntLoadAlert) {
            const double internal = Val(m_model.rows[RoomInternalLoads].sensible);
            if (InternalGainBelowMinimum(internal, o.gIntLoadAlertBtuh))
                prompt().message(InternalGainAlertText(o.gIntLoadAlertBtuh, treeText()), PromptIcon::Information);
        }

        if (!m_node)
            return; // no row: the remaining cells keep their design captions
        const NodeRow &row = *m_node;
        SummaryCells &blower = m_model.rows[BlowerLoad];
        SummaryCells &piping = m_model.rows[PipingLoad];
        SummaryCells &humid = m_model.rows[HumidificationLoad];
        // Cleared cells print blank, unlike untouched ones, which print "0". Piping and
        // humidification losses are filled for a system alone, and the blower cells come from
        // different columns for a system and for a room.
        if (row.kind() == ItemKind::System) {
            blower.loss.clear();
            blower.sensible = StoredText(row, QLatin1String(nodecol::CoolLoadSens));
            blower.latent = StoredText(row, QLatin1String(nodecol::CoolLoadLat));
            piping.loss = StoredText(row, QLatin1String(nodecol::pipeloss));
            humid.loss = StoredText(row, QLatin1String(nodecol::humidloss));
        } else if (row.kind() == ItemKind::Room) {
            blower.loss = StoredText(row, QLatin1String(nodecol::Sysheat));
            blower.sensible = StoredText(row, QLatin1String(nodecol::SysCoolSens));
            blower.latent = StoredText(row, QLatin1String(nodecol::SysCoolLat));
            piping.loss.clear();
            humid.loss.clear();
        } else {
            // For a zone the sensible cell is filled again below from its rooms, so this clearing
            // has to come first. Its blower loss and latent cells stay blank.
            blower.loss.clear();
            blower.sensible.clear();
            blower.latent.clear();
            piping.loss.clear();
            humid.loss.clear();
        }

        // Taken from the item's own row even for a zone, whereas a zone's ventilation and duct
        // loads below are summed from its rooms.
        SummaryCells &inf = m_model.rows[Infiltration];
        inf.loss = NumericText(row, QLatin1String(nodecol::InfHeat));
        inf.sensible = NumericText(row, QLatin1String(nodecol::InfCoolSens));
        inf.latent = NumericText(row, QLatin1String(nodecol::InfCoolLat));

        SummaryCells &vent = m_model.rows[Ventilation];
        SummaryCells &duct = m_model.rows[DuctLoad];
        if (row.kind() == ItemKind::Zone) {
            // Slots 1 to 3 are ventilation loss, sensible and latent, 4 to 6 the same for ducts,
            // and 7 the blower's sensible load. Slot 0 is not used here.
            const ZoneSums z = SumZoneRoomLoads(*m_index, m_id);
            vent.loss = NumberText(z[1]);
            vent.sensible = NumberText(z[2]);
            vent.latent = NumberText(z[3]);
            duct.loss = NumberText(z[4]);
            duct.sensible = NumberText(z[5]);
            duct.latent = NumberText(z[6]);
            blower.sensible = NumberText(z[7]);
        } else {
            vent.loss = NumericText(row, QLatin1String(nodecol::ventheat));
            vent.sensible = NumericText(row, QLatin1String(nodecol::ventcoolsens));
            vent.latent = NumericText(row, QLatin1String(nodecol::ventcoollat));
            // An empty duct column prints an empty cell in every variant.
            duct.loss = StoredText(row, QLatin1String(nodecol::ductheat));
            duct.sensible = StoredText(row, QLatin1String(nodecol::ductcoolsens));
            duct.latent = StoredText(row, QLatin1String(nodecol::ductcoollat));
        }
    }

    // --- AED, final totals, export row -------------------------------------
    void aedSection()
    {
        AedHours hours;
        AddAED(*m_index, hours, m_id);
        const AedFigures aed = AedTest(hours);
        // A VAV flag of 1 selects the peak procedure for anything below the system; the system
        // itself keeps the average one and its excursion test.
        const bool peakBranch = m_vav == 1 && !scopeIs(ItemKind::System);
        if (peakBranch) {
            m_model.aedExcursion = QStringLiteral("n/a");
            // The window and skylight cells must be replaced before the loop below, which adds up
            // the cells as printed.
            m_model.rows[Windows].sensible = NumberText(RoundHalfUp(SumWindowAEDPeak(m_rows, m_id), 0));
            m_model.rows[Skylights].sensible = NumberText(RoundHalfUp(SumSkylightAEDPeak(m_rows, m_id), 0));
            double sens = 0;
            // Piping and humidification are left out; their sensible cells are never filled and
            // stay "0". With peak windows of 2600 and the other rows at 10000, the subtotal
            // becomes 12600; a latent subtotal of 2400 then makes total cooling 15000.
            for (SummaryRow r : {Walls, Windows, Doors, Ceilings, Skylights, Floors, RoomInternalLoads, BlowerLoad,
                                 Infiltration, Ventilation, DuctLoad})
                sens += Val(m_model.rows[r].sensible);
            m_model.subtotalSensible = NumberText(sens);
            m_model.aedAdvice.clear();
        } else if (aed.level == AedLevel::Within) {
            m_model.aedExcursion = QStringLiteral("0");
        } else {
            // The excursion is printed for any scope, the advice for a system alone. The subtotals
            // stay as firstTotals wrote them.
            m_model.aedExcursion = NumberText(aed.excursion);
            if (scopeIs(ItemKind::System))
                m_model.aedAdvice = AedMessage(aed.level);
        }
        finalTotals(peakBranch);

        // Comes after finalTotals so that the exported row carries the same figures as the page.
        // The LeadRow values go by position: text, heating, cooling, sensible, latent.
        if (scopeIs(ItemKind::System) && m_src.leadExport) {
            LeadRow lead{treeText(), m_model.totalHeating, m_model.totalCooling, m_model.subtotalSensible,
                         m_model.subtotalLatent};
            m_src.leadExport->AppendLeadRow(m_id, lead);
        }
    }

    // --- Load percentage charts ------------------------------------------
    void charts()
    {
        m_model.lossChart = LossChart(m_model);
        m_model.gainChart = GainChart(m_model);
    }

    // --- Equipment page ---------------------------------------------------
    void equipment()
    {
        EquipmentPage page;
        page.location = m_model.location;
        page.summerOutdoor = m_model.summerOutdoor;
        page.winterOutdoor = m_model.winterOutdoor;
        page.summerIndoor = m_model.summerIndoor;
        page.winterIndoor = m_model.winterIndoor;
        page.elevation = m_model.elevation;
        page.latitude = m_model.latitude;
        page.dailyRange = m_model.dailyRange;
        page.designGrains = m_model.designGrains;
        // Load, capacity and verdict share one index order, and the steps below pair them by it.
        // Index 3, the heat loss, is handled apart from the three cooling rows.
        page.load = {m_model.subtotalSensible, m_model.subtotalLatent, m_model.totalCooling, m_model.subtotalHeat};
        page.heatingAcf = m_src.heatingAcf ? m_src.heatingAcf() : JobEquipmentAcf(m_src, true);
        page.coolingAcf = m_src.coolingAcf ? m_src.coolingAcf() : JobEquipmentAcf(m_src, false);
        // Stored before the equipment is read, so a later failure leaves a partly filled page.
        // This is a copy: from here on changes must go through p, as changes to the local page
        // would be lost.
        m_model.equipment = page; // shown from here on, as far as it gets
        EquipmentPage &p = *m_model.equipment;

        const std::optional<NodeRow> row = m_rows.node(m_id);
        // For a zone or room the equipment texts and humidity stay empty. The catalogue look-ups
        // and verdicts below still run, on those empty texts.
        if (row && row->kind() == ItemKind::System) {
            auto text = [&](const char *column) { return row->text(QLatin1String(column)); };
            p.heatingMfg = text("SEQinmfg");
            p.heatingModel = text("SEQinmodel");
            p.heatingRef = text("SEQinahri");
            p.heatingOutput = text("SEQhtg");
            p.coolingMfg = text("SEQoutmfg");
            p.outdoorModel = text("SEQoutmodel");
            p.coil = text("SEQoutcoil");
            p.indoorUnit = text("SEQoutfurn");
            p.coolingRef = text("SEQoutahri");
            p.ratedTotal = text("SEQtotalclg");
            p.ratedSensible = text("SEQsens");
            p.ratedLatent = text("SEQlat");
            p.heatPumpOutput = text("SEQhp");
            // Same order as the loads above. Slot 3 waits until the choice between heat pump and
            // heating unit is made below.
            p.capacity[0] = p.ratedSensible;
            p.capacity[1] = p.ratedLatent;
            p.capacity[2] = p.ratedTotal;
            p.humidity = m_src.conditions.humidity;
        }

        if (m_src.catalogue) {
            using equipment::EquipmentKind;
            Recordset furnace = equipment::FindByReference(*m_src.catalogue, EquipmentKind::Furnace, p.heatingRef);
            if (!furnace.eof()) {
                p.afue = furnace.field(QStringLiteral("afue")).text();
                // The catalogue figure is in thousands: an Input of 80 prints as 80000.
                p.heatingInput = NumberText(furnace.field(QStringLiteral("Input")).number() * 1000);
            }
            Recordset ac = equipment::FindByReference(*m_src.catalogue, EquipmentKind::AirConditioner, p.coolingRef);
            if (!ac.eof()) {
                p.seerLine = SeerLine(ac.field(QStringLiteral("SEER")).text(),
                                      ac.field(QStringLiteral("eer95f")).text());
                p.hspf = QStringLiteral("n/a");
            }
            // Uses the same reference as the air conditioner search, and both are tried. If both
            // match, the heat pump's values replace the SEER line and the "n/a" because it comes
            // second.
            Recordset hp = equipment::FindByReference(*m_src.catalogue, EquipmentKind::HeatPump, p.coolingRef);
            if (!hp.eof()) {
                p.seerLine = SeerLine(hp.field(QStringLiteral("SEER")).text(),
                                      hp.field(QStringLiteral("eer95f")).text());
                p.hspf = hp.field(QStringLiteral("hspf")).text();
            }
        }

        for (int i = 0; i < 3; ++i) {
            const Verdict v = CoolingVerdict(Val(p.capacity[std::size_t(i)]), Val(p.load[std::size_t(i)]));
            p.verdict[std::size_t(i)] = {VerdictText(v), VerdictColor(v)};
        }
        const double output = Val(p.heatingOutput);
        const double pump = Val(p.heatPumpOutput);
        // The heating capacity is one unit's output, not the sum of the two. It has to be set
        // before the verdict, which reads it back.
        p.capacity[3] = HeatPumpCarriesHeating(output, pump) ? p.heatPumpOutput : p.heatingOutput;
        // Takes the load first and the capacity second, the reverse of CoolingVerdict above.
        const Verdict heating = HeatingVerdict(Val(p.load[3]), Val(p.capacity[3]), pump);
        p.verdict[3] = {VerdictText(heating), VerdictColor(heating)};
    }

    SystemReportKind m_kind;
    const SystemReportSources &m_src;
    SystemReportModel &m_model;
    JobRows m_rows;
    // Held for the builder's whole life, since m_node and the room and child rows are used through
    // pointers obtained from it.
    std::shared_ptr<const JobIndex> m_index;
    const NodeRow *m_node = nullptr;
    int m_id = 0;
    int m_vav = 0;       // of the system above the item; 0 without one
    int m_loadMonth = 0; // the same; 1 is October
};

} // namespace

double JobDesignGrains(const SystemReportSources &sources, bool october)
{
    // Without a matching city the empty result is passed on to either calculation; it does not end
    // the look-up here.
    const std::optional<WeatherCityRecord> city = JobWeatherCity(sources.jobDb, sources.options.dbWeather);
    // The method tables are read for an October adjustment only.
    return october ? DesignGrains(sources.conditions, sources.design.tables(), city, true)
                   : HumidityGrains(sources.conditions, city);
}

// Hands over both weather databases of the options, while the design grains above use dbWeather
// alone. The flag selects the heating or the cooling factor.
QString JobEquipmentAcf(const SystemReportSources &sources, bool heating)
{
    AppState &state = sources.options;
    return JobEquipmentACF(sources.jobDb, state.dbWeather, state.dbWeatherCust, heating);
}

SystemReportModel BuildSystemReport(SystemReportKind kind, const QString &rptNode, const SystemReportSources &sources)
{
    SystemReportModel model;
    model.kind = kind;
    // Stops at the largest 16-bit value and does not wrap: 32766 becomes 32767 and stays there.
    // Counting comes before the key is checked, so a call without an item counts too.
    if (sources.reportCount && *sources.reportCount < 32767)
        ++*sources.reportCount;
    model.reportTag = SystemReportTag(sources.conditions);
    if (rptNode.isEmpty()) {
        prompt().message(kNoReportNodeMessage, PromptIcon::Information);
        model.closed = true;
        return model;
    }
    // Drops one leading "n": the tree key "n12" and the bare id "12" both become "12".
    const QString bare = rptNode.startsWith(QLatin1Char('n')) ? rptNode.mid(1) : rptNode;
    // The model lives outside the try block and the builder writes straight into it, so what was
    // filled before a failure is still there to return.
    Builder builder(kind, sources, model);
    // The key is converted inside the lambda, so a failure there is handled like one in any
    // section.
    auto build = [&] { builder.run(NodeIdOf(bare)); };
    if (debugMode()) {
        build();
        return model;
    }
    try {
        build();
    } catch (...) {
        // Takes no argument and works from the exception being handled, so it has to be called
        // inside this catch block.
        const Error error = currentError();
        model.failure = error.description();
        ReportError(error, SystemReportName(kind), QStringLiteral("ReportStart()"));
    }
    return model;
}

} // namespace corvane::reports
