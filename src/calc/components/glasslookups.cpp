// The glass factor lookups: peak shade factors and hourly cooling load
// factors from the method-table cache, shade line multipliers from the
// shade line tables; and the glass steps' place in the calculation context.
#include "glass.h"
#include "glasssupport.h"

#include "calc/design/methodtablecache.h"
#include "data/errors.h"
#include "data/numbers.h"

#include <algorithm>
#include <bit>

namespace corvane::glass {

namespace {

// The orientation words of the factor tables' columns, in the order of the
// column slots: the eight compass points, then the horizontal.
constexpr int kHorizSlot = 8;
constexpr int kColumnSlots = 9;
// The slot is used as an index without a check, so a caller must turn away the -1 of a failed
// search first. The strings are static, which keeps the returned reference valid after the call.
const QString &slotColumn(int slot)
{
    static const QString columns[kColumnSlots] = {QStringLiteral("N"),  QStringLiteral("NE"), QStringLiteral("E"),
                                                  QStringLiteral("SE"), QStringLiteral("S"),  QStringLiteral("SW"),
                                                  QStringLiteral("W"),  QStringLiteral("NW"), QStringLiteral("Horiz")};
    return columns[slot];
}

int slotOfUpper(QStringView upper)
{
    // The position in this list is the slot, so it must keep the same order as the list in
    // slotColumn: "SE" stands at 3 in both. Only the spelling differs, capitals here for matching
    // and "Horiz" there for the column name.
    static const char *const words[kColumnSlots] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW", "HORIZ"};
    for (int slot = 0; slot < kColumnSlots; ++slot)
        if (upper == QLatin1String(words[slot]))
            return slot;
    return -1;
}

// The column slot of an orientation word in any case; -1 for none. A plain
// ASCII word (every word the program passes) is put in capitals in place;
// any other goes through QString::toUpper, as the tables' columns are
// matched after it.
int orientationSlot(const QString &orientation)
{
    const qsizetype n = orientation.size();
    // Five characters cover the longest word, HORIZ, and set the size of the buffer; longer text
    // takes the toUpper path. Empty text stays on this path, matches no word and gives -1.
    if (n <= 5) {
        char16_t upper[5];
        bool ascii = true;
        for (qsizetype i = 0; i < n && ascii; ++i) {
            const char16_t c = orientation[i].unicode();
            // A character beyond ASCII ends the loop, and the partly filled buffer is then left
            // unread.
            ascii = c < 0x80;
            upper[i] = c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
        }
        if (ascii)
            return slotOfUpper(QStringView(upper, n));
    }
    return slotOfUpper(orientation.toUpper());
}

// Slot of the peak shade factor tables' column: the west half of the compass
// reads the column of its eastern mirror.
int psfSlot(const QString &orientation)
{
    // Slot 5 (SW) reads slot 3 (SE), 6 reads 2 and 7 reads 1; N, S and the horizontal keep their
    // own columns.
    static const int mirrored[kColumnSlots] = {0, 1, 2, 3, 4, 3, 2, 1, kHorizSlot};
    const int slot = orientationSlot(orientation);
    return slot < 0 ? -1 : mirrored[slot];
}

Error noOrientation(const QString &orientation)
{
    return Error(ErrorNumber::InvalidArgument,
                 QStringLiteral("The glass tables have no column for the orientation \"%1\"; give the item's "
                                "wall a direction.")
                     .arg(orientation),
                 QStringLiteral("Corvane"));
}

} // namespace

// Loads a table at its first request and answers later ones from the map. The table enters the map
// only after load has returned, so a load that throws leaves no half-filled entry and the next
// request tries again.
const ConstructionTable &GlassTables::get(const QString &table)
{
    auto found = m_tables.find(table);
    if (found == m_tables.end()) {
        ConstructionTable loaded;
        loaded.load(m_mj8, table);
        found = m_tables.emplace(table, std::move(loaded)).first;
    }
    return found->second;
}

GlassSteps::GlassSteps(ComponentContext &ctx)
    : m_ctx(ctx)
    , m_tables(ctx.mj8)
    , m_previous(ctx.glass)
{
    // m_previous already holds the former steps by the time this line replaces them. The
    // destructor puts them back, so nested GlassSteps on one context must end in the reverse order
    // of their creation.
    m_ctx.glass = this;
}

GlassSteps::~GlassSteps()
{
    m_ctx.glass = m_previous;
}

const GlassSteps::FactorGrid &GlassSteps::grid(FactorGrid &grid, const CacheTable &table)
{
    // A parsed grid is reused while the table's address and row count stay the same. This relies
    // on cells not being edited in place, since such a change alters neither.
    return grid.source == &table && grid.rows == table.rowCount() ? grid : rebuild(grid, table);
}

const GlassSteps::FactorGrid &GlassSteps::rebuild(FactorGrid &grid, const CacheTable &table)
{
    grid.source = &table;
    grid.rows = table.rowCount();
    grid.keys.clear();
    grid.cells.clear();
    // Column positions found for the former contents may not hold for the new ones, so factor must
    // look each up again.
    grid.columnAt.fill(kUnresolved);
    for (int r = 0; r < table.rowCount(); ++r) {
        grid.keys.push_back(Val(table.cell(r, table.columns().value(0))));
        std::vector<std::optional<double>> cells;
        // The key column is stored among the cells too, so that a position in table.columns() is
        // also the position in the row. A cell without a number becomes nullopt here and raises an
        // error only when factor asks for it.
        for (const QString &column : table.columns()) {
            const QString text = table.cell(r, column);
            cells.push_back(IsNumeric(text) ? std::optional<double>(ToDouble(text)) : std::nullopt);
        }
        grid.cells.push_back(std::move(cells));
    }
    grid.firstRowOf.fill(-1);
    // Going from the last row to the first lets the earliest of several equal keys win, as
    // std::find does for the other keys. If rows 2 and 5 share a key, 5 is written first and then
    // replaced by 2.
    for (int r = int(grid.keys.size()) - 1; r >= 0; --r) {
        const double key = grid.keys[std::size_t(r)];
        if (isDirectKey(key))
            grid.firstRowOf[std::size_t(key)] = r;
    }
    return grid;
}

// The factor of the first row whose key is `key`, strictly a number, in the
// column of the slot. Without such a row: an error when the row is required,
// else 0.
double GlassSteps::factor(FactorGrid &g, const CacheTable &table, double key, int slot, bool required)
{
    // This call must come before g.columnAt is read below, because a rebuild resets the positions
    // in that same object.
    const FactorGrid &parsed = grid(g, table);
    int r = -1;
    if (isDirectKey(key))
        r = parsed.firstRowOf[std::size_t(key)];
    else if (const auto row = std::find(parsed.keys.begin(), parsed.keys.end(), key); row != parsed.keys.end())
        r = int(row - parsed.keys.begin());
    // A missing row is judged before the column, so an optional lookup gives 0 here even when the
    // table also lacks the column.
    if (r < 0) {
        if (required)
            throw Error(ErrorNumber::SubscriptOutOfRange,
                        QStringLiteral("The cached table %1 has no row for %2.").arg(table.name()).arg(key),
                        QStringLiteral("Corvane"));
        return 0;
    }
    const QString &column = slotColumn(slot);
    // The position is held by reference, so the search by name is done once per slot until the
    // next rebuild.
    int &c = g.columnAt[std::size_t(slot)];
    if (c == kUnresolved)
        c = int(table.columns().indexOf(column));
    if (c < 0)
        throw Error(ErrorNumber::SubscriptOutOfRange,
                    QStringLiteral("The cached table %1 has no column %2.").arg(table.name(), column),
                    QStringLiteral("Corvane"));
    const std::optional<double> value = parsed.cells[std::size_t(r)][std::size_t(c)];
    if (!value)
        throw Error(ErrorNumber::TypeMismatch,
                    QStringLiteral("The cached table %1 holds no number in column %2.").arg(table.name(), column),
                    QStringLiteral("Corvane"));
    return *value;
}

// Any load month other than 0 reads the October table. The orientation is folded first, so "sw"
// goes from slot 5 to 3 and reads column "SE"; the "err" or empty name from WallOf has no slot and
// throws. The latitude band is the row key, and its row must exist.
double GlassSteps::LookupPSF(int loadMonth, const QString &orientation)
{
    const int slot = psfSlot(orientation);
    if (slot < 0)
        throw noOrientation(orientation);
    const bool october = loadMonth != 0;
    return factor(october ? m_psfOctober : m_psfJuly, october ? m_ctx.tables.vsPSFOct : m_ctx.tables.vsPSFJul,
                  LatitudeBandOf(m_ctx), slot, true);
}

// Unlike LookupPSF, this keeps west apart from east: "w" reads column "W".
double GlassSteps::LookupHourlyCLF(const QString &orientation, int hour, bool shaded)
{
    return hourlyClf(orientationSlot(orientation), orientation, hour, shaded);
}

// Lets a caller resolve the orientation once and pass the slot to hourlyClf for many hours. A word
// without a column gives -1, which hourlyClf rejects.
int GlassSteps::clfSlot(const QString &orientation)
{
    return orientationSlot(orientation);
}

// The slot alone picks the column; the orientation serves the error text. An hour without a row
// gives 0 instead of an error.
double GlassSteps::hourlyClf(int slot, const QString &orientation, int hour, bool shaded)
{
    if (slot < 0)
        throw noOrientation(orientation);
    return factor(shaded ? m_clfShaded : m_clfUnshaded,
                  shaded ? m_ctx.tables.vsHrCLFShade : m_ctx.tables.vsHrCLFNoShade, hour, slot, false);
}

ShadeSplit GlassSteps::shadeSplit(double width, double height, double overhangWidth, double overhangDrop, double slm)
{
    // The bit patterns make the key exact: inputs that differ in their last bit get separate
    // entries. As integers they also have a strict order for NaN, which doubles lack.
    const ShadeKey key{std::bit_cast<quint64>(width), std::bit_cast<quint64>(height),
                       std::bit_cast<quint64>(overhangWidth), std::bit_cast<quint64>(overhangDrop),
                       std::bit_cast<quint64>(slm)};
    if (const ShadeSplit *known = m_splits.find(key))
        return *known;
    return m_splits.keep(key, SplitByShadeLine(width, height, overhangWidth, overhangDrop, slm));
}

// Gathers the hours onto 9, 12, 15 and 18: 14 and 16 become 15, and 17, 19 and 20 become 18. Other
// hours, such as 7 or 21, come back unchanged.
int FoldShadeLineHour(int hour)
{
    switch (hour) {
    case 8:
    case 10: return 9;
    case 11:
    case 13: return 12;
    case 14:
    case 16: return 15;
    case 17:
    case 19:
    case 20: return 18;
    default: return hour;
    }
}

double GlassSteps::LookupHourlySLM(int loadMonth, const QString &compassPoint, int &hour)
{
    // The caller's own variable is changed, even if the lookup then fails. Folding before the key
    // is built lets hours 14 and 16 share the entry of 15.
    hour = FoldShadeLineHour(hour);
    const int band = LatitudeBandOf(m_ctx);
    // The leading number keeps the July, October, monthly and average factors apart in the one map
    // they share, where the same band, hour and column could otherwise meet.
    const auto key = std::make_tuple(int(loadMonth != 0 ? kSlmOctober : kSlmJuly), band, hour, compassPoint);
    if (const double *known = m_factors.find(key))
        return *known;
    const QString name = loadMonth != 0 ? QStringLiteral("SLMHrlyOct") : QStringLiteral("SLMHrlyJuly");
    // The hour is matched as text, while the band is matched as a number.
    const auto row = m_tables.get(name).find({{QStringLiteral("latitude"), Value(band)},
                                              {QStringLiteral("time"), Value(QString::number(hour))}});
    if (!row)
        throw Error(ErrorNumber::NoCurrentRecord,
                    QStringLiteral("Table '%1' has no row for latitude %2 at hour %3.").arg(name).arg(band).arg(hour),
                    QStringLiteral("Corvane"));
    // FactorCell runs before keep, so a cell that fails is not remembered and throws again at the
    // next call.
    return m_factors.keep(key, FactorCell(*row, compassPoint));
}

double GlassSteps::LookupMonthlySLM(int month, const QString &direction)
{
    // The monthly table has latitude rows of its own, so the band of LatitudeBandOf must not be
    // used here. The month goes into the key and the search as given, without folding.
    const int band = SlmLatitudeBandOf(m_ctx);
    const auto key = std::make_tuple(int(kSlmMonthly), band, month, direction);
    if (const double *known = m_factors.find(key))
        return *known;
    const auto row = m_tables.get(QStringLiteral("SLM"))
                         .find({{QStringLiteral("latitude"), Value(band)}, {QStringLiteral("month"), Value(month)}});
    if (!row)
        throw Error(ErrorNumber::NoCurrentRecord,
                    QStringLiteral("Table 'SLM' has no row for latitude %1 and month %2.").arg(band).arg(month),
                    QStringLiteral("Corvane"));
    return m_factors.keep(key, FactorCell(*row, direction));
}

} // namespace corvane::glass
