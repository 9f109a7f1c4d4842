#pragma once
// "Add Rooms/Wings": up to five rooms as rows of height, width, length and
// name. The first row goes to the room the room editor holds, each further
// used row adds a room beside it (see AddRoomsFromBlock). Nothing of the form
// is stored; both buttons close it.

#include <QWidget>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quenta {
class calcDouble;
}

namespace corvane {

struct AppState;
class Job;
class RoomEntry;

class FrmBlock : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("Add Rooms/Wings");

    FrmBlock(AppState &state, Job &job, RoomEntry &roomEditor, QWidget *parent = nullptr);

    // Row r (0..4): width cD1(2r), length cD1(2r+1), height cD1(10+r);
    // area fpdroom(2+3r); the total fpdroom(20); its name cmbName(r).
    enum Row { kRow1 = 0, kRow2 = 1, kRow3 = 2, kRow4 = 3, kRow5 = 4 };
    static constexpr int widthField(int row) { return 2 * row; }
    static constexpr int lengthField(int row) { return 2 * row + 1; }
    static constexpr int heightField(int row) { return 10 + row; }
    static constexpr int areaField(int row) { return 2 + 3 * row; }
    enum Total { kTotalArea = 20 }; // fpdroom
    std::array<quenta::calcDouble *, 15> cD1{};
    std::array<QLineEdit *, 21> fpdroom{};
    std::array<QComboBox *, 5> cmbName{};
    QPushButton *vaBtn1 = nullptr; // "Add Rooms/Wings"
    QPushButton *vaBtn2 = nullptr; // "Close"

    void cD1_Change(int index);
    void vaBtn1_Click();

private:
    void Form_Load();

    AppState &m_state;
    Job &m_job;
    RoomEntry &m_room;
};

} // namespace corvane
