#pragma once
// Digests of the reference files' contents. A changed factor in a reference
// file (mj8tables.mdb, internaloads.mdb, ...) leaves a sound database that
// opens and is then used in the loads; its digest tells it apart. The digest
// covers every table's name, column names and rows (in an order of their
// values), not the file's bytes, so a compaction that rewrites the file
// keeps it, and the password table is left out.
//
// The installer records the digest of each reference file it installs in
// "reference.digests" of the data folder (owner-only); a restore the user
// makes records the digests of the files it brought back. The opening of a
// reference file whose contents differ from the record puts the
// installation's copy back.

#include "data/database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

inline const QString kReferenceDigestsFile = QStringLiteral("reference.digests");

// The hex digest (BLAKE2b, 32 bytes) of the contents of the open database.
QByteArray ReferenceContentDigest(Database &db);

// The digest recorded for the file of that name in dataFolder; nullopt when
// none is.
std::optional<QByteArray> RecordedReferenceDigest(const QString &dataFolder, const QString &fileName);

// Records digest for the file of that name; false when the record cannot be
// written.
bool RecordReferenceDigest(const QString &dataFolder, const QString &fileName, const QByteArray &digest);

// Records the digests of those of files (names in dataFolder) that are
// reference files, read from the files as they are; a file that does not
// open is passed over.
void RecordReferenceDigests(const QString &dataFolder, const QStringList &files, const QString &password);

} // namespace corvane
