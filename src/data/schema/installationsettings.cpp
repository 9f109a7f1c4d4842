#include "data/schema/installationsettings.h"

#include "data/errors.h"
#include "data/filesafety.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace corvane {

std::optional<QString> readSharedPassword(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QString section;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (section.compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0
            && line.left(eq).trimmed().compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0) {
            const QString value = line.mid(eq + 1).trimmed();
            if (value.isEmpty())
                return std::nullopt;
            return value;
        }
    }
    return std::nullopt;
}

void writeInstallationSettings(const QString &path, const QString &password)
{
    const auto fail = [&](const QString &why) {
        return Error(ErrorNumber::FileAccess,
                     QStringLiteral("Cannot write the installation settings %1: %2").arg(path, why),
                     QStringLiteral("corvane-install"));
    };
    const QString temporary = path + QStringLiteral(".new");
    QFile::remove(temporary);
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw fail(file.errorString());
    // Make sure of the permissions even if the file already existed.
    MakeOwnerOnly(temporary);
    const QByteArray text = QByteArrayLiteral("; Installation settings of Corvane, readable by the owner only.\n"
                                              "[Database]\nPassword=")
                            + password.toUtf8() + '\n';
    if (file.write(text) != text.size() || !file.flush()) {
        file.remove();
        throw fail(file.errorString());
    }
    file.close();
    QFile::remove(path);
    if (!QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        throw fail(QStringLiteral("the file could not be put in place"));
    }
}

} // namespace corvane
