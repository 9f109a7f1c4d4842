#include "glasssupport.h"

#include "data/errors.h"
#include "data/numbers.h"
#include "job/jobrows.h"

namespace corvane::glass {

bool HasTag(const NodeRow &row, const char *tag)
{
    return row.tag().compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
}

QStringList SplitParts(const QString &selection)
{
    if (selection.isEmpty())
        return {};
    return selection.split(QLatin1Char('|'));
}

std::optional<QString> PartAt(const QStringList &parts, int n)
{
    if (n < 1 || n > parts.size())
        return std::nullopt;
    return parts.at(n - 1);
}

std::optional<Recordset> FirstRow(Database &db, const QString &sql, const Params &params)
{
    Recordset rs = db.openRecordset(sql, params);
    if (rs.eof())
        return std::nullopt;
    return rs;
}

std::optional<Recordset> FirstRowByPart(Database &db, const QString &sql, const std::optional<QString> &part)
{
    if (!part)
        return std::nullopt;
    return FirstRow(db, sql, {Value(*part)});
}

double FactorCell(const Recordset &row, const QString &column, const QString &table)
{
    if (!row.hasField(column))
        throw Error(ErrorNumber::ItemNotFound,
                    QStringLiteral("The table %1 has no column \"%2\".").arg(table, column),
                    QStringLiteral("Corvane"));
    const Value v = row.field(column);
    if (v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Double)
        return v.number();
    const QString text = v.text();
    if (!IsNumeric(text))
        throw Error(ErrorNumber::TypeMismatch,
                    QStringLiteral("The table %1 holds no number in column \"%2\".").arg(table, column),
                    QStringLiteral("Corvane"));
    return ToDouble(text);
}

namespace {

Error missingInput(const NodeRow &row, const char *column, const char *what)
{
    return Error(ErrorNumber::TypeMismatch,
                 QStringLiteral("The %1 \"%2\" (item n%3) has %4 in %5; open it in its editor and store it "
                                "again.")
                     .arg(row.tag(), row.name())
                     .arg(row.id())
                     .arg(QLatin1String(what), QLatin1String(column)),
                 QStringLiteral("Corvane"));
}

} // namespace

double RequiredValue(const NodeRow &row, const char *column)
{
    if (row.isEmpty(QLatin1String(column)))
        throw missingInput(row, column, "no value");
    return row.number(QLatin1String(column));
}

double RequiredNumber(const NodeRow &row, const char *column)
{
    const Value v = row.value(QLatin1String(column));
    if (v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Double)
        return v.number();
    if (!IsNumeric(v.text()))
        throw missingInput(row, column, "no number");
    return ToDouble(v.text());
}

ShadeSplit SplitByShadeLine(double width, double height, double overhangWidth, double overhangDrop, double slm)
{
    const double depth = RoundHalfUp(overhangWidth * slm, 2);
    double shadedHeight = RoundHalfUp(depth - overhangDrop, 2);
    double sunlitHeight = RoundHalfUp(height - shadedHeight, 2);
    if (shadedHeight > height)
        shadedHeight = height;
    if (shadedHeight < 0)
        shadedHeight = 0;
    if (sunlitHeight > height)
        sunlitHeight = height;
    if (sunlitHeight < 0)
        sunlitHeight = 0;
    return {RoundHalfUp(width * sunlitHeight, 2), RoundHalfUp(width * shadedHeight, 2)};
}

} // namespace corvane::glass
