#pragma once
// The transfer dialog "Transfer Job Files": the saved jobs in the chosen
// order, any number of them exported to a job transfer file the user names.
// A view over jobfiles/transfer.h.

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace corvane {

struct AppState;

class FrmExpro : public QDialog {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmexpro");

    explicit FrmExpro(AppState &state, QWidget *parent = nullptr);

    void FillList();
    void Export();

    QLabel *Label1 = nullptr;
    QTableWidget *vsffind = nullptr;
    QGroupBox *Frame1 = nullptr;
    enum SortBy { SortCustomer, SortDate, SortConsultant, SortProposal, SortCount };
    std::array<QRadioButton *, SortCount> optfind{};
    enum Button { ButtonClose, ButtonExport, ButtonCount };
    std::array<QPushButton *, ButtonCount> vbtexp{};

private:
    AppState &m_state;
};

} // namespace corvane
