/*
 * Converts between node ids and tree keys, and normalizes typed job numbers before they are
 * compared with the reserved one.
 */
#include "job/nodekey.h"

#include "data/errors.h"

namespace corvane {

QString NodeKey(int id)
{
    return QStringLiteral("n%1").arg(id);
}

QString StripKeyPrefix(const QString &keyOrId)
{
    return keyOrId.startsWith(QLatin1Char('n')) ? keyOrId.mid(1) : keyOrId;
}

bool IsItemKey(const QString &key)
{
    if (key.size() < 2 || !key.startsWith(QLatin1Char('n')))
        return false;
    bool ok = false;
    key.mid(1).toInt(&ok);
    // Range is not checked here: "n40000" passes, yet NodeIdOf throws for it.
    return ok;
}

std::int16_t NodeIdOf(const QString &keyOrId)
{
    // The prefix goes before the blanks, so "n 12" gives 12 but " n12" keeps its "n" and throws.
    const QString digits = StripKeyPrefix(keyOrId).trimmed();
    bool ok = false;
    const int id = digits.toInt(&ok);
    if (!ok || id < -32768 || id > 32767)
        throw Error(ErrorNumber::TypeMismatch,
                    QStringLiteral("'%1' is not the key of an item of the job.").arg(keyOrId),
                    QStringLiteral("modMain"));
    return static_cast<std::int16_t>(id);
}

QString JobNumberKey(const QString &typed)
{
    return typed.trimmed();
}

bool IsWorkingJobNumber(const QString &jobNumber)
{
    return JobNumberKey(jobNumber).compare(kWorkingJob, Qt::CaseInsensitive) == 0;
}

} // namespace corvane
