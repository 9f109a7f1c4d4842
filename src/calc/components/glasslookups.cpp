// The glass factor lookups: peak shade factors and hourly cooling load
// factors from the method-table cache, shade line multipliers from the
// reference database.
#include "glass.h"
#include "glasssupport.h"

#include "calc/design/designquantities.h"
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

double LookupPSF(const GlassContext &ctx, int loadMonth, const QString &orientation)
{
    const QString column = psfColumn(orientation);
    if (column.isEmpty())
        throw noOrientation(orientation);
    const CacheTable &table = loadMonth != 0 ? ctx.tables.vsPSFOct : ctx.tables.vsPSFJul;
    const int band = GetLatitudeBand();
    const auto row = table.findRow(band);
    if (!row)
        throw Error(9,
                    QStringLiteral("The %1 peak shade factor table has no row for latitude %2.")
                        .arg(loadMonth != 0 ? QStringLiteral("October") : QStringLiteral("July"))
                        .arg(band),
                    QStringLiteral("Corvane"));
    return cachedFactor(table, *row, column);
}

double LookupHourlyCLF(const GlassContext &ctx, const QString &orientation, int hour, bool shaded)
{
    const QString column = clfColumn(orientation);
    if (column.isEmpty())
        throw noOrientation(orientation);
    const CacheTable &table = shaded ? ctx.tables.vsHrCLFShade : ctx.tables.vsHrCLFNoShade;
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

double LookupHourlySLM(const GlassContext &ctx, int loadMonth, const QString &compassPoint, int &hour)
{
    hour = FoldShadeLineHour(hour);
    const QString table = loadMonth != 0 ? QStringLiteral("SLMHrlyOct") : QStringLiteral("SLMHrlyJuly");
    const int band = GetLatitudeBand();
    const auto row = FirstRow(ctx.mj8, QStringLiteral("SELECT * FROM %1 WHERE latitude = ? AND time = ?").arg(table),
                              {Value(band), Value(QString::number(hour))});
    if (!row)
        throw Error(ErrorNumber::NoCurrentRecord,
                    QStringLiteral("The table %1 has no row for latitude %2 at hour %3.").arg(table).arg(band).arg(hour),
                    QStringLiteral("Corvane"));
    return FactorCell(*row, compassPoint, table);
}

double LookupMonthlySLM(const GlassContext &ctx, int month, const QString &direction)
{
    const int band = GetSLMLatitudeBand();
    const auto row = FirstRow(ctx.mj8, QStringLiteral("SELECT * FROM SLM WHERE latitude = ? AND month = ?"),
                              {Value(band), Value(month)});
    if (!row)
        throw Error(ErrorNumber::NoCurrentRecord,
                    QStringLiteral("The table SLM has no row for latitude %1 and month %2.").arg(band).arg(month),
                    QStringLiteral("Corvane"));
    return FactorCell(*row, direction, QStringLiteral("SLM"));
}

} // namespace corvane::glass
