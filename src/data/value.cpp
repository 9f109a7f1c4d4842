// Field values, column definitions and the value a column stores.
#include "database.h"

#include "numbers.h"
#include "sqlitestatement.h"

#include <QRegularExpression>

namespace corvane {

// ---------------------------------------------------------------- Value

Value::Value(const std::optional<QString> &text)
{
    // Only nullopt leaves m_data as it was initialized; a present but empty string is stored as
    // text, so "no value" and "empty text" stay different.
    if (text)
        m_data = *text;
}

// Null comes back as a null QString, which callers can hardly tell from empty text; optionalText()
// keeps that difference. A blob is read as UTF-8, the reverse of what blob() does for text, so
// bytes that are not valid UTF-8 do not survive the round trip.
QString Value::text() const
{
    switch (kind()) {
    case Kind::Null: return QString();
    case Kind::Integer: return QString::number(std::get<std::int64_t>(m_data));
    case Kind::Double: return NumberText(std::get<double>(m_data));
    case Kind::Text: return std::get<QString>(m_data);
    case Kind::Blob: return QString::fromUtf8(std::get<QByteArray>(m_data));
    }
    return QString();
}

std::optional<QString> Value::optionalText() const
{
    if (isNull())
        return std::nullopt;
    return text();
}

double Value::number() const
{
    switch (kind()) {
    case Kind::Integer: return static_cast<double>(std::get<std::int64_t>(m_data));
    case Kind::Double: return std::get<double>(m_data);
    case Kind::Text: return Val(std::get<QString>(m_data));
    default: return 0.0;
    }
}

std::int64_t Value::integer() const
{
    // Integers skip the detour through double, which is exact only up to 2^53: 9007199254740993
    // would come back as 9007199254740992.
    if (kind() == Kind::Integer)
        return std::get<std::int64_t>(m_data);
    const double x = number();
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The limits lie just inside the 64-bit range (about 9.22e18), which keeps the cast below
    // defined; the cast drops the fraction, so 2.9 gives 2 and -2.9 gives -2.
    if (!(x >= -9.2e18 && x <= 9.2e18))
        throw makeError(ErrorNumber::Overflow);
    return static_cast<std::int64_t>(x);
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Integer:
    case Kind::Double: return number();
    case Kind::Text: return ToDouble(std::get<QString>(m_data));
    default: throw makeError(ErrorNumber::TypeMismatch);
    }
}

bool Value::toBool() const
{
    switch (kind()) {
    case Kind::Integer:
    case Kind::Double: return number() != 0.0;
    case Kind::Text: {
        const QString t = std::get<QString>(m_data).trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        return IsNumeric(t) && ToDouble(t) != 0.0;
    }
    default: return false;
    }
}

QByteArray Value::blob() const
{
    if (kind() == Kind::Blob)
        return std::get<QByteArray>(m_data);
    if (kind() == Kind::Null)
        return QByteArray();
    return text().toUtf8();
}

// ---------------------------------------------------------------- ColumnDef

ColumnType typeFromDeclared(const QString &declared, int *width)
{
    // The order of the tests below decides the type, because the words overlap: LONGTEXT has to be
    // caught before LONG. Whatever matches no test ends as Double, for example CURRENCY or SINGLE.
    const QString t = declared.trimmed().toUpper();
    *width = 0;
    if (t.contains(QLatin1String("LONGTEXT")) || t.contains(QLatin1String("MEMO")) || t.contains(QLatin1String("CLOB")))
        return ColumnType::Memo;
    // An empty declaration counts as text. TEXT(50) gets width 50, a bare TEXT gets 255, and the
    // other types leave the width at 0.
    if (t.isEmpty() || t.startsWith(QLatin1String("TEXT")) || t.contains(QLatin1String("CHAR"))) {
        static const QRegularExpression size(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
        const auto m = size.match(t);
        *width = m.hasMatch() ? m.captured(1).toInt() : 255;
        return ColumnType::Text;
    }
    // Has to precede the INT test below, which SMALLINT would match as well and become a Long.
    if (t.startsWith(QLatin1String("SMALLINT")) || t.startsWith(QLatin1String("SHORT")))
        return ColumnType::Integer;
    if (t.startsWith(QLatin1String("BOOL")) || t.startsWith(QLatin1String("YESNO")) || t == QLatin1String("BIT")
        || t.startsWith(QLatin1String("LOGICAL")))
        return ColumnType::YesNo;
    if (t.contains(QLatin1String("INT")) || t.startsWith(QLatin1String("LONG"))
        || t.startsWith(QLatin1String("COUNTER")) || t.startsWith(QLatin1String("AUTOINCREMENT")))
        return ColumnType::Long;
    if (t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIME")))
        return ColumnType::DateTime;
    return ColumnType::Double;
}

ColumnDef ColumnDef::fromTypeWord(const QString &name, const QString &typeWord)
{
    const QString t = typeWord.trimmed().toUpper();
    // typeFromDeclared would turn an unknown word into Double, so this anchored pattern refuses
    // misspellings first. A length is accepted after any of the words, but only text keeps it:
    // LONG(4) is simply a Long.
    static const QRegularExpression known(
        QStringLiteral("^(TEXT|VARCHAR|CHAR|MEMO|LONGTEXT|INTEGER|INT|LONG|SHORT|SMALLINT|DOUBLE|SINGLE|"
                       "FLOAT|REAL|CURRENCY|YESNO|BIT|BOOLEAN|LOGICAL|DATE|DATETIME|TIME|COUNTER|"
                       "AUTOINCREMENT)\\s*(\\(\\s*\\d+\\s*\\))?$"));
    if (!known.match(t).hasMatch())
        throw dbError(ErrorNumber::DatabaseEngine,
                      QStringLiteral("Unknown column type '%1' for column '%2'.").arg(typeWord, name));
    ColumnDef def;
    def.name = name;
    def.type = typeFromDeclared(t, &def.width);
    if (t.startsWith(QLatin1String("INTEGER")) || t.startsWith(QLatin1String("INT")))
        def.type = ColumnType::Long; // the data-definition word "integer" is a 32-bit Long
    if (def.type != ColumnType::Text)
        def.width = 0;
    return def;
}

// Each type word written here is one that typeFromDeclared maps back to the same ColumnType, so a
// change on one side needs the matching change on the other. NOCASE makes SQLite compare ASCII
// letters without regard to case, so 'Wall' equals 'wall'.
QString ColumnDef::declaration() const
{
    QString type;
    switch (this->type) {
    case ColumnType::Text: type = QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(width > 0 ? width : 255); break;
    case ColumnType::Memo: type = QStringLiteral("LONGTEXT COLLATE NOCASE"); break;
    case ColumnType::Long: type = QStringLiteral("INTEGER"); break;
    case ColumnType::Integer: type = QStringLiteral("SMALLINT"); break;
    case ColumnType::Double: type = QStringLiteral("DOUBLE"); break;
    case ColumnType::YesNo: type = QStringLiteral("BOOLEAN"); break;
    case ColumnType::DateTime: type = QStringLiteral("DATETIME"); break;
    }
    return QuoteName(name) + QLatin1Char(' ') + type;
}

QString QuoteName(const QString &name)
{
    // A quote inside the name is doubled, as SQL requires within a quoted identifier: a"b becomes
    // "a""b".
    QString out = name;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

Value StoredValue(const ColumnInfo &col, const Value &value)
{
    Value stored = value;
    // Null skips every conversion and width check and is returned as Null for any column type.
    if (!value.isNull()) {
        switch (col.type) {
        case ColumnType::Text:
        case ColumnType::Memo: {
            const QString text = value.text();
            // A width of 0 means no limit. size() counts UTF-16 units, so a character outside the
            // basic plane counts as two.
            if (col.type == ColumnType::Text && col.width > 0 && text.size() > col.width)
                throw dbError(ErrorNumber::FieldTooSmall,
                              QStringLiteral("The field '%1' is too small to accept the amount of data you "
                                             "attempted to add (%2 characters, at most %3).")
                                  .arg(col.name)
                                  .arg(text.size())
                                  .arg(col.width));
            stored = text;
            break;
        }
        case ColumnType::Long:
        case ColumnType::Integer:
        case ColumnType::Double: {
            double x;
            // Only the conversion to double is inside the try: its error is replaced by one naming
            // the field, while an error from ToInt16 or ToInt32 below reaches the caller
            // unchanged.
            try {
                x = value.toDouble();
            } catch (const Error &) {
                throw dbError(ErrorNumber::ConversionError,
                              QStringLiteral("Data type conversion error: '%1' is not a number (field '%2').")
                                  .arg(value.text(), col.name));
            }
            if (col.type == ColumnType::Double)
                stored = x;
            else
                stored = static_cast<std::int64_t>(col.type == ColumnType::Integer ? ToInt16(x) : ToInt32(x));
            break;
        }
        // toBool() does not refuse text it cannot read, so such text is stored as false instead of
        // raising a conversion error as the numeric columns do.
        case ColumnType::YesNo: stored = Value(value.toBool()); break;
        case ColumnType::DateTime: stored = value; break;
        }
    }
    return stored;
}

} // namespace corvane
