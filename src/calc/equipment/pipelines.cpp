#include "calc/equipment/pipelines.h"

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
    const Value factor =
        internalLoads.scalar(QStringLiteral("SELECT PipeFactor FROM piping WHERE ID = ?"), {Value(pipeId)});
    if (factor.isNull())
        return std::nullopt;
    return factor.number();
}

QList<QStringList> SystemPipeLines(Database &loadData, int node)
{
    static const char *const columns[] = {"pipesize", "pipetype",  "insulation", "length",
                                          "roomtemp", "watertemp", "heatloss",   "ID"};
    QList<QStringList> lines;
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

} // namespace corvane::equipment
