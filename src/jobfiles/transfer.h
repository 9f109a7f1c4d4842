#pragma once
// The job transfer file: the rows of saved jobs in the five per-job tables,
// copied out of one job database and into another unchanged (same job
// number, same node ids), column by column name.
//
// Export goes through the staging copy "transferCVN.mdb" of the data folder:
// it is emptied, filled with the chosen jobs, compacted through "xxx.mdb"
// and copied to the file the user names. The staging copy is made from the
// job database's own tables when the folder has none, and given any column
// the job database has gained since, so that every column travels.

#include "data/appstate.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace corvane::jobfiles {

inline const QString kStagingFile = QStringLiteral("transferCVN.mdb");
inline const QString kCompactTarget = QStringLiteral("xxx.mdb");

// The five tables of a transfer file in copy order, as the file names them.
const QStringList &transferTables();

struct TransferJob {
    QString job;
    QString name;
    QString date;
    QString consultant;
};

// The transfer dialog's orders.
enum class ExportOrder { CustomerName, Date, Consultant, JobNumber };

// The saved jobs of the job database (never the working copy), ordered.
std::vector<TransferJob> ListExportableJobs(Database &jobDb, ExportOrder order);

// Makes the staging copy ready: created with the five tables when missing,
// missing columns added otherwise. Throws on failure.
void PrepareStagingCopy(AppState &state);

// Empties the staging copy and fills it with every row of each job (working
// copy refused, error 5), in one transaction. Throws on failure.
void FillStagingCopy(AppState &state, const QStringList &jobs);

// Compacts the staging copy in place (a leftover "xxx.mdb" is removed first)
// and copies it to target: written beside target under a temporary name and
// renamed over it, so an older file there is replaced only by a complete one.
void WriteTransferFile(AppState &state, const QString &target);

// The jobs a transfer file holds (its Custdata rows ordered by Job). Throws
// when the file is no database, is damaged or has no Custdata table.
std::vector<TransferJob> ListTransferFile(const QString &path);

// True when the job database holds a saved job of that number (letter case
// ignored).
bool CheckRec(Database &jobDb, const QString &job);

// Copies one job's rows from the transfer file into the job database, the
// five tables in one transaction: on failure (a column the job database
// lacks, a damaged file) no row of the job stays. Throws on failure.
void ImportTransferJob(Database &jobDb, const QString &path, const QString &job);

// True when the volume of folder has less room than the file at path takes.
bool ImportSpaceShort(const QString &path, const QString &folder);

} // namespace corvane::jobfiles
