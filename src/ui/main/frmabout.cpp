#include "ui/main/frmabout.h"

#include "ui/common/entryguard.h"

#include "data/appstate.h"
#include "data/prompt.h"
#include "ui/common/programinfo.h"
#include "ui/common/windowhelpers.h"
#include "ui/main/programversion.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace corvane {

namespace {

QStringList defaultSysInfoCandidates()
{
#ifdef Q_OS_WIN
    return {};
#else
    return {QStringLiteral("hardinfo"), QStringLiteral("gnome-system-monitor"), QStringLiteral("kinfocenter")};
#endif
}

} // namespace

FrmAbout::FrmAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About ") + kProgramTitle);
    sysInfoCandidates = defaultSysInfoCandidates();
    startProgram = [](const QString &program) {
        const QString found = QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program);
        return !found.isEmpty() && QProcess::startDetached(found, {});
    };
    keyValue = &FrmAbout::GetKeyValue;

    auto *layout = new QVBoxLayout(this);
    const auto label = [&](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        layout->addWidget(l);
        return l;
    };
    lblTitle = label("lblTitle", kProgramTitle);
    lblVersion = label("lblVersion", programVersionText());
    Label4 = label("Label4", kPublisher);
    Label3 = label("Label3", QStringLiteral("Telephone: 555-0100"));
    Label2 = label("Label2", QStringLiteral("<a href=\"shortcut\">www.pellix.example</a>"));
    Label5 = label("Label5", kSupportEmail);
    lblDescription = label("lblDescription", QStringLiteral("For technical support: ") + kSupportEmail);
    connect(Label2, &QLabel::linkActivated, this, [this] {
        // The maker's web shortcut of the data folder; the outcome is not looked at.
        GuardEntry(objectName(), QStringLiteral("Label2_Click"),
                   [] { OpenDocument(QStringLiteral("\\Pellix Software.url")); });
    });

    auto *buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdSysInfo = new QPushButton(QStringLiteral("System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdSysInfo, &QPushButton::clicked, this,
            [this] { GuardEntry(objectName(), QStringLiteral("cmdSysInfo_Click"), [this] { StartSysInfo(); }); });
}

bool FrmAbout::GetKeyValue(const QString &keyName, const QString &valueName, QString &value)
{
    value.clear();
#ifdef Q_OS_WIN
    const QSettings key(QStringLiteral("HKEY_LOCAL_MACHINE\\") + keyName, QSettings::NativeFormat);
    const QVariant stored = key.value(valueName);
    if (!stored.isValid())
        return false;
    value = stored.toString();
    if (value.endsWith(QChar(0)))
        value.chop(1);
    return true;
#else
    Q_UNUSED(keyName);
    Q_UNUSED(valueName);
    return false;
#endif
}

void FrmAbout::StartSysInfo()
{
    const auto start = [&](const QString &program) { return startProgram && startProgram(program); };
    const auto unavailable = [] { prompt().message(QStringLiteral("System Information Is Unavailable At This Time")); };
    QString path;
    if (keyValue
        && keyValue(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"), path)) {
        if (!start(path))
            unavailable();
        return;
    }
    if (keyValue
        && keyValue(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"), path)) {
        const QString program = QDir::toNativeSeparators(QDir(path).filePath(QStringLiteral("MSINFO32.EXE")));
        if (QFileInfo::exists(program)) {
            if (!start(program))
                unavailable();
            return;
        }
    }
    for (const QString &program : std::as_const(sysInfoCandidates)) {
        if (start(program))
            return;
    }
    unavailable();
}

} // namespace corvane
