#include "ui/jobfiles/frmrestore.h"

#include "data/appstate.h"
#include "data/prompt.h"
#include "jobfiles/backup.h"
#include "ui/common/entryguard.h"
#include "ui/common/objectnames.h"
#include "ui/common/windowhelpers.h"
#include "ui/jobfiles/filechoice.h"
#include "ui/jobfiles/progresspanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

FrmRestore::FrmRestore(AppState &state, std::function<void(const jobfiles::RestoreResult &)> afterRestore,
                       QWidget *parent)
    : QDialog(parent)
    , m_state(state)
    , m_afterRestore(std::move(afterRestore))
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Corvane - Restore"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    lbl[CaptionHeading] = named(new QLabel(QStringLiteral("Restore"), this), element("lbl", 0));
    QFont heading = lbl[CaptionHeading]->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.5);
    lbl[CaptionHeading]->setFont(heading);
    layout->addWidget(lbl[CaptionHeading]);

    const char *captions[] = {"&Restore", "&Close", "Select &All", "Select &None", "&Browse..."};
    for (int i = 0; i < ButtonCount; ++i) {
        vbtexport[i] = named(new QPushButton(QLatin1String(captions[i]), this), element("vbtexport", i));
        vbtexport[i]->setAutoDefault(false);
        connect(vbtexport[i], &QPushButton::clicked, this, [this, i] {
            GuardEntry(kFormName, QStringLiteral("vbtexport_Click(%1)").arg(i), [this, i] { vbtexport_Click(i); });
        });
    }

    Frame2 = named(new QGroupBox(QStringLiteral("Source File"), this), "Frame2");
    auto *source = new QHBoxLayout(Frame2);
    source->addWidget(vbtexport[ButtonBrowse]);
    lblFile = named(new QLabel(QStringLiteral("Click Browse... to select a source file."), Frame2), "lblFile");
    lblFile->setEnabled(false);
    source->addWidget(lblFile, 1);
    layout->addWidget(Frame2);

    Frame1 = named(new QGroupBox(QStringLiteral("Restore the following:"), this), "Frame1");
    auto *groups = new QVBoxLayout(Frame1);
    for (int i = 0; i < 4; ++i) {
        chkBackup[i] = named(new QCheckBox(QLatin1String(jobfiles::backupGroups()[std::size_t(i)].caption), Frame1),
                             element("chkBackup", i));
        chkBackup[i]->setToolTip(QStringLiteral("Includes the company setup file, settings file, markup/discount "
                                                "codes, and the presentation settings."));
        chkBackup[i]->setEnabled(false);
        groups->addWidget(chkBackup[i]);
    }
    lbl[CaptionNote] =
        named(new QLabel(QStringLiteral("(only options selected when the backup was made will be available)"), Frame1),
              element("lbl", 1));
    groups->addWidget(lbl[CaptionNote]);
    Frame1->setEnabled(false);
    layout->addWidget(Frame1);

    Frame3 = named(new QGroupBox(QStringLiteral("Password Protection"), this), "Frame3");
    auto *pw = new QHBoxLayout(Frame3);
    lblPW = named(new QLabel(QStringLiteral("File is not password protected."), Frame3), "lblPW");
    lblPWBox = named(new QLabel(QStringLiteral("Password:"), Frame3), "lblPWBox");
    txtPWBox = named(new QLineEdit(Frame3), "txtPWBox");
    txtPWBox->setEchoMode(QLineEdit::Password);
    txtPWBox->installEventFilter(this);
    pw->addWidget(lblPW, 1);
    pw->addWidget(lblPWBox);
    pw->addWidget(txtPWBox);
    for (QWidget *w : {static_cast<QWidget *>(Frame3), static_cast<QWidget *>(lblPW), static_cast<QWidget *>(lblPWBox)})
        w->setEnabled(false);
    layout->addWidget(Frame3);

    auto *buttons = new QHBoxLayout;
    for (int i : {ButtonRestore, ButtonSelectAll, ButtonSelectNone, ButtonClose})
        buttons->addWidget(vbtexport[i]);
    layout->addLayout(buttons);
    for (int i : {ButtonRestore, ButtonSelectAll, ButtonSelectNone})
        vbtexport[i]->setEnabled(false);

    frameProgress = new ProgressPanel(QStringLiteral("Restore in progress... please wait."), false, this);
}

void FrmRestore::colourPasswordBox(bool red)
{
    txtPWBox->setStyleSheet(red ? QStringLiteral("QLineEdit { background-color: rgb(192, 0, 0); }") : QString());
}

bool FrmRestore::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPWBox && event->type() == QEvent::KeyRelease)
        GuardEntry(kFormName, QStringLiteral("txtPWBox_KeyUp()"), [this] { txtPWBox_KeyUp(); });
    return QDialog::eventFilter(watched, event);
}

void FrmRestore::txtPWBox_KeyUp()
{
    colourPasswordBox(txtPWBox->text().isEmpty());
}

bool FrmRestore::BoxesChecked() const
{
    bool any = false;
    for (const QCheckBox *box : chkBackup)
        any = any || box->isChecked();
    return any;
}

void FrmRestore::vbtexport_Click(int index)
{
    switch (index) {
    case ButtonRestore: restore(); break;
    case ButtonClose: reject(); break;
    case ButtonSelectAll:
        for (QCheckBox *box : chkBackup)
            if (box->isEnabled())
                box->setChecked(true);
        break;
    case ButtonSelectNone:
        for (QCheckBox *box : chkBackup)
            box->setChecked(false);
        break;
    case ButtonBrowse: choose(); break;
    default: break;
    }
}

void FrmRestore::choose()
{
    FileRequest request;
    request.title = QStringLiteral("Select restore file location");
    request.folder = jobfiles::LastLocation(m_state.dbSettings, jobfiles::kRestoreForm).value_or(m_state.gDataFolder);
    request.filter = m_state.gDebugMode ? QStringLiteral("Backup Files (*.pxk);;ZIP Files (*.zip);;All Files (*)")
                                        : QStringLiteral("Backup Files (*.pxk);;All Files (*)");
    QString path;
    do {
        path = chooseFile(this, request);
        if (path.isEmpty())
            return;
    } while (!QFileInfo(path).isFile());
    const QFileInfo chosen(path);
    const QString folder = chosen.absolutePath() + QLatin1Char('/');
    jobfiles::StoreLastLocation(m_state.dbSettings, jobfiles::kRestoreForm, folder);

    PasswordReqd = false;
    for (QCheckBox *box : chkBackup) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    lblFile->setText(chosen.fileName().replace(QLatin1Char('&'), QStringLiteral("&&")));
    lblFile->setEnabled(true);
    m_archive = chosen.absoluteFilePath();
    {
        const BusyCursor busy;
        const jobfiles::ArchiveContents contents = jobfiles::ReadArchiveContents(m_archive);
        PasswordReqd = contents.passwordRequired;
        for (int i = 0; i < 4; ++i) {
            chkBackup[i]->setEnabled(contents.groups[std::size_t(i)]);
            chkBackup[i]->setChecked(contents.groups[std::size_t(i)]);
        }
        for (QWidget *w : {static_cast<QWidget *>(Frame3), static_cast<QWidget *>(lblPW),
                           static_cast<QWidget *>(lblPWBox), static_cast<QWidget *>(txtPWBox)})
            w->setEnabled(PasswordReqd);
        colourPasswordBox(PasswordReqd);
        lblPW->setText(PasswordReqd ? QStringLiteral("File is password protected.")
                                    : QStringLiteral("File is not password protected."));
        Frame1->setEnabled(true);
        for (int i : {ButtonRestore, ButtonSelectAll, ButtonSelectNone})
            vbtexport[i]->setEnabled(true);
    }
}

void FrmRestore::restore()
{
    if (!BoxesChecked()) {
        prompt().message(QStringLiteral("You must select at least one item to restore!"), PromptIcon::Exclamation);
        return;
    }
    if (prompt().question(QStringLiteral("Are you sure you wish to begin the restore? This will replace all selected "
                                         "data with the backup."),
                          PromptButtons::YesNo, PromptIcon::Question)
        != PromptAnswer::Yes) {
        prompt().message(QStringLiteral("Aborted."), PromptIcon::Exclamation);
        return;
    }
    jobfiles::GroupChoice groups{};
    for (int i = 0; i < 4; ++i)
        groups[std::size_t(i)] = chkBackup[i]->isChecked();
    jobfiles::RestoreEvents events;
    events.fileStatus = [this](const QString &spec) { frameProgress->setFile(spec); };
    events.overallStatus = [this](int total, int done, int percent) { frameProgress->setCount(total, done, percent); };
    events.processEvents = [] { QApplication::processEvents(); };
    events.wrongPassword = [this] { txtPWBox->setFocus(); };
    frameProgress->begin();
    jobfiles::RestoreResult result;
    try {
        result = jobfiles::RunRestore(m_state, m_archive, groups,
                                      PasswordReqd ? std::optional<QString>(txtPWBox->text()) : std::nullopt, events);
    } catch (...) {
        frameProgress->end();
        throw;
    }
    frameProgress->end();
    if (!result.restoredFiles.isEmpty() && m_afterRestore)
        m_afterRestore(result);
}

} // namespace corvane
