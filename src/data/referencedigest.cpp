/*
 * Reduces a database to one hash of its tables, columns and rows, and keeps such hashes in a small
 * text file, one line for each file name. The hash is fed in a fixed order, with tags and lengths
 * between the parts, so equal contents give equal results however the rows are stored. Recording
 * reads the whole list, replaces one entry and writes the list anew, while a look-up reads it
 * afresh each time. A change to what is fed, or to its order, makes the digests already recorded
 * stop matching.
 */
#include "data/referencedigest.h"

#include "data/errors.h"
#include "data/filesafety.h"
#include "data/repair.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace corvane {

namespace {

class Digest {
public:
    Digest()
    {
        // sodium_init() returns 1 when the library is already running, so only a negative result
        // is a failure.
        if (sodium_init() < 0)
            throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The hashing library cannot be started."));
        crypto_generichash_init(&m_state, nullptr, 0, crypto_generichash_BYTES);
    }
    void add(const void *data, std::size_t size)
    {
        crypto_generichash_update(&m_state, static_cast<const unsigned char *>(data), size);
    }
    void add(const QByteArray &bytes)
    {
        // The length goes in first so that neighbouring texts cannot run together: "ab", "c" and
        // "a", "bc" would otherwise feed the same bytes.
        const quint64 size = quint64(bytes.size());
        add(&size, sizeof size);
        add(bytes.constData(), std::size_t(bytes.size()));
    }
    void add(char tag) { add(&tag, 1); }
    void add(const Value &value)
    {
        // The kind keeps the integer 1 apart from the double 1.0, and is all that a Null adds. It
        // is the number of the enumerator, so reordering Value::Kind would change the digests.
        add(char('0' + int(value.kind())));
        switch (value.kind()) {
        case Value::Kind::Null: break;
        case Value::Kind::Integer: {
            const std::int64_t x = value.integer();
            add(&x, sizeof x);
            break;
        }
        case Value::Kind::Double: {
            const double x = value.number();
            add(&x, sizeof x);
            break;
        }
        case Value::Kind::Text: add(value.text().toUtf8()); break;
        case Value::Kind::Blob: add(value.blob()); break;
        }
    }
    QByteArray hex()
    {
        unsigned char out[crypto_generichash_BYTES];
        // This ends the hash state, so hex() is called once, after the last add().
        crypto_generichash_final(&m_state, out, sizeof out);
        return QByteArray(reinterpret_cast<const char *>(out), sizeof out).toHex();
    }

private:
    crypto_generichash_state m_state;
};

QString digestsPath(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(kReferenceDigestsFile);
}

// The recorded lines, "<file name>\t<hex digest>", by lower-case file name.
QList<std::pair<QString, QByteArray>> readRecords(const QString &dataFolder)
{
    QList<std::pair<QString, QByteArray>> records;
    QFile file(digestsPath(dataFolder));
    if (!file.open(QIODevice::ReadOnly))
        return records;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split('\t');
        // Skips the empty piece after the final line break and any line that does not have exactly
        // two filled parts.
        if (parts.size() == 2 && !parts[0].isEmpty() && !parts[1].isEmpty())
            records.append({QString::fromUtf8(parts[0]).toLower(), parts[1]});
    }
    return records;
}

} // namespace

QByteArray ReferenceContentDigest(Database &db)
{
    Digest digest;
    QStringList tables = db.tableNames();
    // Lower case comes before the sort, so the spelling of a table's name affects neither its
    // place nor its bytes.
    for (QString &t : tables)
        t = t.toLower();
    std::sort(tables.begin(), tables.end());
    for (const QString &table : tables) {
        digest.add('T');
        digest.add(table.toUtf8());
        QStringList order;
        for (const ColumnInfo &c : db.columns(table)) {
            digest.add('C');
            digest.add(c.name.toLower().toUtf8());
            // BINARY overrides a collation of the column's own, under which "a" and "A" could tie
            // and come in either order. Sorting by every column leaves ties only between rows that
            // compare equal throughout.
            order << QuoteName(c.name) + QStringLiteral(" COLLATE BINARY");
        }
        Recordset rows = db.openRecordset(
            QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QuoteName(table), order.join(QStringLiteral(", "))));
        for (; !rows.eof(); rows.moveNext()) {
            digest.add('R');
            for (int i = 0; i < rows.fieldCount(); ++i)
                digest.add(rows.field(i));
        }
    }
    return digest.hex();
}

std::optional<QByteArray> RecordedReferenceDigest(const QString &dataFolder, const QString &fileName)
{
    const QString key = fileName.toLower();
    for (const auto &[name, digest] : readRecords(dataFolder))
        if (name == key)
            return digest;
    return std::nullopt;
}

bool RecordReferenceDigest(const QString &dataFolder, const QString &fileName, const QByteArray &digest)
{
    QList<std::pair<QString, QByteArray>> records = readRecords(dataFolder);
    const QString key = fileName.toLower();
    // Removes every older line of this name, because the look-up returns the first match and would
    // otherwise find the old digest.
    records.erase(std::remove_if(records.begin(), records.end(), [&](const auto &r) { return r.first == key; }),
                  records.end());
    records.append({key, digest});
    QByteArray text;
    for (const auto &[name, hex] : records)
        text += name.toUtf8() + '\t' + hex + '\n';
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed write
    // leaves the earlier record whole.
    QSaveFile file(digestsPath(dataFolder));
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(text) != text.size() || !file.commit())
        return false;
    return MakeOwnerOnly(digestsPath(dataFolder));
}

void RecordReferenceDigests(const QString &dataFolder, const QStringList &files, const QString &password)
{
    for (const QString &name : files) {
        if (!IsReferenceFile(name))
            continue;
        // The try is inside the loop so that one file that fails does not stop the rest; a digest
        // recorded for it earlier stays.
        try {
            // An unprotected file opens whatever password is given.
            Database db;
            db.openReadOnly(QDir(dataFolder).filePath(name), password);
            RecordReferenceDigest(dataFolder, name, ReferenceContentDigest(db));
        } catch (const Error &) {
        }
    }
}

} // namespace corvane
