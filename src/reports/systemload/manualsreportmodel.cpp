#include "reports/systemload/manualsreportmodel.h"

#include "calc/design/designconditions.h"
#include "calc/design/designquantities.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/jobtree.h"
#include "job/nodekey.h"
#include "job/treeorder.h"
#include "reports/systemload/systemreportmodel.h"

#include <cmath>
#include <optional>

namespace corvane::reports {

namespace {

// Runs one field's fill; a field that cannot be filled keeps its caption.
template <class F>
void field(F &&fill)
{
    if (debugMode()) {
        fill();
        return;
    }
    try {
        fill();
    } catch (...) {
    }
}

// A stored value exactly as stored; Null as "". A value that is not a
// finite number cannot be printed: the field keeps its caption.
std::optional<QString> stored(const NodeRow &row, const char *column)
{
    const Value v = row.value(QLatin1String(column));
    if (!v.isNull() && !std::isfinite(v.number()))
        return std::nullopt;
    return v.text();
}

void setStored(QString &target, const NodeRow &row, const char *column)
{
    field([&] {
        if (auto text = stored(row, column))
            target = *text;
    });
}

// A computed number; not finite keeps the caption.
void setComputed(QString &target, double value)
{
    if (std::isfinite(value))
        target = NumberText(value);
}

void setRatio(QString &target, const QString &sensible, const QString &total)
{
    if (const auto shr = SensibleHeatRatio(Val(sensible), Val(total)))
        setComputed(target, *shr);
}

struct PerfColumns {
    const char *returnAir, *total, *sensible, *latent; // latent null: computed
};

} // namespace

ExpandedManualSModel BuildExpandedManualS(const QString &rptNode, const SystemReportSources &sources)
{
    ExpandedManualSModel m;
    if (sources.reportCount && *sources.reportCount < 32767)
        ++*sources.reportCount;
    m.reportTag = SystemReportTag(sources.conditions);
    if (rptNode.isEmpty()) {
        prompt().message(kNoReportNodeMessage, PromptIcon::Information);
        m.closed = true;
        return m;
    }
    const QString id = rptNode.startsWith(QLatin1Char('n')) ? rptNode.mid(1) : rptNode;
    const QString key = QStringLiteral("n") + id;
    const DesignConditions &c = sources.conditions;

    JobRows rows(sources.jobDb);
    std::optional<NodeRow> row;
    bool anyRoom = false;
    field([&] {
        row = rows.node(NodeIdOf(id));
        for (const NodeRow &r : rows.all({}))
            if (r.kind() == ItemKind::Room) {
                anyRoom = true;
                break;
            }
    });
    field([&] {
        if (sources.tree) {
            if (sources.tree->contains(key))
                m.title = sources.tree->text(key);
        } else if (row) {
            m.title = LoadedItemText(row->text(QLatin1String(nodecol::nameprefix)), row->name(), !row->isRoot());
        }
    });
    const bool isSystem = row && row->kind() == ItemKind::System;

    if (isSystem && anyRoom) {
        m.summerOutdoor = c.summerOutdoorText;
        m.summerIndoor = c.summerIndoorText;
        m.winterOutdoor = c.winterOutdoorText;
        m.winterIndoor = c.winterIndoorText;
    }
    m.location = c.binCity + QStringLiteral(", ") + c.binState;
    m.elevation = c.elevationLabel;
    m.latitude = c.latitudeLabel;
    m.dailyRange = c.dailyRangeLabel;
    field([&] {
        if (sources.designGrains) {
            setComputed(m.designGrains, sources.designGrains(id));
            return;
        }
        int loadMonth = 0;
        if (const int systemId = rows.systemOf(NodeIdOf(id)))
            if (const std::optional<NodeRow> system = rows.node(systemId))
                loadMonth = ToInt16(Val(system->text(QLatin1String(nodecol::LoadMonth))));
        setComputed(m.designGrains, JobDesignGrains(sources, loadMonth != 0));
    });

    if (!isSystem)
        return m;
    const NodeRow &r = *row;
    m.summerHumidity = c.humidity;

    setStored(m.heatingMfg, r, "SEQinmfg");
    setStored(m.heatingModel, r, "SEQinmodel");
    setStored(m.heatingRef, r, "SEQinahri");
    setStored(m.heatingAfue, r, "SEfurnafue");
    setStored(m.heatingInput, r, "SEfurnin");
    setStored(m.heatingOutput, r, "SEQhtg");
    setStored(m.heatPumpOutput, r, "SEQhp");

    setStored(m.outdoorMfg, r, "SEQoutmfg");
    setStored(m.outdoorModel, r, "SEQoutmodel");
    setStored(m.coil, r, "SEQoutcoil");
    setStored(m.indoorUnit, r, "SEQoutfurn");
    setStored(m.outdoorRef, r, "SEQoutahri");
    setStored(m.ratedTotal, r, "SEQtotalclg");
    setStored(m.ratedSensible, r, "SEQsens");
    setStored(m.ratedLatent, r, "SEQlat");

    setStored(m.sensibleGain, r, "totalcoolsens");
    setStored(m.latentGain, r, "totalcoollat");
    field([&] { setComputed(m.totalGain, Val(m.sensibleGain) + Val(m.latentGain)); });
    setStored(m.heatLoss, r, "TotalHeat");
    setStored(m.designTd, r, "SEQtd");
    setStored(m.designCfm, r, "SEqdescfm");
    setStored(m.designShr, r, "SEqdesshr");

    // Table A rounds its computed latent cells up, table B to the nearest.
    auto table = [&](std::array<ManualSPerformanceRow, 3> &out, const std::array<PerfColumns, 3> &columns,
                     bool roundUp) {
        for (std::size_t i = 0; i < 3; ++i) {
            ManualSPerformanceRow &p = out[i];
            setStored(p.returnAir, r, columns[i].returnAir);
            setStored(p.total, r, columns[i].total);
            setStored(p.sensible, r, columns[i].sensible);
            if (columns[i].latent) {
                setStored(p.latent, r, columns[i].latent);
            } else {
                const double t = Val(p.total), s = Val(p.sensible);
                setComputed(p.latent, roundUp ? LatentRoundedUp(t, s) : LatentToNearest(t, s));
            }
            setRatio(p.shr, p.sensible, p.total);
        }
    };
    setStored(m.lowerCfm, r, "SElowcfm");
    table(m.lower,
          {PerfColumns{"SEa1ra", "SEa1total", "SEa1sens", nullptr},
           PerfColumns{"SEa2ra", "SEa2total", "SEa2sens", "SEa2lat"},
           PerfColumns{"SEa3ra", "SEa3total", "SEa3sens", nullptr}},
          true);
    setStored(m.higherCfm, r, "SEhighcfm");
    table(m.higher,
          {PerfColumns{"SEb1ra", "SEb1total", "SEb1sens", nullptr},
           PerfColumns{"SEb2ra", "SEb2total", "SEb2sens", "SEb2lat"},
           PerfColumns{"SEb3ra", "SEb3total", "SEb3sens", nullptr}},
          false);

    setStored(m.designAirflow, r, "SEpdescfm");
    setStored(m.designReturnAir, r, "SEpra");
    setStored(m.designTotal, r, "SEPTotal");
    setStored(m.design[0].sensible, r, "SEP1Sens");
    setComputed(m.design[0].latent, LatentRoundedUp(Val(m.designTotal), Val(m.design[0].sensible)));
    setStored(m.design[0].shr, r, "SEp1shr");
    setStored(m.design[1].sensible, r, "SEP2Sens");
    setStored(m.design[1].latent, r, "SEp2lat");
    setStored(m.design[2].sensible, r, "SEP3Sens");
    setStored(m.design[2].latent, r, "SEp3lat");
    setStored(m.design[2].shr, r, "SEp3shr");
    setStored(m.totalPercent, r, "SEP1perc");
    setStored(m.sensiblePercent, r, "SEP2perc");
    setStored(m.latentPercent, r, "SEP3perc");

    setStored(m.capacity47, r, "SEcap47");
    setStored(m.capacity17, r, "SEcap17");
    setStored(m.balancePoint, r, "SEThermBal");
    setStored(m.supplementalHeat, r, "SESupHtgReq");
    setStored(m.furnaceInput, r, "SEfurnin");
    setStored(m.furnaceOutput, r, "SEfurnout");
    setStored(m.furnaceAfue, r, "SEfurnafue");
    setStored(m.desiredRise, r, "SEdesrise");
    setStored(m.calculatedAirflow, r, "SECalcAirFlow");
    return m;
}

} // namespace corvane::reports
