#pragma once
// The room editor: the room's name, space type, floor level, dimensions,
// occupants, guests and plants, and its appliance grid; the room's internal
// gains (UpdateTotals, computed by the room-gain rule of the component loads)
// are stored in the room's row and shown in the main window's read-outs.
// Buttons add a wall of each direction or a ceiling to the room, and open
// "Add Rooms/Wings".
//
// The form is a view over the room's inputs and results (roominputs.h): it
// fills its controls from the stored row with their signals blocked, and each
// user edit of a field stores the inputs through the job's door for item
// edits (one write, one calculation) and shows the stored gains. Edits of the
// appliance grid show the gains they give and are stored with the next store.

#include "calc/components/roominputs.h"
#include "job/quickentry.h"
#include "ui/editors/editorprotocol.h"
#include "ui/editors/frmblock.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTextBrowser;
class QVBoxLayout;

namespace quenta {
class calcDouble;
}

namespace corvane {

class FrmRoom : public QWidget, public EditorProtocol, public RoomEntry {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmRoom");
    static inline const QString kDimensionsMessage = QStringLiteral("You must set the room dimensions.");
    static inline const QString kNotANumberMessage = QStringLiteral("Error! Entry must be a number.");
    static inline const QString kHelpFile = QStringLiteral("\\rtf\\roominfo1.rtf");
    // The space types in list order.
    static const QStringList &spaceTypes();

    explicit FrmRoom(AppState &state, EditorServices services = {}, QWidget *parent = nullptr);
    ~FrmRoom() override;

    // ItemEditor
    QWidget *editorWidget() override { return this; }
    // Shows the room and stores it; a key without a row changes nothing and
    // stores nothing.
    void LoadNode(const QString &nodeKey) override;
    void PopNames() override;
    // EditorForm and RoomEntry
    void SaveNode() override;
    void startAfresh() override;
    // The room's sensible and latent internal gains as the controls give
    // them, also shown in the read-outs. Stores nothing.
    components::RoomGains UpdateTotals();
    // What the controls hold.
    components::RoomInputs inputs() const;

    // Runs around each calculation of the room the job makes after a store
    // (`run` is the calculation); none by default. Lets a caller count or
    // time the calculation.
    using CalculationWrapper = std::function<void(const QString &key, const std::function<void()> &run)>;
    void wrapCalculation(CalculationWrapper wrapper) { m_wrapCalculation = std::move(wrapper); }

    // RoomEntry (the bulk room add)
    QString roomKey() const override { return itemKey(); }
    void enterRoom(const QString &width, const QString &length, const QString &height, const QString &name) override;

    // The grid steps.
    void fillReferenceRows();
    void fitColumns();
    // The stored grid text of the data rows.
    QString gridText() const;

    // Controls, named and indexed as on the program's form.
    enum Field { // cD1
        kOccupants = 0,
        kGuests = 1,
        kSmallPlants = 2,
        kMediumPlants = 3,
        kLargePlants = 4,
        kLength = 5,
        kWidth = 6,
        kHeight = 7
    };
    enum Floor { kBasement = 0, kFirstFloor = 1, kSecondFloor = 2, kThirdFloor = 3 };             // optFloor
    enum Caption { kHeightCaption = 2 };                                                          // Label1
    enum Heading { kDimensionsHeading = 1, kLoadsHeading = 2 };                                   // Label9
    enum DirectionSet { kCardinal = 0, kDiagonal = 1 };                                           // optDir
    enum QuickAdd { kNorthWall = 0, kEastWall = 1, kSouthWall = 2, kWestWall = 3, kCeiling = 4 }; // vaBtn1
    QLineEdit *txtID = nullptr;
    QComboBox *cmbName = nullptr;
    QComboBox *Combo2 = nullptr; // space type
    std::array<QRadioButton *, 4> optFloor{};
    std::array<quenta::calcDouble *, 8> cD1{};
    std::array<QLabel *, 3> Label1{}; // only the height field's caption is used
    std::array<QLabel *, 3> Label9{};
    std::array<QRadioButton *, 2> optDir{}; // "N/E/W/S", "NE/SE/SW/NW"
    std::array<QPushButton *, 5> vaBtn1{};
    QPushButton *vbtadblock = nullptr; // "...."
    QTableWidget *vsIL = nullptr;      // appliance grid
    quenta::calcDouble *cdl = nullptr; // the quantity calculator
    QPushButton *vaHelp = nullptr;     // "?"
    QGroupBox *Frame4 = nullptr;       // help panel
    QTextBrowser *rtbnote = nullptr;
    // The "Add Rooms/Wings" form while it is open.
    FrmBlock *block() const { return m_block; }

    // The handlers, as the controls' events run them.
    void cD1_Change(int index);
    void Combo2_Change();
    void optFloor_Click(int index);
    void vaBtn1_Click(int index);
    void vbtadblock_Click();
    // End of an edit of a grid cell with its new text; false when refused.
    bool vsIL_AfterEdit(int row, int col, const QString &text);
    // Left click on a quantity cell: the calculator, then the rounded value.
    void vsIL_QuantityClick(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildLayout();
    void buildNameRow(QVBoxLayout *column);
    void buildLocation(QVBoxLayout *column);
    void buildFields();
    void buildDimensions(QVBoxLayout *column);
    void buildQuickAdd(QVBoxLayout *column);
    void buildInternalLoads(QVBoxLayout *column);
    void connectHandlers();
    void cmbName_Change();
    // The stored inputs in the controls; a row never stored keeps the height
    // and floor level shown and shows the start values for the rest.
    void showInputs(const components::RoomInputs &room, bool unsaved);
    void showAppliances(const QList<QStringList> &rows);
    QList<QStringList> applianceRows() const;
    void showLevelCaption();
    void checkDimensions();
    // Stores the inputs and recomputes the room through the job (its glass
    // too when the space type changed), then shows the stored gains.
    void store(bool spaceTypeChanged = false);

    CalculationWrapper m_wrapCalculation;
    QButtonGroup *m_floorGroup = nullptr;
    QButtonGroup *m_dirGroup = nullptr;
    QPointer<FrmBlock> m_block;
};

} // namespace corvane
