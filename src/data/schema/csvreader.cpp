/*
 * Turns comma-separated text into a table whose rows are all as wide as its header. readCsvFile
 * loads the whole file and hands it to parseCsv, which lets splitRecords cut the text in a single
 * pass and then measures the records against the first one. Each record travels with the number of
 * the line it began on, so a width error found later can still name it. Problems leave as a thrown
 * Error, not as a partial table.
 */
#include "data/schema/csvreader.h"

#include "data/errors.h"

#include <QFile>
#include <QStringList>

namespace corvane {

namespace {

Error csvError(const QString &fileName, int line, const QString &what)
{
    return Error(ErrorNumber::DatabaseEngine,
                 QStringLiteral("%1, line %2: %3")
                     .arg(fileName.isEmpty() ? QStringLiteral("CSV") : fileName)
                     .arg(line)
                     .arg(what),
                 QStringLiteral("corvane-refbuild"));
}

// Splits text into records of fields. Every empty field is Null, quoted or not
// (Python's csv module writes a lone empty field as "").
std::vector<std::pair<int, CsvRecord>> splitRecords(const QString &text, const QString &fileName)
{
    std::vector<std::pair<int, CsvRecord>> records;
    CsvRecord record;
    QString field;
    bool quoted = false;    // inside quotes
    bool wasQuoted = false; // the current field began with a quote
    bool any = false;       // the current record has content
    int line = 1;
    int recordLine = 1;
    const auto endField = [&] {
        if (field.isEmpty())
            record.emplace_back(std::nullopt);
        else
            record.emplace_back(field);
        field.clear();
        wasQuoted = false;
    };
    const auto endRecord = [&] {
        // A blank line meets none of these conditions and yields no record, while a line holding
        // only "" has wasQuoted set and yields one Null field.
        if (any || !record.empty() || !field.isEmpty() || wasQuoted) {
            endField();
            records.emplace_back(recordLine, std::move(record));
        }
        // A moved-from vector has no guaranteed content, so a fresh one is assigned.
        record = CsvRecord();
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Two quotes in a row inside quotes stand for one: "a""b" gives a"b.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only as its first character, so ab"c keeps its quote as
        // plain text.
        if (c == QLatin1Char('"') && field.isEmpty() && !wasQuoted) {
            quoted = true;
            wasQuoted = true;
            any = true;
        } else if (c == QLatin1Char(',')) {
            endField();
            any = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF is taken as one line end; otherwise line would advance twice and later errors
            // would name the wrong line.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRecord();
            ++line;
            recordLine = line;
        } else {
            if (wasQuoted)
                throw csvError(fileName, line, QStringLiteral("text after a closing quote"));
            field += c;
            any = true;
        }
    }
    if (quoted)
        throw csvError(fileName, recordLine, QStringLiteral("a quoted field is not closed"));
    // Ends a last record that has no line break after it; after a trailing break it adds nothing.
    endRecord();
    return records;
}

} // namespace

CsvTable parseCsv(const QString &text, const QString &fileName)
{
    QString body = text;
    // A byte order mark left in place would become part of the first column name and keep a quote
    // behind it from opening a field.
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    auto records = splitRecords(body, fileName);
    CsvTable table;
    if (records.empty())
        throw csvError(fileName, 1, QStringLiteral("the file has no header line"));
    for (const CsvField &name : records.front().second)
        table.header << name.value_or(QString());
    for (const QString &name : std::as_const(table.header)) {
        if (name.trimmed().isEmpty())
            throw csvError(fileName, 1, QStringLiteral("the header has an empty column name"));
    }
    for (size_t r = 1; r < records.size(); ++r) {
        auto &[line, record] = records[r];
        if (record.size() != size_t(table.header.size()))
            throw csvError(
                fileName, line,
                QStringLiteral("%1 fields where the header has %2").arg(record.size()).arg(table.header.size()));
        table.rows.push_back(std::move(record));
    }
    return table;
}

CsvTable readCsvFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(ErrorNumber::FileNotFound, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()),
                    QStringLiteral("corvane-refbuild"));
    return parseCsv(QString::fromUtf8(file.readAll()), path);
}

} // namespace corvane
