#include "data/setup/altitudetables.h"

namespace corvane::setup {

QString AltitudeTableName(AltitudeTable table)
{
    return table == AltitudeTable::Heating ? QStringLiteral("ACRHtg") : QStringLiteral("ACRClg");
}

std::vector<std::pair<QString, QString>> ReadAltitudeTable(Database &weatherCust, AltitudeTable table)
{
    std::vector<std::pair<QString, QString>> rows;
    Recordset rs = weatherCust.openRecordset(
        QStringLiteral("SELECT * FROM %1 ORDER BY Sorder, rowid").arg(QuoteName(AltitudeTableName(table))));
    for (; !rs.eof(); rs.moveNext())
        rows.emplace_back(rs.field(QStringLiteral("Feet")).text(), rs.field(QStringLiteral("ACF")).text());
    return rows;
}

void SaveAltitudeFactors(Database &weatherCust, AltitudeTable table, const QStringList &factors)
{
    Recordset rs = weatherCust.openTable(AltitudeTableName(table), QString(), {}, QStringLiteral("Sorder, rowid"));
    for (int i = 0; !rs.eof() && i < factors.size(); ++i, rs.moveNext()) {
        rs.edit();
        rs.setField(QStringLiteral("ACF"), factors[i]);
        rs.update();
    }
}

} // namespace corvane::setup
