// The glass factor lookups: peak shade factors and hourly cooling load
// factors from the method-table cache, shade line multipliers from the
// shade line tables; and the glass steps' place in the calculation context.
#include "glass.h"
#include "glasssupport.h"

#include "calc/design/methodtablecache.h"
#include "data/errors.h"
#include "data/numbers.h"

namespace corvane::glass {

namespace {

// Column of the peak shade factor tables: the west half of the compass reads
// the column of its eastern mirror.
QString psfColumn(const QString &orientation)
{
    const QString o = orientation.toUpper();
    if (o == "N")
        return QStringLiteral("N");
    if (o == "NE" || o == "NW")
        return QStringLiteral("NE");
    if (o == "E" || o == "W")
        return QStringLiteral("E");
    if (o == "SE" || o == "SW")
        return QStringLiteral("SE");
    if (o == "S")
        return QStringLiteral("S");
    if (o == "HORIZ")
        return QStringLiteral("Horiz");
    return QString();
}

QString clfColumn(const QString &orientation)
{
    static const QStringList points = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    const QString o = orientation.toUpper();
    if (points.contains(o))
        return o;
    if (o == "HORIZ")
        return QStringLiteral("Horiz");
    return QString();
}

Error noOrientation(const QString &orientation)
{
    return Error(5,
                 QStringLiteral("The glass tables have no column for the orientation \"%1\"; give the item's "
                                "wall a direction.")
                     .arg(orientation),
                 QStringLiteral("Corvane"));
}

double cachedFactor(const CacheTable &table, int row, const QString &column)
{
    const QString text = table.cell(row, column);
    if (!IsNumeric(text))
        throw Error(ErrorNumber::TypeMismatch,
                    QStringLiteral("The cached table %1 holds no number in column %2.").arg(table.name(), column),
                    QStringLiteral("Corvane"));
    return ToDouble(text);
}

} // namespace

const ConstructionTable &GlassTables::get(const QString &table)
{
    auto found = m_tables.find(table);
    if (found == m_tables.end()) {
        ConstructionTable loaded;
        loaded.load(m_mj8, table);
        found = m_tables.insert(table, std::move(loaded));
    }
    return *found;
}

GlassSteps::GlassSteps(ComponentContext &ctx)
    : m_ctx(ctx), m_tables(ctx.mj8), m_previous(ctx.glass)
{
    m_ctx.glass = this;
}

GlassSteps::~GlassSteps()
{
    m_ctx.glass = m_previous;
}

double GlassSteps::LookupPSF(int loadMonth, const QString &orientation)
{
    const QString column = psfColumn(orientation);
    if (column.isEmpty())
        throw noOrientation(orientation);
    const CacheTable &table = loadMonth != 0 ? m_ctx.tables.vsPSFOct : m_ctx.tables.vsPSFJul;
    const int band = LatitudeBandOf(m_ctx);
    const auto row = table.findRow(band);
    if (!row)
        throw Error(9,
                    QStringLiteral("The %1 peak shade factor table has no row for latitude %2.")
                        .arg(loadMonth != 0 ? QStringLiteral("October") : QStringLiteral("July"))
                        .arg(band),
                    QStringLiteral("Corvane"));
    return cachedFactor(table, *row, column);
}

double GlassSteps::LookupHourlyCLF(const QString &orientation, int hour, bool shaded)
{
    const QString column = clfColumn(orientation);
    if (column.isEmpty())
        throw noOrientation(orientation);
    const CacheTable &table = shaded ? m_ctx.tables.vsHrCLFShade : m_ctx.tables.vsHrCLFNoShade;
    const auto row = table.findRow(hour);
    if (!row)
        return 0;
    return cachedFactor(table, *row, column);
}

int FoldShadeLineHour(int hour)
{
    switch (hour) {
    case 8:
    case 10:
        return 9;
    case 11:
    case 13:
        return 12;
    case 14:
    case 16:
        return 15;
    case 17:
    case 19:
    case 20:
        return 18;
    default:
        return hour;
    }
}

double GlassSteps::LookupHourlySLM(int loadMonth, const QString &compassPoint, int &hour)
{
    hour = FoldShadeLineHour(hour);
    const QString name = loadMonth != 0 ? QStringLiteral("SLMHrlyOct") : QStringLiteral("SLMHrlyJuly");
    const int band = LatitudeBandOf(m_ctx);
    const auto row = m_tables.get(name).find({{QStringLiteral("latitude"), Value(band)},
                                              {QStringLiteral("time"), Value(QString::number(hour))}});
    if (!row)
        throw Error(ErrorNumber::NoCurrentRecord,
                    QStringLiteral("Table '%1' has no row for latitude %2 at hour %3.").arg(name).arg(band).arg(hour),
                    QStringLiteral("Corvane"));
    return FactorCell(*row, compassPoint);
}

double GlassSteps::LookupMonthlySLM(int month, const QString &direction)
{
    const int band = SlmLatitudeBandOf(m_ctx);
    const auto row =
        m_tables.get(QStringLiteral("SLM")).find({{QStringLiteral("latitude"), Value(band)},
                                                  {QStringLiteral("month"), Value(month)}});
    if (!row)
        throw Error(ErrorNumber::NoCurrentRecord,
                    QStringLiteral("Table 'SLM' has no row for latitude %1 and month %2.").arg(band).arg(month),
                    QStringLiteral("Corvane"));
    return FactorCell(*row, direction);
}

} // namespace corvane::glass
