#pragma once
// The system editor's hot-water pipe lines ("Hot Water Piping Loads"): the
// pipe-type drill-down, the length and temperatures of a line with its loss,
// the grid of the system's lines with their total, and the buttons that add,
// remove and update lines. The grid holds the lines; the system editor stores
// them and its totals when the grid announces an edit.

#include "ui/system/systemwidgets.h"

#include <QGroupBox>
#include <QList>
#include <QStringList>

#include <array>
#include <functional>

class QLineEdit;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace quenta {
class calcDouble;
}
namespace tavrel {
class Tavrel;
}

namespace corvane {

struct AppState;
namespace equipment {
struct PipeType;
}

class SystemPipeGrid : public QGroupBox {
    Q_OBJECT
public:
    // fpDS3(i): the line being entered.
    enum LineField { PipeLength = 0, RoomTemp = 1, WaterTemp = 2 };
    // fpdsinput(i): the read-outs.
    enum LossField { TotalLoss = 0, LineLoss = 1 };
    // vbtinternal(i): the buttons.
    enum Button { AddLine = 0, RemoveLine = 1, UpdateLine = 2, PrintGrid = 3 };
    // The grid's columns; row 0 holds the headings.
    enum Column {
        SizeColumn,
        TypeColumn,
        InsulationColumn,
        LengthColumn,
        RoomTempColumn,
        WaterTempColumn,
        HeatLossColumn,
        IdColumn,
        ColumnCount
    };

    SystemPipeGrid(AppState &state, SystemGuard guard, QWidget *parent = nullptr);

    // Empties the grid to its heading row and sizes its columns.
    void setupGrid(double widthFactor03, double widthFactor35, double widthFactor6);
    // Shows a system's stored lines (the texts of each column but the first row).
    void showLines(const QList<QStringList> &lines);
    // The lines of the grid, each as the texts of its columns.
    QList<QStringList> lines() const;
    // The grid's total as text ("" without lines), also shown in fpdsinput(TotalLoss).
    QString addPipeLoss();
    // The drill-down's pick (an empty key: the pick was cleared).
    void pipePicked(const QString &key);
    // The buttons: Add, Remove, Update, Print.
    void vbtinternal_Click(int index);
    // Prints the grid's lines under their headings on the printer (a PDF
    // writer in tests); the print dialog comes first unless showDialog is false.
    bool printPipeGrid(QPrinter &printer, bool showDialog = true);

    static inline const QString kPrintDocument = QStringLiteral("Hot Water Piping Loss");

    tavrel::Tavrel *dd2 = nullptr;
    std::array<quenta::calcDouble *, 3> fpDS3{};
    std::array<QLineEdit *, 2> fpdsinput{};
    QTableWidget *vsfpipe = nullptr;
    std::array<QPushButton *, 4> vbtinternal{};

    // Called when lines were added, removed or updated (the system stores
    // them and its totals), and when the drill-down's pick was cleared; both
    // run inside the grid's guarded handlers.
    std::function<void()> linesEdited;
    std::function<void()> pickCleared;

private:
    void buildLayout();
    void connectHandlers();
    void lineFieldsChanged();
    double lineLoss() const;
    bool lineInputsOk();
    void fillRow(int row, const equipment::PipeType &pipe);
    QList<int> selectedRows() const;
    void addLine();
    void removeLines();
    void updateLine();

    AppState &m_state;
    SystemGuard m_guard;
    int m_pipeId = 0;
    double m_pipeFactor = 0;
    double m_lineLoss = 0;
};

} // namespace corvane
