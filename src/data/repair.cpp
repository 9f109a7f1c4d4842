#include "repair.h"

#include "appstate.h"
#include "database.h"
#include "errors.h"
#include "filesafety.h"
#include "prompt.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace corvane {

namespace {

QString dateStamp()
{
    return QDate::currentDate().toString(QStringLiteral("MMddyyyy"));
}

QString runsText(const QList<std::pair<std::int64_t, std::int64_t>> &runs)
{
    QStringList parts;
    for (const auto &[first, last] : runs) {
        if (parts.size() == 10) {
            parts << QStringLiteral("...");
            break;
        }
        const QString from = QString::number(first);
        parts << (last == std::numeric_limits<std::int64_t>::max() ? from + QStringLiteral(" and up")
                  : first == last                                  ? from
                                                                   : from + QLatin1Char('-') + QString::number(last));
    }
    return parts.join(QLatin1Char(' '));
}

void logRepair(const QString &path, const QString &kept, const RepairReport &report)
{
    const QString head = QStringLiteral("Repair of ") + path + QStringLiteral(": ");
    QStringList lines{head + QStringLiteral("the damaged original is kept as ") + kept};
    for (const RepairedTable &t : report) {
        QString line = head + QStringLiteral("table ") + t.name + QStringLiteral(": rows in the repaired copy ")
                       + QString::number(t.copied) + QStringLiteral(", reported by the damaged file ")
                       + (t.reported ? QString::number(*t.reported) : QStringLiteral("none (it cannot count them)"));
        if (t.duplicates > 0)
            line += QStringLiteral(", read a second time and left out %1").arg(t.duplicates);
        if (t.suspect > 0) {
            QStringList ids;
            for (const std::int64_t id : t.suspectRowIds)
                ids << QString::number(id);
            line += QStringLiteral(", suspect rows left out %1 (row ids %2)")
                        .arg(t.suspect)
                        .arg(ids.join(QLatin1Char(' ')));
        }
        if (t.unreadable > 0 || !t.unreadableRuns.isEmpty()) {
            line += QStringLiteral(", rows that could not be read %1").arg(t.unreadable);
            if (t.unknownAfter)
                line += QStringLiteral(" and an unknown number after row id %1").arg(*t.unknownAfter);
            if (!t.unreadableRuns.isEmpty())
                line += QStringLiteral(" (unreadable row ids %1)").arg(runsText(t.unreadableRuns));
        }
        if (!t.note.isEmpty())
            line += QStringLiteral(", ") + t.note;
        lines << line;
    }
    AppendErrorLog(lines);
}

} // namespace

QString DamagedKeepPath(const AppState &state, const QString &path)
{
    const QDir folder(state.dataPath(QStringLiteral("Damaged")));
    const QFileInfo file(path);
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    const QString stem = file.completeBaseName() + QLatin1Char('-') + QDate::currentDate().toString(Qt::ISODate);
    QString candidate = folder.filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = folder.filePath(stem + QStringLiteral("-%1").arg(n) + suffix);
    return candidate;
}

namespace {

const char *const kReferenceFiles[] = {"mj8tables.mdb", "wbin.mdb", "flags.mdb", "internaloads.mdb", "radiator.mdb"};

QString pendingMarker(const AppState &state, const QString &path)
{
    return QDir(state.dataPath(QStringLiteral("Damaged")))
        .filePath(QLatin1Char('.') + QFileInfo(path).fileName() + QStringLiteral(".repaired"));
}

// The header fields SQLite relies on, set to the values every file of the
// program has: a flipped byte there makes the whole file unreadable although
// its pages are intact. Writes the mended copy to target.
bool mendHeader(const QString &source, const QString &target, int pageSize)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = in.readAll();
    if (bytes.size() < 100)
        return false;
    bytes.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    bytes[16] = char(pageSize == 65536 ? 0 : (pageSize >> 8) & 0xff);
    bytes[17] = char(pageSize == 65536 ? 1 : pageSize & 0xff);
    if (bytes[18] != 1 && bytes[18] != 2)
        bytes[18] = 1;
    if (bytes[19] != 1 && bytes[19] != 2)
        bytes[19] = 1;
    bytes.replace(20, 4, QByteArray("\0\x40\x20\x20", 4)); // reserved space, payload fractions
    qToBigEndian<quint32>(4, bytes.data() + 44);           // schema format
    qToBigEndian<quint32>(1, bytes.data() + 56);           // text encoding: UTF-8
    // The page count in the header is trusted only with a matching change
    // counter; a mismatch makes SQLite count pages from the file size.
    bytes[92] = char(~bytes[24]);
    // A file cut short loses its last pages, often the roots of indexes made
    // last, and SQLite then refuses the whole schema: the pages the header
    // counts are put back as zeroed pages, which the copy reads around.
    const qint64 counted = qFromBigEndian<quint32>(bytes.constData() + 28);
    const qint64 whole = std::max<qint64>((bytes.size() + pageSize - 1) / pageSize, std::min<qint64>(counted, 1 << 20));
    if (whole * pageSize > bytes.size())
        bytes.append(QByteArray(whole * pageSize - bytes.size(), '\0'));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    return out.write(bytes) == bytes.size();
}

// RepairFile, and when the file cannot even be read as a database, the same
// from a copy with its header mended (trying the page sizes in turn).
RepairReport repairWithHeader(const QString &path, const QString &copy, const QString &password)
{
    try {
        return RepairFile(path, copy, password);
    } catch (const Error &e) {
        // A wrong password stays the problem to name; any other failure may
        // come from a header that makes SQLite misread every page.
        if (e.number() == ErrorNumber::WrongPassword)
            throw;
        const QString mended = copy + QStringLiteral(".header");
        for (const int pageSize : {4096, 1024, 8192, 16384, 32768, 65536, 512, 2048}) {
            QFile::remove(mended);
            if (!mendHeader(path, mended, pageSize))
                break;
            try {
                RepairReport report = RepairFile(mended, copy, password);
                QFile::remove(mended);
                return report;
            } catch (const Error &) {
                // Not this page size; the next one is tried.
            }
        }
        QFile::remove(mended);
        throw;
    }
}

// The Backup folder's copy of path when it opens as a sound database.
std::optional<QString> soundBackup(const AppState &state, const QString &path, const QString &password)
{
    const QString backup = QDir(state.dataPath(QStringLiteral("Backup"))).filePath(QFileInfo(path).fileName());
    if (!QFileInfo(backup).isFile())
        return std::nullopt;
    try {
        Database db;
        db.openReadOnly(backup, password);
        if (!db.integrityOk())
            return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
    return backup;
}

QString backupDate(const QString &backup)
{
    return QFileInfo(backup).lastModified().toString(QStringLiteral("M/d/yyyy h:mm AP"));
}

// Copies the damaged original, and the Backup copy as it was before the
// repair, into the Damaged folder (synced). Returns the original's place.
QString keepOriginal(AppState &state, const QString &path)
{
    const QString kept = DamagedKeepPath(state, path);
    QDir().mkpath(QFileInfo(kept).absolutePath());
    if (const auto failure = CopyFileSafely(path, kept))
        throw Error(ErrorNumber::FileAccess,
                    QStringLiteral("Could not keep the damaged file '%1' as '%2': %3.").arg(path, kept, *failure));
    const QString backup = QDir(state.dataPath(QStringLiteral("Backup"))).filePath(QFileInfo(path).fileName());
    if (QFileInfo(backup).isFile()) {
        const QString keptBackup = kept.chopped(4) + QStringLiteral("-backup.mdb");
        CopyFileSafely(backup, keptBackup);
    }
    return kept;
}

void markPending(const AppState &state, const QString &path)
{
    QFile marker(pendingMarker(state, path));
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        marker.write(QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8());
}

// Puts replacement (synced, with the original's mode) over path in one rename.
void swapOver(const QString &replacement, const QString &path)
{
    QFile::setPermissions(replacement, QFile::permissions(path));
    if (!RenameOver(replacement, path)) {
        QFile::remove(replacement);
        throw Error(ErrorNumber::FileAccess, QStringLiteral("Could not rename '%1' to '%2'.").arg(replacement, path));
    }
}

bool isJobFile(const QString &path)
{
    return QFileInfo(path).fileName().compare(QLatin1String("loaddata.mdb"), Qt::CaseInsensitive) == 0;
}

// Offers the Backup copy in place of a file whose repair failed or lost rows.
// True when the user took it and it is in place.
bool offerBackup([[maybe_unused]] AppState &state, const QString &path, const QString &backup, const QString &why,
                 const QStringList &missing)
{
    QString holds;
    if (isJobFile(path))
        if (const auto jobs = SavedJobs(backup))
            holds = QStringLiteral(", holding %1 saved job(s)").arg(jobs->size());
    QString text = QStringLiteral("The database ") + path + why
                   + QStringLiteral("\n\nThe Backup folder holds a copy of ") + QFileInfo(path).fileName()
                   + QStringLiteral(" made when the program last ended (") + backupDate(backup) + QStringLiteral(")")
                   + holds + QLatin1Char('.');
    if (!missing.isEmpty())
        text += QStringLiteral(" The repaired file lacks against it:\n- ") + missing.join(QStringLiteral("\n- "));
    text += QStringLiteral("\n\nUse the Backup copy instead? Changes made since then are not in it. "
                           "The damaged file is kept in the Damaged folder either way.");
    if (prompt().question(text, PromptButtons::YesNo, PromptIcon::Exclamation) != PromptAnswer::Yes)
        return false;
    const QString partial = path + QStringLiteral("-frombackup");
    QFile::remove(partial);
    if (const auto failure = CopyFileSafely(backup, partial)) {
        prompt().message(QStringLiteral("The Backup copy could not be put in place: ") + *failure + QStringLiteral(". ")
                             + QFileInfo(path).fileName() + QStringLiteral(" is unchanged."),
                         PromptIcon::Critical);
        return false;
    }
    swapOver(partial, path);
    AppendErrorLog({QStringLiteral("The Backup copy ") + QDir::toNativeSeparators(backup)
                    + QStringLiteral(" has taken the place of ") + QDir::toNativeSeparators(path)});
    return true;
}

bool lostRows(const RepairReport &report)
{
    for (const RepairedTable &t : report)
        if (t.suspect > 0 || t.unreadable > 0 || t.unknownAfter || (t.reported && *t.reported > t.copied))
            return true;
    return false;
}

// What the repair lost: "lost 14 row(s) (nodes 12, custdata 2)"; where a
// table's rows after some row id could not be read and nothing counts them,
// "lost at least 12 row(s) (nodes 12 and every row after row id 998)".
QString lossText(const RepairReport &report)
{
    std::int64_t total = 0;
    bool more = false;
    QStringList tables;
    for (const RepairedTable &t : report) {
        const std::int64_t lost = t.suspect + t.unreadable;
        total += lost;
        if (t.unknownAfter) {
            more = true;
            tables << (lost > 0 ? QStringLiteral("%1 %2 and every row after row id %3").arg(t.name).arg(lost)
                                : QStringLiteral("%1 every row after row id %2").arg(t.name))
                          .arg(*t.unknownAfter);
        } else if (lost > 0) {
            tables << QStringLiteral("%1 %2").arg(t.name).arg(lost);
        }
    }
    QString text = (more ? QStringLiteral("lost at least %1 row(s)") : QStringLiteral("lost %1 row(s)")).arg(total);
    if (!tables.isEmpty())
        text += QStringLiteral(" (") + tables.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

// The saved jobs the damaged job file still names in its custdata table,
// read from the table and from each of its indexes (an index may still list
// jobs whose rows cannot be read).
QSet<QString> jobsNamed(const QString &damaged, const QString &password)
{
    QSet<QString> jobs;
    try {
        Database db;
        db.openDamaged(damaged, password);
        db.guardOutsideFile();
        QStringList reads{QStringLiteral("SELECT job FROM main.custdata NOT INDEXED")};
        Recordset indexes = db.openRecordset(QStringLiteral(
            "SELECT name FROM main.sqlite_master WHERE type = 'index' AND tbl_name = 'custdata' COLLATE NOCASE"));
        for (; !indexes.eof(); indexes.moveNext())
            reads << QStringLiteral("SELECT job FROM main.custdata INDEXED BY ") + QuoteName(indexes.field(0).text());
        for (const QString &sql : reads) {
            try {
                Recordset rs = db.openRecordset(sql);
                for (; !rs.eof(); rs.moveNext())
                    if (!rs.field(0).isNull()
                        && rs.field(0).text().compare(QLatin1String("working"), Qt::CaseInsensitive) != 0)
                        jobs.insert(rs.field(0).text().toLower());
            } catch (const Error &) {
                // This read breaks off; the others may still list the jobs.
            }
        }
    } catch (const Error &) {
    }
    return jobs;
}

// The figures of the repaired copy: "The repaired file holds 4 of the 6
// saved jobs and lost 14 row(s) (...)." for the job file, "The repaired file
// lost ..." for the others.
QString repairFigures(const QString &path, const QString &damaged, const QString &copy, const QString &password,
                      const RepairReport &report)
{
    const std::optional<QStringList> saved = isJobFile(path) ? SavedJobs(copy) : std::nullopt;
    if (saved) {
        const QStringList &have = *saved;
        QSet<QString> named = jobsNamed(damaged, password);
        for (const QString &job : have)
            named.insert(job.toLower());
        return QStringLiteral("The repaired file holds %1 of the %2 saved job(s) and %3.")
            .arg(have.size())
            .arg(named.size())
            .arg(lossText(report));
    }
    return QStringLiteral("The repaired file ") + lossText(report) + QLatin1Char('.');
}

} // namespace

bool IsReferenceFile(const QString &fileName)
{
    for (const char *name : kReferenceFiles)
        if (fileName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool RepairPending(const AppState &state, const QString &path)
{
    return QFileInfo::exists(pendingMarker(state, path));
}

void ConfirmRepaired(const AppState &state, const QString &path)
{
    const QString marker = pendingMarker(state, path);
    // Only a later start confirms a repair: this run's repair is not yet done.
    if (state.damagedFiles.contains(QFileInfo(path).absoluteFilePath(), Qt::CaseInsensitive))
        return;
    if (QFileInfo::exists(marker) && QFile::remove(marker))
        AppendErrorLog({QStringLiteral("The repaired file ") + QDir::toNativeSeparators(path)
                        + QStringLiteral(" opened sound; its Backup copy is refreshed again from now on")});
}

std::optional<QStringList> SavedJobs(const QString &jobFile)
{
    try {
        Database db;
        db.openReadOnly(jobFile);
        QStringList jobs;
        Recordset rs = db.openRecordset(QStringLiteral(
            "SELECT DISTINCT job FROM custdata WHERE job <> 'working' AND job IS NOT NULL ORDER BY job"));
        for (; !rs.eof(); rs.moveNext())
            jobs << rs.field(0).text();
        return jobs;
    } catch (...) {
        return std::nullopt;
    }
}

QStringList WhatIsMissing(const QString &path, const QString &reference, const QString &password)
{
    QStringList missing;
    try {
        Database db;
        db.openReadOnly(path, password);
        Database ref;
        ref.openReadOnly(reference, password);
        if (ref.tableExists(QStringLiteral("custdata"))
            && QFileInfo(path).fileName().compare(QLatin1String("loaddata.mdb"), Qt::CaseInsensitive) == 0) {
            const QStringList have = SavedJobs(path).value_or(QStringList());
            QStringList lacking;
            for (const QString &job : SavedJobs(reference).value_or(QStringList()))
                if (!have.contains(job, Qt::CaseInsensitive))
                    lacking << job;
            if (!lacking.isEmpty())
                missing << QStringLiteral("%1 saved job(s): %2")
                               .arg(lacking.size())
                               .arg(lacking.join(QStringLiteral(", ")));
        }
        static const QHash<QString, QString> kinds{
            {QStringLiteral("company"), QStringLiteral("the company row")},
            {QStringLiteral("settings"), QStringLiteral("settings rows")},
            {QStringLiteral("defaults"), QStringLiteral("the defaults row")},
            {QStringLiteral("bindata_cust"), QStringLiteral("your own weather cities")},
        };
        for (const QString &table : ref.tableNames()) {
            const std::int64_t want =
                ref.scalar(QStringLiteral("SELECT count(*) FROM main.") + QuoteName(table)).integer();
            const std::int64_t have =
                db.tableExists(table)
                    ? db.scalar(QStringLiteral("SELECT count(*) FROM main.") + QuoteName(table)).integer()
                    : 0;
            if (have >= want)
                continue;
            const QString kind =
                kinds.value(table.toLower(),
                            QFileInfo(path).fileName().compare(QLatin1String("names.mdb"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("name list entries of ") + table
                                : QStringLiteral("rows of ") + table);
            missing << QStringLiteral("%1 %2").arg(want - have).arg(kind);
        }
    } catch (...) {
    }
    return missing;
}

void RepairAndReopen(AppState &state, Database &db, const QString &path, const QString &password)
{
    // A file found damaged in this run never replaces its last backup copy.
    state.damagedFiles << QFileInfo(path).absoluteFilePath();
    if (db.path() == path)
        db.close();
    const QString fileName = QFileInfo(path).fileName();

    // A reference file is put back as installed; its rows are never salvaged.
    if (IsReferenceFile(fileName) && state.restoreInstalledFile) {
        const QString kept = keepOriginal(state, path);
        const QString fresh = path + QStringLiteral("-installed");
        QFile::remove(fresh);
        if (state.restoreInstalledFile(fileName, fresh)) {
            swapOver(fresh, path);
            AppendErrorLog({QStringLiteral("The damaged reference file ") + QDir::toNativeSeparators(path)
                            + QStringLiteral(" was restored from the installation's copy; the damaged file is kept as ")
                            + QDir::toNativeSeparators(kept)});
            prompt().message(QStringLiteral("The reference database ") + path
                                 + QStringLiteral(" was damaged and has been restored from the installation's copy. "
                                                  "Nothing you entered is kept in it. The damaged file is kept as ")
                                 + kept + QLatin1Char('.'),
                             PromptIcon::Exclamation);
            db.open(path, password);
            return;
        }
        QFile::remove(fresh);
        prompt().message(QStringLiteral("Error: database ") + path
                             + QStringLiteral(" corrupted, and the installation's copy could not be restored. Run "
                                              "corvane-install from the program's folder after moving the damaged "
                                              "file away; it is kept as ")
                             + kept + QLatin1Char('.'),
                         PromptIcon::Critical);
        if (state.shutdownHook)
            state.shutdownHook();
        return;
    }

    const QString copy = path + QStringLiteral("-newcompacteddb") + dateStamp();
    if (QFileInfo(copy).isFile()) {
        // Left over from an interrupted earlier repair: kept unless the file is sound and newer.
        if (SideFileRemovable(path, copy, password))
            QFile::remove(copy);
        else {
            const QString aside = DamagedKeepPath(state, copy);
            QDir().mkpath(QFileInfo(aside).absolutePath());
            QFile::rename(copy, aside);
        }
    }
    const std::optional<QString> backup = soundBackup(state, path, password);
    RepairReport report;
    try {
        report = repairWithHeader(path, copy, password);
    } catch (const Error &e) {
        if (e.number() != ErrorNumber::WrongPassword)
            AppendErrorLog({QStringLiteral("Repair of ") + path + QStringLiteral(" failed: ") + e.description()});
        if (e.number() == ErrorNumber::WrongPassword) {
            // A damaged file that also refuses the password: the password is the problem to name.
            prompt().message(QStringLiteral("Error: unknown database password."), PromptIcon::Critical);
        } else if (backup) {
            const QString kept = keepOriginal(state, path);
            if (offerBackup(state, path, *backup,
                            QStringLiteral(" is damaged and the automatic repair failed. The damaged file is kept as ")
                                + kept + QLatin1Char('.'),
                            {})) {
                db.open(path, password);
                return;
            }
            prompt().message(QStringLiteral("Error: database ") + path
                                 + QStringLiteral(" corrupted, automatic repair failed! The Backup copy is in ")
                                 + QFileInfo(*backup).absolutePath()
                                 + QStringLiteral("; please call technical support."),
                             PromptIcon::Critical);
        } else {
            prompt().message(
                QStringLiteral("Error: database ") + path
                    + QStringLiteral(" corrupted, automatic repair failed! Please call technical support."),
                PromptIcon::Critical);
        }
        if (state.shutdownHook)
            state.shutdownHook();
        return;
    }

    // The damaged original (and the Backup copy as it was) go into the Damaged
    // folder and are never deleted; the repaired copy then takes the file's
    // name in one rename, so the path always names a whole file.
    QString kept;
    try {
        kept = keepOriginal(state, path);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
    const QStringList missing = backup ? WhatIsMissing(copy, *backup, password) : QStringList();
    const QString figures = repairFigures(path, kept, copy, password, report);
    const bool offered = backup && (lostRows(report) || !missing.isEmpty());
    if (offered) {
        logRepair(path, kept, report);
        if (offerBackup(state, path, *backup,
                        QStringLiteral(" was damaged and has been repaired, but rows are missing from the repaired "
                                       "copy. ")
                            + figures + QStringLiteral(" The counts are in ")
                            + state.dataPath(QStringLiteral("error.log"))
                            + QStringLiteral("; the damaged file is kept as ") + kept + QLatin1Char('.'),
                        missing)) {
            QFile::remove(copy);
            db.open(path, password);
            return;
        }
    } else {
        logRepair(path, kept, report);
    }
    swapOver(copy, path);
    markPending(state, path);
    prompt().message(QStringLiteral("The database ") + path + QStringLiteral(" was damaged and has been repaired. ")
                         + (lostRows(report) && !offered
                                ? figures
                                : QStringLiteral("Rows may be missing from the repaired file."))
                         + QStringLiteral(" The damaged original is kept as ") + kept
                         + QStringLiteral("; the row counts of the repair are in ")
                         + state.dataPath(QStringLiteral("error.log")) + QLatin1Char('.'),
                     PromptIcon::Exclamation);
    db.open(path, password);
}

} // namespace corvane
