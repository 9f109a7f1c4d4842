/*
 * Holds the rules that the envelope items share: when a construction counts as chosen, how an edit
 * recalculates its item, how partition differences are stored, and the areas, names and
 * descriptions of walls, ceilings, floors and doors. The functions keep no state; they work on the
 * rows, records and numbers passed in. The edit helpers are meant to be combined: an item without
 * a named construction gets emptied factors, and its calculation is then built without the lookup.
 * Descriptions read a construction record cell by cell and tolerate columns its table lacks.
 */
#include "calc/components/envelopeinputs.h"

#include "calc/components/constructionlookup.h"
#include "calc/design/partitionscenarios.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobservices.h"

#include <QRegularExpression>

#include <cmath>

namespace corvane {

namespace {

// A column of a construction row as text; "" when the table has no such column.
QString cell(const Recordset &row, const QString &column)
{
    return row.hasField(column) ? row.field(column).text() : QString();
}

} // namespace

// --- Constructions ------------------------------------------------------------------------

bool ConstructionNamed(const QString &construction, bool noConstructionPicked)
{
    // The flag wins over the text: after a heading was picked, a construction id still held in the
    // inputs does not count.
    return !noConstructionPicked && !components::NoConstructionChosen(construction);
}

// Appends to the edit's inputs. The factors are written as empty values rather than 0, so a reader
// can tell "no factor" from a factor of zero.
void AddNoConstructionFactors(std::vector<ColumnValue> &inputs)
{
    inputs.emplace_back(QLatin1String(nodecol::HTGuValue), Value());
    inputs.emplace_back(QLatin1String(nodecol::CLGHTM), Value());
}

// The returned function holds the bare loads pointer, so the object must outlive every edit that
// carries it. With a null pointer the edit still stores its inputs but calculates nothing.
std::function<void(const QString &key)> ConstructionCalculation(ComponentLoads *loads, bool lookUp, bool wallGlass)
{
    return [loads, lookUp, wallGlass](const QString &key) {
        if (!loads)
            return;
        // The lookup has to come first: it stores the construction's multipliers in the item's
        // row, and CalcNodeLoad reads them from there.
        if (lookUp)
            loads->GetDBData(key);
        if (wallGlass)
            loads->RecalcWallGlass(key);
        loads->CalcNodeLoad(key);
    };
}

// --- Partitions ---------------------------------------------------------------------------

PartitionInputs PartitionInputsOf(const NodeRow &row)
{
    const QString std = QLatin1String(nodecol::partstd);
    const QString wtd = QLatin1String(nodecol::partwtd);
    PartitionInputs partition;
    // The two columns are judged as a pair; unless both together mark a partition, neither number
    // is taken over and the defaults are returned.
    if (!IsPartitionPair(row.value(std), row.value(wtd)))
        return partition;
    partition.partition = true;
    partition.coolingTD = row.number(std);
    partition.heatingTD = row.number(wtd);
    return partition;
}

// Both columns are written in either case, so an item that stops being a partition has its old
// differences overwritten by the marker.
void AddPartitionInputs(std::vector<ColumnValue> &inputs, const PartitionInputs &partition)
{
    inputs.emplace_back(QLatin1String(nodecol::partstd), partition.partition ? partition.coolingTD : kNotPartition);
    inputs.emplace_back(QLatin1String(nodecol::partwtd), partition.partition ? partition.heatingTD : kNotPartition);
}

RoomSize RoomSizeOf(const std::optional<NodeRow> &room)
{
    // Without a room both sizes are empty texts. The stored sizes stay text here, and converting
    // them is left to the caller.
    if (!room)
        return {};
    return {room->text(QLatin1String(nodecol::Length)), room->text(QLatin1String(nodecol::Width))};
}

// --- Walls --------------------------------------------------------------------------------

double WallNetArea(double gross, double openings)
{
    return gross - openings;
}

// The sign is tested before rounding, and openings as large as the wall or larger give 0: 96 gross
// less 108 of openings stores 0, not -12.
double StoredWallNetArea(double gross, double openings)
{
    const double net = WallNetArea(gross, openings);
    return net > 0 ? RoundHalfUp(net, 2) : 0.0;
}

// Gives the first failing check only, so the order of the tests is the order in which the user is
// led through the inputs. An empty text means complete, which WallComplete relies on.
QString WallIncompleteReason(const WallInputs &wall)
{
    if (!wall.hasConstruction)
        return QStringLiteral("Choose the wall's construction.");
    // Written as a negated test so that NaN is refused along with zero and negative lengths.
    if (!(wall.length > 0))
        return QStringLiteral("Enter the wall length.");
    if (!(wall.height > 0))
        return QStringLiteral("Enter the average wall height.");
    if (wall.direction < 0 || wall.direction > 7)
        return QStringLiteral("Choose the wall direction.");
    // Openings that fill the wall exactly still pass: 96 sq ft of openings in a 12 x 8 wall leaves
    // a net area of 0.
    if (wall.openings > wall.length * wall.height)
        return QStringLiteral("The windows and doors of this wall are larger than the wall: "
                              "check their sizes or the wall's length and height.");
    return QString();
}

bool WallComplete(const WallInputs &wall)
{
    return WallIncompleteReason(wall).isEmpty();
}

QString WallNamePrefix(Database &settings, int direction)
{
    // The direction is bound as text. Only the first matching row is used, and no match gives an
    // empty prefix.
    Recordset rs = settings.openRecordset("SELECT value1 FROM settings WHERE form = ? AND option = ? AND \"index\" = ?",
                                          {QStringLiteral("frmSetup"), QStringLiteral("Wallnames"),
                                           QString::number(direction)});
    return rs.eof() ? QString() : rs.field("value1").text();
}

QString WallDescription(const Recordset &row)
{
    return cell(row, QStringLiteral("Number")) + QLatin1Char(' ') + cell(row, QStringLiteral("number2"))
           + QStringLiteral(" - ") + cell(row, QStringLiteral("Wall Type")) + QStringLiteral(", Cavity: ")
           + cell(row, QStringLiteral("Frame Ins")) + QStringLiteral(", Board: ") + cell(row, QStringLiteral("Brd Ins"))
           + QStringLiteral(", Exterior: ") + cell(row, QStringLiteral("Ext Finish")) + QStringLiteral(", Depth: ")
           + cell(row, QStringLiteral("Depth"));
}

// --- Ceilings -----------------------------------------------------------------------------

double CeilingGrossArea(double length, double width, double rise, double run)
{
    // Stretches the flat area to the slope. With rise 4 and run 12 the cosine is 0.9487, so 20 x
    // 30 = 600 becomes about 632.5. A zero in either number means a flat ceiling, which also keeps
    // the division away from a zero run.
    if (rise != 0 && run != 0)
        return width * length / std::cos(std::atan(rise / run));
    return width * length;
}

double CeilingNetArea(double gross, double skylights)
{
    // Only the skylights are rounded, to a whole number with halves to even: 12.5 is deducted as
    // 12, 13.5 as 14. The gross area keeps its decimals.
    const double net = gross - RoundHalfEven(skylights, 0);
    return net > 0 ? net : 0.0;
}

QString CeilingDescription(const Recordset &row)
{
    QString prefix = cell(row, QStringLiteral("Number")) + cell(row, QStringLiteral("Number2")) + QStringLiteral(" - ");
    // Two cells holding "0" mean the construction has no number to show, so the prefix goes, dash
    // included.
    if (prefix == QLatin1String("00 - "))
        prefix.clear();
    // Each part brings its own trailing comma, so a cell reading "NA" disappears together with its
    // separator.
    const auto part = [&](const QString &column) {
        const QString s = cell(row, column) + QStringLiteral(", ");
        return s == QLatin1String("NA, ") ? QString() : s;
    };
    QString insulation = cell(row, QStringLiteral("Insulation"));
    if (insulation == QLatin1String("NA"))
        insulation.clear();
    // The text is built first and compared whole: "130" gives " (130°)", while "NA" removes the
    // brackets and degree sign too.
    QString attic = QStringLiteral(" (") + cell(row, QStringLiteral("Attic Temp")) + QStringLiteral("\u00B0)");
    if (attic == QStringLiteral(" (NA\u00B0)"))
        attic.clear();
    return prefix + part(QStringLiteral("Construction")) + part(QStringLiteral("Roofing Material"))
           + part(QStringLiteral("Color")) + insulation + attic;
}

// --- Floors -------------------------------------------------------------------------------

std::optional<double> SlabPerimeter(const std::vector<double> &wallLengths)
{
    // No walls gives nullopt rather than 0, so the caller can tell a missing perimeter from one
    // that adds up to zero.
    if (wallLengths.empty())
        return std::nullopt;
    double sum = 0;
    for (double length : wallLengths)
        sum += length;
    return sum;
}

QString FloorDescription(const Recordset &row)
{
    QString prefix = cell(row, QStringLiteral("Number")) + cell(row, QStringLiteral("Subtype")) + QStringLiteral(" - ");
    if (prefix == QLatin1String("00 - "))
        prefix.clear();
    // Here the comma leads, unlike in CeilingDescription, because the type always comes first; a
    // dropped "NA" part leaves no comma behind.
    const auto part = [&](const QString &column) {
        const QString s = QStringLiteral(", ") + cell(row, column);
        return s == QLatin1String(", NA") ? QString() : s;
    };
    return prefix + cell(row, QStringLiteral("Type")) + part(QStringLiteral("Insulation"))
           + part(QStringLiteral("Floor Covering")) + part(QStringLiteral("Slab Width"))
           + part(QStringLiteral("Soil Type"));
}

// --- Doors --------------------------------------------------------------------------------

QString DoorSizeText(const QString &width, const QString &height)
{
    return width + QLatin1Char('x') + height;
}

QString DoorNameWithSize(const QString &name, const QString &width, const QString &height)
{
    // Everything from the first dash on is the size part and is replaced, so
    // a half-typed size ("-3x6.") never stays in front of the next one.
    const int dash = name.indexOf(QLatin1Char('-'));
    // "Front-3x6." with the sizes 3 and 6.8 becomes "Front-3x6.8"; a name without a dash is kept
    // whole and gains the size.
    const QString base = dash < 0 ? name : name.left(dash);
    return base + QLatin1Char('-') + DoorSizeText(width, height);
}

QString DoorDescription(const Recordset &row)
{
    return cell(row, QStringLiteral("Type")) + QStringLiteral(", ") + cell(row, QStringLiteral("Construction"));
}

std::optional<double> StoredEffectiveHtm(const NodeRow &row, int decimals)
{
    const double sens = row.number(QLatin1String(nodecol::CoolLoadSens));
    const double net = row.number(QLatin1String(nodecol::netarea));
    // Divides by the stored net area, so openings do not dilute the figure: 1200 Btuh over 88 sq
    // ft at two decimals gives 13.64. The test also rules out dividing by zero.
    if (sens > 0 && net > 0)
        return RoundHalfUp(sens / net, decimals);
    return std::nullopt;
}

} // namespace corvane
