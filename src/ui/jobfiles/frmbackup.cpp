#include "ui/jobfiles/frmbackup.h"

#include "data/appstate.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "jobfiles/backup.h"
#include "jobfiles/cdburner.h"
#include "ui/common/entryguard.h"
#include "ui/common/objectnames.h"
#include "ui/jobfiles/filechoice.h"
#include "ui/jobfiles/progresspanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

// The sealed form of a password must fit the settings value column.
constexpr int kMaxPasswordLength = 100;

} // namespace

FrmBackup::FrmBackup(AppState &state, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Corvane - Backup"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    lbl[CaptionHeading] = named(new QLabel(QStringLiteral("Backup"), this), element("lbl", 0));
    QFont heading = lbl[CaptionHeading]->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.5);
    lbl[CaptionHeading]->setFont(heading);
    layout->addWidget(lbl[CaptionHeading]);

    Frame1 = named(new QGroupBox(QStringLiteral("Include:"), this), "Frame1");
    auto *groups = new QVBoxLayout(Frame1);
    for (int i = 0; i < 4; ++i) {
        chkBackup[i] = named(new QCheckBox(QLatin1String(jobfiles::backupGroups()[std::size_t(i)].caption), Frame1),
                             element("chkBackup", i));
        groups->addWidget(chkBackup[i]);
    }
    layout->addWidget(Frame1);

    const char *captions[] = {"&Backup",  "&Close",   "Select &All", "Select &None",
                              "&Options", "Transfer", "Save Default"};
    for (int i = 0; i < ButtonCount; ++i) {
        vbtexport[i] = named(new QPushButton(QLatin1String(captions[i]), this), element("vbtexport", i));
        vbtexport[i]->setAutoDefault(false);
        connect(vbtexport[i], &QPushButton::clicked, this, [this, i] {
            GuardEntry(kFormName, QStringLiteral("vbtexport_Click(%1)").arg(i), [this, i] { vbtexport_Click(i); });
        });
    }
    vbtexport[ButtonOptions]->setCheckable(true);
    auto *buttons = new QHBoxLayout;
    for (int i : {ButtonBackup, ButtonSelectAll, ButtonSelectNone, ButtonOptions, ButtonTransfer, ButtonClose})
        buttons->addWidget(vbtexport[i]);
    layout->addLayout(buttons);

    Frame2 = named(new QGroupBox(QStringLiteral("Options"), this), "Frame2");
    auto *options = new QGridLayout(Frame2);
    lbl[CaptionLocation] = named(new QLabel(QStringLiteral("Backup location:"), Frame2), element("lbl", 1));
    options->addWidget(lbl[CaptionLocation], 0, 0, 1, 2);
    optSave[SaveDialog] = named(new QRadioButton(QStringLiteral("Show \"Save\" dialog"), Frame2),
                                element("optSave", 0));
    optSave[SaveCd] = named(new QRadioButton(QStringLiteral("Windows XP CD Burning"), Frame2), element("optSave", 1));
    optSave[SaveDialog]->setChecked(true);
    options->addWidget(optSave[SaveDialog], 1, 0, 1, 2);
    options->addWidget(optSave[SaveCd], 2, 0, 1, 2);
    chkSpan = named(new QCheckBox(QStringLiteral("Automatically use multiple disks if necessary"), Frame2), "chkSpan");
    chkSpan->setChecked(true);
    options->addWidget(chkSpan, 3, 0, 1, 2);
    chkVerify = named(new QCheckBox(QStringLiteral("Verify backup after writing (warning: very slow on floppy disks)"),
                                    Frame2),
                      "chkVerify");
    chkVerify->setChecked(true);
    options->addWidget(chkVerify, 4, 0, 1, 2);
    chkPW = named(new QCheckBox(QStringLiteral("Password protect backup"), Frame2), "chkPW");
    options->addWidget(chkPW, 5, 0, 1, 2);
    const char *pwCaptions[] = {"Password:", "Confirm Password:"};
    for (int i = 0; i < PasswordCount; ++i) {
        lblPW[i] = named(new QLabel(QLatin1String(pwCaptions[i]), Frame2), element("lblPW", i));
        txtPW[i] = named(new QLineEdit(Frame2), element("txtPW", i));
        txtPW[i]->setMaxLength(kMaxPasswordLength);
        options->addWidget(lblPW[i], 6 + i, 0);
        options->addWidget(txtPW[i], 6 + i, 1);
    }
    layout->addWidget(Frame2);
    Frame3 = named(new QWidget(this), "Frame3");
    auto *strip = new QHBoxLayout(Frame3);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addStretch();
    strip->addWidget(vbtexport[ButtonSaveDefault]);
    layout->addWidget(Frame3);
    Frame2->hide();
    Frame3->hide();

    connect(chkPW, &QCheckBox::clicked, this,
            [this] { GuardEntry(kFormName, QStringLiteral("chkPW_Click()"), [this] { chkPW_Click(); }); });
    for (int i = 0; i < DestinationCount; ++i)
        connect(optSave[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                GuardEntry(kFormName, QStringLiteral("optSave_Click()"), [this, i] { optSave_Click(i); });
        });

    frameProgress = new ProgressPanel(QStringLiteral("Backup in progress... please wait."), true, this);
    setProtection(false, false);
    GuardEntry(kFormName, QStringLiteral("Form_Load()"), [this] { Form_Load(); });
}

void FrmBackup::setProtection(bool on, bool emptyBoxes)
{
    m_settingPW = true;
    chkPW->setChecked(on);
    m_settingPW = false;
    for (int i = 0; i < PasswordCount; ++i) {
        lblPW[i]->setEnabled(on);
        txtPW[i]->setEnabled(on);
        txtPW[i]->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
        if (!on)
            txtPW[i]->setText(kDisabledText);
        else if (emptyBoxes)
            txtPW[i]->clear();
    }
}

void FrmBackup::Form_Load()
{
    const jobfiles::BackupDefaults d = jobfiles::ReadBackupDefaults(m_state.dbSettings);
    if (d.password) {
        txtPW[PasswordEntry]->setText(*d.password);
        txtPW[PasswordConfirm]->setText(*d.password);
        setProtection(true, false);
    } else {
        setProtection(false, false);
    }
    if (d.span)
        chkSpan->setChecked(Val(*d.span) != 0);
    if (d.verify)
        chkVerify->setChecked(Val(*d.verify) != 0);
    if (d.saveTo == QStringLiteral("saveas"))
        optSave[SaveDialog]->setChecked(true);
    else if (d.saveTo == QStringLiteral("xpcdburn"))
        optSave[SaveCd]->setChecked(true);
    // CD backups where the system can burn discs.
    const bool cd = jobfiles::CdBurner::available();
    optSave[SaveCd]->setEnabled(cd);
    if (!cd)
        optSave[SaveDialog]->setChecked(true);
}

void FrmBackup::chkPW_Click()
{
    if (m_settingPW)
        return;
    if (!chkPW->isChecked()) {
        setProtection(false, false);
        return;
    }
    if (txtPW[PasswordEntry]->text() != kDisabledText || txtPW[PasswordConfirm]->text() != kDisabledText) {
        setProtection(true, false);
        return;
    }
    if (prompt().question(QStringLiteral("Warning: this option will set a password that will be REQUIRED to restore "
                                         "from this backup.\nAre you sure you wish to enable password protection?"),
                          PromptButtons::YesNo, PromptIcon::Critical)
        == PromptAnswer::Yes)
        setProtection(true, true);
    else
        setProtection(false, false);
}

void FrmBackup::optSave_Click(int index)
{
    // Spanning follows the destination: off for a CD, on for a file.
    chkSpan->setChecked(index == SaveDialog);
    chkSpan->setEnabled(index == SaveDialog);
}

bool FrmBackup::BoxesChecked() const
{
    bool any = false;
    for (const QCheckBox *box : chkBackup)
        any = any || box->isChecked();
    return any;
}

void FrmBackup::vbtexport_Click(int index)
{
    switch (index) {
    case ButtonBackup: runBackup(); break;
    case ButtonClose: reject(); break;
    case ButtonSelectAll:
    case ButtonSelectNone:
        for (QCheckBox *box : chkBackup)
            box->setChecked(index == ButtonSelectAll);
        break;
    case ButtonOptions: toggleOptions(); break;
    case ButtonTransfer:
        m_transfer = true;
        reject();
        break;
    case ButtonSaveDefault: saveDefault(); break;
    default: break;
    }
}

void FrmBackup::toggleOptions()
{
    if (vbtexport[ButtonOptions]->isChecked()) {
        Frame2->show();
        Frame3->show();
        return;
    }
    if (txtPW[PasswordEntry]->text() != txtPW[PasswordConfirm]->text()) {
        vbtexport[ButtonOptions]->setChecked(true);
        prompt().message(QStringLiteral("Error: passwords do not match. Please correct or disable them."),
                         PromptIcon::Exclamation);
        return;
    }
    Frame2->hide();
    Frame3->hide();
}

void FrmBackup::saveDefault()
{
    if (chkPW->isChecked()) {
        if (txtPW[PasswordEntry]->text() != txtPW[PasswordConfirm]->text()) {
            prompt().message(QStringLiteral("Error: supplied passwords do not match. Please correct them or disable "
                                            "password protection."),
                             PromptIcon::Critical);
            return;
        }
        if (prompt().question(
                QStringLiteral("Warning: this option will set a password that will be REQUIRED to restore from this "
                               "backup.\nYou are saving this password as default. It will apply to all future backups "
                               "until it is disabled, and there will be no more warnings.\nAre you sure you wish to "
                               "enable password protection?"),
                PromptButtons::YesNo, PromptIcon::Critical)
            != PromptAnswer::Yes)
            setProtection(false, false);
    }
    jobfiles::SaveBackupDefaults(m_state.dbSettings,
                                 chkPW->isChecked() ? std::optional<QString>(txtPW[PasswordEntry]->text())
                                                    : std::nullopt,
                                 chkSpan->isChecked(), chkVerify->isChecked(), optSave[SaveCd]->isChecked());
    prompt().message(QStringLiteral("Saved."), PromptIcon::Information);
}

bool FrmBackup::passwordsReady()
{
    if (!chkPW->isChecked())
        return true;
    if (txtPW[PasswordEntry]->text() != txtPW[PasswordConfirm]->text()) {
        prompt().message(QStringLiteral("Error: supplied passwords do not match. Please correct them or disable "
                                        "password protection."),
                         PromptIcon::Critical);
        return false;
    }
    if (txtPW[PasswordEntry]->text().isEmpty()) {
        prompt().message(QStringLiteral("Error: a password is needed to protect the backup. Please type it into both "
                                        "password boxes, or disable password protection."),
                         PromptIcon::Exclamation);
        return false;
    }
    return true;
}

void FrmBackup::runBackup()
{
    if (!BoxesChecked()) {
        prompt().message(QStringLiteral("You must select at least one item to back up!"), PromptIcon::Exclamation);
        return;
    }
    if (!passwordsReady())
        return;
    jobfiles::BackupRequest request;
    for (int i = 0; i < 4; ++i)
        request.groups[std::size_t(i)] = chkBackup[i]->isChecked();
    if (chkPW->isChecked())
        request.password = txtPW[PasswordEntry]->text();
    request.verify = chkVerify->isChecked();
    request.span = optSave[SaveDialog]->isChecked() && chkSpan->isChecked();
    const QString name = jobfiles::BackupArchiveName(m_state.gCompanyName, QDateTime::currentDateTime());

    std::optional<jobfiles::CdBurner> burner;
    if (optSave[SaveDialog]->isChecked()) {
        FileRequest file;
        file.save = true;
        file.title = QStringLiteral("Select backup file location");
        file.folder = jobfiles::LastLocation(m_state.dbSettings, jobfiles::kBackupForm).value_or(m_state.gDataFolder);
        file.filter = m_state.gDebugMode ? QStringLiteral("Backup Files (*.pxk);;ZIP Files (*.zip);;All Files (*)")
                                         : QStringLiteral("Backup Files (*.pxk)");
        file.proposed = name;
        QString path;
        for (;;) {
            path = chooseFile(this, file);
            if (path.isEmpty())
                return;
            if (QFileInfo(path).suffix().isEmpty())
                path += QStringLiteral(".pxk");
            if (!QFileInfo::exists(path))
                break;
            // The older archive is replaced only once the new one is complete.
            const PromptAnswer answer =
                prompt().question(QStringLiteral("Would you like to overwrite the existing file?"),
                                  PromptButtons::YesNoCancel, PromptIcon::Question);
            if (answer == PromptAnswer::Yes)
                break;
            if (answer != PromptAnswer::No)
                return;
        }
        const QFileInfo chosen(path);
        jobfiles::StoreLastLocation(m_state.dbSettings, jobfiles::kBackupForm,
                                    chosen.absolutePath() + QLatin1Char('/'));
        request.archivePath = chosen.absoluteFilePath();
    } else {
        burner.emplace(m_cdDevice);
        burner->Initialise();
        if (!burner->HasRecordableDrive()) {
            prompt().message(QStringLiteral("Error: No Recordable Drive found."), PromptIcon::Exclamation);
            return;
        }
        request.cd = &*burner;
        request.cdTitle = name + QStringLiteral(".pxk");
    }

    jobfiles::BackupEvents events;
    events.phase = [this](const QString &text) { frameProgress->setPhase(text); };
    events.fileStatus = [this](const QString &spec) { frameProgress->setFile(spec); };
    events.overallStatus = [this](int total, int done, int percent) { frameProgress->setCount(total, done, percent); };
    events.cancelRequested = [this] {
        QApplication::processEvents();
        return frameProgress->cancelRequested();
    };
    events.processEvents = [] { QApplication::processEvents(); };
    frameProgress->begin();
    try {
        const int code = jobfiles::RunBackup(m_state, request, events);
        if (code == jobfiles::kCancelled)
            prompt().message(QStringLiteral("Backup cancelled."), PromptIcon::Exclamation);
    } catch (...) {
        frameProgress->end();
        throw;
    }
    frameProgress->end();
}

} // namespace corvane
