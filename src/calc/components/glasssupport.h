// Helpers shared by the glass calculations: selection parts, strict reading
// of factor cells and of required inputs, the item's wall and load month
// over the calculation's rows, and the shade line split.
#pragma once

#include "calc/components/columnnames.h"
#include "calc/components/componentcontext.h"
#include "calc/components/constructiontables.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <map>
#include <optional>
#include <utility>

namespace corvane::glass {

using components::ColumnText;
using components::ComponentContext;
using components::ConstructionTable;
using components::ItemRow;
using components::LoadMonthOf;

inline constexpr int kFirstHour = 8;
inline constexpr int kHours = 12; // 8 to 19; the column of hour 20 is never written
// Every glass calculation divides a solar heat gain coefficient by this to
// get its shading coefficient.
inline constexpr double kShadingCoefficientDivisor = 0.87;
// The hourly load column of hour kFirstHour + i.
const QString &HourColumn(int i);

// Results of look-ups in tables that do not change while the steps live,
// kept by their key: at most Cap of them, all dropped at once when one more
// would pass the cap.
template <class Key, class T, std::size_t Cap>
class KnownValues {
public:
    const T *find(const Key &key) const
    {
        const auto known = m_values.find(key);
        return known == m_values.end() ? nullptr : &known->second;
    }
    const T &keep(const Key &key, T value)
    {
        if (m_values.size() >= Cap)
            m_values.clear();
        return m_values.insert_or_assign(key, std::move(value)).first->second;
    }

private:
    std::map<Key, T> m_values;
};

// True when the item's tag is `tag`, compared without regard to case as the
// job's queries compare it.
bool HasTag(const ItemRow &item, ItemKind kind);
// The item's row, which must be of that tag: Error 3021 when it has none,
// Error 5 for another kind of item.
ItemRow RequireTagged(ComponentContext &ctx, int id, ItemKind kind);

// The parts of a drill-down selection ("a|b|c"); "" has no parts.
QStringList SplitParts(const QString &selection);
// Part n (counted from 1); nullopt when the selection has fewer parts.
std::optional<QString> PartAt(const QStringList &parts, int n);

// A factor cell of a reference row, read strictly: a column the row lacks
// (Error 3265) or a cell without a number (Error 13) fails, naming the table
// and column.
double FactorCell(const ConstructionTable::Row &row, const QString &column);

// Inputs of an item's row that a calculation cannot do without: a missing
// (or, for RequiredNumber, non-numeric) value fails with a message naming the
// item, the column and the fix.
double RequiredValue(const ItemRow &item, const char *column);
double RequiredNumber(const ItemRow &item, const char *column);

// The wall at or above an item, as the glass tables name its direction.
struct WallOrientation {
    bool found = false;       // a wall at or above the item
    int direction = 0;        // its Direction as a whole number (0 without a wall)
    QString compassPoint;     // "n" .. "nw"; "err" without a wall, "" for no direction 0..7
    QString tableOrientation; // "n", "ne", "e", "se", "s" (west folds onto east); "err", "" likewise
};
WallOrientation WallOf(ComponentContext &ctx, int id);
// The job's latitude rows (peak shade and hourly shade line tables; monthly
// shade line table), once per operation.
int LatitudeBandOf(ComponentContext &ctx);
int SlmLatitudeBandOf(ComponentContext &ctx);

// The glass below an overhang split by its shade line: the line lies
// overhang width x shade line multiplier below the overhang; the shaded and
// sunlit heights come from the unclamped values and are then held within the
// glass. Areas in square feet, 2 decimals.
struct ShadeSplit {
    double sunlitArea = 0;
    double shadedArea = 0;
};
ShadeSplit SplitByShadeLine(double width, double height, double overhangWidth, double overhangDrop, double slm);

} // namespace corvane::glass
