#include "calc/components/roomgains.h"

#include "data/helpers.h"
#include "data/numbers.h"
#include "job/jobrows.h"

namespace corvane::components {

namespace {

enum ApplianceColumn { Quantity = 0, Sensible = 2, Latent = 3, AvgOutput = 4, UsedPerHour = 5 };

double cell(const QStringList &row, int column)
{
    return column < row.size() ? Val(row[column]) : 0.0;
}

// The appliance columns: Quantity, Description, Sensible, Latent, Avg
// Output, %Used/Hour.
constexpr int kApplianceColumns = 6;
const QStringList kHeadings{QStringLiteral("Quantity"), QStringLiteral("Description"), QStringLiteral("Sensible"),
                            QStringLiteral("Latent"),   QStringLiteral("Avg Output"),  QStringLiteral("%Used/Hour")};

// The grid text helpers over rows held in a list (row 0 the headings).
class ListGrid : public TextGrid {
public:
    explicit ListGrid(QList<QStringList> &rows)
        : m_rows(rows)
    {
    }
    int rows() const override { return int(m_rows.size()); }
    int cols() const override { return kApplianceColumns; }
    QString cellText(int row, int col) const override
    {
        const QStringList &r = m_rows[row];
        return col < r.size() ? r[col] : QString();
    }
    void setCellText(int row, int col, const QString &text) override
    {
        QStringList &r = m_rows[row];
        while (r.size() <= col)
            r << QString();
        r[col] = text;
    }
    void setRows(int rows) override
    {
        while (m_rows.size() > rows)
            m_rows.removeLast();
        while (m_rows.size() < rows)
            m_rows << QStringList();
    }

private:
    QList<QStringList> &m_rows;
};

} // namespace

RoomGains UpdateTotals(const RoomGainInputs &room)
{
    RoomGains gains;
    if (room.spaceType != QLatin1String("Conditioned Area")
        && room.spaceType != QLatin1String("Cooled, not Heated Area"))
        return gains;
    gains.sensible += room.occupants * 230;
    gains.latent += room.occupants * 200;
    gains.sensible += room.guests * 230;
    gains.latent += room.guests * 180;
    gains.latent += room.smallPlants * 10;
    gains.latent += room.mediumPlants * 20;
    gains.latent += room.largePlants * 30;
    for (const QStringList &row : room.appliances) {
        const double q = cell(row, Quantity);
        const double a = cell(row, AvgOutput);
        const double u = cell(row, UsedPerHour);
        gains.sensible += RoundHalfEven(cell(row, Sensible) * q * a * u, 0);
        gains.latent += RoundHalfEven(cell(row, Latent) * q * a * u, 0);
    }
    return gains;
}

QString ApplianceGridText(const QList<QStringList> &rowsWithHeadings)
{
    QList<QStringList> rows = rowsWithHeadings.isEmpty() ? QList<QStringList>{kHeadings} : rowsWithHeadings;
    return GridToText(ListGrid(rows), false);
}

QList<QStringList> ApplianceRows(const QString &gridText)
{
    QList<QStringList> rows{kHeadings};
    ListGrid grid(rows);
    TextToGrid(grid, gridText);
    return rows;
}

RoomGainInputs StoredRoomGainInputs(const NodeRow &room)
{
    RoomGainInputs in;
    in.spaceType = room.text(QStringLiteral("Type"));
    in.occupants = room.number(QStringLiteral("Angle"));
    in.guests = room.number(QStringLiteral("slab"));
    in.smallPlants = room.number(QStringLiteral("numpeople"));
    in.mediumPlants = room.number(QStringLiteral("rise"));
    in.largePlants = room.number(QStringLiteral("Run"));
    in.appliances = ApplianceRows(room.text(QStringLiteral("roomloads")));
    return in;
}

RoomGains StoreRoomGains(JobRows &rows, int roomId, const RoomGainInputs &room)
{
    const RoomGains gains = UpdateTotals(room);
    rows.write(roomId, {{QStringLiteral("Type"), room.spaceType},
                        {QStringLiteral("Angle"), room.occupants},
                        {QStringLiteral("slab"), room.guests},
                        {QStringLiteral("numpeople"), room.smallPlants},
                        {QStringLiteral("rise"), room.mediumPlants},
                        {QStringLiteral("Run"), room.largePlants},
                        {QStringLiteral("roomloads"), ApplianceGridText(room.appliances)},
                        {QStringLiteral("CoolLoadSens"), gains.sensible},
                        {QStringLiteral("CoolLoadLat"), gains.latent}});
    return gains;
}

QList<QStringList> ReferenceAppliances(Database &tables)
{
    QList<QStringList> rows;
    if (!tables.isOpen() || !tables.tableExists(QStringLiteral("SysLoads")))
        return rows;
    Recordset rs = tables.openRecordset(
        QStringLiteral("SELECT Description, Sensible, Latent, AvgOut, PercentUsed FROM SysLoads WHERE scenario = 4 "
                       "ORDER BY Description"));
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int c = 0; c < 5; ++c)
            row << rs.field(c).text();
        rows << row;
    }
    return rows;
}

} // namespace corvane::components
