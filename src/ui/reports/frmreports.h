// The report generator dialog "Corvane - Report Generator": report kinds in
// three frames (System, Zones, Rooms), the lists of the job's systems, zones
// and rooms with every row chosen, the report buttons, and the hidden frame
// "October Warning Flags". Its load brings every system's loads up to date,
// runs the room geometry checks and, with the October option on, the
// fenestration check. "Preview Reports" and "Print Reports" assemble a new
// document each time (reports/generator/assembly.h); the buttons are blocked
// while a report runs.
#pragma once

#include "reports/engine/report.h"
#include "reports/frame/reportcontext.h"
#include "reports/generator/assembly.h"
#include "reports/generator/reportlists.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace corvane {
struct AppState;
class JobDesign;
class LoadRollUp;
} // namespace corvane

namespace corvane::reports {

class FrmReports : public QDialog {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("Corvane - Report Generator");

    struct Services {
        // The job's recalculation and roll-up; absent: the stored totals.
        LoadRollUp *loads = nullptr;
        const DesignerRegistry *registry = nullptr; // default: designers()
        // Default: the modal preview and the print dialog of the engine.
        std::function<void(Report &, QWidget *)> preview;
        std::function<bool(Report &, QWidget *)> print;
        // Prints the October rows; default: the print dialog, then the rows.
        std::function<void(const QStringList &, QWidget *)> printFlags;
    };

    FrmReports(AppState &state, ReportContext &context, Services services, QWidget *parent = nullptr);
    ~FrmReports() override;

    // The load steps, before the dialog is first shown.
    void Form_Load();

    enum RunButton { ButtonPreview, ButtonPrint, ButtonClose, RunButtonCount };
    void vaBtn1_Click(int index);
    // "Check All" and "Uncheck All" change the enabled boxes only.
    enum CheckButton { ButtonUncheckAll, ButtonCheckAll, CheckButtonCount };
    void vaBtn2_Click(int index);
    // The buttons of the October frame.
    enum FlagButton { FlagClose, FlagPrint, FlagButtonCount };
    void cmdFlag_Click(int index);

    // The room name list's check flags for a room name.
    bool GetWallChk(const QString &roomName);
    bool GetFloorChk(const QString &roomName);
    bool GetCeilChk(const QString &roomName);

    // What the boxes and lists choose now.
    ReportChoice choice() const;
    bool running() const { return m_running; }

    std::array<QCheckBox *, kBoxCount> chkReport{}; // 6 and 8 unused (nullptr)
    QListWidget *lstsys = nullptr;
    QListWidget *lstzones = nullptr;
    QListWidget *lstrooms = nullptr;
    std::array<QPushButton *, RunButtonCount> vaBtn1{};
    std::array<QPushButton *, CheckButtonCount> vaBtn2{};
    QGroupBox *Frame1 = nullptr; // "October Warning Flags"
    QTableWidget *vf1 = nullptr;
    std::array<QPushButton *, FlagButtonCount> cmdFlag{};

private:
    void buildLayout();
    void fillList(QListWidget *list, const std::vector<ReportListRow> &rows, const QString &placeholder,
                  std::initializer_list<int> boxes);
    void addFlagLine(const QString &line);
    void fitFlagRows();
    void runReports(bool print);

    AppState &m_state;
    ReportContext &m_context;
    Services m_services;
    bool m_running = false;
};

// The October flags' printer: document name "October Flags", portrait,
// margins of half an inch (720 twips) on every side.
void SetupFlagsPrinter(QPrinter &printer);
// Prints rows of text, wrapped to the page, one after another (the October
// flags: portrait, half-inch margins, document name "October Flags").
void PrintFlagRows(const QStringList &rows, QPrinter &printer);

// Opens the report generator modally over parent: a new report session, the
// load steps, then the dialog until it is closed.
void ShowReportGenerator(AppState &state, JobDesign &design, LoadRollUp *loads, QWidget *parent);

// The main window's "System Report" command: a new report session (so the
// load export file starts afresh) and the preview of the system load report
// without a report node.
void ShowSystemReport(AppState &state, JobDesign &design, QWidget *parent);

// The version of this build into the context.
void SetContextVersion(ReportContext &context);

} // namespace corvane::reports
