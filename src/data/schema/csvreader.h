#pragma once
// Reader of the reference-data row files: UTF-8, comma-separated, RFC 4180
// quoting (fields holding commas, quotes or line breaks stand in double
// quotes, inner quotes doubled), one record per line. An empty field is Null.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvane {

using CsvField = std::optional<QString>; // nullopt: the field was empty
using CsvRecord = std::vector<CsvField>;

struct CsvTable {
    QStringList header;
    std::vector<CsvRecord> rows;
};

// Parses text. Throws corvane::Error (3000) naming the line of an unterminated
// quote or of a record whose field count differs from the header's.
CsvTable parseCsv(const QString &text, const QString &fileName = QString());

// Reads and parses a file (Error 53 when it cannot be read).
CsvTable readCsvFile(const QString &path);

} // namespace corvane
