// The glass steps of the component load dispatcher: a window's area split by
// its overhang's shade line for the load month, and a skylight's area.
#include "glass.h"
#include "glasssupport.h"

#include "data/appstate.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/nodekey.h"
#include "job/nodelookups.h"

namespace corvane::glass {

namespace {

NodeRow requiredRow(const GlassContext &ctx, int id, const char *tag)
{
    auto row = ctx.rows.node(id);
    if (!row)
        throw Error(ErrorNumber::NoCurrentRecord,
                    QStringLiteral("Item n%1 is not in the open job.").arg(id), QStringLiteral("Corvane"));
    if (!HasTag(*row, tag))
        throw Error(5, QStringLiteral("Item n%1 is a %2, not a %3.").arg(id).arg(row->tag(), QLatin1String(tag)),
                    QStringLiteral("Corvane"));
    return *row;
}

// The monthly shade line table holds north, east and south only: the
// diagonals go to the north or south side, west to east.
QString monthlySlmDirection(const QString &tableOrientation)
{
    if (tableOrientation == "ne" || tableOrientation == "nw")
        return QStringLiteral("n");
    if (tableOrientation == "se" || tableOrientation == "sw")
        return QStringLiteral("s");
    if (tableOrientation == "e" || tableOrientation == "w")
        return QStringLiteral("e");
    return tableOrientation;
}

} // namespace

WindowShade CalcWindowLoad(const GlassContext &ctx, int id)
{
    const NodeRow row = requiredRow(ctx, id, "window");
    const QString key = NodeKey(id);
    Database &jobDb = ctx.state.dbLoadData;
    const double width = RequiredValue(row, nodecol::Width);
    const double height = RequiredValue(row, nodecol::Height);

    WindowShade shade;
    shade.area = RoundHalfUp(width * height, 2);
    const int loadMonth = GetLoadMonth(jobDb, key);
    shade.slm = LookupMonthlySLM(ctx, loadMonth, monthlySlmDirection(GetWallTableOrientation(jobDb, key)));
    const ShadeSplit split = SplitByShadeLine(width, height, RequiredValue(row, nodecol::overwidth),
                                              RequiredValue(row, nodecol::overheight), shade.slm);
    shade.sunlitArea = split.sunlitArea;
    shade.shadedArea = split.shadedArea;
    CalcGlassLoad(ctx, id);
    return shade;
}

double CalcSkylightLoad(const GlassContext &ctx, int id)
{
    const NodeRow row = requiredRow(ctx, id, "skylight");
    return RoundHalfUp(RequiredValue(row, nodecol::Width) * RequiredValue(row, nodecol::Height), 2);
}

} // namespace corvane::glass
