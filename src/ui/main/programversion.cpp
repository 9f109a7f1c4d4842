/*
 * Formats the program's version numbers for display, so that 2, 5 and 1 give "Version 2.5.1".
 */
#include "ui/main/programversion.h"

#include "ui/common/programinfo.h"

namespace corvane {

QString versionText(int major, int minor, int revision)
{
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString programVersionText()
{
    const ProgramVersion version = programVersion();
    return versionText(version.major, version.minor, version.revision);
}

} // namespace corvane
