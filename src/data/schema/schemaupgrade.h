#pragma once
// Brings the job, settings, name-list and user weather databases of the data
// folder to the current layout in place, at every start and after a restore:
// missing columns, tables and seed rows are added; rows already stored keep
// their values (a default fills only a column that has just been added). Also
// reads (and adds when missing) the baseboard and duct-sizing option rows into
// gBaseboardBtuPerFt and gDuctSizing. A current set of files passes unchanged.

#include "data/appstate.h"

#include <QString>

#include <optional>

namespace corvane {

// True when db has a table `table` with a column `field` (names compared
// without regard to case). Never throws: any failure gives false.
bool FieldExists(const Database &db, const QString &table, const QString &field);

// The value1 of the first settings row of form "frmSetup" and option key; when
// there is none, the row is added with defaultValue and nullopt is returned.
std::optional<Value> SetupOption(Database &settings, const QString &key, const QString &defaultValue);

// The main upgrade sequence over the handles of state. Never throws: a failure
// is reported ("Check Tables", "MDIForm_Load()") and ends the sequence; what
// was done before it stays done.
void CheckTables(AppState &state);
void CheckTables();

// The two further column groups of the equipment worksheet, then any column of
// the `nodes` declaration that the job table still lacks, then the indexes of
// the per-job tables (data/schema/jobindexes.h). Run after CheckTables.
void CheckEquipmentColumns(AppState &state);
void CheckEquipmentColumns();

} // namespace corvane
