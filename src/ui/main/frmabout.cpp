#include "ui/main/frmabout.h"

#include "data/appstate.h"
#include "data/prompt.h"
#include "ui/main/programversion.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace corvane {

namespace {

const QString kSupportAddress = QStringLiteral("support@pellix.example");

QStringList defaultSysInfoCandidates()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("msinfo32.exe")};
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
        const QString found = QStandardPaths::findExecutable(program);
        return !found.isEmpty() && QProcess::startDetached(found, {});
    };

    auto *layout = new QVBoxLayout(this);
    const auto label = [&](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        layout->addWidget(l);
        return l;
    };
    lblTitle = label("lblTitle", kProgramTitle);
    lblVersion = label("lblVersion", programVersionText());
    Label4 = label("Label4", QStringLiteral("Pellix Software"));
    Label3 = label("Label3", QStringLiteral("Telephone: 555-0100"));
    Label2 = label("Label2", QStringLiteral("<a href=\"shortcut\">www.pellix.example</a>"));
    Label5 = label("Label5", kSupportAddress);
    lblDescription = label("lblDescription", QStringLiteral("For technical support: ") + kSupportAddress);
    connect(Label2, &QLabel::linkActivated, this, [] {
        // The maker's web shortcut of the data folder; the outcome is not looked at.
        QDesktopServices::openUrl(QUrl::fromLocalFile(appState().dataPath(QStringLiteral("Pellix Software.url"))));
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
    connect(cmdSysInfo, &QPushButton::clicked, this, &FrmAbout::StartSysInfo);
}

void FrmAbout::StartSysInfo()
{
    for (const QString &program : std::as_const(sysInfoCandidates)) {
        if (startProgram && startProgram(program))
            return;
    }
    prompt().message(QStringLiteral("System Information Is Unavailable At This Time"));
}

} // namespace corvane
