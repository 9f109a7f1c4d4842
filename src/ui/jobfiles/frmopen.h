#pragma once
// The open-job dialog "Corvane - File - Open": the saved jobs of the job
// database, searched and ordered by one of three columns; Open makes the
// selected job the open job, Delete removes it after a question; and the
// import of jobs from a job transfer file through its import panel.
// A view over jobfiles/openjobs.h and jobfiles/transfer.h.

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace corvane {

struct AppState;

class FrmOpen : public QDialog {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmOpen");

    // openJob makes a saved job the open job (the job's LoadJob).
    FrmOpen(AppState &state, std::function<void(const QString &)> openJob, QWidget *parent = nullptr);

    // Fills the list from the search text and option.
    void Search();
    void OpenSelected();
    void DeleteSelected();
    // "Import From Transfer File", the panel's "Import" and "Close".
    void ChooseTransferFile();
    void ImportSelected();
    void CloseImportPanel();

    QTableWidget *vsfg = nullptr;
    QLineEdit *txtSrch = nullptr;
    QLabel *Label1 = nullptr;
    enum SearchBy { SearchCustomer, SearchJobNumber, SearchConsultant, SearchCount };
    std::array<QRadioButton *, SearchCount> optSrch{};
    enum Button { ButtonSearch, ButtonOpen, ButtonCancel, ButtonDelete, ButtonCount };
    std::array<QPushButton *, ButtonCount> vaOpen{};
    QPushButton *vbtclose6 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QTableWidget *vsfind = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *vbtclose5 = nullptr;
    QPushButton *vbtclose8 = nullptr;

    QString transferPath() const { return m_transferPath; }

private:
    bool guarded(const QString &procName, const std::function<void()> &body);
    QString selectedJob() const;
    void showImportPanel(bool show);

    AppState &m_state;
    std::function<void(const QString &)> m_openJob;
    QStackedWidget *m_listArea = nullptr;
    QString m_transferPath;
};

} // namespace corvane
