#include "jobfiles/cdburner.h"

#include "data/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace corvane::jobfiles {

namespace {

QString adapterSource()
{
    const QString program = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    return (program.isEmpty() ? QStringLiteral("Corvane") : program) + QStringLiteral(".cSimpleCDBurner");
}

QString findXorriso()
{
    return QStandardPaths::findExecutable(QStringLiteral("xorriso"));
}

} // namespace

CdBurner::CdBurner(QString outputDevice)
    : m_outputDevice(std::move(outputDevice))
{
}

bool CdBurner::available()
{
    return !findXorriso().isEmpty();
}

void CdBurner::Initialise()
{
    m_xorriso = findXorriso();
    if (m_xorriso.isEmpty())
        throw Error(ErrorNumber::BurnerUnavailable, QStringLiteral("Failed to instantiate CDBurn implementation"),
                    adapterSource());
}

QString CdBurner::run(const QStringList &arguments, int *exitCode)
{
    if (m_xorriso.isEmpty())
        Initialise();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(m_xorriso, arguments);
    if (!process.waitForStarted()) {
        *exitCode = -1;
        return process.errorString();
    }
    process.closeWriteChannel();
    process.waitForFinished(-1);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAll());
}

bool CdBurner::HasRecordableDrive()
{
    return !RecorderDriveLetter().isEmpty();
}

QString CdBurner::RecorderDriveLetter()
{
    if (!m_outputDevice.isEmpty())
        return m_outputDevice;
    int code = 0;
    const QString out = run({QStringLiteral("-devices")}, &code);
    // "0  -dev '/dev/sr0' rwrw-- :  'MAKER   ' 'MODEL'"
    static const QRegularExpression device(QStringLiteral("-dev '([^']+)'\\s+(\\S+)"));
    for (auto it = device.globalMatch(out); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(2).contains(QLatin1Char('w')))
            return match.captured(1);
    }
    return {};
}

QString CdBurner::BurnStagingAreaFolder()
{
    if (m_staging.isEmpty()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        m_staging = QDir(base.isEmpty() ? QDir::tempPath() : base).filePath(QStringLiteral("CD Burning"));
    }
    QDir().mkpath(m_staging);
    return m_staging;
}

void CdBurner::Burn()
{
    const QString device = RecorderDriveLetter();
    int code = 0;
    const QString out = run({QStringLiteral("-abort_on"), QStringLiteral("FAILURE"), QStringLiteral("-outdev"), device,
                             QStringLiteral("-blank"), QStringLiteral("as_needed"), QStringLiteral("-map"),
                             BurnStagingAreaFolder(), QStringLiteral("/"), QStringLiteral("-commit")},
                            &code);
    if (code != 0)
        throw Error(ErrorNumber::BurnFailed,
                    QStringLiteral("The CD could not be written: %1").arg(out.trimmed().right(400)), adapterSource());
}

bool CdBurner::ReadBack(const QString &name, const QString &localPath)
{
    QFile::remove(localPath);
    int code = 0;
    run({QStringLiteral("-abort_on"), QStringLiteral("FAILURE"), QStringLiteral("-osirrox"), QStringLiteral("on"),
         QStringLiteral("-indev"), RecorderDriveLetter(), QStringLiteral("-extract"), QLatin1Char('/') + name,
         localPath},
        &code);
    return code == 0 && QFileInfo(localPath).isFile();
}

} // namespace corvane::jobfiles
