#pragma once
// Helpers of the schema tests: the build's database files, a data folder
// installed from them, and a text snapshot of a database file.

#include "data/database.h"

#include <QString>

namespace corvane::testing {

// <build>/dbfiles of this build tree (CORVANE_BUILD_DIR).
QString builtDbFiles();

// Every table's declaration and rows, as text: equal snapshots mean nothing
// was changed.
QString snapshot(Database &db);

// The text values of one column, in storage order ("<null>" for Null).
QStringList columnValues(Database &db, const QString &table, const QString &column);

// Writes text into path (creating folders).
void writeFile(const QString &path, const QByteArray &text);

} // namespace corvane::testing
