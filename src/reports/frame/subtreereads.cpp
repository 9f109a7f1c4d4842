#include "reports/frame/subtreereads.h"

#include "data/database.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"

namespace corvane::reports {

const QStringList &ComponentColumns()
{
    static const QStringList columns = [] {
        QStringList c{QLatin1String(nodecol::HeatLoad),    QLatin1String(nodecol::CoolLoadSens),
                      QLatin1String(nodecol::CoolLoadLat), QLatin1String(nodecol::Length),
                      QLatin1String(nodecol::Width),       QLatin1String(nodecol::Height),
                      QLatin1String(nodecol::AEDPeak)};
        for (int hour = 8; hour <= 20; ++hour)
            c << QStringLiteral("aed%1").arg(hour);
        return c;
    }();
    return columns;
}

const QStringList &ReportSubtreeColumns()
{
    static const QStringList columns = [] {
        QStringList c = ComponentColumns();
        for (const char *column :
             {nodecol::Construction, nodecol::isNFRC,        nodecol::NFRCuvalue,   nodecol::UValue,
              nodecol::SHGC,         nodecol::slab,          nodecol::netarea,      nodecol::HTGuValue,
              nodecol::TotalHeat,    nodecol::totalcoolsens, nodecol::totalcoollat, nodecol::AEDExcursion,
              nodecol::HTGHTM,       nodecol::Type,          nodecol::ventheat,     nodecol::ventcoolsens,
              nodecol::ventcoollat,  nodecol::ductheat,      nodecol::ductcoolsens, nodecol::ductcoollat,
              nodecol::SysCoolSens,  nodecol::partwtd,       nodecol::partstd})
            c << QLatin1String(column);
        // The duct runs' factors of the air-load item, for the duct factor line.
        for (int run = 1; run <= 4; ++run)
            c << QStringLiteral("ductheat%1").arg(run) << QStringLiteral("ductcoolsens%1").arg(run);
        return c;
    }();
    return columns;
}

SubtreeReads::SubtreeReads(const Database &jobDb)
    : m_db(jobDb)
{
}

std::shared_ptr<const JobIndex> SubtreeReads::subtree(const JobRows &rows, int id)
{
    const std::int64_t changes = m_db.changeCount();
    if (m_changes != changes) {
        m_read.clear();
        m_changes = changes;
    }
    std::shared_ptr<const JobIndex> &read = m_read[id];
    if (!read)
        read = ReportSubtree(nullptr, rows, id);
    return read;
}

std::shared_ptr<const JobIndex> ReportSubtree(SubtreeReads *reads, const JobRows &rows, int id)
{
    if (reads)
        return reads->subtree(rows, id);
    return std::make_shared<const JobIndex>(SubtreeIndex(rows, id, ReportSubtreeColumns()));
}

} // namespace corvane::reports
