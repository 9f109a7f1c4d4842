// The component-leakage table of the infiltration face as text: the data rows
// of the editor's grid, twelve cells joined by TAB, rows joined by CR LF (the
// stored form of `compleak`). Cells: 0 empty, 1 header, 2 type, 3 description,
// 4 tight quantity, 5 tight rate, 6 empty, 7 default quantity, 8 default rate,
// 9 empty, 10 leaky quantity, 11 leaky rate.
// The rates are Manual J 8th edition Table 5C (component leakage, CFM per
// item or per unit of size at the tight, default and leaky grades).
#pragma once

#include <QString>

namespace corvane {

class Database;

// The table built afresh from `componentleakage` (every row in stored order,
// no quantities); "" when the table is empty.
QString FreshComponentLeakageText(Database &mj8);

// ELA4 of the table, sq in: the sum over its rows of quantity x rate for the
// tight, default and leaky columns, each cell read by its leading number.
double ComponentLeakageELA(const QString &text);

// The text of a quantity cell: the quantity to 2 decimals (half up); "" for 0.
QString ComponentLeakageQuantityText(double quantity);

} // namespace corvane
