/*
 * Searches the equipment catalogue for a maker's units, and replaces or removes a maker's rows
 * during an import. Both halves are driven by tables: the equipment kind picks the catalogue
 * table, maker column and grid columns of a search, while a TableMapping tells the import which
 * directory column fills which catalogue column and how the value is converted. Changes to the
 * catalogue run inside transactions opened by the public functions; the helpers that delete and
 * insert rely on them.
 */
#include "calc/equipment/catalogue.h"

#include "calc/equipment/equipmentrules.h"
#include "data/numbers.h"

#include <QSet>

#include <algorithm>

namespace corvane::equipment {

namespace {

struct Column {
    const char *heading;
    const char *column;
};

// The order of a list is the order of the grid's columns, for headings and cells alike. The lists
// are static, so the returned reference stays valid.
const QList<Column> &gridColumns(EquipmentKind kind)
{
    static const QList<Column> ac{{"Outdoor", "ModelNumber"},
                                  {"Coil", "CoilModelNumber"},
                                  {"Indoor", "FurnaceModelNumber"},
                                  {"SEER", "SEER"},
                                  {"EER", "EER95F"},
                                  {"Capacity", "Capacity95FHigh"},
                                  {"AHRI Reference", "arirefnumber"}};
    static const QList<Column> hp{{"Outdoor", "ModelNumber"},
                                  {"Coil", "CoilModelNumber"},
                                  {"Indoor", "FurnaceModelNumber"},
                                  {"SEER", "SEER"},
                                  {"EER", "EER95F"},
                                  {"HSPF", "hspf"},
                                  {"CLGCapacity@95", "Capacity95FHigh"},
                                  {"HTGCapacity@47", "HighHeat47F"},
                                  {"HTGCapacity@17", "LowHeat17F"},
                                  {"AHRI Reference", "arirefnumber"}};
    static const QList<Column> furn{{"Model#", "ModelNumber"},
                                    {"AFUE", "afue"},
                                    {"Heating Output (btuh)", "HeatingCap"},
                                    {"AHRI Reference", "arirefnumber"},
                                    {"Input (btuh)", "Input"}};
    return kind == EquipmentKind::AirConditioner ? ac : kind == EquipmentKind::HeatPump ? hp : furn;
}

QString makerColumn(EquipmentKind kind)
{
    return kind == EquipmentKind::Furnace ? QStringLiteral("OEMName") : QStringLiteral("OutdoorUnitOEMName");
}

bool inRange(double x, double low, double high)
{
    return x >= low && x <= high;
}

} // namespace

QString CatalogueTable(EquipmentKind kind)
{
    switch (kind) {
    case EquipmentKind::AirConditioner: return QStringLiteral("ari");
    case EquipmentKind::HeatPump: return QStringLiteral("ARIHP");
    case EquipmentKind::Furnace: return QStringLiteral("furn");
    }
    return {};
}

QStringList MakerList(Database &catalogue, EquipmentKind kind)
{
    // Trimming and NOCASE make "Alpha", "ALPHA " and " alpha" one entry. Null and blank names are
    // left out, so the list holds no empty choice.
    const QString col = QuoteName(makerColumn(kind));
    Recordset rs = catalogue.openRecordset(
        QStringLiteral("SELECT DISTINCT TRIM(%1) COLLATE NOCASE AS maker FROM %2 WHERE %1 IS NOT NULL "
                       "AND TRIM(%1) <> '' ORDER BY 1 COLLATE NOCASE")
            .arg(col, QuoteName(CatalogueTable(kind))));
    QStringList makers;
    for (; !rs.eof(); rs.moveNext())
        makers << rs.field(0).text();
    return makers;
}

// The query narrows the rows to one maker, and the ranges are tested in code afterwards. The
// headings are filled first, so a search without a hit still returns them with no rows.
SearchResult SearchCatalogue(Database &catalogue, EquipmentKind kind, const SearchCriteria &c)
{
    SearchResult result;
    const QList<Column> &columns = gridColumns(kind);
    for (const Column &column : columns)
        result.headings << QString::fromLatin1(column.heading);

    // The altitude correction goes on the bounds, not on the units: with a factor of 0.05 a lower
    // bound of 36000 becomes 37800, and the stored capacities are compared as they are.
    const double capLow = CorrectedBound(c.capacityLow, c.altitudeFactor);
    const double capHigh = CorrectedBound(c.capacityHigh, c.altitudeFactor);
    const QString capacityColumn = kind == EquipmentKind::Furnace ? QStringLiteral("HeatingCap")
                                                                  : QStringLiteral("Capacity95FHigh");
    const QString eff1Column = kind == EquipmentKind::Furnace ? QStringLiteral("afue") : QStringLiteral("SEER");
    // Left empty for furnaces, which turns off the second efficiency test in the loop.
    const QString eff2Column = kind == EquipmentKind::AirConditioner ? QStringLiteral("EER95F")
                               : kind == EquipmentKind::HeatPump     ? QStringLiteral("hspf")
                                                                     : QString();
    // One query for the maker; the numeric ranges read each value's leading number.
    Recordset rs =
        catalogue.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE TRIM(COALESCE(%2, '')) = TRIM(?) COLLATE NOCASE "
                                               "ORDER BY ModelNumber COLLATE NOCASE, rowid")
                                    .arg(QuoteName(CatalogueTable(kind)), QuoteName(makerColumn(kind))),
                                {Value(c.maker)});
    for (; !rs.eof(); rs.moveNext()) {
        // A value without a leading number reads as 0, so such a unit passes only where the range
        // includes 0.
        if (!inRange(rs.field(capacityColumn).number(), capLow, capHigh)
            || !inRange(rs.field(eff1Column).number(), c.efficiency1Low, c.efficiency1High))
            continue;
        if (!eff2Column.isEmpty() && !inRange(rs.field(eff2Column).number(), c.efficiency2Low, c.efficiency2High))
            continue;
        QStringList row;
        for (const Column &column : columns) {
            const Value value = rs.field(QString::fromLatin1(column.column));
            const QString name = QString::fromLatin1(column.column);
            // The import stores a furnace's HeatingCap times 1000 but its Input in the directory's
            // own unit, so the factor for Input is applied here. A directory input of 80 is stored
            // as "80" and shown as "80000".
            if (kind == EquipmentKind::Furnace && name == QLatin1String("HeatingCap"))
                row << NumberText(value.number());
            else if (kind == EquipmentKind::Furnace && name == QLatin1String("Input"))
                row << NumberText(value.number() * 1000);
            else
                row << value.text();
        }
        result.rows << row;
    }
    return result;
}

// A null reference equals nothing in SQL, so rows without one are not found. When several rows
// share a reference, the lowest rowid wins, which makes the answer repeatable.
Recordset FindByReference(Database &catalogue, EquipmentKind kind, const QString &ref)
{
    return catalogue.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE TRIM(arirefnumber) = TRIM(?) COLLATE NOCASE ORDER BY rowid LIMIT 1")
            .arg(QuoteName(CatalogueTable(kind))),
        {Value(ref)});
}

// --- Import ----------------------------------------------------------------

namespace {

// How one catalogue column is filled from a directory column.
enum class Conversion {
    TextForm,      // the value's text; an empty value stays empty
    Thousands,     // leading number x 1000 as text; a null value gives empty text
    LeadingNumber, // leading number as text; a null value gives empty text
    AsStored       // the value unchanged
};

struct Mapping {
    const char *target;
    const char *source;
    Conversion conversion;
};

// copyMaker() picks the directory rows by makerColumn and deletes the old catalogue rows by
// targetMaker, so both columns have to hold the same maker name.
struct TableMapping {
    const char *sourceTable;
    const char *makerColumn; // in the directory table
    const char *targetTable;
    const char *targetMaker;
    QList<Mapping> columns;
};

// Catalogue columns not listed here are not set by the import. Capacity goes through Thousands: 36
// in the directory is stored as "36000", the scale on which the search compares its bounds.
const TableMapping &acMapping()
{
    static const TableMapping m{"acmain",
                                "mfr1",
                                "ari",
                                "OutdoorUnitOEMName",
                                {{"OutdoorUnitOEMName", "mfr1", Conversion::TextForm},
                                 {"ModelNumber", "model", Conversion::TextForm},
                                 {"CoilModelNumber", "CoilModelNumber", Conversion::TextForm},
                                 {"FurnaceModelNumber", "FurnaceModelNumber", Conversion::TextForm},
                                 {"Capacity95FHigh", "Capacity", Conversion::Thousands},
                                 {"SEER", "SEER", Conversion::TextForm},
                                 {"EER95F", "EER", Conversion::TextForm},
                                 {"arirefnumber", "refno", Conversion::TextForm}}};
    return m;
}

// Takes the model from condmodel and adds the heating figures to those of the cooling table:
// hi_cap and lo_cap are scaled by 1000 like the cooling capacity, while hi_hspf stays as text.
const TableMapping &hpMapping()
{
    static const TableMapping m{"hpmain",
                                "mfr1",
                                "ARIHP",
                                "OutdoorUnitOEMName",
                                {{"OutdoorUnitOEMName", "mfr1", Conversion::TextForm},
                                 {"ModelNumber", "condmodel", Conversion::TextForm},
                                 {"CoilModelNumber", "CoilModelNumber", Conversion::TextForm},
                                 {"FurnaceModelNumber", "FurnaceModelNumber", Conversion::TextForm},
                                 {"Capacity95FHigh", "Capacity", Conversion::Thousands},
                                 {"SEER", "SEER", Conversion::TextForm},
                                 {"EER95F", "eer", Conversion::TextForm},
                                 {"HighHeat47F", "hi_cap", Conversion::Thousands},
                                 {"LowHeat17F", "lo_cap", Conversion::Thousands},
                                 {"hspf", "hi_hspf", Conversion::TextForm},
                                 {"arirefnumber", "refno", Conversion::TextForm}}};
    return m;
}

// Input is not scaled here because SearchCatalogue() multiplies it by 1000 when it builds a row;
// changing it to Thousands would scale it twice.
const TableMapping &furnaceMapping()
{
    static const TableMapping m{"furnace",
                                "mfg",
                                "furn",
                                "OEMName",
                                {{"OEMName", "mfg", Conversion::AsStored},
                                 {"ModelNumber", "model", Conversion::AsStored},
                                 {"HeatingCap", "htgbtu1", Conversion::Thousands},
                                 {"Input", "inbtu1", Conversion::LeadingNumber},
                                 {"afue", "afue1", Conversion::AsStored},
                                 {"arirefnumber", "reference", Conversion::AsStored},
                                 {"pe", "pe watts 1", Conversion::AsStored},
                                 {"EaeEso", "eae kwhryr one", Conversion::AsStored},
                                 {"ef", "ef btuyr one", Conversion::AsStored}}};
    return m;
}

// Null is handled per conversion: TextForm and AsStored keep it null, while the two number forms
// turn it into empty text. A stored 36.5 gives "36500" with Thousands and "36.5" with
// LeadingNumber.
Value converted(const Value &value, Conversion conversion)
{
    switch (conversion) {
    case Conversion::TextForm: return value.isNull() ? Value() : Value(value.text());
    case Conversion::Thousands: return value.isNull() ? Value(QString()) : Value(NumberText(value.number() * 1000));
    case Conversion::LeadingNumber: return value.isNull() ? Value(QString()) : Value(NumberText(value.number()));
    case Conversion::AsStored: return value;
    }
    return value;
}

int deleteMaker(Database &catalogue, const char *table, const char *makerColumn, const QString &maker)
{
    return catalogue.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                 .arg(QuoteName(QLatin1String(table)), QuoteName(QLatin1String(makerColumn))),
                             {Value(maker)});
}

// Must run inside the caller's transaction, since it deletes the maker's old rows before it
// inserts the new ones, and a failure between the two would otherwise lose them. If the directory
// table has no rows for the maker, the old rows are still removed and nothing takes their place.
void copyMaker(Database &directory, Database &catalogue, const TableMapping &m, const QString &maker)
{
    Recordset source = directory.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ? COLLATE NOCASE ORDER BY rowid")
            .arg(QuoteName(QLatin1String(m.sourceTable)), QuoteName(QLatin1String(m.makerColumn))),
        {Value(maker)});
    deleteMaker(catalogue, m.targetTable, m.targetMaker, maker);
    QStringList names;
    QStringList marks;
    // Builds one name and one mark per column, in the order in which the values are bound below;
    // three columns give (a,b,c) VALUES (?,?,?).
    for (const Mapping &c : m.columns) {
        names << QuoteName(QLatin1String(c.target));
        marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(QuoteName(QLatin1String(m.targetTable)), names.join(','), marks.join(','));
    for (; !source.eof(); source.moveNext()) {
        Params values;
        for (const Mapping &c : m.columns)
            values.push_back(converted(source.field(QLatin1String(c.source)), c.conversion));
        catalogue.execute(insert, values);
    }
}

// Returns spellings that differ in case as separate names and in no set order; DirectoryMakers()
// sorts and merges them.
QStringList distinctMakers(Database &directory, const char *table, const char *column)
{
    Recordset rs = directory.openRecordset(QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE %2 IS NOT NULL")
                                               .arg(QuoteName(QLatin1String(table)), QuoteName(QLatin1String(column))));
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.field(0).text();
    return names;
}

bool makerPresent(Database &catalogue, ImportKind kind, const QString &maker)
{
    if (kind == ImportKind::Furnaces)
        return !catalogue.scalar(QStringLiteral("SELECT 1 FROM furn WHERE OEMName = ? LIMIT 1"), {Value(maker)})
                    .isNull();
    // One table with a hit is enough. Rows with a filled IndoorUnitOEMName do not count, so a
    // maker with only such rows is reported as not present.
    for (const char *table : {"ari", "ARIHP"}) {
        const Value hit = catalogue.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE OutdoorUnitOEMName = ? "
                                                          "AND COALESCE(IndoorUnitOEMName, '') = '' LIMIT 1")
                                               .arg(QuoteName(QLatin1String(table))),
                                           {Value(maker)});
        if (!hit.isNull())
            return true;
    }
    return false;
}

} // namespace

Database OpenDirectory(const QString &path, const QString &password)
{
    Database db;
    db.openReadOnly(path, password);
    return db;
}

QList<DirectoryMaker> DirectoryMakers(Database &directory, Database &catalogue, ImportKind kind)
{
    QStringList names;
    if (kind == ImportKind::CoolingAndHeatPumps)
        names = distinctMakers(directory, "acmain", "mfr1") + distinctMakers(directory, "hpmain", "mfr1");
    else
        names = distinctMakers(directory, "furnace", "mfg");
    // Merged without duplicates (names equal apart from letter case are one maker).
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        // Letter case decides only between names that are otherwise equal. That gives a fixed
        // order, so the spelling kept is the same each time: of "Alpha" and "ALPHA" it is "ALPHA".
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    QList<DirectoryMaker> makers;
    for (const QString &name : names) {
        // Comparing with the last name kept is enough because the list is sorted.
        if (!makers.isEmpty() && makers.last().name.compare(name, Qt::CaseInsensitive) == 0)
            continue;
        makers.append({name, makerPresent(catalogue, kind, name)});
    }
    return makers;
}

void ConvertMakers(Database &directory, Database &catalogue, ImportKind kind, const QStringList &makers)
{
    for (const QString &maker : makers) {
        // Created inside the loop, so makers converted before a failure stay converted, and later
        // ones are not reached.
        Transaction transaction(catalogue);
        if (kind == ImportKind::CoolingAndHeatPumps) {
            // Both tables are replaced in one transaction, so a maker cannot end up with new
            // cooling units beside old heat pumps.
            copyMaker(directory, catalogue, acMapping(), maker);
            copyMaker(directory, catalogue, hpMapping(), maker);
        } else {
            copyMaker(directory, catalogue, furnaceMapping(), maker);
        }
        transaction.commit();
    }
}

void DeleteMakers(Database &catalogue, ImportKind kind, const QStringList &makers)
{
    // One transaction around the whole list: if a delete fails, no maker of the list is removed.
    Transaction transaction(catalogue);
    for (const QString &maker : makers) {
        if (kind == ImportKind::CoolingAndHeatPumps) {
            deleteMaker(catalogue, "ari", "OutdoorUnitOEMName", maker);
            deleteMaker(catalogue, "ARIHP", "OutdoorUnitOEMName", maker);
        } else {
            deleteMaker(catalogue, "furn", "OEMName", maker);
        }
    }
    transaction.commit();
}

void DeleteAllEquipment(Database &catalogue)
{
    // The three deletes take effect together at the commit; an error before it leaves the tables
    // as they were.
    Transaction transaction(catalogue);
    for (const char *table : {"ari", "ARIHP", "furn"})
        catalogue.execute(QStringLiteral("DELETE FROM %1").arg(QuoteName(QLatin1String(table))));
    transaction.commit();
}

} // namespace corvane::equipment
