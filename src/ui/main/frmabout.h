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

    // Starts the system-information program: the one the registry names
    // (value "PATH" of key "SOFTWARE\Microsoft\Shared Tools\MSINFO", else
    // "MSINFO32.EXE" in the folder of value "MSINFO" of key
    // "SOFTWARE\Microsoft\Shared Tools Location"), else the first of
    // sysInfoCandidates that starts; shows "System Information Is Unavailable
    // At This Time" when none does.
    void StartSysInfo();

    // Reads the text value valueName of key keyName under the local-machine
    // root of the registry into value; false (value "") when it cannot be
    // read. Always false where there is no registry.
    static bool GetKeyValue(const QString &keyName, const QString &valueName, QString &value);

    // How a program is started (tests replace it): returns false when it could
    // not be started.
    std::function<bool(const QString &program)> startProgram;
    // How a registry value is read (tests replace it); GetKeyValue by default.
    std::function<bool(const QString &keyName, const QString &valueName, QString &value)> keyValue;
    // The desktop's own system-information programs, tried in order when the
    // registry names none.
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
