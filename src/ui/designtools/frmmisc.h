#pragma once
// The airflow calculations window: the supply and return duct calculators
// (friction rate or velocity method, round, rectangular or flat-oval duct),
// the recommended air velocity panel and the grille and register grids. A
// view over designtools/ductcalc; it reads no job data and stores nothing.

#include "designtools/ductcalc.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace quenta {
class calcDouble;
}

namespace corvane {

struct AppState;

class FrmMisc : public QWidget {
    Q_OBJECT

public:
    explicit FrmMisc(AppState &state, QWidget *parent = nullptr);

    // One duct section's controls.
    enum SectionIndex { SectionSupply, SectionReturn, SectionCount };
    struct Section {
        QRadioButton *frictionMethod = nullptr, *velocityMethod = nullptr;
        quenta::calcDouble *friction = nullptr, *velocity = nullptr, *first = nullptr, *second = nullptr;
        QComboBox *ductType = nullptr;
        QRadioButton *round = nullptr, *rectangular = nullptr, *oval = nullptr;
        QLabel *methodLabel = nullptr, *firstLabel = nullptr, *secondLabel = nullptr;
        QLineEdit *cfm = nullptr, *tons = nullptr;
        QLabel *status = nullptr; // why the airflow was not recomputed; empty when it was
    };
    std::array<Section, SectionCount> sections;
    // cdDuct: the entries of both sections (each also held by its section).
    enum Duct {
        DuctSupplyFirst,
        DuctSupplySecond,
        DuctSupplyFriction,
        DuctReturnFirst,
        DuctReturnSecond,
        DuctReturnFriction,
        DuctSupplyVelocity,
        DuctReturnVelocity,
        DuctCount
    };
    std::array<quenta::calcDouble *, DuctCount> cdDuct{};
    QGroupBox *velocityPanel = nullptr;
    QPushButton *btnVelocities = nullptr; // vbtMisc(0) "?"
    QPushButton *btnClose = nullptr;      // vaBtn1
    enum Grid { GridSupply, GridReturn, GridCount };
    std::array<QTableWidget *, GridCount> grids{}; // vsfSup, vsfRet
    // fpdcfm1: the CFM total and the tons of each grid (a grid's tons box
    // follows the totals: TonsSupply is TotalSupply + GridCount).
    enum Total { TotalSupply, TotalReturn, TonsSupply, TonsReturn, TotalCount };
    std::array<QLineEdit *, TotalCount> fpdcfm1{};

    void recompute(int section);
    void recomputeGrid(int grid);
    // The calculator a left click on a grille cell opens: given the cell's
    // text, the number the user closes it with (nullopt when cancelled).
    // Replaceable for tests.
    std::function<std::optional<double>(const QString &)> cellCalculator;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSection(int index, const QString &title);
    QWidget *buildGrilles();
    QGroupBox *buildVelocityPanel();
    void methodChosen(int section);
    void shapeChosen(int section);
    void gridCellEdited(int grid, int row, int col);
    void gridCellClicked(int grid, int row, int col);
    // Makes the grid's next (step 1) or previous (step -1) input cell current.
    void moveToInputCell(int grid, int row, int col, int step);

    AppState &m_state;
    quenta::calcDouble *cdl = nullptr;
    bool m_writingGrid = false;
};

} // namespace corvane
