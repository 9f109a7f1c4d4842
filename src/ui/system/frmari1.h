#pragma once
// The "Database Conversion" dialog: copies chosen makers' rated equipment
// from the equipment directory (aridata.mdb, opened read-only) into the
// working catalogue (data1.mdb), and removes makers from the catalogue. A
// list row is highlighted while the catalogue holds that maker's equipment.

#include <QDialog>

#include <array>

class QPushButton;
class QRadioButton;
class QTableWidget;

namespace corvane {

struct AppState;

class FrmAri1 : public QDialog {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmari1");
    static inline const QString kProcName = QStringLiteral("LoadNode ARIData");
    static inline const QString kConverted = QStringLiteral("Conversion Completed!");
    static inline const QString kDeleted = QStringLiteral("Database Deleted");
    static inline const QString kAllDeleted = QStringLiteral("All Databases Deleted");
    static inline const QString kDeleteAllQuestion = QStringLiteral(
        "Warning: This will clear ALL manufacturers from the ARI and GAMA databases!\nAre you sure you wish to "
        "delete all databases?");
    static inline const QString kBrowseMessage = QStringLiteral("Please click on browse and select Directory Path");
    // Convert with no manufacturer selected in the list.
    static inline const QString kSelectMessage = QStringLiteral("Please select equipment to convert.");
    static inline const QString kFormatMessage =
        QStringLiteral("Database not in expected format, please exit and try again.");

    // optdata(i): the kind of equipment listed.
    enum DataKind { CoolingAndHeatPumps = 0, Furnaces = 1 };
    // cmdopt(i): the buttons.
    enum Command { Convert = 0, DeleteAll = 1, DeleteMakers = 4, Close = 5 };

    explicit FrmAri1(AppState &state, QWidget *parent = nullptr);

    // Fills the maker list for the chosen kind.
    void fillList();
    // A button (Command).
    void cmdopt_Click(int index);
    // The message for a directory that cannot be opened; empty for other errors.
    static QString directoryMessage(int errorNumber);
    // True when the list row of that maker is highlighted.
    bool highlighted(int row) const;

    std::array<QRadioButton *, 2> optdata{};
    QTableWidget *listdata = nullptr;
    std::array<QPushButton *, 6> cmdopt{};

signals:
    // Every button empties the system editor's maker lists.
    void makerListsChanged();

private:
    void setHighlighted(int row, bool on);
    QStringList selectedMakers() const;

    AppState &m_state;
};

} // namespace corvane
