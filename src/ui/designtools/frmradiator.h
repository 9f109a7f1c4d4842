#pragma once
// The radiator and baseboard sizing window: one emitter sized from the
// catalogue at a water temperature or on steam, added to the list of the
// chosen system, which is stored on that system at once and exported with
// every system's total. A view over designtools/radiator.

#include "designtools/radiator.h"
#include "designtools/radiatorprintout.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace corvane {

struct AppState;
class Job;

class FrmRadiator : public QWidget {
    Q_OBJECT

public:
    FrmRadiator(AppState &state, Job &job, QWidget *parent = nullptr);

    // optSteam: the emitter kinds and the two media.
    enum Option { KindColumn, KindTube, KindWall, MediumSteam, MediumWater, KindCastBase, KindFinBase, OptionCount };
    std::array<QRadioButton *, OptionCount> optSteam{};
    // cmbtype: the three dimensions (what they are depends on the kind; lbltype
    // holds their captions), the number of radiators, the room, the water
    // temperature and the system.
    enum Box {
        BoxDimension1,
        BoxDimension2,
        BoxDimension3,
        BoxRadiators,
        BoxRoom,
        BoxTemperature,
        BoxSystem,
        BoxCount
    };
    std::array<QComboBox *, BoxCount> cmbtype{};
    std::array<QLabel *, BoxDimension3 + 1> lbltype{}; // indexed by the dimension boxes
    // fpttext: the EDR, the BTUH per radiator, the total and the shown
    // system's id (hidden).
    enum Text { TextEdr, TextBtuh, TextTotal, TextSystemId, TextCount };
    std::array<QLineEdit *, TextCount> fpttext{};
    enum Button { ButtonClose, ButtonAdd, ButtonRemove, ButtonPrint, ButtonRefresh, ButtonCount };
    std::array<QPushButton *, ButtonCount> vbtrad{};
    QTableWidget *vsIL = nullptr;
    QLabel *picture = nullptr;

    std::int16_t outputFactor() const { return m_factor; }
    // Whether the box shows the error look of an entry the list refused.
    bool showsRefused(int box) const;
    tools::EmitterKind kind() const;

    // The window's own entries: the box shows the text and its typing
    // handling runs, as if the user had typed it.
    void typeInto(int box, const QString &text);
    // A pick of the list entry of that index.
    void pick(int box, int index);

    void Prepare();
    void CalcBTUH();
    void CalcTotalBTUH();
    void AddRadiator();
    void RemoveSelected();
    void RefreshSystems(bool quiet = false);
    void Print();
    void WriteData();

    // What the printout takes from outside the window (job information and
    // company record); set by the program.
    std::function<void(tools::RadiatorPrintInputs &)> fillPrintInputs;
    // Renders the printout; set by the program (the report engine).
    std::function<void(const tools::RadiatorPrintout &)> printReport;
    tools::RadiatorPrintInputs printInputs() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void chooseKind(int option);
    void chooseSteam();
    void chooseWater();
    void boxTyped(int box);
    void boxPicked(int box);
    void firstDimension(bool typed);
    void secondDimension();
    void systemPicked(int index);
    void loadSystemList();
    void storeAndExport();
    std::vector<tools::RadiatorRow> rows() const;
    void setRows(const std::vector<tools::RadiatorRow> &rows);
    void setList(int box, const QStringList &items);
    void setFactorFromTable();
    void showRefused(int box, bool refused);
    void showPicture(const QString &file);

    AppState &m_state;
    Job &m_job;
    std::int16_t m_factor = 0;
};

} // namespace corvane
