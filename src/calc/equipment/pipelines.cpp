/*
 * Looks up pipe types by ID in `piping`, and reads and replaces the pipe lines of a node in
 * `IntLoads`, touching only rows of the job 'working'. A line travels as a list of eight texts
 * whose positions carry the meaning: 0 to 6 run from pipe size to heat loss, 7 is the pipe type's
 * ID. Reader, writer and callers that pick a text by index must keep to that one order.
 */
#include "calc/equipment/pipelines.h"

#include "data/numbers.h"

#include <algorithm>

namespace corvane::equipment {

std::optional<PipeType> FindPipeType(Database &internalLoads, int pipeId)
{
    Recordset pipe = internalLoads.openRecordset(QStringLiteral("SELECT * FROM piping WHERE ID = ?"), {Value(pipeId)});
    if (pipe.eof())
        return std::nullopt;
    PipeType t;
    t.size = pipe.field(QStringLiteral("PipeSize")).text();
    t.type = pipe.field(QStringLiteral("PipeType")).text();
    t.insulation = pipe.field(QStringLiteral("Insulation")).text();
    t.id = pipe.field(QStringLiteral("ID")).text();
    t.factor = pipe.field(QStringLiteral("PipeFactor")).number();
    return t;
}

std::optional<double> PipeFactor(Database &internalLoads, int pipeId)
{
    const Value factor = internalLoads.scalar(QStringLiteral("SELECT PipeFactor FROM piping WHERE ID = ?"),
                                              {Value(pipeId)});
    if (factor.isNull())
        return std::nullopt;
    return factor.number();
}

QList<QStringList> SystemPipeLines(Database &loadData, int node)
{
    static const char *const columns[] = {"pipesize", "pipetype",  "insulation", "length",
                                          "roomtemp", "watertemp", "heatloss",   "ID"};
    QList<QStringList> lines;
    // Ordering by rowid gives the lines back as StoreSystemPipeLines inserted them.
    Recordset rs = loadData.openRecordset(
        QStringLiteral("SELECT * FROM IntLoads WHERE job = 'working' AND node = ? ORDER BY rowid"), {Value(node)});
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (const char *column : columns)
            cells << rs.field(QLatin1String(column)).text();
        lines << cells;
    }
    return lines;
}

void StoreSystemPipeLines(Database &loadData, int node, const QString &tag, const QList<QStringList> &lines)
{
    // The delete and the inserts belong together: without the transaction, a failure halfway would
    // leave the node with part of its lines.
    Transaction transaction(loadData);
    loadData.execute(QStringLiteral("DELETE FROM IntLoads WHERE job = 'working' AND node = ?"), {Value(node)});
    for (const QStringList &line : lines) {
        Params p{Value("working"), Value(node), Value(tag)};
        // value(c) yields an empty text for a position a short line lacks, where operator[] would
        // be out of range.
        for (int c = 0; c < 7; ++c)
            p.push_back(line.value(c));
        // Text that is not a whole number becomes ID 0.
        p.push_back(Value(line.value(7).toInt()));
        loadData.execute(QStringLiteral("INSERT INTO IntLoads (job, node, tag, pipesize, pipetype, insulation, "
                                        "length, roomtemp, watertemp, heatloss, ID) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                         p);
    }
    transaction.commit();
}

int PipeGridColumnWidth(double gridWidth, double factor)
{
    // A width of 700 with factor 1.5 gives 150; 280 with factor 1 gives 40, raised to 60.
    return std::max(60, static_cast<int>(RoundHalfUp(gridWidth / 7 * factor, 0)));
}

} // namespace corvane::equipment
