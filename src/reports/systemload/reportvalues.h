// How the system load reports read what the job stored: the printed forms
// of a stored column, the checks that stop a report on a value it cannot
// print, the zone sums, and the pie charts read from the printed summary.
#pragma once

#include "reports/systemload/loadreportrules.h"

#include <QString>
#include <QStringList>

namespace corvane {
class JobIndex;
class JobRows;
class JobTree;
class NodeRow;
} // namespace corvane

namespace corvane::reports {

struct PieChart;
struct SystemReportModel;

// The item's text in the job tree (key "n" + id); without a tree, the text
// the tree shows for the item's row when the job is loaded. Error 35601
// "Element not found" naming the item when there is no such entry or row.
QString TreeText(const JobTree *tree, const JobIndex &index, int id);

// How messages name an item: its name prefix and name as the tree shows
// them ("North Wall"); its kind and id when it has no name.
QString ItemName(const NodeRow &row);

// A column as stored: a number in the general number format, text
// unchanged, Null as "". Error 6 naming the item and the column when the
// value is not a finite number (nothing prints "inf" or "nan").
QString StoredText(const NodeRow &row, const QString &column);
// A column read as a number (empty or text without a number reads 0),
// printed in the general number format; the same check.
QString NumericText(const NodeRow &row, const QString &column);
double FiniteNumber(const NodeRow &row, const QString &column);
// Error 6 naming the item and column when value is not finite.
void RequireFinite(const NodeRow &row, const QString &column, double value);
// The same check over the columns of the item and every item below it.
void RequireFiniteBelow(const JobIndex &index, int id, const QStringList &columns);

// True when the job has a room anywhere.
bool JobHasRooms(const JobRows &rows);

// A room's floor area, Length x Width; 0 while either is empty (a room
// whose size was never entered). Error 13 naming the room when either is not
// a number: the report cannot count its area.
double RoomFloorArea(const NodeRow &room);

// The ventilation, duct and system sensible loads of the rooms directly
// under the zone (see ZoneSums). A zone without rooms shows "Error: Found a
// Zone with no rooms!" and gives zeros. An empty value of a room is Error 94
// "Invalid use of Null" naming the room.
ZoneSums SumZoneRoomLoads(const JobIndex &index, int zoneId);

// The printed text of a cell widthTwips wide at pointSize: a plain decimal
// number longer than the cell holds loses decimals (rounded half up) until it
// fits, its whole part kept; any other text, and a number that fits, is
// returned as it is. The stored value is not changed.
QString FitNumberToCell(const QString &text, int widthTwips, double pointSize);

// The two pies read from the summary cells as printed.
PieChart LossChart(const SystemReportModel &model);
PieChart GainChart(const SystemReportModel &model);

} // namespace corvane::reports
