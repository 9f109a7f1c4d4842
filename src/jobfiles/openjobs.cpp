#include "jobfiles/openjobs.h"

#include "data/errors.h"
#include "job/nodekey.h"

namespace corvane::jobfiles {

namespace {

// SQLite's upper() changes ASCII letters only; the pattern does the same.
QString asciiUpper(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.unicode() < 128)
            c = c.toUpper();
    return out;
}

} // namespace

QString likePatternToGlob(const QString &text)
{
    QString glob;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('*') || c == QLatin1Char('?')) {
            glob += c;
        } else if (c == QLatin1Char('#')) {
            glob += QStringLiteral("[0-9]");
        } else if (c == QLatin1Char('[')) {
            const int close = text.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) {
                glob += QStringLiteral("[[]"); // an unclosed bracket stands for itself
                continue;
            }
            QString set = text.mid(i + 1, close - i - 1);
            if (set.startsWith(QLatin1Char('!')))
                set.replace(0, 1, QLatin1Char('^'));
            glob += QLatin1Char('[') + asciiUpper(set) + QLatin1Char(']');
            i = close;
        } else if (c == QLatin1Char(']')) {
            glob += c;
        } else {
            glob += asciiUpper(QString(c));
        }
    }
    return glob;
}

std::vector<SavedJob> ListSavedJobs(Database &jobDb, SearchBy column, const QString &text)
{
    static const char *const columns[] = {"name", "job", "salesconsultant"};
    const QString c = QuoteName(QLatin1String(columns[int(column)]));
    QString sql = QStringLiteral("SELECT name, job, salesconsultant FROM custdata WHERE job <> ?");
    Params params{kWorkingJob};
    if (!text.isEmpty()) {
        sql += QStringLiteral(" AND upper(%1) GLOB ?").arg(c);
        params.push_back(QLatin1Char('*') + likePatternToGlob(text) + QLatin1Char('*'));
    }
    sql += QStringLiteral(" ORDER BY %1, rowid").arg(c);
    std::vector<SavedJob> jobs;
    for (Recordset rows = jobDb.openRecordset(sql, params); !rows.eof(); rows.moveNext())
        jobs.push_back({rows.field(0).text(), rows.field(1).text(), rows.field(2).text()});
    return jobs;
}

void DeleteSavedJob(Database &jobDb, const QString &job)
{
    if (IsWorkingJobNumber(job))
        throw makeError(ErrorNumber::InvalidArgument, QStringLiteral("DeleteSavedJob"));
    Transaction transaction(jobDb);
    for (const char *table : {"custdata", "ivdareas", "ivdsettings", "nodes", "intloads"})
        jobDb.execute(QStringLiteral("DELETE FROM %1 WHERE job = ?").arg(QuoteName(QLatin1String(table))), {job});
    transaction.commit();
}

} // namespace corvane::jobfiles
