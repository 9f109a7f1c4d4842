#pragma once
// The backup dialog "Corvane - Backup": the groups of database files to put
// into the archive, the options panel (destination, spanning, verification,
// password) with "Save Default", and the run behind its progress panel.
// A view over jobfiles/backup.h.

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvane {

struct AppState;
class ProgressPanel;

class FrmBackup : public QDialog {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmBackup");
    // The text both password boxes show while protection is off.
    static inline const QString kDisabledText = QStringLiteral("disabled");

    explicit FrmBackup(AppState &state, QWidget *parent = nullptr);

    void Form_Load();
    void vbtexport_Click(int index);
    void chkPW_Click();
    void optSave_Click(int index);
    bool BoxesChecked() const;
    // "Transfer" closed the dialog to open the transfer dialog.
    bool transferRequested() const { return m_transfer; }
    // The output device of CD backups (a file is burned as a disc image);
    // empty: the first recorder found.
    void setCdDevice(const QString &device) { m_cdDevice = device; }

    enum Caption { CaptionHeading, CaptionLocation, CaptionCount };
    std::array<QLabel *, CaptionCount> lbl{};
    QGroupBox *Frame1 = nullptr;
    std::array<QCheckBox *, 4> chkBackup{};
    enum Button {
        ButtonBackup,
        ButtonClose,
        ButtonSelectAll,
        ButtonSelectNone,
        ButtonOptions,
        ButtonTransfer,
        ButtonSaveDefault,
        ButtonCount
    };
    std::array<QPushButton *, ButtonCount> vbtexport{};
    QGroupBox *Frame2 = nullptr;
    QWidget *Frame3 = nullptr;
    // optSave: the "Save" dialog or the CD recorder.
    enum Destination { SaveDialog, SaveCd, DestinationCount };
    std::array<QRadioButton *, DestinationCount> optSave{};
    QCheckBox *chkSpan = nullptr;
    QCheckBox *chkVerify = nullptr;
    QCheckBox *chkPW = nullptr;
    // lblPW, txtPW: the password and its confirmation.
    enum Password { PasswordEntry, PasswordConfirm, PasswordCount };
    std::array<QLabel *, PasswordCount> lblPW{};
    std::array<QLineEdit *, PasswordCount> txtPW{};
    ProgressPanel *frameProgress = nullptr;

private:
    void setProtection(bool on, bool emptyBoxes);
    bool passwordsReady();
    void runBackup();
    void saveDefault();
    void toggleOptions();

    AppState &m_state;
    QString m_cdDevice;
    bool m_transfer = false;
    bool m_settingPW = false;
};

} // namespace corvane
