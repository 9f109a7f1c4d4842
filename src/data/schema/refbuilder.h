#pragma once
// Builds the program's eleven database files from the reviewable text under
// refdata/:
//   refdata/schema/<file>.sql and <file>.<topic>.sql  CREATE statements of the
//                                                    tables of <file>.mdb
//   refdata/rows/<table>.csv                         rows of one table
//   refdata/installation.ini                         the shipped shared password
// The job table `nodes` is created from its column declaration, not from SQL.
// mj8tables.mdb and data1.mdb are protected with the shared password. The
// output folder receives the eleven files and a copy of installation.ini.

#include <QString>
#include <QStringList>

namespace corvane {

struct RefBuildReport {
    QStringList files; // the database files written, by name
    int tables = 0;    // tables created
    int rows = 0;      // rows loaded from the CSV files
};

// Builds into outDir (created when missing; files of the same names replaced
// only once all eleven have been built). Throws corvane::Error naming the file
// at fault: a schema file for a database that is not one of the eleven, SQL
// the engine refuses, a CSV whose table is in no schema, a header column the
// table lacks, a malformed CSV, a missing shipped password.
RefBuildReport buildReferenceDatabases(const QString &refdataDir, const QString &outDir);

} // namespace corvane
