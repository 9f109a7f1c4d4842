#pragma once
// The system editor's equipment search ("Select Equipment"): the kind of
// outdoor unit, the makers, the altitude factors and the ranges of capacity
// and efficiency, the catalogue's matching units in two grids (outdoor and
// indoor unit), and what a pick of a grid row puts into the worksheet.

#include "ui/system/systemwidgets.h"

#include <QGroupBox>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace corvane {

struct AppState;
struct DesignConditions;

// What a pick of a result row puts into the worksheet: fields by their
// numbers (calc/equipment/manuals.h msfield), in order. A pick of the outdoor
// grid first clears the excess-latent credit and ends with the split of the
// picked capacity by the design SHR.
struct EquipmentPick {
    bool outdoor = true;
    std::vector<std::pair<int, QString>> fields;
};

class EquipmentSearch : public QGroupBox {
    Q_OBJECT
public:
    // opttype(i): the kind of outdoor unit searched.
    enum Kind { AirConditioner = 0, HeatPump = 1 };
    // vsflexunit(i), fptacf(i): the grids and their altitude factors.
    enum Grid { OutdoorGrid = 0, IndoorGrid = 1 };
    // cmbfuel(i): the maker lists.
    enum MakerBox { OutdoorMakers = 5, IndoorMakers = 6 };
    // vbtopt(i): the buttons of the two pages.
    enum Button { CloseIndoor = 0, CloseOutdoor = 25, RefreshOutdoor = 26, RefreshIndoor = 29 };
    // fpdseer(i): the ranges searched, low and high.
    enum RangeField {
        SeerLow = 7,
        SeerHigh = 16,
        HspfLow = 17,
        HspfHigh = 18,
        CapacityLow = 19,
        CapacityHigh = 20,
        AfueLow = 24,
        AfueHigh = 27,
        EerLow = 29,
        OutputLow = 30,
        OutputHigh = 32,
        EerHigh = 33
    };
    // rangeLabels(i): the captions shown for one kind only.
    enum RangeLabel { EerCaption = 0, EerTo = 1, HspfCaption = 2, HspfTo = 3 };

    EquipmentSearch(AppState &state, const DesignConditions &design, SystemGuard guard, QWidget *parent = nullptr);

    // Lists the makers, proposes ranges from the design loads' texts and runs
    // both searches.
    void start(const QString &totalCoolingLoad, const QString &heatingLoad);
    void PopSearchAC();
    void PopSearchHP();
    void PopSearchFurn();
    // Empties the maker lists, keeping their texts.
    void clearMakerLists();
    // Each system shown starts without the searches of the one before.
    void clearResults();
    // The pick of row `row` (1 = first data row) of vsflexunit(grid);
    // nullopt for the heading row or a refused pick.
    std::optional<EquipmentPick> pick(int grid, int row) const;

    std::array<QRadioButton *, 2> opttype{};
    std::array<QComboBox *, 7> cmbfuel{};
    std::array<QLineEdit *, 2> fptacf{};
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    std::array<QTableWidget *, 2> vsflexunit{};
    std::array<QPushButton *, 30> vbtopt{};
    std::array<QLabel *, 4> rangeLabels{};
    std::array<QLineEdit *, 34> fpdseer{};

signals:
    // A kind of outdoor unit was clicked.
    void kindClicked(int kind);
    // A row of a result grid was clicked.
    void rowClicked(int grid, int row);

private:
    void buildLayout();
    QWidget *buildPage(Grid grid);
    void rangeRow(QGridLayout *layout, int row, const char *caption, RangeField low, RangeField high, QWidget *parent,
                  std::optional<RangeLabel> labels = std::nullopt);
    void connectHandlers();
    void runSearch(int kind);
    double num(const QLineEdit *field) const;

    AppState &m_state;
    const DesignConditions &m_design; // the winter outdoor design temperature
    SystemGuard m_guard;
    // The maker each grid's last search ran with, which a pick stores.
    std::array<QString, 2> m_searchMaker;
    bool m_cooling = true; // the outdoor grid holds an air-conditioner search
};

} // namespace corvane
