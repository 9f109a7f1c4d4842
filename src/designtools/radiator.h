#pragma once
// Radiator and baseboard sizing: the output factor of an emitter at a water
// temperature or on steam, the output of one emitter, the catalogue of
// radiator sizes (radiator.mdb, table `capacity`), the list of emitters of a
// system with its total, its stored form on the system's row and the export
// of every system's total. The radiator window is a view over these.

#include "data/database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvane::tools {

enum class EmitterKind { Column, Tube, Wall, CastBase, FinBase };

// Square feet of EDR per foot of cast-iron baseboard.
inline constexpr double kCastBaseEdrPerFoot = 3.35;

// The temperature texts of the list, "150" to "215".
const QStringList &waterTemperatures();
// Btuh per unit (sq ft of EDR, or per foot of baseboard on water) for the
// temperature text ("Steam", "150" ... "215") and the kind; nullopt when the
// text is in no row, and for fin-tube baseboard on steam: the factor then
// stays as it was.
std::optional<std::int16_t> OutputFactor(const QString &temperature, EmitterKind kind);

// What one emitter's output is computed from: the three dimension boxes as
// their texts, the EDR field's text and the output factor.
struct EmitterInputs {
    EmitterKind kind = EmitterKind::Column;
    bool steam = false;
    QString box0, box1, box2;
    QString edr;
    std::int16_t factor = 0;
};
// Btuh of one radiator (or one baseboard run), whole, halves to even.
double CalcBTUH(const EmitterInputs &in);
// EDR of a cast-iron baseboard of that length (feet), two decimals.
double CastBaseEdr(double length);

// The captions of the three dimension labels ("" keeps the caption), the
// picture file and the list's type word of a kind.
struct KindLook {
    QString label0, label1, label2;
    QString picture;
    QString typeWord;
    QString catalogueType; // "column", "tube", "wall"; "" for baseboard
};
const KindLook &kindLook(EmitterKind kind);

// The catalogue, read only. Values are compared as the texts the lists show
// and listed in ascending order of their numbers.
class RadiatorCatalogue {
public:
    explicit RadiatorCatalogue(Database &db)
        : m_db(db)
    {
    }
    struct Size {
        QString value; // the height, width or thickness
        QString sqFt;
    };
    // The first dimension's list: distinct `tubes` of column or tube rows,
    // distinct `height` of wall rows; empty for baseboard.
    QStringList firstValues(EmitterKind kind) const;
    // Column or tube rows of that count, by height.
    std::vector<Size> heights(EmitterKind kind, const QString &tubes) const;
    std::optional<QString> sqFt(EmitterKind kind, const QString &tubes, const QString &height) const;
    // Wall rows of that height: their widths (one per row).
    QStringList wallWidths(const QString &height) const;
    // Wall rows of that height and width, by thickness.
    std::vector<Size> wallThicknesses(const QString &height, const QString &width) const;
    std::optional<QString> wallSqFt(const QString &height, const QString &width, const QString &thickness) const;

private:
    Database &m_db;
};

// --- The list of a system --------------------------------------------------------------

using RadiatorRow = std::array<QString, 11>;
const QStringList &radiatorHeadings();

// What "Add Radiator to Grid" takes from the window.
struct RadiatorEntry {
    EmitterKind kind = EmitterKind::Column;
    QString room, quantity;
    QString box0, box1, box2;
    QString edr;  // "Sq. Ft. EDP ea." as shown
    QString btuh; // "BTUH per radiator" as shown
    // What the per-radiator figure is computed from besides the boxes.
    bool steam = false;
    std::int16_t factor = 0;
};
RadiatorRow BuildRadiatorRow(const RadiatorEntry &entry);
// The boxes of an entry the list does not take: a count or size below 0 or
// no finite number, or, when the row's figures would be no finite number
// (1e308 radiators), the box with the largest value. A text that is no
// number reads 0 and is taken. Empty when the entry can be added.
enum class EntryBox { Quantity, Box0, Box1, Box2 };
std::vector<EntryBox> RefusedEntryBoxes(const RadiatorEntry &entry);
// The sum of the rows' BTUH cells as number text ("0" for no rows).
QString RadiatorTotal(const std::vector<RadiatorRow> &rows);
// Stored form: cells joined by TAB, rows by CR LF; and back.
QString RadiatorListText(const std::vector<RadiatorRow> &rows);
std::vector<RadiatorRow> ParseRadiatorList(const QString &text);

struct SystemEntry {
    int node = 0;
    QString name;
};
// The open job's systems, ascending by name.
std::vector<SystemEntry> JobSystems(Database &jobDb);
// Whether the open job has a system of that id.
bool SystemExists(Database &jobDb, int systemNode);
// The stored list of a system (empty for none or no such system).
std::vector<RadiatorRow> LoadRadiatorList(Database &jobDb, int systemNode);
// Stores the list and the total on the system's row, in one statement; false
// when the job has no system of that id (nothing stored).
bool StoreRadiatorList(Database &jobDb, int systemNode, const std::vector<RadiatorRow> &rows, const QString &total);
// Rewrites the export file: one line per system of the open job, by name:
// "job","name","total" (#NULL# for a total never stored), CR LF, Latin-1.
// A job without systems leaves the file untouched (false). Throws on a
// file that cannot be written.
bool WriteRadiatorExport(Database &jobDb, const QString &path, const QString &jobNumber);

} // namespace corvane::tools
