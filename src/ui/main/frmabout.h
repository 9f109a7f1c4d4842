#pragma once
// The About box: the program's title and version, the maker's contact lines,
// the maker's web shortcut and the system-information launcher.

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace corvane {

class FrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget *parent = nullptr);

    // Starts the platform's system-information program; shows "System
    // Information Is Unavailable At This Time" when there is none or it
    // cannot be started.
    void StartSysInfo();

    // How a program is started (tests replace it): returns false when it could
    // not be started.
    std::function<bool(const QString &program)> startProgram;
    // The candidates of the system-information program, tried in order.
    QStringList sysInfoCandidates;

    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *Label4; // maker's name
    QLabel *Label3; // telephone
    QLabel *Label2; // web address (opens the maker's web shortcut)
    QLabel *Label5; // support e-mail
    QLabel *lblDescription;
    QPushButton *cmdOK;
    QPushButton *cmdSysInfo;
};

} // namespace corvane
