// Backup and restore of a data folder whose job database holds 100 saved
// jobs, beside a floor measured in the same run: the same seven files
// compressed into a ZIP archive with libzip at the same level, without the
// handles, the compaction, the checks or the swap.
//
// Lines: the floor; the backup without its compaction (handles closed, the
// archive written and renamed into place, handles reopened), without and
// with a password; the compaction on its own; the whole backup with its
// compaction; the verification read; the restore of all seven files
// (extraction, the check of every file, the swap, the reopening and the
// schema check). Each figure is the best of --repeat runs.

#include "data/appstate.h"
#include "data/compaction.h"
#include "data/schema/installer.h"
#include "data/schema/opendatafolder.h"
#include "jobfiles/archive.h"
#include "jobfiles/backup.h"
#include "jobfiles/restore.h"

#include "benchsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdio>

using namespace corvane;
using namespace corvane::jobfiles;

namespace {

const GroupChoice kAll{true, true, true, true};

// 100 saved jobs of 150 items each, with their customer, air-load and
// area rows, plus the open job.
void fillJobs(Database &db, int jobs, int items)
{
    Transaction transaction(db);
    for (int j = 0; j <= jobs; ++j) {
        const QString job = j == jobs ? QStringLiteral("working")
                                      : QStringLiteral("JOB-%1").arg(j, 3, 10, QLatin1Char('0'));
        db.execute(QStringLiteral("INSERT INTO custdata (job, Name, City, salesconsultant, Date) VALUES (?, ?, "
                                  "'Tulsa', 'Pat', '12/01/2026')"),
                   {job, QStringLiteral("Customer %1").arg(j)});
        for (int i = 0; i < items; ++i)
            db.execute(QStringLiteral("INSERT INTO nodes (job, Node, Parent, Tag, Name, Length, Width, Height, "
                                      "HeatLoad, CoolLoadSens, Construction) VALUES (?, ?, ?, ?, ?, ?, ?, 8, ?, ?, ?)"),
                       {job, i, i == 0 ? Value() : Value(i / 6),
                        i % 7 == 0 ? QStringLiteral("room") : QStringLiteral("wall"), QStringLiteral("Item %1").arg(i),
                        10.0 + i % 13, 12.0 + i % 5, 1000.0 + i * 3.5, 800.25 + i,
                        QStringLiteral("12A|2x4|R-13|Siding")});
        db.execute(QStringLiteral("INSERT INTO ivdsettings (job, node, method) VALUES (?, 2, 'Simplified')"), {job});
        db.execute(QStringLiteral("INSERT INTO ivdareas (job, node, Name, HtgSqFt) VALUES (?, 2, 'Den', 120)"), {job});
    }
    transaction.commit();
}

// The floor: the seven files deflated into a new archive with libzip alone.
void libzipFloor(const QString &folder, const QString &archive)
{
    QFile::remove(archive);
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        throw Error(error, QStringLiteral("zip_open failed"));
    for (const QString &file : FilesOfGroups(kAll)) {
        zip_source_t *src = zip_source_file(za, QFile::encodeName(QDir(folder).filePath(file)).constData(), 0, -1);
        const zip_int64_t index = zip_file_add(za, file.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(za) < 0)
        throw Error(1, QString::fromUtf8(zip_strerror(za)));
}

qint64 folderBytes(const QString &folder)
{
    qint64 bytes = 0;
    for (const QString &file : FilesOfGroups(kAll))
        bytes += QFileInfo(QDir(folder).filePath(file)).size();
    return bytes;
}

void line(const char *what, double ms, double floor)
{
    std::printf("%-58s %9.1f ms   %5.2fx floor\n", what, ms, ms / floor);
}

void check(bool ok, const char *what)
{
    if (!ok)
        throw Error(1, QStringLiteral("check failed: %1").arg(QLatin1String(what)));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int repeat = bench::RepeatOption(QStringLiteral("Backup and restore of 100 saved jobs."));
    bench::QuietPrompt quiet;
    quiet.expect(
        QStringLiteral("Backup completed( and verified)? successfully!( The backup is not password protected\\.)?"));
    quiet.expect(QStringLiteral("Restore completed!"));
    setPrompt(&quiet);
    try {
        QTemporaryDir root;
        const QString folder = QDir(root.path()).filePath(QStringLiteral("data"));
        installDataFolder({QStringLiteral(CORVANE_DBFILES_DIR), folder, false});
        AppState &state = appState();
        state.exitHook = [] { throw Error(1, QStringLiteral("a database file is missing")); };
        if (!OpenDataFolder(state, folder))
            throw Error(1, QStringLiteral("the data folder does not open"));
        fillJobs(state.dbLoadData, 100, 150);
        check(DBCompact(state), "compaction");
        const double saved =
            state.dbLoadData.scalar(QStringLiteral("SELECT COUNT(*) FROM custdata WHERE job <> 'working'")).number();
        check(saved == 100, "100 saved jobs");
        std::printf("seven files: %.1f MB, job database %.1f MB, 100 saved jobs of 150 items\n",
                    folderBytes(folder) / 1e6, QFileInfo(QDir(folder).filePath("loaddata.mdb")).size() / 1e6);

        const QString floorArchive = QDir(root.path()).filePath(QStringLiteral("floor.zip"));
        const QString archive = QDir(root.path()).filePath(QStringLiteral("backup.pxk"));
        const double floor = bench::best(repeat, [&] { libzipFloor(folder, floorArchive); });
        check(ListArchive(floorArchive).size() == 7, "floor archive");

        const auto archiveStep = [&](const std::optional<QString> &password) {
            closeSevenHandles(state);
            const int code = WriteArchive(archive, folder, FilesOfGroups(kAll), password);
            reopenSevenHandles(state);
            check(code == kZipOk, "archive written");
        };
        const double plain = bench::best(repeat, [&] { archiveStep(std::nullopt); });
        check(ListArchive(archive).size() == 7, "backup archive");
        const double protectedRun = bench::best(repeat, [&] { archiveStep(QStringLiteral("bench pw")); });
        check(ReadArchiveContents(archive).passwordRequired, "encrypted archive");
        const double compaction = bench::best(repeat, [&] { check(DBCompact(state), "compaction"); });
        BackupRequest request;
        request.groups = kAll;
        request.verify = false;
        request.archivePath = archive;
        const double whole = bench::best(repeat, [&] { check(RunBackup(state, request) == kZipOk, "backup"); });
        const double verify = bench::best(repeat,
                                          [&] { check(TestArchive(archive, std::nullopt) == kZipOk, "verify"); });
        const double restore = bench::best(repeat, [&] {
            const RestoreResult result = RunRestore(state, archive, kAll, std::nullopt);
            check(result.code == kZipOk && result.restoredFiles.size() == 7, "restore");
        });
        check(state.dbLoadData.scalar(QStringLiteral("SELECT COUNT(*) FROM custdata WHERE job <> 'working'")).number()
                  == 100,
              "100 saved jobs after the restore");

        line("floor: libzip alone, deflate default level", floor, floor);
        line("backup without compaction (handles, write, reopen)", plain, floor);
        line("backup without compaction, AES-256 password", protectedRun, floor);
        line("compaction of the eight files (DBCompact)", compaction, floor);
        line("whole backup with compaction, no verification", whole, floor);
        line("verification read of the archive", verify, floor);
        line("restore of all seven files (extract, check, swap, reopen)", restore, floor);
        quiet.check(QStringLiteral("The timed work"));
    } catch (const Error &e) {
        return bench::ReportFailure("corvane-bench-jobfiles", e);
    }
    setPrompt(nullptr);
    return 0;
}
