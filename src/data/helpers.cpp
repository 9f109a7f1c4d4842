/*
 * Helpers that hold no state of their own: the caller passes in the program state, the grid or the
 * change flag that each one reads or updates. ToFeet and FromFeet are a pair for values on their
 * way in and out, as are TextToGrid and GridToText for grid contents. Both SetIfChanged overloads
 * end in one comparison of Value objects, which leans on the number rules of numbers.h.
 */
#include "helpers.h"

#include "appstate.h"
#include "errors.h"
#include "numbers.h"
#include "prompt.h"

#include <QStringList>

#ifdef Q_OS_WIN
#include <QOperatingSystemVersion>
#endif

namespace corvane {

// In inches, 31 gives 31 / 12 = 2.5833, stored as 2.58, and FromFeet turns that into 30.96, shown
// as 31. Whole inches survive the round trip because the 2-decimal rounding shifts them by at most
// 0.06 inch; fractions of an inch do not.
double ToFeet(const AppState &state, double value)
{
    return state.gMeasure == MeasureUnit::Feet ? value : RoundHalfEven(value / 12.0, 2);
}

double FromFeet(const AppState &state, double feet)
{
    return state.gMeasure == MeasureUnit::Feet ? feet : RoundHalfEven(feet * 12.0, 0);
}

QString UnitLabel(const AppState &state)
{
    return state.gMeasure == MeasureUnit::Feet ? QStringLiteral("ft") : QStringLiteral("in");
}

bool CheckPendingInput(const AppState &state)
{
    if (!state.gPendingInput.Active)
        return false;
    // The state is const here, so the lock stays active and the message appears again on the next
    // call.
    prompt().message(state.gPendingInput.Message, PromptIcon::Exclamation);
    return true;
}

QString QuotedExportField(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    // The outer quotes go on after the doubling, otherwise they would be doubled too: a"b becomes
    // "a""b".
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString SanitizeFilename(QString &name)
{
    return Trap(
        QStringLiteral("modMain"), QStringLiteral("SanitizeFilename()"),
        [&name] {
            static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
            for (QChar c : forbidden)
                name.remove(c);
            // Control characters cannot be typed into a file name on every
            // system; a ".." would climb out of the folder the name is put in.
            // Removing one pair can join two dots into a new pair, hence the loop.
            name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
            // Must follow the removals above, which can bring dots together: "./." turns into ".."
            // only once the slash is gone. Single dots stay, and a name made up only of removed
            // characters ends up empty.
            while (name.contains(QStringLiteral("..")))
                name.replace(QStringLiteral(".."), QString());
            return name;
        },
        QString());
}

QString GridToText(const TextGrid &grid, bool includeFixedRow)
{
    QString text;
    const int cols = grid.cols();
    const int last = grid.rows() - 1;
    for (int row = includeFixedRow ? 0 : 1; row <= last; ++row) {
        for (int col = 0; col < cols; ++col) {
            text += grid.cellText(row, col);
            if (col < cols - 1)
                text += QLatin1Char('\t');
        }
        if (row < last)
            text += QStringLiteral("\r\n");
    }
    return text;
}

void TextToGrid(TextGrid &grid, const QString &text)
{
    if (text.isEmpty())
        return;
    // Empty parts are kept, so a blank line still takes a row, and text ending in CR LF adds an
    // empty last row.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Cut to the fixed row first, so that no cell of the old rows survives in
    // a line that has fewer cells than the grid has columns.
    grid.setRows(1);
    grid.setRows(1 + static_cast<int>(lines.size()));
    const int cols = grid.cols();
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        for (int col = 0; col < cells.size() && col < cols; ++col)
            grid.setCellText(i + 1, col, cells[col]);
    }
}

QString BlankIfEqual(const QString &text, const QString &compareTo)
{
    return text == compareTo ? QString() : text;
}

bool IsPathComplete(const QString &path)
{
    // Splitting "" gives one empty part, which the loop would reject.
    if (path.isEmpty())
        return true;
    const QStringList parts = path.split(QLatin1Char('|'));
    for (const QString &part : parts)
        if (part.isEmpty())
            return false;
    return true;
}

namespace {

bool isNumber(const Value &v)
{
    return v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Double;
}

} // namespace

void SetIfChanged(const Value &a, const Value &b, bool &changed)
{
    if (a.isNull() || b.isNull())
        return;
    bool differ;
    // Integer and double compare by value. A number against numeric text does too, so 1.5 equals
    // "1.50", while two texts "1.5" and "1.50" differ.
    if (isNumber(a) && isNumber(b))
        differ = a.number() != b.number();
    else if (isNumber(a) != isNumber(b) && IsNumeric(isNumber(a) ? b.text() : a.text()))
        differ = a.toDouble() != b.toDouble();
    else
        differ = a.text() != b.text();
    if (differ)
        changed = true;
}

void SetIfChanged(const QVariant &a, const QVariant &b, bool &changed)
{
    auto toValue = [](const QVariant &v) -> Value {
        if (!v.isValid() || v.isNull())
            return Value();
        // Types without a case become text, which still compares by value against a number when it
        // reads as one.
        switch (v.typeId()) {
        case QMetaType::Bool: return Value(v.toBool());
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UInt: return Value(static_cast<std::int64_t>(v.toLongLong()));
        case QMetaType::Double:
        case QMetaType::Float: return Value(v.toDouble());
        default: return Value(v.toString());
        }
    };
    SetIfChanged(toValue(a), toValue(b), changed);
}

bool IsXPVersion(bool ntFamily, int major, int minor)
{
    return ntFamily && major >= 5 && minor > 0;
}

bool IsXP()
{
    return Trap(
        QStringLiteral("modMain"), QStringLiteral("IsXP()"),
        [] {
#ifdef Q_OS_WIN
            const auto v = QOperatingSystemVersion::current();
            return IsXPVersion(true, v.majorVersion(), v.minorVersion());
#else
            return false;
#endif
        },
        false);
}

} // namespace corvane
