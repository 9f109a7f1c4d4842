// Six method tables read once from mj8tables.mdb and kept in memory: the July
// and October peak glass factors by latitude, the hourly cooling load factors
// of unshaded and shaded glass, the hourly temperature adjustments by daily
// range and the October temperature and grains adjustments by yearly range.
// Manual J 8th edition: peak shade factors Table 3D-2, cooling load factors
// Table 3D-3, the hourly factors of Appendix 11 (Tables A11-3 to A11-7).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvane {

class Database;

// One cached table: the listed columns of every source row, in source order,
// each cell as text (a missing value as empty text). Column 0 is the key.
class CacheTable {
public:
    CacheTable() = default;
    CacheTable(QString name, QStringList columns)
        : m_name(std::move(name))
        , m_columns(std::move(columns))
    {
    }

    const QString &name() const { return m_name; }
    const QStringList &columns() const { return m_columns; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }

    // Index of the first row whose key cell equals key as a number.
    std::optional<int> findRow(double key) const;
    // Index of the row whose key is nearest to key (the first of equals);
    // nullopt only for an empty table.
    std::optional<int> nearestRow(double key) const;

    // Text of a cell; column by name, case-insensitive. Throws 9 "Subscript
    // out of range" for a row or column the table does not have.
    QString cell(int row, const QString &column) const;
    // The cell read as a number (leading number of its text).
    double number(int row, const QString &column) const;

    void clear() { m_rows.clear(); }
    void appendRow(QStringList cells) { m_rows.push_back(std::move(cells)); }

private:
    int columnIndex(const QString &column) const;

    QString m_name;
    QStringList m_columns;
    std::vector<QStringList> m_rows;
};

class MethodTableCache {
public:
    MethodTableCache();

    // Fills all six tables from db, in order; a failure stops there with an
    // Error, leaving the tables read so far filled and the rest empty.
    void load(Database &db);
    bool loaded() const { return m_loaded; }

    CacheTable vsPSFJul;       // clgpsf: Latitude, N, NE, E, SE, S, Horiz
    CacheTable vsPSFOct;       // clgpsfoct: same columns
    CacheTable vsHTAdr;        // AEDHTAdr: time, Low, medium, High (row i = hour 8 + i)
    CacheTable vsTDGAOct;      // AEDTempGrainsOct: YrlyRange, OTA, OGA
    CacheTable vsHrCLFNoShade; // ClgCLFHrly where Shade is false
    CacheTable vsHrCLFShade;   // ClgCLFHrly where Shade is true

    // Row of vsTDGAOct for a yearly-range key. A key the table lacks is
    // reported once (per key) and the nearest row is used; nullopt only when
    // the table is empty.
    std::optional<int> octoberRow(int yearlyRangeKey);
    // Row of vsHTAdr for an hour (row hour - 8). An hour outside the table is
    // reported once (per hour) and the nearest row is used; nullopt only when
    // the table is empty.
    std::optional<int> hourRow(int hour);

private:
    bool m_loaded = false;
    std::vector<int> m_reportedYearlyKeys;
    std::vector<int> m_reportedHours;
};

} // namespace corvane
