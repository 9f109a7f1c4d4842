#pragma once
// The room editor: the room's name, space type, floor level, dimensions,
// occupants, guests and plants, and its appliance grid; the room's internal
// gains (UpdateTotals, computed by the room-gain rule of the component loads)
// are stored in the room's row and shown in the main window's read-outs.
// Buttons add a wall of each direction or a ceiling to the room, and open
// "Add Rooms/Wings".
//
// The form keeps what the gain rule reads in a plain object (gainInputs()),
// updated by each change handler before the gains are computed.

#include "calc/components/roomgains.h"
#include "job/quickentry.h"
#include "ui/editors/editorprotocol.h"
#include "ui/editors/frmblock.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTextBrowser;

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
    // The room's sensible and latent internal gains, also shown in the
    // read-outs. Stores nothing.
    components::RoomGains UpdateTotals();
    const components::RoomGainInputs &gainInputs() const { return m_gains; }

    // RoomEntry (the bulk room add)
    QString roomKey() const override { return itemKey(); }
    void enterRoom(const QString &width, const QString &length, const QString &height, const QString &name) override;

    // The grid steps.
    void fillReferenceRows();
    void fitColumns();
    // The stored grid text of the data rows.
    QString gridText() const;

    // Controls, named and indexed as on the program's form.
    QLineEdit *txtID = nullptr;
    QComboBox *cmbName = nullptr;
    QComboBox *Combo2 = nullptr;                 // space type
    std::array<QRadioButton *, 4> optFloor{};    // Basement, 1st, 2nd, 3rd Floor
    std::array<quenta::calcDouble *, 8> cD1{};   // occupants ... large plants, length, width, height
    std::array<QLabel *, 3> Label1{};            // (2): caption of the height field
    std::array<QLabel *, 3> Label9{};            // (1) dimensions, (2) internal loads headings
    std::array<QRadioButton *, 2> optDir{};      // "N/E/W/S", "NE/SE/SW/NW"
    std::array<QPushButton *, 5> vaBtn1{};       // North, East, South, West Wall, Ceiling
    QPushButton *vbtadblock = nullptr;           // "...."
    QTableWidget *vsIL = nullptr;                // appliance grid
    quenta::calcDouble *cdl = nullptr;           // the quantity calculator
    QPushButton *vaHelp = nullptr;               // "?"
    QGroupBox *Frame4 = nullptr;                 // help panel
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
    void connectHandlers();
    void cmbName_Change();
    void applyStoredGrid(const QString &text);
    void checkDimensions();
    void syncGains();
    int chosenFloor() const;

    components::RoomGainInputs m_gains;
    QButtonGroup *m_floorGroup = nullptr;
    QButtonGroup *m_dirGroup = nullptr;
    QPointer<FrmBlock> m_block;
};

} // namespace corvane
