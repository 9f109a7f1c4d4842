#pragma once
// The restore dialog "Corvane - Restore": choose an archive, see which
// groups it holds and whether it is protected, tick the groups and restore
// them behind the progress panel. A view over jobfiles/restore.h.

#include "jobfiles/restore.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

struct AppState;
class ProgressPanel;

class FrmRestore : public QDialog {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmRestore");

    // afterRestore runs after every run that put files back (the main window
    // rebuilds what it showed from them).
    FrmRestore(AppState &state, std::function<void(const jobfiles::RestoreResult &)> afterRestore,
               QWidget *parent = nullptr);

    void vbtexport_Click(int index);
    void txtPWBox_KeyUp();
    bool BoxesChecked() const;

    bool PasswordReqd = false;
    QString archivePath() const { return m_archive; }

    enum Caption { CaptionHeading, CaptionNote, CaptionCount };
    std::array<QLabel *, CaptionCount> lbl{};
    QGroupBox *Frame2 = nullptr;
    QLabel *lblFile = nullptr;
    QGroupBox *Frame1 = nullptr;
    std::array<QCheckBox *, 4> chkBackup{};
    QGroupBox *Frame3 = nullptr;
    QLabel *lblPW = nullptr;
    QLabel *lblPWBox = nullptr;
    QLineEdit *txtPWBox = nullptr;
    enum Button { ButtonRestore, ButtonClose, ButtonSelectAll, ButtonSelectNone, ButtonBrowse, ButtonCount };
    std::array<QPushButton *, ButtonCount> vbtexport{};
    ProgressPanel *frameProgress = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose();
    void restore();
    void colourPasswordBox(bool red);

    AppState &m_state;
    std::function<void(const jobfiles::RestoreResult &)> m_afterRestore;
    QString m_archive;
};

} // namespace corvane
