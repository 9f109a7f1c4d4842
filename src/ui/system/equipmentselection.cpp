/*
 * Shows the equipment worksheet of one system: design loads beside equipment capacities, the unit
 * picked, and the Manual S figures. The texts of the fptmans fields are the working state, and
 * picks, the SHR split, the latent credit, the KW entry and the Manual S calculation all write to
 * them through setField(). A changed field recolours the capacities, and a changed total is also
 * split into sensible and latent. fill() loads a system into the widgets and readInto() takes it
 * out again. The layout must be complete before the handlers are connected.
 */
#include "ui/system/equipmentselection.h"

#include "calc/design/designconditions.h"
#include "calc/equipment/equipmentrules.h"
#include "calc/equipment/manuals.h"
#include "controls/calcfield/calcdouble.h"
#include "data/appstate.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "ui/common/objectnames.h"
#include "ui/system/equipmentsearch.h"
#include "ui/system/frmari1.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace corvane {

using namespace equipment::msfield;
using equipment::CalcManualS;
using equipment::CapacityCovers;
using equipment::CapacitySplit;
using equipment::CreditExcessLatent;
using equipment::DeriveDesignAirflow;
using equipment::DesignHeating;
using equipment::DesignLatent;
using equipment::DesignLoad;
using equipment::DesignReturnAirWetBulb;
using equipment::DesignSensible;
using equipment::DesignTotalCooling;
using equipment::ElectricHeatingCapacity;
using equipment::kNotApplicable;
using equipment::kWorksheetFields;
using equipment::ManualSWorksheet;
using equipment::ShrPercentAccepted;
using equipment::SplitCapacity;
using equipment::SystemInputs;
using equipment::SystemResults;

namespace {

// Backgrounds for a capacity that covers its design load and for one that falls short.
const QColor kCovered(255, 255, 255);
const QColor kShort(255, 128, 128);

// The fields that includeClicked() empties or marks as not applicable, one list for each Include
// box.
const int kHeatPumpFields[] = {HeatPumpCapacity47, HeatPumpCapacity17, BalancePoint, SupplementalHeatKw};
const int kFurnaceFields[] = {FurnaceInput, FurnaceOutput, FurnaceAfue, DesiredRise, FurnaceAirflow};

} // namespace

// The state and the design conditions are kept by reference and must outlive the widget. m_guard
// has to be set before buildLayout() runs, because the search group created there receives a copy
// of it.
EquipmentSelection::EquipmentSelection(AppState &state, const DesignConditions &design, SystemGuard guard,
                                       QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_design(design)
    , m_guard(std::move(guard))
{
    buildLayout();
    connectHandlers();
}

// --- Layout ------------------------------------------------------------------

void EquipmentSelection::buildLayout()
{
    auto *page = new QVBoxLayout(this);
    // The worksheet fields are all created before any section, since the sections only place
    // fields that exist. They start hidden because a child outside a layout would be drawn at the
    // page's corner. A field that no section places stays hidden but still holds a value that is
    // calculated with and saved.
    for (int i = 0; i < kWorksheetFields; ++i) {
        fptmans[i] = systemCell(this, element("fptmans", i));
        fptmans[i]->hide();
    }
    buildSummary(page);

    auto *manSButtons = new QHBoxLayout;
    const std::pair<Button, const char *> buttonCaptions[] = {{SelectEquipment, "Select Equipment"},
                                                              {ExpandedManS, "Expanded Manual S"},
                                                              {CustomizeDatabase, "Customize Database"}};
    // The buttons are created without a parent; adding their row to the page layout makes them
    // children of this widget.
    for (const auto &[index, caption] : buttonCaptions) {
        vbtmanS[index] = named(new QPushButton(QLatin1String(caption)), element("vbtmanS", index));
        manSButtons->addWidget(vbtmanS[index]);
    }
    manSButtons->addStretch();
    page->addLayout(manSButtons);

    search = new EquipmentSearch(m_state, m_design, m_guard, this);
    page->addWidget(search);
    // Hidden until Select Equipment is pressed, when ShowEquipmentSelection() shows it and starts
    // the searches.
    search->hide();
    buildManS(page);
    buildInformation(page);
    page->addStretch();
}

void EquipmentSelection::buildSummary(QVBoxLayout *page)
{
    auto *summary = new QGridLayout;
    page->addLayout(summary);
    auto *loadFrame = new QGroupBox(QStringLiteral("MJ 8 Calculated Load"), this);
    auto *loadGrid = new QGridLayout(loadFrame);
    auto *capFrame = new QGroupBox(QStringLiteral("Equipment Capacity*"), this);
    auto *capGrid = new QGridLayout(capFrame);
    struct Line {
        const char *caption;
        DesignLoad load;
        int capacity;
    };
    // Each line ties a load to the worksheet field that has to cover it, and both go in the same
    // row of their frames so they can be compared across. ChkCapacity() uses the same four pairs.
    const Line lines[] = {{"Total Cooling", DesignTotalCooling, EquipmentTotal},
                          {"Sensible", DesignSensible, EquipmentSensible},
                          {"Latent", DesignLatent, EquipmentLatent},
                          {"Heating", DesignHeating, AltitudeHeatingCapacity}};
    int r = 0;
    for (const Line &line : lines) {
        fpdmans[line.load] = systemCell(loadFrame, element("fpdmans", line.load), true);
        loadGrid->addWidget(new QLabel(QLatin1String(line.caption)), r, 0);
        loadGrid->addWidget(fpdmans[line.load], r, 1);
        capGrid->addWidget(new QLabel(QLatin1String(line.caption)), r, 0);
        capGrid->addWidget(fptmans[line.capacity], r, 1);
        // The field was hidden explicitly in buildLayout(), so showing its parent is not enough
        // and it has to be shown itself. The other sections do the same for the fields they place.
        fptmans[line.capacity]->show();
        ++r;
    }
    Label25 = named(new QLabel(QStringLiteral("Estimated HP Output  @ Design")), QStringLiteral("Label25"));
    // Row 4 comes after the four lines above, which use rows 0 to 3. The output has no load of its
    // own beside it and is checked against the heating load.
    capGrid->addWidget(Label25, 4, 0);
    capGrid->addWidget(fptmans[HeatPumpDesignOutput], 4, 1);
    fptmans[HeatPumpDesignOutput]->show();
    // Shares its object name series with the ranges of the search group; those numbers start at 7,
    // so 0 is free for this field.
    fpdseerKw = systemCell(capFrame, element("fpdseer", 0));
    capGrid->addWidget(new QLabel(QStringLiteral("KW")), 5, 0);
    capGrid->addWidget(fpdseerKw, 5, 1);
    summary->addWidget(loadFrame, 0, 0);
    summary->addWidget(capFrame, 0, 1);

    auto *shrFrame = new QGroupBox(QStringLiteral("Sensible Heat Ratio"), this);
    auto *shr = new QGridLayout(shrFrame);
    cdmans[DesignShrPercent] = systemCalcField(shrFrame, "cdmans", DesignShrPercent);
    shr->addWidget(new QLabel(QStringLiteral("Select SHR")), 0, 0);
    shr->addWidget(cdmans[DesignShrPercent], 0, 1);
    vbtmanS[ShrHelp] = named(new QPushButton(QStringLiteral("?")), element("vbtmanS", ShrHelp));
    shr->addWidget(vbtmanS[ShrHelp], 0, 2);
    chklatent = named(new QCheckBox(QStringLiteral("Apply 50% excess Latent to Sensible")),
                      QStringLiteral("chklatent"));
    shr->addWidget(chklatent, 1, 0, 1, 3);
    const std::pair<int, const char *> designRows[] = {
        {DesignTd, "Design TD For Airflow"}, {DesignAirflow, "Design CFM"}, {DesignShr, "SHR"}};
    // Rows 0 and 1 are taken by the SHR entry and the latent credit box.
    r = 2;
    for (const auto &[n, caption] : designRows) {
        shr->addWidget(new QLabel(QLatin1String(caption)), r, 0);
        shr->addWidget(fptmans[n], r++, 1);
        fptmans[n]->show();
    }
    summary->addWidget(shrFrame, 0, 2);

    const auto unitFrame = [this](const char *title, const std::vector<std::pair<int, const char *>> &rows) {
        auto *frame = new QGroupBox(QLatin1String(title), this);
        auto *grid = new QGridLayout(frame);
        int row = 0;
        for (const auto &[n, caption] : rows) {
            // The label moves row on, so the field beside it goes to row - 1 to stay on the same
            // line.
            grid->addWidget(new QLabel(QLatin1String(caption)), row++, 0);
            grid->addWidget(fptmans[n], row - 1, 1);
            fptmans[n]->show();
        }
        return frame;
    };
    summary->addWidget(unitFrame("ARHI Rated Outdoor Unit", {{OutdoorMaker, "Mfg"},
                                                             {OutdoorModel, "Outdoor Model"},
                                                             {OutdoorCoil, "Indoor Coil"},
                                                             {OutdoorFurnace, "Indoor Furnace"},
                                                             {OutdoorAhri, "ARHI Reference"}}),
                       1, 0, 1, 2);
    summary->addWidget(unitFrame("ARHI Rated Indoor Unit",
                                 {{IndoorMaker, "Mfg"}, {IndoorModel, " Model"}, {IndoorAhri, "ARHI Reference"}}),
                       1, 2);
}

// Lays out the two performance tables. Each covers 16 worksheet fields in sequence, beginning with
// its airflow field, so the grid positions can be computed instead of being listed.
QWidget *EquipmentSelection::buildPerformancePage()
{
    auto *perf = new QWidget;
    // Tables A and B one above the other: side by side they are wider than
    // the editor on a 1366 x 768 screen.
    auto *perfLayout = new QVBoxLayout(perf);
    const char *rowCaptions[] = {"Rated CFM @ Rated RA Temp", "Rated CFM @ Design RA Temp",
                                 "Rated CFM @ Rated RA Temp"};
    const char *columnCaptions[] = {"Return Air (F wb)", "Total BTUH", "Sensible BTUH", "Latent BTUH", "SHR"};
    for (const int base : {LowerAirflow, HigherAirflow}) {
        const bool tableA = base == LowerAirflow;
        auto *table = new QGroupBox(tableA ? QStringLiteral("Manufacturers Performance Data (A)")
                                           : QStringLiteral("Manufacturers Performance Data (B)"),
                                    perf);
        auto *g = new QGridLayout(table);
        g->addWidget(new QLabel(tableA ? QStringLiteral("Lower CFM") : QStringLiteral("Higher CFM")), 0, 0);
        g->addWidget(fptmans[base], 0, 1);
        fptmans[base]->show();
        fptmans[base]->setStyleSheet(kSystemInputStyle);
        g->addWidget(new QLabel(QStringLiteral("Entering Coil Temperature = 75 (F db)")), 0, 2, 1, 4);
        for (int c = 0; c < 5; ++c)
            g->addWidget(new QLabel(QLatin1String(columnCaptions[c])), 1, c + 1);
        // Each table's fields follow its airflow: wet bulbs, totals, sensible,
        // latent and SHR, three rows each.
        for (int r = 0; r < 3; ++r) {
            g->addWidget(new QLabel(QLatin1String(rowCaptions[r])), r + 2, 0);
            for (int c = 0; c < 5; ++c) {
                // Fields run down a column before moving to the next. Sensible (c = 2) in the
                // middle row (r = 1) is base + 1 + 6 + 1 = base + 8, and the last SHR (c = 4, r =
                // 2) is base + 15. Renumbering the worksheet fields would break this.
                QLineEdit *e = fptmans[base + 1 + c * 3 + r];
                g->addWidget(e, r + 2, c + 1);
                e->show();
                // Inputs: rows 1 and 3 of total and sensible, the wet bulbs of table A.
                const bool input = (c == 1 || c == 2) ? r != 1 : (c == 0 && tableA && r != 1);
                if (input)
                    e->setStyleSheet(kSystemInputStyle);
            }
        }
        // The table uses rows 0 to 4, so the spare height goes to the empty row 5.
        g->setRowStretch(5, 1);
        perfLayout->addWidget(table);
    }
    return perf;
}

// One grid carries the cooling results in columns 0 to 4 and the heat pump and furnace data in
// columns 5 and 6. The two halves share rows, so a tall widget on one side also spreads the other.
QWidget *EquipmentSelection::buildResultPage()
{
    auto *result = new QWidget;
    auto *resultLayout = new QGridLayout(result);
    // A style sheet replaces the one before it, so with both flags set the input style would win;
    // the calls below set at most one.
    const auto place = [&](int n, int row, int col, bool red = false, bool input = false) {
        resultLayout->addWidget(fptmans[n], row, col);
        fptmans[n]->show();
        if (red)
            fptmans[n]->setStyleSheet(kSystemRedText);
        if (input)
            fptmans[n]->setStyleSheet(kSystemInputStyle);
    };
    resultLayout->addWidget(new QLabel(QStringLiteral("Manufacturers Cooling Performance")), 0, 0, 1, 2);
    resultLayout->addWidget(new QLabel(QStringLiteral("Design CFM")), 1, 0);
    place(DesignAirflowCopy, 1, 1, true);
    resultLayout->addWidget(new QLabel(QStringLiteral("Design  (F wb)")), 2, 0);
    place(DesignWetBulbCopy, 2, 1, true);
    const char *heads[] = {"Total", "Sensible", "Latent", "SHR"};
    for (int c = 0; c < 4; ++c)
        resultLayout->addWidget(new QLabel(QLatin1String(heads[c])), 3, c + 1);
    resultLayout->addWidget(new QLabel(QStringLiteral("Interpolated Equipment Capacity")), 4, 0);
    place(TotalCapacity, 4, 1, true);
    place(SensibleCapacity, 4, 2);
    place(LatentCapacity, 4, 3);
    place(CapacityShr, 4, 4);
    resultLayout->addWidget(new QLabel(QStringLiteral("Excess Latent Capacity Calculation")), 5, 0);
    place(ExcessLatentToSensible, 5, 2);
    place(ExcessLatentFromLatent, 5, 3);
    resultLayout->addWidget(new QLabel(QStringLiteral("Capacity @ Design CFM/RA(Fwb)")), 6, 0);
    place(CreditedSensible, 6, 2, true);
    place(CreditedLatent, 6, 3, true);
    place(CreditedShr, 6, 4, true);
    resultLayout->addWidget(new QLabel(QStringLiteral("Equipment Capacity as a % of Design")), 7, 0);
    place(TotalPercent, 7, 1);
    place(SensiblePercent, 7, 2);
    place(LatentPercent, 7, 3);

    // The two boxes decide whether CallCalcManS() includes heat pump and furnace data, and ticking
    // or unticking one also resets the fields listed for it.
    Check3[IncludeHeatPump] = named(new QCheckBox(QStringLiteral("Include Heat Pump Data")),
                                    element("Check3", IncludeHeatPump));
    Check3[IncludeFurnace] = named(new QCheckBox(QStringLiteral("Include Furnace")), element("Check3", IncludeFurnace));
    resultLayout->addWidget(new QLabel(QStringLiteral("Heat Pump Data")), 0, 5);
    resultLayout->addWidget(Check3[IncludeHeatPump], 0, 6);
    const std::pair<int, const char *> hpRows[] = {{HeatPumpCapacity47, "Capacity @ 47 F"},
                                                   {HeatPumpCapacity17, "Capacity @ 17 F"},
                                                   {BalancePoint, "Thermal Balance Point"},
                                                   {SupplementalHeatKw, "Supplemental Heat Required"}};
    // The heat pump lines fill rows 1 to 4, the furnace heading goes in row 5 and its five lines
    // in rows 6 to 10. That leaves row 11 for the stretch, below the cooling results, which end at
    // row 7.
    int row = 1;
    for (const auto &[n, caption] : hpRows) {
        resultLayout->addWidget(new QLabel(QLatin1String(caption)), row, 5);
        // Only the two rated capacities carry the input style; the balance point and the
        // supplemental heat do not.
        place(n, row++, 6, false, n == HeatPumpCapacity47 || n == HeatPumpCapacity17);
    }
    resultLayout->addWidget(new QLabel(QStringLiteral("Furnace Data")), row, 5);
    resultLayout->addWidget(Check3[IncludeFurnace], row++, 6);
    const std::pair<int, const char *> furnaceRows[] = {{FurnaceInput, "Input Capacity"},
                                                        {FurnaceOutput, "Output Capacity"},
                                                        {FurnaceAfue, "AFUE"},
                                                        {DesiredRise, "Desired Temperature Rise"},
                                                        {FurnaceAirflow, "Calculated Airflow"}};
    for (const auto &[n, caption] : furnaceRows) {
        resultLayout->addWidget(new QLabel(QLatin1String(caption)), row, 5);
        place(n, row++, 6, false, n != FurnaceAirflow);
    }
    resultLayout->setRowStretch(row, 1);
    return result;
}

// Hiding this frame does not switch its fields off: they are still read by CallCalcManS() and
// readInto() while it is closed.
void EquipmentSelection::buildManS(QVBoxLayout *page)
{
    FrameManS = named(new QGroupBox(QStringLiteral("Manual S Expanded"), this), QStringLiteral("FrameManS"));
    auto *manS = new QVBoxLayout(FrameManS);
    auto *manSTabs = new QTabWidget(FrameManS);
    manS->addWidget(manSTabs);
    manSTabs->addTab(buildPerformancePage(), QStringLiteral("Manufacturers Performance Data"));
    manSTabs->addTab(buildResultPage(), QStringLiteral("Cooling, Heat Pump, Furnace Perf. Data"));
    auto *manSRow = new QHBoxLayout;
    vbtmanS[RefreshAndCalculate] = named(new QPushButton(QStringLiteral("Refresh and Calculate")),
                                         element("vbtmanS", RefreshAndCalculate));
    vbtmanS[CloseManS] = named(new QPushButton(QStringLiteral("Close")), element("vbtmanS", CloseManS));
    manSRow->addWidget(vbtmanS[RefreshAndCalculate]);
    manSRow->addStretch();
    manSRow->addWidget(vbtmanS[CloseManS]);
    manS->addLayout(manSRow);
    page->addWidget(FrameManS);
    FrameManS->hide();
}

void EquipmentSelection::buildInformation(QVBoxLayout *page)
{
    Frame11 = named(new QGroupBox(QStringLiteral("Information"), this), QStringLiteral("Frame11"));
    auto *info = new QVBoxLayout(Frame11);
    rtbnote = named(new QTextBrowser(Frame11), QStringLiteral("rtbnote"));
    info->addWidget(rtbnote);
    auto *closeHelp = named(new QPushButton(QStringLiteral("Close")), QStringLiteral("vaHelp(1)"));
    info->addWidget(closeHelp, 0, Qt::AlignRight);
    // This button is connected here because it is not part of vbtmanS, whose clicks are handled by
    // number in manSButton().
    connect(closeHelp, &QPushButton::clicked, Frame11, &QWidget::hide);
    page->addWidget(Frame11);
    Frame11->hide();
}

void EquipmentSelection::connectHandlers()
{
    // Colouring changes only palettes and a property, so it sets off no further text change. A new
    // total writes the sensible and latent fields, whose own signals recolour once more, and there
    // the chain ends.
    for (int i = 0; i < kWorksheetFields; ++i)
        connect(fptmans[i], &QLineEdit::textChanged, this, [this, i] {
            ChkCapacity();
            if (i == EquipmentTotal)
                GetSens();
        });
    connect(cdmans[DesignShrPercent], &quenta::calcDouble::Change, this, &EquipmentSelection::shrChanged);
    // The toggled signal also comes from setChecked(), so code that only wants to set the box has
    // to block its signals, as applyPick() does. The store comes after latentClicked(), so the
    // credited capacities are what is saved, and it is skipped when no storeSystem is set.
    connect(chklatent, &QCheckBox::toggled, this, [this](bool on) {
        m_guard(QStringLiteral("chklatent_Click()"), [this, on] {
            latentClicked(on);
            if (storeSystem)
                storeSystem();
        });
    });
    connect(fpdseerKw, &QLineEdit::textChanged, this, &EquipmentSelection::kwChanged);
    // By the time the signal arrives the new kind is already checked, so the full start fetches
    // that kind's makers, ranges and results.
    connect(search, &EquipmentSearch::kindClicked, this,
            [this](int kind) { m_guard(element("opttype_Click", kind), [this] { ShowEquipmentSelection(); }); });
    // A click on the heading row and a refused pick both give nullopt and leave the worksheet
    // unchanged.
    connect(search, &EquipmentSearch::rowClicked, this, [this](int grid, int row) {
        m_guard(element("vsflexunit_Click", grid), [this, grid, row] {
            if (const std::optional<EquipmentPick> pick = search->pick(grid, row))
                applyPick(*pick);
        });
    });
    for (int i = 0; i < 2; ++i)
        connect(Check3[i], &QCheckBox::toggled, this, [this, i](bool on) { includeClicked(i, on); });
    // All six buttons must exist by now. They are created in three places: the button row, the
    // summary and the Manual S frame.
    for (int i = 0; i < 6; ++i)
        connect(vbtmanS[i], &QPushButton::clicked, this,
                [this, i] { m_guard(element("vbtmanS_Click", i), [this, i] { manSButton(i); }); });
}

// --- Fields ------------------------------------------------------------------

double EquipmentSelection::num(const QLineEdit *field) const
{
    return field ? Val(field->text()) : 0;
}

double EquipmentSelection::field(int n) const
{
    return num(fptmans[n]);
}

// Leaves an equal text alone, because setText() would move the cursor and drop the selection and
// the undo history. That matters when CallCalcManS() writes the whole worksheet back.
void EquipmentSelection::setField(int n, const QString &text)
{
    if (fptmans[n]->text() != text)
        fptmans[n]->setText(text);
}

// Splits the total capacity by the selected SHR percentage. If SplitCapacity() gives no result,
// the sensible and latent fields keep their texts.
void EquipmentSelection::GetSens()
{
    if (const auto split = SplitCapacity(field(EquipmentTotal), cdmans[DesignShrPercent]->DoubleValue())) {
        setField(EquipmentSensible, NumberText(split->sensible));
        setField(EquipmentLatent, NumberText(split->latent));
    }
}

// Compares five capacities with four loads: the heat pump output and the altitude heating capacity
// are both held against the heating load. The outcome is also stored as the "covered" property, so
// it can be read without interpreting a colour.
void EquipmentSelection::ChkCapacity()
{
    const auto colour = [](QLineEdit *field, bool covered) {
        QPalette p = field->palette();
        p.setColor(QPalette::Base, covered ? kCovered : kShort);
        field->setPalette(p);
        field->setProperty("covered", covered);
    };
    const auto covers = [this](int capacity, DesignLoad load) {
        return CapacityCovers(field(capacity), num(fpdmans[load]));
    };
    colour(fptmans[EquipmentTotal], covers(EquipmentTotal, DesignTotalCooling));
    // The mark for not applicable is tested first and counts as covered. An air conditioner pick
    // sets it, and comparing that text as a number would make the field look short.
    colour(fptmans[HeatPumpDesignOutput],
           fptmans[HeatPumpDesignOutput]->text() == kNotApplicable || covers(HeatPumpDesignOutput, DesignHeating));
    colour(fptmans[EquipmentSensible], covers(EquipmentSensible, DesignSensible));
    colour(fptmans[EquipmentLatent], covers(EquipmentLatent, DesignLatent));
    colour(fptmans[AltitudeHeatingCapacity], covers(AltitudeHeatingCapacity, DesignHeating));
}

void EquipmentSelection::shrChanged()
{
    if (!ShrPercentAccepted(cdmans[DesignShrPercent]->DoubleValue())) {
        prompt().message(kShrRangeMessage);
        // With the signals blocked, putting 75 in place of the refused value does not call this
        // handler again. The split below is therefore called directly and works with the 75.
        const SignalsBlocked quiet({cdmans[DesignShrPercent]});
        cdmans[DesignShrPercent]->setText(QStringLiteral("75"));
    }
    GetSens();
}

// Ticking keeps the two capacities and then replaces them with the credited ones; unticking puts
// the kept texts back exactly. The kept values are worksheet fields themselves, so they are saved
// with the system and the credit can still be undone after it is loaded again.
void EquipmentSelection::latentClicked(bool ticked)
{
    if (ticked) {
        // Has to come before the credited values are written, or the figures to return to would be
        // lost.
        setField(SensibleBeforeCredit, fptmans[EquipmentSensible]->text());
        setField(LatentBeforeCredit, fptmans[EquipmentLatent]->text());
        const CapacitySplit credited = CreditExcessLatent(field(EquipmentSensible), field(EquipmentLatent),
                                                          num(fpdmans[DesignLatent]));
        setField(EquipmentSensible, NumberText(credited.sensible));
        setField(EquipmentLatent, NumberText(credited.latent));
    } else {
        setField(EquipmentSensible, fptmans[SensibleBeforeCredit]->text());
        setField(EquipmentLatent, fptmans[LatentBeforeCredit]->text());
    }
    ChkCapacity();
}

// The conversion goes one way: typing KW overwrites the heating capacity, including one from a
// furnace pick, while a pick leaves the KW field as it was.
void EquipmentSelection::kwChanged()
{
    setField(AltitudeHeatingCapacity, NumberText(ElectricHeatingCapacity(num(fpdseerKw))));
}

// Either direction discards what the fields held: ticking empties them for new entries and
// unticking marks them as not applicable. Unticking and ticking again does not bring the old
// values back.
void EquipmentSelection::includeClicked(int index, bool ticked)
{
    // The parameter is generic because the two field lists are arrays of different length.
    const auto reset = [this, ticked](const auto &fields) {
        for (int n : fields)
            setField(n, ticked ? QString() : kNotApplicable);
    };
    if (index == IncludeHeatPump)
        reset(kHeatPumpFields);
    else
        reset(kFurnaceFields);
}

void EquipmentSelection::applyPick(const EquipmentPick &pick)
{
    if (pick.outdoor && chklatent->isChecked()) {
        // The pick replaces the capacities the credit was taken from.
        const SignalsBlocked quiet({chklatent});
        chklatent->setChecked(false);
        // The toggle handler is blocked, so the restore is called by hand; this also avoids
        // storing the system halfway through the pick. It must come before the new split, or the
        // old sensible and latent values would overwrite those of the picked unit.
        latentClicked(false);
    }
    for (const auto &[n, text] : pick.fields)
        setField(n, text);
    // Called directly because the field's signal comes only when the text changes. If the new unit
    // has the same total as the last one, no signal is sent, yet the split may have to replace
    // values just restored from the credit.
    if (pick.outdoor)
        GetSens();
}

// --- Manual S ----------------------------------------------------------------

void EquipmentSelection::CallCalcManS()
{
    // The calculation works on a copy of the form, so no field handler runs while it is under way.
    // The results go back afterwards, and only texts that differ are written.
    ManualSWorksheet ws;
    for (int i = 0; i < kWorksheetFields; ++i)
        ws.field[i] = fptmans[i]->text();
    // The load fields are indexed by DesignLoad, and the worksheet takes them in that same order,
    // as numbers and not as text.
    for (int i = 0; i < 4; ++i)
        ws.load[i] = num(fpdmans[i]);
    ws.winterDesignTemp = m_design.winterOutdoorText;
    ws.includeHeatPump = Check3[IncludeHeatPump]->isChecked();
    ws.includeFurnace = Check3[IncludeFurnace]->isChecked();
    CalcManualS(ws, prompt());
    for (int i = 0; i < kWorksheetFields; ++i)
        setField(i, ws.field[i]);
}

// The group is shown and scrolled to before the searches start, so the user sees it while the
// catalogue is read. The loads are passed as their displayed texts.
void EquipmentSelection::ShowEquipmentSelection()
{
    search->show();
    reveal(search);
    search->start(fpdmans[DesignTotalCooling]->text(), fpdmans[DesignHeating]->text());
}

// Any of the buttons first empties the maker lists but keeps the chosen names. Select Equipment
// fills them again through start(); after the others a Refresh still works with the name left in
// the box.
void EquipmentSelection::manSButton(int index)
{
    search->clearMakerLists();
    switch (index) {
    case CustomizeDatabase: showImport(); break;
    case ShrHelp:
        // The help text is loaded on each press, before the frame that displays it is shown.
        showSystemHelp(rtbnote, m_state.gDataFolder + QStringLiteral("/equipselect.rtf"));
        Frame11->show();
        break;
    case SelectEquipment: ShowEquipmentSelection(); break;
    case CloseManS: FrameManS->hide(); break;
    case ExpandedManS:
        FrameManS->show();
        reveal(FrameManS);
        break;
    case RefreshAndCalculate: CallCalcManS(); break;
    default: break;
    }
}

// Brings a frame into view by walking up to the nearest scroll area, and does nothing if there is
// none. If that area sits in a tab widget, its tab is selected first, since scrolling a page in
// the background would show the user nothing.
void EquipmentSelection::reveal(QWidget *frame)
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(w);
        if (!area)
            continue;
        for (QWidget *t = area->parentWidget(); t; t = t->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(t)) {
                // Works only if the scroll area itself is the tab's page, because
                // setCurrentWidget() accepts nothing but a page of that tab widget.
                tabs->setCurrentWidget(area);
                break;
            }
        // A frame that was just shown has no final geometry until its layout events are handled;
        // scrolling before that would go by its old position.
        QApplication::processEvents();
        area->ensureWidgetVisible(frame, 0, 0);
        return;
    }
}

void EquipmentSelection::showImport()
{
    FrmAri1 dialog(m_state, this);
    // Connected so that the maker lists are emptied while the dialog is still open, as soon as it
    // reports a change. The dialog lives on the stack, so the connection ends with it.
    connect(&dialog, &FrmAri1::makerListsChanged, search, &EquipmentSearch::clearMakerLists);
    dialog.exec();
}

// --- Fill and read ----------------------------------------------------------------

std::vector<QObject *> EquipmentSelection::inputWidgets() const
{
    // The widgets that fill() writes and whose changes have handlers here. Blocking the signals of
    // this list lets a system be loaded without those handlers running; the load fields are left
    // out because nothing listens to them.
    std::vector<QObject *> widgets(fptmans.begin(), fptmans.end());
    widgets.insert(widgets.end(),
                   {fpdseerKw, cdmans[DesignShrPercent], chklatent, Check3[IncludeHeatPump], Check3[IncludeFurnace]});
    return widgets;
}

// Loads one system. The design loads go in before the worksheet fields, so that any colouring set
// off on the way already compares with this system's loads and not with those of the previous one.
void EquipmentSelection::fill(const SystemInputs &in, const SystemResults &results)
{
    search->clearResults();
    for (int i = 0; i < 4; ++i)
        fpdmans[i]->setText(results.designLoads[i]);
    Label25->setText(QStringLiteral("Calculated HP Output @ ") + m_design.winterOutdoorText);
    // The caption grows with the temperature: the layout may not cut it off.
    Label25->setMinimumWidth(Label25->sizeHint().width());
    for (int i = 0; i < kWorksheetFields; ++i)
        setField(i, in.worksheet[i]);
    fpdseerKw->setText(in.kw);
    cdmans[DesignShrPercent]->setText(in.shrPercent);
    // Set after the worksheet fields, and with live signals a changed box would rewrite some of
    // them: the credit would be applied to capacities that already contain it, and the Include
    // boxes would empty their fields. The signals of inputWidgets() should therefore be blocked
    // during a load.
    chklatent->setChecked(in.latentCredit);
    Check3[IncludeHeatPump]->setChecked(in.includeHeatPump);
    Check3[IncludeFurnace]->setChecked(in.includeFurnace);
    // Needed when the signals are blocked, because then none of the writes above has updated the
    // colours.
    ChkCapacity();
}

// The counterpart of fill(). Texts are taken as they stand, without conversion to numbers, so
// empty fields and marks for not applicable survive a save and a load. The design loads are not
// read back, since they come from the results and are not inputs.
void EquipmentSelection::readInto(SystemInputs &in) const
{
    for (int i = 0; i < kWorksheetFields; ++i)
        in.worksheet[i] = fptmans[i]->text();
    in.kw = fpdseerKw->text();
    in.shrPercent = cdmans[DesignShrPercent]->Text();
    in.latentCredit = chklatent->isChecked();
    in.includeHeatPump = Check3[IncludeHeatPump]->isChecked();
    in.includeFurnace = Check3[IncludeFurnace]->isChecked();
}

} // namespace corvane
