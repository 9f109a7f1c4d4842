/*
 * Copies six method tables from the database into rows of text and answers lookups by key or by
 * hour. load() runs one query per table through fill(), which stores the cells in the order of the
 * table's column list, so the first listed column becomes the key that findRow() and nearestRow()
 * compare. octoberRow() and hourRow() fall back to the nearest row and remember what they have
 * reported. Neither of them starts a load: until load() has run the tables are empty and both
 * return nullopt.
 */
#include "methodtablecache.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// The column lists shared by the tables of the same shape.
const QStringList &psfColumns()
{
    static const QStringList columns = {"Latitude", "N", "NE", "E", "SE", "S", "Horiz"};
    return columns;
}

const QStringList &clfColumns()
{
    static const QStringList columns = {"time", "N", "NE", "E", "SE", "S", "SW", "W", "NW", "Horiz"};
    return columns;
}

void fill(CacheTable &table, Database &db, const QString &sql)
{
    // Clearing first keeps a second load from doubling the rows.
    table.clear();
    Recordset rs = db.openRecordset(sql);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (const QString &column : table.columns())
            cells << rs.field(column).text();
        table.appendRow(std::move(cells));
    }
}

QString selectList(const QStringList &columns)
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << QuoteName(c);
    return quoted.join(", ");
}

} // namespace

std::optional<int> CacheTable::findRow(double key) const
{
    // Key cells are text, so Val makes them numbers first; the comparison is exact, with no
    // tolerance.
    for (int i = 0; i < rowCount(); ++i)
        if (Val(m_rows[i].value(0)) == key)
            return i;
    return std::nullopt;
}

std::optional<int> CacheTable::nearestRow(double key) const
{
    std::optional<int> best;
    double bestDistance = 0;
    for (int i = 0; i < rowCount(); ++i) {
        const double distance = std::fabs(Val(m_rows[i].value(0)) - key);
        // The strict < keeps the earlier row on a tie: with keys 50 and then 60, a key of 55 gives
        // the row of 50.
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

int CacheTable::columnIndex(const QString &column) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString CacheTable::cell(int row, const QString &column) const
{
    const int col = columnIndex(column);
    // An unknown column arrives here as -1, so this one test guards both indexes.
    if (row < 0 || row >= rowCount() || col < 0)
        throw Error(ErrorNumber::SubscriptOutOfRange, QStringLiteral("Subscript out of range"), m_name);
    return m_rows[row].value(col);
}

double CacheTable::number(int row, const QString &column) const
{
    return Val(cell(row, column));
}

MethodTableCache::MethodTableCache()
    : vsPSFJul("vsPSFJul", psfColumns())
    , vsPSFOct("vsPSFOct", psfColumns())
    , vsHTAdr("vsHTAdr", {"time", "Low", "medium", "High"})
    , vsTDGAOct("vsTDGAOct", {"YrlyRange", "OTA", "OGA"})
    , vsHrCLFNoShade("vsHrCLFNoShade", clfColumns())
    , vsHrCLFShade("vsHrCLFShade", clfColumns())
{
}

void MethodTableCache::load(Database &db)
{
    // Once loading starts the cache counts as loaded: a failure leaves the
    // tables read so far and is not retried at every lookup.
    m_loaded = true;
    fill(vsPSFJul, db, "SELECT " + selectList(psfColumns()) + " FROM clgpsf");
    fill(vsPSFOct, db, "SELECT " + selectList(psfColumns()) + " FROM clgpsfoct");
    fill(vsHTAdr, db, "SELECT " + selectList(vsHTAdr.columns()) + " FROM AEDHTAdr");
    fill(vsTDGAOct, db, "SELECT " + selectList(vsTDGAOct.columns()) + " FROM AEDTempGrainsOct");
    // One source table is split by Shade; a row whose Shade is Null meets neither condition and
    // lands in neither cache table.
    fill(vsHrCLFNoShade, db, "SELECT " + selectList(clfColumns()) + " FROM ClgCLFHrly WHERE Shade = 0");
    fill(vsHrCLFShade, db, "SELECT " + selectList(clfColumns()) + " FROM ClgCLFHrly WHERE Shade <> 0");
}

std::optional<int> MethodTableCache::octoberRow(int yearlyRangeKey)
{
    if (auto row = vsTDGAOct.findRow(yearlyRangeKey))
        return row;
    auto nearest = vsTDGAOct.nearestRow(yearlyRangeKey);
    if (nearest
        && std::find(m_reportedYearlyKeys.begin(), m_reportedYearlyKeys.end(), yearlyRangeKey)
               == m_reportedYearlyKeys.end()) {
        // Noted before the message is shown, so a lookup made during it finds the key already
        // reported.
        m_reportedYearlyKeys.push_back(yearlyRangeKey);
        prompt().message(QStringLiteral("The October adjustment table has no row for a yearly temperature "
                                        "range of %1 °F. The nearest row (%2 °F) is used; check the "
                                        "design temperatures of the job.")
                             .arg(yearlyRangeKey)
                             .arg(vsTDGAOct.cell(*nearest, "YrlyRange")),
                         PromptIcon::Exclamation);
    }
    return nearest;
}

std::optional<int> MethodTableCache::hourRow(int hour)
{
    if (vsHTAdr.empty())
        return std::nullopt;
    // The row comes from the hour alone, without a look at the time column: hour 14 gives row 6.
    const int row = hour - 8;
    if (row >= 0 && row < vsHTAdr.rowCount())
        return row;
    // Hour 6 gives row -2, which becomes row 0 and is reported as hour 8. The empty check above
    // keeps the upper bound from being -1, below the lower bound, which std::clamp does not allow.
    const int nearest = std::clamp(row, 0, vsHTAdr.rowCount() - 1);
    if (std::find(m_reportedHours.begin(), m_reportedHours.end(), hour) == m_reportedHours.end()) {
        m_reportedHours.push_back(hour);
        prompt().message(QStringLiteral("The hourly temperature adjustment table has no row for hour %1. "
                                        "The nearest hour (%2) is used.")
                             .arg(hour)
                             .arg(nearest + 8),
                         PromptIcon::Exclamation);
    }
    return nearest;
}

} // namespace corvane
