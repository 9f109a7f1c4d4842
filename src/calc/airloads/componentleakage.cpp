/*
 * Builds the component-leakage table as text and adds up the leakage area from such a text. The
 * link between the two is the cell order: the rates are written to cells 5, 8 and 11, and the sum
 * pairs each with the quantity in the cell before it.
 */
#include "componentleakage.h"

#include "data/database.h"
#include "data/numbers.h"

#include <QStringList>

namespace corvane {

namespace {

// Used for joining and splitting alike; a change would make stored tables unreadable.
const QString kCellSeparator = QStringLiteral("\t");
const QString kRowSeparator = QStringLiteral("\r\n");

} // namespace

QString FreshComponentLeakageText(Database &mj8)
{
    QStringList rows;
    Recordset rs = mj8.openRecordset(
        "SELECT header, Type, subType, tight, \"Default\", leaky FROM componentleakage ORDER BY rowid");
    for (; !rs.eof(); rs.moveNext()) {
        // The quantity cells 4, 7 and 10 start empty, so a fresh table adds up to 0.
        const QStringList cells{QString(),
                                rs.field("header").text(),
                                rs.field("Type").text(),
                                rs.field("subType").text(),
                                QString(),
                                rs.field("tight").text(),
                                QString(),
                                QString(),
                                rs.field("Default").text(),
                                QString(),
                                QString(),
                                rs.field("leaky").text()};
        rows << cells.join(kCellSeparator);
    }
    return rows.join(kRowSeparator);
}

double ComponentLeakageELA(const QString &text)
{
    if (text.isEmpty())
        return 0;
    double ela = 0;
    for (const QString &row : text.split(kRowSeparator)) {
        const QStringList c = row.split(kCellSeparator);
        // A row with too few cells counts the missing ones as 0.
        auto cell = [&c](int i) { return i < c.size() ? Val(c[i]) : 0.0; };
        // Quantities 2 and 3 at rates 1.5 and 4, with the third pair empty, add 2 x 1.5 + 3 x 4 =
        // 15.
        ela += cell(4) * cell(5) + cell(7) * cell(8) + cell(10) * cell(11);
    }
    return ela;
}

QString ComponentLeakageQuantityText(double quantity)
{
    // Only an exact 0 gives a blank cell; 2.125 is rounded to 2.13.
    return quantity == 0 ? QString() : NumberText(RoundHalfUp(quantity, 2));
}

} // namespace corvane
