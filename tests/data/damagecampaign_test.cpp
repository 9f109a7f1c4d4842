// The damage campaign: seeded random damage of every database the program
// opens (flipped bytes anywhere, one-byte index damage, damaged table pages,
// zeroed pages, garbage pages, flipped header bytes, a file cut short), each
// opened as the start-up opens it. What must hold for every case:
//  - a file that opens without a word holds exactly its rows, unless
//    SQLite's integrity check cannot see the damage either;
//  - only a file whose list of tables cannot be read is refused; after any
//    other case the program starts with the file open;
//  - a repaired user file invents no row and holds no row of another table
//    (every row id is one of the table's, with at most the damaged values
//    changed), keeps or counts as suspect every row the damaged file still
//    gives by its row id (99 % at the least), and every row it lacks is
//    counted in the log;
//  - a damaged reference file is restored, row for row, from the
//    installation's copy;
//  - the damaged original is kept byte for byte, in place or in Damaged/.
// CI runs a short seeded subset over a few seeds; CORVANE_DAMAGE_CASES=N runs
// N cases of each seed and CORVANE_DAMAGE_SEED=S that seed alone.

#include "data/appstate.h"
#include "data/databasefiles.h"
#include "data/errors.h"
#include "data/prompt.h"
#include "data/repair.h"
#include "data/schema/datafiles.h"
#include "data/schema/installer.h"
#include "support/installeddatafolder.h"
#include "support/phraseprompt.h"
#include "support/testpaths.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace corvane;

namespace {

using Rows = std::map<qint64, QString>; // row id -> the row's values, joined
using FileRows = QHash<QString, Rows>;  // table (lower case) -> rows

QString rowText(const Recordset &rs)
{
    QStringList values;
    for (int i = 1; i < rs.fieldCount(); ++i) {
        const Value v = rs.field(i);
        values << (v.isNull() ? QStringLiteral("<null>") : QString::number(int(v.kind())) + v.text());
    }
    return values.join(QChar(0x1f));
}

FileRows readRows(Database &db)
{
    FileRows rows;
    for (const QString &table : db.tableNames()) {
        Rows &t = rows[table.toLower()];
        Recordset rs = db.openRecordset(QStringLiteral("SELECT rowid, * FROM main.") + QuoteName(table));
        for (; !rs.eof(); rs.moveNext())
            t[rs.field(0).integer()] = rowText(rs);
    }
    return rows;
}

int differingColumns(const QString &a, const QString &b)
{
    const QStringList x = a.split(QChar(0x1f));
    const QStringList y = b.split(QChar(0x1f));
    if (x.size() != y.size())
        return 1000;
    int n = 0;
    for (int i = 0; i < x.size(); ++i)
        n += x[i] != y[i];
    return n;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

bool integrityOkOf(const QByteArray &bytes, const QString &password)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("probe.mdb"));
    writeBytes(path, bytes);
    try {
        Database db;
        db.openDamaged(path, password);
        Recordset rs = db.openRecordset(QStringLiteral("PRAGMA integrity_check(1)"));
        return !rs.eof() && rs.field(0).text() == QLatin1String("ok");
    } catch (...) {
        return false;
    }
}

// The installed folder with saved jobs, the user's cities, name lists and
// settings, closed; built once.
struct Golden {
    QTemporaryDir dir;
    QString password;
    QHash<QString, FileRows> rows;           // file name -> rows
    QHash<QString, QList<qint64>> rootPages; // file name -> root pages of its indexes
    QHash<QString, QList<qint64>> tablePages;
};

Golden &golden()
{
    static Golden *g = [] {
        auto *result = new Golden;
        corvane::testing::InstalledDataFolder installed;
        EXPECT_TRUE(installed.open());
        AppState &s = installed.state();
        result->password = s.gDbPassword;
        {
            Transaction t(s.dbLoadData);
            for (int job = 1; job <= 6; ++job) {
                const QString number = QStringLiteral("J%1").arg(job);
                s.dbLoadData.execute(QStringLiteral("INSERT INTO custdata (job, tempjob) VALUES (?, ?)"),
                                     {number, number});
                for (int node = 0; node < 90; ++node)
                    s.dbLoadData.execute(
                        QStringLiteral(
                            "INSERT INTO nodes (job, Node, Parent, Tag, Name, Length) VALUES (?, ?, ?, ?, ?, ?)"),
                        {number, node, node == 0 ? Value() : Value(node / 4), node == 0 ? "load" : "room",
                         QStringLiteral("Room %1 of job %2, named at some length").arg(node).arg(job), 10.0 + node});
            }
            t.commit();
        }
        for (int i = 0; i < 20; ++i)
            s.dbWeatherCust.execute(QStringLiteral("INSERT INTO bindata_cust (City) VALUES (?)"),
                                    {QStringLiteral("User city %1").arg(i)});
        for (const DataFile &file : dataFiles())
            (s.*file.handle).close();
        for (const DataFile &file : dataFiles()) {
            const QString path = installed.path(file.name());
            EXPECT_TRUE(QFile::copy(path, result->dir.filePath(file.name())));
            Database db;
            db.open(path, file.sharedPassword ? result->password : QString());
            result->rows[file.name()] = readRows(db);
            Recordset roots =
                db.openRecordset(QStringLiteral("SELECT type, rootpage FROM sqlite_master WHERE rootpage > 0"));
            for (; !roots.eof(); roots.moveNext())
                (roots.field(0).text() == QLatin1String("index") ? result->rootPages : result->tablePages)[file.name()]
                    << roots.field(1).integer();
        }
        return result;
    }();
    return *g;
}

enum class Damage { Bytes, IndexByte, TablePage, ZeroedPage, HeaderByte, GarbagePage, Truncated };
constexpr int kDamageKinds = 7;

const char *damageName(Damage d)
{
    switch (d) {
    case Damage::Bytes: return "random bytes";
    case Damage::IndexByte: return "one index byte";
    case Damage::TablePage: return "table page bytes";
    case Damage::ZeroedPage: return "zeroed page";
    case Damage::HeaderByte: return "header byte";
    case Damage::GarbagePage: return "garbage page";
    case Damage::Truncated: return "cut short";
    }
    return "";
}

QByteArray damaged(const QByteArray &original, Damage damage, const QList<qint64> &indexRoots,
                   const QList<qint64> &tableRoots, std::mt19937 &rng)
{
    QByteArray bytes = original;
    const qint64 pageSize = 4096;
    const qint64 pages = bytes.size() / pageSize;
    const auto pick = [&rng](qint64 from, qint64 to) { return std::uniform_int_distribution<qint64>(from, to)(rng); };
    const auto flip = [&](qint64 at) { bytes[at] = char(bytes[at] ^ char(pick(1, 255))); };
    switch (damage) {
    case Damage::Bytes:
        for (int i = 0, n = int(pick(1, 8)); i < n; ++i)
            flip(pick(100, bytes.size() - 1));
        break;
    case Damage::IndexByte:
        if (!indexRoots.isEmpty()) {
            const qint64 page = indexRoots[pick(0, indexRoots.size() - 1)];
            flip((page - 1) * pageSize + pick(0, pageSize - 1));
        }
        break;
    case Damage::TablePage: {
        const qint64 page = tableRoots.isEmpty() ? pick(2, pages) : tableRoots[pick(0, tableRoots.size() - 1)];
        const qint64 base = (page - 1) * pageSize + (page == 1 ? 100 : 0);
        for (int i = 0, n = int(pick(1, 3)); i < n; ++i)
            flip(base + pick(0, 15)); // the page header: type, cell count, pointers
        break;
    }
    case Damage::ZeroedPage: {
        const qint64 page = pick(2, pages);
        bytes.replace((page - 1) * pageSize, pageSize, QByteArray(pageSize, '\0'));
        break;
    }
    case Damage::HeaderByte: {
        static const int fields[] = {0, 5, 15, 16, 17, 18, 19, 20, 21, 22, 23, 44, 47, 56, 59};
        flip(fields[pick(0, std::size(fields) - 1)]);
        break;
    }
    case Damage::GarbagePage: {
        const qint64 page = pick(2, pages);
        for (qint64 i = 0; i < pageSize; ++i)
            bytes[(page - 1) * pageSize + i] = char(pick(0, 255));
        break;
    }
    case Damage::Truncated: bytes.truncate(pick(pages / 2, pages - 1) * pageSize); break;
    }
    return bytes;
}

int caseCount()
{
    const int n = qEnvironmentVariableIntValue("CORVANE_DAMAGE_CASES");
    return n > 0 ? n : 20;
}

QList<unsigned> seeds()
{
    if (qEnvironmentVariableIsSet("CORVANE_DAMAGE_SEED"))
        return {unsigned(qEnvironmentVariableIntValue("CORVANE_DAMAGE_SEED"))};
    return {20261227u, 4242u, 77u};
}

// What the repair's log says of one table.
struct Logged {
    qint64 copied = 0, suspect = 0, unreadable = 0;
    bool uncounted = false; // rows after some row id could not be read or counted
};

QHash<QString, Logged> loggedTables(const QByteArray &log)
{
    static const QRegularExpression line(QStringLiteral("table (\\S+): rows in the repaired copy (\\d+)([^\\n]*)"));
    static const QRegularExpression suspect(QStringLiteral("suspect rows left out (\\d+)"));
    static const QRegularExpression unreadable(QStringLiteral("rows that could not be read (\\d+)"));
    QHash<QString, Logged> tables;
    for (auto it = line.globalMatch(QString::fromUtf8(log)); it.hasNext();) {
        const auto m = it.next();
        Logged &t = tables[m.captured(1).toLower()];
        const QString rest = m.captured(3);
        t.copied = m.captured(2).toLongLong();
        t.suspect = suspect.match(rest).captured(1).toLongLong();
        t.unreadable = unreadable.match(rest).captured(1).toLongLong();
        t.uncounted = rest.contains(QLatin1String("an unknown number after row id"));
    }
    return tables;
}

// How many of the rows of want the damaged file still gives when each is
// asked for by its row id; -1 when the file cannot be read at all.
qint64 readableByRowId(const QByteArray &bytes, const QString &password, const FileRows &want)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("probe.mdb"));
    writeBytes(path, bytes);
    qint64 readable = 0;
    try {
        Database db;
        db.openDamaged(path, password);
        for (auto table = want.constBegin(); table != want.constEnd(); ++table)
            for (const auto &[rowId, text] : table.value()) {
                try {
                    readable += !db.openRecordset(QStringLiteral("SELECT * FROM main.") + QuoteName(table.key())
                                                      + QStringLiteral(" WHERE rowid = ?"),
                                                  {rowId})
                                     .empty();
                } catch (const Error &) {
                }
            }
    } catch (const Error &) {
        return -1;
    }
    return readable;
}

bool schemaReadable(const QByteArray &bytes, const QString &password)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("probe.mdb"));
    writeBytes(path, bytes);
    try {
        Database db;
        db.openDamaged(path, password);
        return true;
    } catch (const Error &) {
        return false;
    }
}

TEST(DamageCampaign, NoDamageOpensSilentlyChangedAndEveryRepairKeepsWhatCanBeRead)
{
    Golden &g = golden();
    const auto files = dataFiles();
    const QString kept = QStringLiteral("Damaged/%1-") + QDate::currentDate().toString(Qt::ISODate)
                         + QStringLiteral(".mdb");
    int opened = 0, repaired = 0, restored = 0, refused = 0, fromBackup = 0;
    qint64 rowsReadable = 0, rowsKept = 0;
    for (const unsigned seed : seeds()) {
        std::mt19937 rng(seed);
        for (int i = 0; i < caseCount(); ++i) {
            // Half the cases damage the job file, the others any other file.
            const DataFile &file = i % 2 == 0 ? files[0] : files[1 + rng() % (files.size() - 1)];
            const Damage damage = Damage(rng() % kDamageKinds);
            SCOPED_TRACE(QStringLiteral("seed %4 case %1: %2 of %3")
                             .arg(i)
                             .arg(QLatin1String(damageName(damage)), file.name())
                             .arg(seed)
                             .toStdString());
            const QString password = file.sharedPassword ? g.password : QString();

            const QByteArray original = fileBytes(g.dir.filePath(file.name()));
            const QByteArray bad = damaged(original, damage, g.rootPages.value(file.name()),
                                           g.tablePages.value(file.name()), rng);

            QTemporaryDir folder;
            ScopedAppState scope;
            AppState &s = scope.state();
            s.gDataFolder = folder.path();
            s.gDbPassword = g.password;
            int shutdowns = 0;
            s.exitHook = [] {};
            s.shutdownHook = [&shutdowns] { ++shutdowns; };
            s.restoreInstalledFile = [&s](const QString &name, const QString &target) {
                return restoreInstalledCopy(buildDbFilesDir(corvane::testing::buildDir()), name, target, s.gDbPassword);
            };
            // Keeps the repaired copy and puts nothing back, unless the case takes the Backup copy.
            corvane::testing::PhrasePrompt quiet(QStringLiteral("Use the Backup copy"), false);
            const QString path = s.dataPath(file.name());
            writeBytes(path, bad);
            // A third of the cases have a Backup copy, and half of those take it when it is offered.
            const bool withBackup = i % 3 == 1;
            quiet.answerYes = withBackup && rng() % 2 == 0;
            if (withBackup) {
                QDir().mkpath(s.dataPath(QStringLiteral("Backup")));
                writeBytes(s.dataPath(QStringLiteral("Backup/")) + file.name(), original);
            }

            Database db;
            const bool first = OpenDB(s, db, path, password);
            const FileRows &want = g.rows[file.name()];
            if (first) {
                ++opened;
                EXPECT_TRUE(quiet.texts.isEmpty());
                // Opened without a word: unchanged, or damage SQLite cannot see.
                if (readRows(db) != want) {
                    EXPECT_TRUE(integrityOkOf(bad, password)) << "changed rows opened silently";
                }
                continue;
            }
            const QString keptPath = s.dataPath(kept.arg(file.stem()));
            if (!db.isOpen()) {
                ++refused;
                // Only a file whose list of tables cannot be read is refused.
                // Index damage leaves every table whole, a flipped header byte
                // every page, and a file cut short its list of tables: all must
                // repair.
                EXPECT_FALSE(schemaReadable(bad, password)) << qPrintable(quiet.texts.join(QStringLiteral(" | ")));
                EXPECT_NE(damage, Damage::IndexByte) << qPrintable(quiet.texts.join(QStringLiteral(" | ")));
                EXPECT_NE(damage, Damage::HeaderByte) << qPrintable(quiet.texts.join(QStringLiteral(" | ")));
                EXPECT_NE(damage, Damage::Truncated) << qPrintable(quiet.texts.join(QStringLiteral(" | ")));
                if (qEnvironmentVariableIsSet("CORVANE_DAMAGE_VERBOSE"))
                    std::printf("refused: %s of %s: %s\n%s\n", damageName(damage), qPrintable(file.name()),
                                qPrintable(quiet.texts.join(QStringLiteral(" | ")).left(300)),
                                fileBytes(s.dataPath(QStringLiteral("error.log"))).right(400).constData());
                EXPECT_EQ(shutdowns, 1);
                // Nothing lost: the damaged file is where it was, or kept whole.
                EXPECT_TRUE(fileBytes(path) == bad || fileBytes(keptPath) == bad);
                continue;
            }
            EXPECT_TRUE(db.integrityOk());
            EXPECT_EQ(fileBytes(keptPath), bad) << "the damaged original is kept byte for byte";
            const FileRows now = readRows(db);
            if (IsReferenceFile(file.name())) {
                ++restored;
                EXPECT_EQ(now, want) << "a reference file is restored as installed, never salvaged";
                continue;
            }
            if (quiet.answerYes && quiet.asked && !IsReferenceFile(file.name())) {
                ++fromBackup;
                EXPECT_EQ(now, want) << "the Backup copy taken is the file as it was";
                continue;
            }
            ++repaired;
            EXPECT_EQ(shutdowns, 0) << "the program starts";
            const QByteArray log = fileBytes(s.dataPath(QStringLiteral("error.log")));
            EXPECT_TRUE(log.contains("Repair of "));
            const QHash<QString, Logged> logged = loggedTables(log);
            qint64 keptOrSuspect = 0;
            for (auto table = want.constBegin(); table != want.constEnd(); ++table) {
                SCOPED_TRACE(table.key().toStdString());
                const Rows &had = table.value();
                const Rows rows = now.value(table.key());
                for (const auto &[rowId, text] : rows) {
                    const auto found = had.find(rowId);
                    ASSERT_NE(found, had.end()) << "row " << rowId << " invented";
                    EXPECT_LE(differingColumns(found->second, text), 2) << "row " << rowId << " is another row";
                }
                const Logged t = logged.value(table.key());
                EXPECT_EQ(t.copied, qint64(rows.size()));
                // Every row the repaired file lacks is counted, or the log says
                // from which row id on nothing could be read or counted.
                if (!t.uncounted) {
                    EXPECT_LE(qint64(had.size()) - qint64(rows.size()), t.suspect + t.unreadable)
                        << "a loss not counted";
                }
                keptOrSuspect += qint64(rows.size()) + t.suspect;
            }
            const qint64 readable = readableByRowId(bad, password, want);
            if (readable >= 0) {
                EXPECT_GE(keptOrSuspect * 100, readable * 99) << "rows the damaged file still gives were passed over";
                rowsReadable += readable;
                rowsKept += std::min(keptOrSuspect, readable);
            }
        }
    }
    std::printf("damage campaign: %d cases over %d seed(s), %d opened unchanged or invisible, %d repaired, %d from the "
                "Backup copy, %d restored, %d refused; %lld of %lld rows readable by row id kept or counted suspect\n",
                caseCount() * int(seeds().size()), int(seeds().size()), opened, repaired, fromBackup, restored, refused,
                static_cast<long long>(rowsKept), static_cast<long long>(rowsReadable));
}

} // namespace
