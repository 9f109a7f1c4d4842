#include "reports/designers/airflowreport.h"

#include "calc/rollup/aed.h"
#include "calc/rollup/breakdown.h"
#include "calc/rollup/jobindex.h"
#include "calc/rollup/rollup.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/nodelookups.h"
#include "reports/frame/subtreereads.h"

#include <algorithm>

namespace corvane::reports {

namespace {

const QString kDesigner = QStringLiteral("arCFMReport");
const QString kIndentStep = QStringLiteral("    ");
constexpr int kNoCoolingSupplyTemp = -999;

QString key(int node)
{
    return QStringLiteral("n%1").arg(node);
}

bool isZoneOrRoom(const QString &tag)
{
    const ItemKind kind = kindOfTag(tag, Qt::CaseInsensitive);
    return kind == ItemKind::Zone || kind == ItemKind::Room;
}

// The rows below the item with one of the tags, in text order of their names.
std::vector<const NodeRow *> childrenByName(const JobIndex &index, int node, bool roomsToo)
{
    std::vector<const NodeRow *> picked;
    for (const NodeRow *child : index.children(node)) {
        const ItemKind kind = kindOfTag(child->tag(), Qt::CaseInsensitive);
        if (kind == ItemKind::Zone || (roomsToo && kind == ItemKind::Room))
            picked.push_back(child);
    }
    std::stable_sort(picked.begin(), picked.end(), [](const NodeRow *a, const NodeRow *b) {
        return a->name().compare(b->name(), Qt::CaseInsensitive) < 0;
    });
    return picked;
}

// A roll-up total the report needs; the roll-up writes it for every system,
// zone and room, so an empty one means the job was not rolled up.
double requiredTotal(const NodeRow &row, const QString &column)
{
    if (row.isEmpty(column))
        throw Error(ErrorNumber::TypeMismatch,
                    QStringLiteral("%1 \"%2\" has no %3: recalculate the job before printing this report.")
                        .arg(row.tag(), row.name(), column),
                    kDesigner);
    return row.number(column);
}

int systemOrSelf(const JobRows &rows, int node)
{
    const int system = rows.systemOf(node);
    return system > 0 ? system : node;
}

QString itemLabel(const NodeRow &row)
{
    return QStringLiteral("%1 \"%2\"").arg(row.tag(), row.name());
}

class Builder {
public:
    Builder(Database &db, const AirflowInputs &inputs, DuctSizer &sizer, AirflowReport &out)
        : m_lookups(db)
        , m_rows(db)
        , m_inputs(inputs)
        , m_sizer(sizer)
        , m_out(out)
        ,
        // The report's system, read once: every row and sum below walks it.
        m_read(ReportSubtree(inputs.reads, m_rows, systemOrSelf(m_rows, inputs.reportNode)))
        , m_index(*m_read)
    {
    }

    void run()
    {
        int reportNode = m_inputs.reportNode;
        m_out.title = RequireTreeText(m_inputs.treeText, reportNode, kDesigner) + QStringLiteral(" CFM");
        m_zoneCoolingTotal = addAllZones(reportNode);
        SumByComponent(m_index, reportNode, m_sums);

        const auto item = m_rows.node(reportNode);
        if (!item)
            return;
        double heat = 0, sensible = 0, latent = 0;
        GetNodeTotals(m_rows, QString::number(reportNode), heat, sensible, latent);

        m_reportHeat = heat;
        m_reportSensible = sensible;
        if (isZoneOrRoom(item->tag()) && m_lookups.vavFlag(key(m_lookups.systemNode(key(reportNode)))) == 1)
            m_reportSensible = sensible - m_sums.sens[breakdown::Window] - m_sums.sens[breakdown::Skylight];

        m_coolingTD = CoolingSupplyTDForRatio(sensible, latent);
        const int coolingSupply = m_lookups.coolingSupplyTemp(key(reportNode));
        if (coolingSupply != kNoCoolingSupplyTemp)
            m_coolingTD = ToInt16(m_inputs.summerIndoor - coolingSupply);
        m_systemName = requireHeatingSupplyTemp(reportNode);
        m_heatingTD = ToInt16(m_lookups.heatingSupplyTemp(key(reportNode)) - m_inputs.winterIndoor);
        m_systemCfm = m_lookups.systemCfm(key(reportNode));

        addDetail(reportNode, QString());
    }

private:
    // A system stores its heating supply temperature when its editor stores
    // it; without one no heating airflow can be computed. Returns the
    // system's name.
    QString requireHeatingSupplyTemp(int reportNode)
    {
        const auto system = m_rows.node(m_lookups.systemNode(key(reportNode)));
        if (!system)
            return QString();
        // The system editor stores a field left empty as 0, which is no
        // supply temperature either.
        if (system->isEmpty(QLatin1String(nodecol::htgsupplytemp))
            || system->number(QLatin1String(nodecol::htgsupplytemp)) == 0)
            throw Error::missingInput(
                ErrorNumber::MissingInput,
                QStringLiteral("System \"%1\" has no heating supply air temperature.").arg(system->name()),
                QStringLiteral("Enter it as \"Heating Supply Air Temperature\" on the system's \"System "
                               "Parameters\" page, then print the airflow report again."),
                kDesigner);
        return system->name();
    }

    // The zones directly under the item: the sum of their sensible totals
    // less the window gains of the whole system; 0 without zones.
    double addAllZones(int &reportNode)
    {
        const auto zones = childrenByName(m_index, reportNode, false);
        if (zones.empty())
            return 0;
        double sum = 0;
        for (const NodeRow *zone : zones)
            sum += zone->number(QLatin1String(nodecol::totalcoolsens));
        // The system's component loads; the report item becomes its system.
        const int system = m_rows.systemOf(reportNode);
        if (system > 0)
            reportNode = system;
        SumByComponent(m_index, reportNode, m_sums);
        return sum - m_sums.sens[breakdown::Window];
    }

    void addDetail(int node, const QString &indent)
    {
        if (indent.size() > 64 * kIndentStep.size())
            return; // rows that point at each other would never end the walk
        if (const NodeRow *row = m_index.node(node)) {
            if (!placeRow(*row, indent))
                return;
        }
        for (const NodeRow *child : childrenByName(m_index, node, true))
            addDetail(child->id(), indent + kIndentStep);
    }

    // The VAV flag of the item's system: the system found in the report's
    // rows, its flag read once. An item those rows place under no system
    // is looked up in the job.
    bool vavOf(int node)
    {
        const int system = m_index.systemOf(node);
        if (system <= 0)
            return m_lookups.vavFlag(key(m_lookups.systemNode(key(node)))) == 1;
        if (const auto known = m_vav.constFind(system); known != m_vav.constEnd())
            return *known;
        const bool vav = m_lookups.vavFlag(key(system)) == 1;
        m_vav.insert(system, vav);
        return vav;
    }

    // Places the row of one item; false when the VAV message ends it.
    bool placeRow(const NodeRow &row, const QString &indent)
    {
        const int node = row.id();
        const bool system = kindOfTag(row.tag(), Qt::CaseInsensitive) == ItemKind::System;
        m_sums.sens[breakdown::Window] = 0;
        m_sums.sens[breakdown::Skylight] = 0;
        SumByComponent(m_index, node, m_sums);
        const bool vav = vavOf(node);
        const bool vavPart = vav && isZoneOrRoom(row.tag());

        const double totalSensible = requiredTotal(row, QLatin1String(nodecol::totalcoolsens));
        const double rowSensible = vavPart ? totalSensible - m_sums.sens[breakdown::Window]
                                                 - m_sums.sens[breakdown::Skylight]
                                           : totalSensible - requiredTotal(row, QLatin1String(nodecol::AEDExcursion));
        const double totalHeat = row.number(QLatin1String(nodecol::TotalHeat));

        if (m_coolingTD == 0)
            ThrowZeroDivisor(kDesigner, QStringLiteral("the cooling supply temperature difference of %1 "
                                                       "(its system's cooling supply temperature equals the "
                                                       "summer indoor design temperature)")
                                            .arg(itemLabel(row)));
        if (m_heatingTD == 0)
            ThrowZeroDivisor(kDesigner, QStringLiteral("the heating supply temperature difference of %1 "
                                                       "(its system's heating supply temperature equals the "
                                                       "winter indoor design temperature)")
                                            .arg(itemLabel(row)));
        // Air colder than the room cannot heat it (nor warmer air cool it):
        // a negative difference would print negative airflows.
        if (m_coolingTD < 0 || m_heatingTD < 0)
            throw Error::missingInput(
                ErrorNumber::InvalidArgument,
                QStringLiteral("The %1 supply air temperature of system \"%2\" is on the wrong side of the %3 "
                               "indoor design temperature, so its airflow would be negative.")
                    .arg(m_heatingTD < 0 ? QStringLiteral("heating") : QStringLiteral("cooling"), m_systemName,
                         m_heatingTD < 0 ? QStringLiteral("winter") : QStringLiteral("summer")),
                QStringLiteral("Correct the supply air temperatures on the system's \"System Parameters\" page "
                               "(heating above the winter indoor temperature, cooling below the summer one), "
                               "then print the airflow report again."),
                kDesigner);
        const double coolingCalculated = RoundHalfUp(rowSensible / (kSensibleHeatFactor * m_coolingTD), 0);
        const double heatingCalculated = RoundHalfUp(totalHeat / (kSensibleHeatFactor * m_heatingTD), 0);

        double heatingShare = 1;
        double coolingShare = 1;
        if (!system) {
            heatingShare = m_reportHeat == 0 ? 0 : totalHeat / m_reportHeat;
            coolingShare = 0;
            if (m_reportSensible != 0) {
                if (vav) {
                    if (m_zoneCoolingTotal < 1) {
                        prompt().message(kVavWithoutZonesMessage, PromptIcon::Exclamation);
                        return false;
                    }
                    coolingShare = rowSensible / m_zoneCoolingTotal;
                } else {
                    const double systemSensible = m_reportSensible
                                                  - GetSystemAEDExcursion(m_rows, QString::number(node));
                    if (systemSensible == 0)
                        ThrowZeroDivisor(kDesigner, QStringLiteral("the system's sensible load less its AED excursion, "
                                                                   "which shares the blower airflow out to %1")
                                                        .arg(itemLabel(row)));
                    coolingShare = rowSensible / systemSensible;
                }
            }
        }
        const double coolingShareCfm = m_reportSensible > 0 ? RoundHalfUp(coolingShare * m_systemCfm, 0) : 0;
        const double heatingShareCfm = m_reportHeat > 0 ? RoundHalfUp(heatingShare * m_systemCfm, 0) : 0;

        AirflowRow out;
        out.node = node;
        out.tag = row.tag();
        out.name = indent + row.name();
        out.heatingCalculated = NumberText(heatingCalculated);
        out.coolingCalculated = NumberText(coolingCalculated);
        out.heatingShare = NumberText(heatingShareCfm);
        out.coolingShare = NumberText(coolingShareCfm);
        const QString mark = QStringLiteral("* ");
        double sizing = 0;
        if (vavPart) {
            QString &cell = heatingCalculated > coolingCalculated ? out.heatingCalculated : out.coolingCalculated;
            sizing = std::max(heatingCalculated, coolingCalculated);
            cell.prepend(mark);
        } else {
            QString &cell = heatingShareCfm > coolingShareCfm ? out.heatingShare : out.coolingShare;
            sizing = std::max(heatingShareCfm, coolingShareCfm);
            cell.prepend(mark);
        }
        out.sizingCfm = ToInt32(sizing);

        m_rows.write(node, {{nodecol::DesignCfm, Value(NumberText(coolingShareCfm))}});

        const bool main = system || kindOfTag(row.tag(), Qt::CaseInsensitive) == ItemKind::Zone;
        if (out.sizingCfm >= 1)
            out.ducts = m_sizer.SizeRowDucts(main ? DuctClass::Main : DuctClass::Runout, ToInt16(sizing));
        m_out.rows.push_back(std::move(out));
        return true;
    }

    // The report's lookups of its system: the job's tree read once.
    SystemLookups m_lookups;
    JobRows m_rows;
    const AirflowInputs &m_inputs;
    DuctSizer &m_sizer;
    AirflowReport &m_out;
    std::shared_ptr<const JobIndex> m_read;
    const JobIndex &m_index;
    QHash<int, bool> m_vav; // by system: its VAV flag
    ComponentBreakdown m_sums;
    double m_zoneCoolingTotal = 0;
    double m_reportHeat = 0;
    double m_reportSensible = 0;
    int m_coolingTD = 0;
    int m_heatingTD = 0;
    double m_systemCfm = 0;
    QString m_systemName;
};

} // namespace

const QString kVavWithoutZonesMessage =
    QStringLiteral("You are calculating a VAV system with no zones, please recalculate using Constant Volume or "
                   "add zones to the VAV system!");

int CoolingSupplyTDForRatio(double sensible, double latent)
{
    if (sensible + latent <= 0)
        return 17;
    const double ratio = sensible / (sensible + latent);
    if (ratio < 0.80)
        return 21;
    if (ratio > 0.85)
        return 17;
    return 19;
}

void BuildAirflowReport(Database &jobDb, const AirflowInputs &inputs, DuctSizer &sizer, AirflowReport &out)
{
    out = AirflowReport{};
    // The rows' airflows are stored in one transaction rather than one
    // each; a failure keeps those stored before it, as it keeps their rows.
    Transaction transaction(jobDb);
    try {
        Builder(jobDb, inputs, sizer, out).run();
    } catch (...) {
        transaction.commit();
        throw;
    }
    transaction.commit();
}

} // namespace corvane::reports
