// The working equipment catalogue (data1.mdb: `ari`, `ARIHP`, `furn`): the
// maker lists and range searches of the equipment selection, the look-up of
// a picked unit by its reference number, and the import of makers' rated
// equipment from the equipment directory (aridata.mdb: `acmain`, `hpmain`,
// `furnace`).
//
// Catalogue values are text; a numeric comparison reads the leading number of
// the text (0 when there is none). Text comparisons ignore letter case and
// surrounding blanks. Every value reaches SQL as a bound parameter.
#pragma once

#include "data/database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvane::equipment {

enum class EquipmentKind { AirConditioner, HeatPump, Furnace };

// The catalogue table of a kind: "ari", "ARIHP", "furn".
QString CatalogueTable(EquipmentKind kind);

// The distinct maker names of a kind, ascending without regard to case.
QStringList MakerList(Database &catalogue, EquipmentKind kind);

// A range search. Capacity bounds are corrected by the altitude factor
// (x (1 + f), 15 significant digits); efficiency bounds are used as given.
// efficiency1 is SEER (AFUE for furnaces), efficiency2 EER for air
// conditioners and HSPF for heat pumps (unused for furnaces). All bounds
// are inclusive; the maker must equal the given text.
struct SearchCriteria {
    QString maker;
    double capacityLow = 0;
    double capacityHigh = 0;
    double efficiency1Low = 0;
    double efficiency1High = 0;
    double efficiency2Low = 0;
    double efficiency2High = 0;
    double altitudeFactor = 0;
};

// The grid of a search: the headings and one row of cell texts per unit,
// ascending by model number.
struct SearchResult {
    QStringList headings;
    QList<QStringList> rows;
};

SearchResult SearchCatalogue(Database &catalogue, EquipmentKind kind, const SearchCriteria &criteria);

// The first catalogue row of the kind whose reference number equals ref;
// an empty record set when there is none.
Recordset FindByReference(Database &catalogue, EquipmentKind kind, const QString &ref);

// --- Import from the equipment directory ---------------------------------

enum class ImportKind { CoolingAndHeatPumps, Furnaces };

inline const QString kDirectoryFileName = QStringLiteral("aridata.mdb");

// Opens the directory read-only (it is the source and is never changed).
Database OpenDirectory(const QString &path, const QString &password);

struct DirectoryMaker {
    QString name;
    bool present = false; // the catalogue holds equipment of this maker
};

// The directory's makers of the kind, merged, without duplicates, ascending;
// each with whether the catalogue holds its equipment.
QList<DirectoryMaker> DirectoryMakers(Database &directory, Database &catalogue, ImportKind kind);

// Replaces each maker's catalogue rows by its directory rows, one maker per
// transaction: a failure rolls that maker back and is thrown.
void ConvertMakers(Database &directory, Database &catalogue, ImportKind kind, const QStringList &makers);
// Deletes each maker's catalogue rows (one transaction).
void DeleteMakers(Database &catalogue, ImportKind kind, const QStringList &makers);
// Empties `ari`, `ARIHP` and `furn` (one transaction); other tables keep their rows.
void DeleteAllEquipment(Database &catalogue);

} // namespace corvane::equipment
