#include "ui/main/programversion.h"

#include <QStringList>

namespace corvane {

QString versionText(int major, int minor, int revision)
{
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString programVersionText()
{
    const QStringList parts = QStringLiteral(CORVANE_VERSION).split(QLatin1Char('.'));
    const auto part = [&](int i) { return i < parts.size() ? parts.at(i).toInt() : 0; };
    return versionText(part(0), part(1), part(2));
}

} // namespace corvane
