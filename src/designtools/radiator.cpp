/*
 * Sizes radiators and baseboard and keeps each system's list of them. A temperature text and a
 * kind give a factor, CalcBTUH turns factor and box texts into one emitter's output, and
 * BuildRadiatorRow turns the finished entry into eleven text cells. RefusedEntryBoxes tries the
 * same products beforehand, so it belongs before the building of a row. The rows stay text
 * throughout: the total reads the cells back with Val, and the stored form passes through a grid
 * adapter to the system's row in nodes, where the export later finds the totals.
 */
#include "designtools/radiator.h"

#include "data/errors.h"
#include "data/filesafety.h"
#include "data/helpers.h"
#include "data/numbers.h"

#include <QFile>
#include <QStringConverter>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace corvane::tools {

const QStringList &waterTemperatures()
{
    static const QStringList temps{"150", "160", "170", "180", "190", "200", "210", "215"};
    return temps;
}

// The text has to match a row exactly. "180" gives 570 for CastBase, 565 for FinBase and 170 for
// the three other kinds, which share the radiator column.
std::optional<std::int16_t> OutputFactor(const QString &temperature, EmitterKind kind)
{
    struct Row {
        const char *text;
        std::int16_t radiator, castBase, finBase; // finBase 0: none
    };
    static const Row rows[] = {
        {"Steam", 240, 240, 0}, {"150", 110, 390, 360}, {"160", 130, 450, 420},
        {"170", 150, 510, 490}, {"180", 170, 570, 565}, {"190", 190, 640, 630},
        {"200", 210, 700, 690}, {"210", 230, 750, 750}, {"215", 240, 800, 800},
    };
    for (const Row &row : rows) {
        if (temperature != QLatin1String(row.text))
            continue;
        if (kind == EmitterKind::CastBase)
            return row.castBase;
        // A 0 marks a missing figure and must not leave as a factor, since CalcBTUH would turn it
        // into an output of 0.
        if (kind == EmitterKind::FinBase)
            return row.finBase ? std::optional<std::int16_t>(row.finBase) : std::nullopt;
        return row.radiator;
    }
    return std::nullopt;
}

// The texts are read with Val and only the final product is rounded. The caller has to pass a
// factor that fits kind and steam, as nothing is looked up here.
double CalcBTUH(const EmitterInputs &in)
{
    const double factor = in.factor;
    switch (in.kind) {
    // Cast-iron baseboard changes its unit: on steam the factor counts per square foot of EDR, on
    // water per foot of length. Ten feet give 33.5 x 240 = 8040 on steam and 10 x 570 = 5700 at
    // "180".
    case EmitterKind::CastBase: return RoundHalfEven((in.steam ? Val(in.edr) : Val(in.box0)) * factor, 0);
    case EmitterKind::FinBase: return RoundHalfEven(Val(in.box0) * factor, 0);
    case EmitterKind::Wall: return RoundHalfEven(Val(in.edr) * factor, 0);
    case EmitterKind::Column:
    case EmitterKind::Tube: break;
    }
    // Columns and tubes leave the switch for this line, because their EDR is that of one section:
    // 10 sections of 4 sq ft at 170 give 6800.
    return RoundHalfEven(Val(in.box2) * Val(in.edr) * factor, 0);
}

double CastBaseEdr(double length)
{
    return RoundHalfEven(length * kCastBaseEdrPerFoot, 2);
}

// The table is indexed by the enum's value, so its rows must stay in the order of EmitterKind; a
// new kind needs a row at the same position.
const KindLook &kindLook(EmitterKind kind)
{
    static const KindLook looks[] = {
        {"Columns", "Height", "# of Sections", "col.bmp", "Col", "column"},
        {"Tubes", "Height", "# of Sections", "tuberadiator.bmp", "Tube", "tube"},
        {"Height", "Length", "Thickness", "wallradiator.bmp", "Wall", "wall"},
        {"Linear Length", "", "", "castbase.bmp", "Cast Base", ""},
        {"Linear Length", "", "", "finbase.bmp", "Fin Base", ""},
    };
    return looks[static_cast<int>(kind)];
}

// --- Catalogue ------------------------------------------------------------------------

namespace {
QStringList column(Recordset rs, const QString &name)
{
    QStringList values;
    for (; !rs.eof(); rs.moveNext())
        values << rs.field(name).text();
    return values;
}

std::vector<RadiatorCatalogue::Size> sizes(Recordset rs, const QString &name)
{
    std::vector<RadiatorCatalogue::Size> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.field(name).text(), rs.field(QStringLiteral("SqFt")).text()});
    return out;
}

std::optional<QString> first(Recordset rs)
{
    if (rs.eof())
        return std::nullopt;
    return rs.field(QStringLiteral("SqFt")).text();
}
} // namespace

QStringList RadiatorCatalogue::firstValues(EmitterKind kind) const
{
    const QString type = kindLook(kind).catalogueType;
    if (type.isEmpty())
        return {};
    // A column name cannot be bound as a parameter, so it goes into the SQL text, as one of two
    // literals. The cast sorts by number, as plain text would put "10" before "4"; the text itself
    // then settles equal numbers such as "4" and "4.0".
    const QString col = kind == EmitterKind::Wall ? QStringLiteral("height") : QStringLiteral("tubes");
    return column(
        m_db.openRecordset(QStringLiteral("SELECT DISTINCT %1 FROM capacity WHERE type = ? AND %1 IS NOT NULL "
                                          "ORDER BY CAST(%1 AS REAL), %1")
                               .arg(col),
                           {type}),
        col);
}

std::vector<RadiatorCatalogue::Size> RadiatorCatalogue::heights(EmitterKind kind, const QString &tubes) const
{
    return sizes(m_db.openRecordset(QStringLiteral("SELECT height, SqFt FROM capacity WHERE type = ? AND tubes = ? "
                                                   "ORDER BY CAST(height AS REAL), height"),
                                    {kindLook(kind).catalogueType, tubes}),
                 QStringLiteral("height"));
}

// LIMIT 1 without an order leaves it to the database which of several matching rows answers.
std::optional<QString> RadiatorCatalogue::sqFt(EmitterKind kind, const QString &tubes, const QString &height) const
{
    return first(m_db.openRecordset(
        QStringLiteral("SELECT SqFt FROM capacity WHERE type = ? AND tubes = ? AND height = ? LIMIT 1"),
        {kindLook(kind).catalogueType, tubes, height}));
}

// Without DISTINCT, a width offered in three thicknesses comes back three times.
QStringList RadiatorCatalogue::wallWidths(const QString &height) const
{
    return column(m_db.openRecordset(QStringLiteral("SELECT width FROM capacity WHERE type = 'wall' AND height = ? "
                                                    "ORDER BY CAST(width AS REAL), width"),
                                     {height}),
                  QStringLiteral("width"));
}

std::vector<RadiatorCatalogue::Size> RadiatorCatalogue::wallThicknesses(const QString &height,
                                                                        const QString &width) const
{
    return sizes(
        m_db.openRecordset(QStringLiteral("SELECT thickness, SqFt FROM capacity WHERE type = 'wall' AND "
                                          "height = ? AND width = ? ORDER BY CAST(thickness AS REAL), thickness"),
                           {height, width}),
        QStringLiteral("thickness"));
}

std::optional<QString> RadiatorCatalogue::wallSqFt(const QString &height, const QString &width,
                                                   const QString &thickness) const
{
    return first(m_db.openRecordset(QStringLiteral("SELECT SqFt FROM capacity WHERE type = 'wall' AND height = ? AND "
                                                   "width = ? AND thickness = ? LIMIT 1"),
                                    {height, width, thickness}));
}

// --- The list -------------------------------------------------------------------------

const QStringList &radiatorHeadings()
{
    static const QStringList headings{"Room", "Qty",    "Type", "Tubes/Col.", "Sections", "Hgt",
                                      "Lgt",  "Thkns.", "EDM",  "EDM Total",  "BTUH"};
    return headings;
}

// Cell positions follow radiatorHeadings, and cells a kind does not set stay empty. The boxes
// change meaning with the kind, as kindLook labels them: box1 is the height of a column radiator
// but the length of a wall radiator.
RadiatorRow BuildRadiatorRow(const RadiatorEntry &e)
{
    RadiatorRow row;
    row[0] = e.room;
    row[1] = e.quantity;
    row[2] = kindLook(e.kind).typeWord;
    const double q = Val(e.quantity);
    const double edr = Val(e.edr);
    row[10] = NumberText(Val(e.btuh) * q);
    switch (e.kind) {
    case EmitterKind::Column:
    case EmitterKind::Tube:
        row[3] = e.box0;
        row[4] = e.box2;
        row[5] = e.box1;
        row[8] = NumberText(edr);
        // EDR is per section here, hence the extra factor: 4 sq ft x 10 sections x 2 radiators =
        // 80.
        row[9] = NumberText(edr * Val(e.box2) * q);
        break;
    case EmitterKind::Wall:
        row[5] = e.box0;
        row[6] = e.box1;
        row[7] = e.box2;
        row[8] = e.edr;
        // A wall radiator's EDR covers the whole radiator, so only the quantity multiplies it.
        row[9] = NumberText(edr * q);
        break;
    case EmitterKind::CastBase:
        // The EDR field already holds the whole run's EDR (length x 3.35):
        // "EDM" is one run, "EDM Total" the runs of the row.
        row[6] = e.box0;
        row[8] = NumberText(edr);
        row[9] = NumberText(edr * q);
        break;
    case EmitterKind::FinBase: row[6] = e.box0; break;
    }
    return row;
}

std::vector<EntryBox> RefusedEntryBoxes(const RadiatorEntry &e)
{
    const std::pair<EntryBox, double> boxes[] = {{EntryBox::Quantity, Val(e.quantity)},
                                                 {EntryBox::Box0, Val(e.box0)},
                                                 {EntryBox::Box1, Val(e.box1)},
                                                 {EntryBox::Box2, Val(e.box2)}};
    std::vector<EntryBox> refused;
    // This pass reports every box that is negative, infinite or NaN; the products below are tried
    // only when each box is acceptable by itself.
    for (const auto &[box, value] : boxes)
        if (!std::isfinite(value) || value < 0)
            refused.push_back(box);
    if (!refused.empty())
        return refused;
    EmitterInputs in;
    in.kind = e.kind;
    in.steam = e.steam;
    in.box0 = e.box0;
    in.box1 = e.box1;
    in.box2 = e.box2;
    in.edr = e.edr;
    in.factor = e.factor;
    const double quantity = boxes[0].second;
    const double each = CalcBTUH(in);
    const double edr = Val(e.edr);
    // These mirror the products of CalcBTUH and BuildRadiatorRow and must be kept in step with
    // them. A quantity of 1e308 with an EDR of 4 overflows to infinity although both values are
    // finite.
    const double figures[] = {each, each * quantity, Val(e.btuh) * quantity, edr * quantity,
                              edr * boxes[3].second * quantity};
    if (std::all_of(std::begin(figures), std::end(figures), [](double x) { return std::isfinite(x); }))
        return {};
    // NaN was turned away by the first pass, so the comparison orders the values properly. On a
    // tie the earlier box is named, the quantity before the others.
    const auto largest = std::max_element(std::begin(boxes), std::end(boxes),
                                          [](const auto &a, const auto &b) { return a.second < b.second; });
    return {largest->first};
}

QString RadiatorTotal(const std::vector<RadiatorRow> &rows)
{
    double total = 0;
    for (const RadiatorRow &row : rows)
        total += Val(row[10]);
    return NumberText(total);
}

namespace {
// Shows a vector of rows as a TextGrid whose row 0 is the fixed headings, so grid row r is vector
// element r - 1. It works on the caller's vector by reference, which must outlive it. Callers have
// to keep row below rows() and col below 11.
class RowsGrid : public TextGrid {
public:
    explicit RowsGrid(std::vector<RadiatorRow> &rows)
        : m_rows(rows)
    {
    }
    int rows() const override { return static_cast<int>(m_rows.size()) + 1; }
    int cols() const override { return 11; }
    QString cellText(int row, int col) const override
    {
        return row == 0 ? radiatorHeadings().at(col) : m_rows[row - 1][col];
    }
    void setCellText(int row, int col, const QString &text) override
    {
        // Writes to the heading row are dropped, so text read in cannot change the headings.
        if (row > 0)
            m_rows[row - 1][col] = text;
    }
    // The count includes the heading row: 4 keeps 3 entries, and 0 gives an empty vector instead
    // of a size of -1.
    void setRows(int rows) override { m_rows.resize(std::max(0, rows - 1)); }

private:
    std::vector<RadiatorRow> &m_rows;
};
} // namespace

QString RadiatorListText(const std::vector<RadiatorRow> &rows)
{
    std::vector<RadiatorRow> copy = rows;
    return GridToText(RowsGrid(copy), false);
}

std::vector<RadiatorRow> ParseRadiatorList(const QString &text)
{
    std::vector<RadiatorRow> rows;
    RowsGrid grid(rows);
    // The grid refers to rows, so what TextToGrid sets arrives there directly.
    TextToGrid(grid, text);
    return rows;
}

std::vector<SystemEntry> JobSystems(Database &jobDb)
{
    std::vector<SystemEntry> systems;
    Recordset rs = jobDb.openRecordset(
        QStringLiteral("SELECT Node, Name FROM nodes WHERE job = 'working' AND tag = 'system' ORDER BY Name, Node"));
    for (; !rs.eof(); rs.moveNext())
        systems.push_back({static_cast<int>(rs.field(QStringLiteral("Node")).integer()),
                           rs.field(QStringLiteral("Name")).text()});
    return systems;
}

bool SystemExists(Database &jobDb, int systemNode)
{
    return !jobDb
                .scalar(QStringLiteral("SELECT Node FROM nodes WHERE job = 'working' AND tag = 'system' AND Node = ?"),
                        {systemNode})
                .isNull();
}

std::vector<RadiatorRow> LoadRadiatorList(Database &jobDb, int systemNode)
{
    const Value text =
        jobDb.scalar(QStringLiteral("SELECT radiator FROM nodes WHERE job = 'working' AND tag = 'system' AND Node = ?"),
                     {systemNode});
    return ParseRadiatorList(text.text());
}

bool StoreRadiatorList(Database &jobDb, int systemNode, const std::vector<RadiatorRow> &rows, const QString &total)
{
    // The total is stored as passed in, not summed here, so it has to belong to these rows.
    return jobDb.execute(QStringLiteral("UPDATE nodes SET radiator = ?, radiatorbtuh = ? "
                                        "WHERE job = 'working' AND tag = 'system' AND Node = ?"),
                         {RadiatorListText(rows), total, systemNode})
           > 0;
}

// The whole text is gathered before the file is opened, since opening truncates it: a failing
// query leaves the previous export as it was.
bool WriteRadiatorExport(Database &jobDb, const QString &path, const QString &jobNumber)
{
    Recordset rs = jobDb.openRecordset(QStringLiteral(
        "SELECT Name, radiatorbtuh FROM nodes WHERE job = 'working' AND tag = 'system' ORDER BY Name, Node"));
    if (rs.eof())
        return false;
    auto quoted = [](const Value &v) { return v.isNull() ? QStringLiteral("#NULL#") : QuotedExportField(v.text()); };
    QString text;
    for (; !rs.eof(); rs.moveNext())
        text += QuotedExportField(jobNumber) + QLatin1Char(',') + quoted(rs.field(QStringLiteral("Name")))
                + QLatin1Char(',') + quoted(rs.field(QStringLiteral("radiatorbtuh"))) + QStringLiteral("\r\n");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(ErrorNumber::PathNotFound,
                    QStringLiteral("The radiator export file %1 cannot be written: %2").arg(path, file.errorString()));
    MakeOwnerOnly(path);
    file.write(text.toLatin1());
    // QFile buffers writes, so a full disk may show only when the buffer is flushed.
    if (!file.flush())
        throw Error(ErrorNumber::PathNotFound,
                    QStringLiteral("The radiator export file %1 cannot be written: %2").arg(path, file.errorString()));
    return true;
}

} // namespace corvane::tools
