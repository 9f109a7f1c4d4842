// The system editor's controls and their places.
#include "ui/system/frmsystem.h"
#include "ui/common/databaserowsource.h"
#include "ui/common/objectnames.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Input cells of the worksheet are light yellow; computed cells white.
const QString kInputStyle = QStringLiteral("QLineEdit { background: rgb(255, 255, 128); }");
const QString kRedText = QStringLiteral("QLineEdit { color: rgb(255, 0, 0); }");

QLineEdit *cell(QWidget *parent, const QString &name, bool readOnly = false)
{
    auto *e = named(new QLineEdit(parent), name);
    e->setReadOnly(readOnly);
    e->setMinimumWidth(64);
    return e;
}

quenta::calcDouble *calcField(QWidget *parent, const char *name, int index)
{
    auto *f = named(new quenta::calcDouble(parent), element(name, index));
    f->setIndex(index);
    return f;
}

// An option whose caption is a sentence: the button and its caption as a
// wrapping label beside it; a click on the caption chooses the option.
class CaptionClick : public QObject {
public:
    CaptionClick(QAbstractButton *button, QObject *parent) : QObject(parent), m_button(button) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && m_button->isEnabled())
            m_button->click();
        return false;
    }

private:
    QAbstractButton *m_button;
};

QWidget *wrappedOption(QRadioButton *button, const QString &caption, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    button->setParent(row);
    button->setAccessibleName(caption);
    button->setToolTip(caption);
    auto *label = new QLabel(caption, row);
    label->setWordWrap(true);
    label->installEventFilter(new CaptionClick(button, label));
    layout->addWidget(button, 0, Qt::AlignTop);
    layout->addWidget(label, 1);
    return row;
}

// A tab page that scrolls when the editor is smaller than its content.
QScrollArea *scrolled(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}

} // namespace

void FrmSystem::buildLayout()
{
    setObjectName(kFormName);
    auto *outer = new QVBoxLayout(this);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Name"), this));
    cmbName = named(new QComboBox(this), QStringLiteral("cmbName"));
    cmbName->setEditable(true);
    cmbName->setMinimumWidth(260);
    nameRow->addWidget(cmbName);
    nameRow->addStretch();
    outer->addLayout(nameRow);

    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    outer->addWidget(SSTab1, 1);

    // --- System Parameters ------------------------------------------------
    auto *params = new QWidget;
    auto *paramsLayout = new QHBoxLayout(params);
    auto *left = new QVBoxLayout;
    paramsLayout->addLayout(left, 3);

    auto *calcFrame = new QGroupBox(QStringLiteral("System Calculation Parameters"), params);
    auto *calc = new QGridLayout(calcFrame);
    calc->addWidget(new QLabel(QStringLiteral("Load Calculation Month:")), 0, 0);
    auto *monthGroup = new QButtonGroup(this);
    const char *months[] = {"July Load", "October Load"};
    for (int i = 0; i < 2; ++i) {
        optLoadMo[i] = named(new QRadioButton(QLatin1String(months[i])), element("optLoadMo", i));
        monthGroup->addButton(optLoadMo[i], i);
        calc->addWidget(optLoadMo[i], 0, i + 1);
    }
    calc->addWidget(new QLabel(QStringLiteral("System Type:")), 1, 0);
    auto *typeGroup = new QButtonGroup(this);
    const char *types[] = {"Constant Volume", "Variable Air Volume"};
    for (int i = 0; i < 2; ++i) {
        optSysType[i] = named(new QRadioButton(QLatin1String(types[i])), element("optSysType", i));
        typeGroup->addButton(optSysType[i], i);
        calc->addWidget(optSysType[i], 1, i + 1);
    }
    for (int i = 0; i < 3; ++i)
        cD1[i] = calcField(calcFrame, "cD1", i);
    calc->addWidget(new QLabel(QStringLiteral("Heating Supply Air Temperature (°F):")), 2, 0);
    calc->addWidget(cD1[0], 2, 1);
    Check1 = named(new QCheckBox(QStringLiteral("Cooling CTD Calculated Based on SHR:")), QStringLiteral("Check1"));
    calc->addWidget(Check1, 3, 0, 1, 3);
    calc->addWidget(new QLabel(QStringLiteral("Cooling Supply Air Temperature (°F):")), 4, 0);
    calc->addWidget(cD1[2], 4, 1);
    Check2 = named(new QCheckBox(QStringLiteral("Auto Calc System CFM/Ton")), QStringLiteral("Check2"));
    calc->addWidget(new QLabel(QStringLiteral("System CFM:")), 5, 0);
    calc->addWidget(cD1[1], 5, 1);
    calc->addWidget(Check2, 5, 2);
    auto *hint = new QLabel(QStringLiteral("Check Auto Calc or enter Unit CFM for Duct Sizing Calculations"));
    hint->setWordWrap(true);
    calc->addWidget(hint, 6, 0, 1, 3);
    left->addWidget(calcFrame);

    auto *loadsFrame = new QGroupBox(QStringLiteral("System Internal Loads"), params);
    auto *loads = new QVBoxLayout(loadsFrame);
    loads->addWidget(new QLabel(QStringLiteral("Table 6A - Default Appliance Loads - See room screen")));
    auto *loadsGroup = new QButtonGroup(this);
    const char *scenarios[] = {
        "1200 BTUH Scenario - Refrigerator and range with vented hood.",
        "2400 BTUH Scenario - Refrigerator, range with vented hood, dish washer, clothes washer and vented clothes "
        "dryer, electronic equipment and lighting allowance.",
        "3400 BTUH Scenario - Two refrigerators or one refrigerator and one freezer, dish washer, range with vented "
        "hood, clothes washer and vented clothes dryer, electronic equipment and lighting allowance.",
        "Table 6B - Custom Internal Loads Estimate - See room screen"};
    for (int i = 0; i < 4; ++i) {
        optLoads[i] = named(new QRadioButton, element("optLoads", i));
        loadsGroup->addButton(optLoads[i], i);
        loads->addWidget(wrappedOption(optLoads[i], QLatin1String(scenarios[i]), loadsFrame));
    }
    left->addWidget(loadsFrame);

    auto *blowerFrame = new QGroupBox(QStringLiteral("Blower Heat"), params);
    auto *blower = new QGridLayout(blowerFrame);
    auto *blowerGroup = new QButtonGroup(this);
    const char *blowers[] = {
        "Manufacturer performance data is adjusted for blower heat.",
        "Manufacturer performance data is not adjusted for blower heat; specific motor data is not known. Use 500 "
        "Watts (1707 Btuh).",
        "Manufacturer performance data is not adjusted for blower heat; specific motor data is known."};
    for (int i = 0; i < 3; ++i) {
        optBlower[i] = named(new QRadioButton, element("optBlower", i));
        blowerGroup->addButton(optBlower[i], i);
        blower->addWidget(wrappedOption(optBlower[i], QLatin1String(blowers[i]), blowerFrame), i, 0, 1, 4);
    }
    cD1[4] = calcField(blowerFrame, "cD1", 4);
    Combo2 = named(new QComboBox(blowerFrame), QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->addItems({QStringLiteral("Watts"), QStringLiteral("Kilowatts"), QStringLiteral("HP")});
    blower->addWidget(named(new QLabel(QStringLiteral("Rating Size:")), QStringLiteral("Label62(0)")), 3, 0);
    blower->addWidget(cD1[4], 3, 1);
    blower->addWidget(named(new QLabel(QStringLiteral("Motor Rating:")), QStringLiteral("Label62(3)")), 3, 2);
    blower->addWidget(Combo2, 3, 3);
    left->addWidget(blowerFrame);
    left->addStretch();

    rtbmans = named(new QTextBrowser(params), QStringLiteral("rtbmans"));
    paramsLayout->addWidget(rtbmans, 2);
    SSTab1->addTab(scrolled(params), QStringLiteral("System Parameters"));

    // --- Misc. Internal Loads --------------------------------------------
    auto *misc = new QWidget;
    auto *miscLayout = new QVBoxLayout(misc);
    auto *pipeFrame = new QGroupBox(QStringLiteral("Hot Water Piping Loads"), misc);
    auto *pipe = new QGridLayout(pipeFrame);
    dd2 = named(NewDrillDownList(pipeFrame), QStringLiteral("dd2"));
    dd2->setMinimumHeight(120);
    // The drill-down takes the frame's spare width, so that its lists stand
    // side by side at their own widths; the fields keep theirs.
    dd2->setMinimumWidth(420);
    pipe->addWidget(dd2, 0, 0, 4, 1);
    pipe->setColumnStretch(0, 1);
    const char *pipeCaptions[] = {"Enter Pipe Length (Ft.)", "Enter Room Temperature", "Enter WaterTemperature"};
    for (int i = 0; i < 3; ++i) {
        fpDS3[i] = calcField(pipeFrame, "fpDS3", i);
        pipe->addWidget(new QLabel(QLatin1String(pipeCaptions[i])), i, 1);
        pipe->addWidget(fpDS3[i], i, 2);
    }
    fpdsinput[1] = cell(pipeFrame, element("fpdsinput", 1), true);
    pipe->addWidget(new QLabel(QStringLiteral("BTUH Loss")), 3, 1);
    pipe->addWidget(fpdsinput[1], 3, 2);
    vsfpipe = named(new QTableWidget(1, 8, pipeFrame), QStringLiteral("vsfpipe"));
    vsfpipe->horizontalHeader()->hide();
    vsfpipe->verticalHeader()->hide();
    vsfpipe->setSelectionBehavior(QAbstractItemView::SelectRows);
    vsfpipe->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vsfpipe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pipe->addWidget(vsfpipe, 4, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    const char *pipeButtons[] = {"Add Line", "Remove Line", "Update Line", "Print Grid"};
    for (int i = 0; i < 4; ++i) {
        vbtinternal[i] = named(new QPushButton(QLatin1String(pipeButtons[i])), element("vbtinternal", i));
        buttons->addWidget(vbtinternal[i]);
    }
    buttons->addStretch();
    buttons->addWidget(new QLabel(QStringLiteral("Total BTUHLoss")));
    fpdsinput[0] = cell(pipeFrame, element("fpdsinput", 0), true);
    buttons->addWidget(fpdsinput[0]);
    pipe->addLayout(buttons, 5, 0, 1, 3);
    miscLayout->addWidget(pipeFrame, 1);

    auto *humFrame = new QGroupBox(QStringLiteral("Winter Humidification Load"), misc);
    auto *hum = new QHBoxLayout(humFrame);
    chkhum = named(new QCheckBox(QStringLiteral("Calculate Winter Humidification Load")), QStringLiteral("chkhum"));
    hum->addWidget(chkhum);
    hum->addWidget(new QLabel(QStringLiteral("Select desired indoor humidity @ 70 deg F.")));
    fpdRH = named(new quenta::calcDouble(humFrame), QStringLiteral("fpdRH"));
    hum->addWidget(fpdRH);
    hum->addStretch();
    miscLayout->addWidget(humFrame);
    SSTab1->addTab(scrolled(misc), QStringLiteral("Misc. Internal Loads"));

    // --- Equipment Selection ----------------------------------------------
    auto *equip = new QWidget;
    auto *equipScroll = scrolled(equip);
    auto *equipLayout = new QVBoxLayout(equip);
    auto *summary = new QGridLayout;
    equipLayout->addLayout(summary);

    for (int i = 0; i < 76; ++i) {
        fptmans[i] = cell(equip, element("fptmans", i));
        fptmans[i]->hide();
    }
    auto *loadFrame = new QGroupBox(QStringLiteral("MJ 8 Calculated Load"), equip);
    auto *loadGrid = new QGridLayout(loadFrame);
    auto *capFrame = new QGroupBox(QStringLiteral("Equipment Capacity*"), equip);
    auto *capGrid = new QGridLayout(capFrame);
    const char *loadCaptions[] = {"Total Cooling", "Sensible", "Latent", "Heating"};
    const int loadIndex[] = {2, 0, 1, 3};
    const int capIndex[] = {9, 10, 11, 12};
    for (int r = 0; r < 4; ++r) {
        fpdmans[loadIndex[r]] = cell(loadFrame, element("fpdmans", loadIndex[r]), true);
        loadGrid->addWidget(new QLabel(QLatin1String(loadCaptions[r])), r, 0);
        loadGrid->addWidget(fpdmans[loadIndex[r]], r, 1);
        capGrid->addWidget(new QLabel(QLatin1String(loadCaptions[r])), r, 0);
        capGrid->addWidget(fptmans[capIndex[r]], r, 1);
        fptmans[capIndex[r]]->show();
    }
    Label25 = named(new QLabel(QStringLiteral("Estimated HP Output  @ Design")), QStringLiteral("Label25"));
    capGrid->addWidget(Label25, 4, 0);
    capGrid->addWidget(fptmans[3], 4, 1);
    fptmans[3]->show();
    fpdseer[0] = cell(capFrame, element("fpdseer", 0));
    capGrid->addWidget(new QLabel(QStringLiteral("KW")), 5, 0);
    capGrid->addWidget(fpdseer[0], 5, 1);
    summary->addWidget(loadFrame, 0, 0);
    summary->addWidget(capFrame, 0, 1);

    auto *shrFrame = new QGroupBox(QStringLiteral("Sensible Heat Ratio"), equip);
    auto *shr = new QGridLayout(shrFrame);
    cdmans[1] = calcField(shrFrame, "cdmans", 1);
    shr->addWidget(new QLabel(QStringLiteral("Select SHR")), 0, 0);
    shr->addWidget(cdmans[1], 0, 1);
    vbtmanS[1] = named(new QPushButton(QStringLiteral("?")), element("vbtmanS", 1));
    shr->addWidget(vbtmanS[1], 0, 2);
    chklatent = named(new QCheckBox(QStringLiteral("Apply 50% excess Latent to Sensible")), QStringLiteral("chklatent"));
    shr->addWidget(chklatent, 1, 0, 1, 3);
    const char *designCaptions[] = {"Design TD For Airflow", "Design CFM", "SHR"};
    for (int i = 0; i < 3; ++i) {
        shr->addWidget(new QLabel(QLatin1String(designCaptions[i])), 2 + i, 0);
        shr->addWidget(fptmans[15 + i], 2 + i, 1);
        fptmans[15 + i]->show();
    }
    summary->addWidget(shrFrame, 0, 2);

    auto *outdoorFrame = new QGroupBox(QStringLiteral("ARHI Rated Outdoor Unit"), equip);
    auto *outdoor = new QGridLayout(outdoorFrame);
    const char *outdoorCaptions[] = {"Mfg", "Outdoor Model", "Indoor Coil", "Indoor Furnace", "ARHI Reference"};
    for (int i = 0; i < 5; ++i) {
        outdoor->addWidget(new QLabel(QLatin1String(outdoorCaptions[i])), i, 0);
        outdoor->addWidget(fptmans[4 + i], i, 1);
        fptmans[4 + i]->show();
    }
    auto *indoorFrame = new QGroupBox(QStringLiteral("ARHI Rated Indoor Unit"), equip);
    auto *indoor = new QGridLayout(indoorFrame);
    const char *indoorCaptions[] = {"Mfg", " Model", "ARHI Reference"};
    for (int i = 0; i < 3; ++i) {
        indoor->addWidget(new QLabel(QLatin1String(indoorCaptions[i])), i, 0);
        indoor->addWidget(fptmans[i], i, 1);
        fptmans[i]->show();
    }
    summary->addWidget(outdoorFrame, 1, 0, 1, 2);
    summary->addWidget(indoorFrame, 1, 2);

    auto *manSButtons = new QHBoxLayout;
    const std::pair<int, const char *> buttonCaptions[] = {
        {2, "Select Equipment"}, {4, "Expanded Manual S"}, {0, "Customize Database"}};
    for (const auto &[index, caption] : buttonCaptions) {
        vbtmanS[index] = named(new QPushButton(QLatin1String(caption)), element("vbtmanS", index));
        manSButtons->addWidget(vbtmanS[index]);
    }
    manSButtons->addStretch();
    equipLayout->addLayout(manSButtons);

    // "Select Equipment"
    Frame17 = named(new QGroupBox(QStringLiteral("Select Equipment"), equip), QStringLiteral("Frame17"));
    auto *searchLayout = new QVBoxLayout(Frame17);
    auto *SSTab4 = named(new QTabWidget(Frame17), QStringLiteral("SSTab4"));
    searchLayout->addWidget(SSTab4);
    const auto rangeRow = [this](QGridLayout *grid, int row, const char *caption, int lowIndex, int highIndex,
                                 QWidget *parent, QLabel **captionOut = nullptr, QLabel **toOut = nullptr) {
        auto *label = new QLabel(QLatin1String(caption), parent);
        auto *to = new QLabel(QStringLiteral("to"), parent);
        fpdseer[lowIndex] = cell(parent, element("fpdseer", lowIndex));
        fpdseer[highIndex] = cell(parent, element("fpdseer", highIndex));
        grid->addWidget(label, row, 0);
        grid->addWidget(fpdseer[lowIndex], row, 1);
        grid->addWidget(to, row, 2);
        grid->addWidget(fpdseer[highIndex], row, 3);
        if (captionOut)
            *captionOut = label;
        if (toOut)
            *toOut = to;
    };
    for (int tab = 0; tab < 2; ++tab) {
        auto *page = new QWidget;
        auto *pageLayout = new QHBoxLayout(page);
        auto *grid = new QGridLayout;
        pageLayout->addLayout(grid);
        int row = 0;
        if (tab == 0) {
            auto *typeBox = new QButtonGroup(this);
            const char *kinds[] = {"Air Conditioner", "Air Source Heat Pump"};
            for (int i = 0; i < 2; ++i) {
                opttype[i] = named(new QRadioButton(QLatin1String(kinds[i]), page), element("opttype", i));
                typeBox->addButton(opttype[i], i);
                grid->addWidget(opttype[i], row, i * 2, 1, 2);
            }
            ++row;
        }
        const int box = tab == 0 ? 5 : 6;
        cmbfuel[box] = named(new QComboBox(page), element("cmbfuel", box));
        cmbfuel[box]->setEditable(true);
        cmbfuel[box]->setMinimumWidth(160);
        grid->addWidget(new QLabel(QStringLiteral("Mfg."), page), row, 0);
        grid->addWidget(cmbfuel[box], row++, 1, 1, 3);
        fptacf[tab] = cell(page, element("fptacf", tab));
        grid->addWidget(new QLabel(QStringLiteral("ACF"), page), row, 0);
        grid->addWidget(fptacf[tab], row++, 1);
        if (tab == 0) {
            rangeRow(grid, row++, "Capacity", 19, 20, page);
            rangeRow(grid, row++, "SEER", 7, 16, page);
            rangeRow(grid, row++, "EER", 29, 33, page, &rangeLabels[0], &rangeLabels[1]);
            rangeRow(grid, row++, "HSPF", 17, 18, page, &rangeLabels[2], &rangeLabels[3]);
        } else {
            rangeRow(grid, row++, "Output (btuh)", 30, 32, page);
            rangeRow(grid, row++, "AFUE", 24, 27, page);
        }
        QLineEdit *&count = tab == 0 ? Text2 : Text3;
        count = named(cell(page, tab == 0 ? QStringLiteral("Text2") : QStringLiteral("Text3"), true), tab == 0 ? QStringLiteral("Text2") : QStringLiteral("Text3"));
        grid->addWidget(new QLabel(QStringLiteral("Records"), page), row, 0);
        grid->addWidget(count, row++, 1);
        const int refresh = tab == 0 ? 26 : 29;
        const int close = tab == 0 ? 25 : 0;
        vbtopt[refresh] = named(new QPushButton(QStringLiteral("Refresh"), page), element("vbtopt", refresh));
        vbtopt[close] = named(new QPushButton(QStringLiteral("Close"), page), element("vbtopt", close));
        grid->addWidget(vbtopt[refresh], row, 0, 1, 2);
        grid->addWidget(vbtopt[close], row, 2, 1, 2);
        grid->setRowStretch(row + 1, 1);
        vsflexunit[tab] = named(new QTableWidget(1, 1, page), element("vsflexunit", tab));
        vsflexunit[tab]->horizontalHeader()->hide();
        vsflexunit[tab]->verticalHeader()->hide();
        vsflexunit[tab]->setSelectionBehavior(QAbstractItemView::SelectRows);
        vsflexunit[tab]->setSelectionMode(QAbstractItemView::SingleSelection);
        vsflexunit[tab]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        vsflexunit[tab]->setMinimumHeight(180);
        pageLayout->addWidget(vsflexunit[tab], 1);
        SSTab4->addTab(page, tab == 0 ? QStringLiteral("Outdoor Unit") : QStringLiteral("Indoor Unit"));
    }
    fpdseer[19]->setText(QStringLiteral("18000"));
    fpdseer[20]->setText(QStringLiteral("60000"));
    fpdseer[7]->setText(QStringLiteral("13.00"));
    fpdseer[16]->setText(QStringLiteral("14.00"));
    fpdseer[29]->setText(QStringLiteral("11.00"));
    fpdseer[33]->setText(QStringLiteral("12.00"));
    fpdseer[17]->setText(QStringLiteral("8.00"));
    fpdseer[18]->setText(QStringLiteral("9.00"));
    fpdseer[30]->setText(QStringLiteral("50000"));
    fpdseer[32]->setText(QStringLiteral("80000"));
    fpdseer[24]->setText(QStringLiteral("90.0"));
    fpdseer[27]->setText(QStringLiteral("95.0"));
    opttype[0]->setChecked(true);
    equipLayout->addWidget(Frame17);
    Frame17->hide();

    // "Manual S Expanded"
    FrameManS = named(new QGroupBox(QStringLiteral("Manual S Expanded"), equip), QStringLiteral("FrameManS"));
    auto *manS = new QVBoxLayout(FrameManS);
    auto *manSTabs = new QTabWidget(FrameManS);
    manS->addWidget(manSTabs);
    auto *perf = new QWidget;
    // Tables A and B one above the other: side by side they are wider than
    // the editor on a 1366 x 768 screen.
    auto *perfLayout = new QVBoxLayout(perf);
    const char *rowCaptions[] = {"Rated CFM @ Rated RA Temp", "Rated CFM @ Design RA Temp", "Rated CFM @ Rated RA Temp"};
    const char *columnCaptions[] = {"Return Air (F wb)", "Total BTUH", "Sensible BTUH", "Latent BTUH", "SHR"};
    for (int t = 0; t < 2; ++t) {
        auto *table = new QGroupBox(t == 0 ? QStringLiteral("Manufacturers Performance Data (A)")
                                           : QStringLiteral("Manufacturers Performance Data (B)"),
                                    perf);
        auto *g = new QGridLayout(table);
        const int base = t == 0 ? 18 : 34;
        g->addWidget(new QLabel(t == 0 ? QStringLiteral("Lower CFM") : QStringLiteral("Higher CFM")), 0, 0);
        g->addWidget(fptmans[base], 0, 1);
        fptmans[base]->show();
        fptmans[base]->setStyleSheet(kInputStyle);
        g->addWidget(new QLabel(QStringLiteral("Entering Coil Temperature = 75 (F db)")), 0, 2, 1, 4);
        for (int c = 0; c < 5; ++c)
            g->addWidget(new QLabel(QLatin1String(columnCaptions[c])), 1, c + 1);
        for (int r = 0; r < 3; ++r) {
            g->addWidget(new QLabel(QLatin1String(rowCaptions[r])), r + 2, 0);
            for (int c = 0; c < 5; ++c) {
                const int n = base + 1 + c * 3 + r;
                QLineEdit *e = fptmans[n];
                g->addWidget(e, r + 2, c + 1);
                e->show();
                // Inputs: rows 1 and 3 of total and sensible, the wet bulbs of table A.
                const bool input = (c == 1 || c == 2) ? r != 1 : (c == 0 && t == 0 && r != 1);
                if (input)
                    e->setStyleSheet(kInputStyle);
            }
        }
        g->setRowStretch(5, 1);
        perfLayout->addWidget(table);
    }
    manSTabs->addTab(perf, QStringLiteral("Manufacturers Performance Data"));

    auto *result = new QWidget;
    auto *resultLayout = new QGridLayout(result);
    const auto place = [&](int n, int row, int col, bool red = false, bool input = false) {
        resultLayout->addWidget(fptmans[n], row, col);
        fptmans[n]->show();
        if (red)
            fptmans[n]->setStyleSheet(kRedText);
        if (input)
            fptmans[n]->setStyleSheet(kInputStyle);
    };
    resultLayout->addWidget(new QLabel(QStringLiteral("Manufacturers Cooling Performance")), 0, 0, 1, 2);
    resultLayout->addWidget(new QLabel(QStringLiteral("Design CFM")), 1, 0);
    place(50, 1, 1, true);
    resultLayout->addWidget(new QLabel(QStringLiteral("Design  (F wb)")), 2, 0);
    place(51, 2, 1, true);
    const char *heads[] = {"Total", "Sensible", "Latent", "SHR"};
    for (int c = 0; c < 4; ++c)
        resultLayout->addWidget(new QLabel(QLatin1String(heads[c])), 3, c + 1);
    resultLayout->addWidget(new QLabel(QStringLiteral("Interpolated Equipment Capacity")), 4, 0);
    place(53, 4, 1, true);
    place(57, 4, 2);
    place(60, 4, 3);
    place(63, 4, 4);
    resultLayout->addWidget(new QLabel(QStringLiteral("Excess Latent Capacity Calculation")), 5, 0);
    place(58, 5, 2);
    place(61, 5, 3);
    resultLayout->addWidget(new QLabel(QStringLiteral("Capacity @ Design CFM/RA(Fwb)")), 6, 0);
    place(59, 6, 2, true);
    place(62, 6, 3, true);
    place(65, 6, 4, true);
    resultLayout->addWidget(new QLabel(QStringLiteral("Equipment Capacity as a % of Design")), 7, 0);
    place(52, 7, 1);
    place(54, 7, 2);
    place(55, 7, 3);

    Check3[0] = named(new QCheckBox(QStringLiteral("Include Heat Pump Data")), element("Check3", 0));
    Check3[1] = named(new QCheckBox(QStringLiteral("Include Furnace")), element("Check3", 1));
    resultLayout->addWidget(new QLabel(QStringLiteral("Heat Pump Data")), 0, 5);
    resultLayout->addWidget(Check3[0], 0, 6);
    const std::pair<int, const char *> hpRows[] = {
        {56, "Capacity @ 47 F"}, {64, "Capacity @ 17 F"}, {66, "Thermal Balance Point"}, {67, "Supplemental Heat Required"}};
    int row = 1;
    for (const auto &[n, caption] : hpRows) {
        resultLayout->addWidget(new QLabel(QLatin1String(caption)), row, 5);
        place(n, row++, 6, false, n == 56 || n == 64);
    }
    resultLayout->addWidget(new QLabel(QStringLiteral("Furnace Data")), row, 5);
    resultLayout->addWidget(Check3[1], row++, 6);
    const std::pair<int, const char *> furnaceRows[] = {{68, "Input Capacity"}, {69, "Output Capacity"}, {70, "AFUE"},
                                                        {71, "Desired Temperature Rise"}, {72, "Calculated Airflow"}};
    for (const auto &[n, caption] : furnaceRows) {
        resultLayout->addWidget(new QLabel(QLatin1String(caption)), row, 5);
        place(n, row++, 6, false, n != 72);
    }
    resultLayout->setRowStretch(row, 1);
    manSTabs->addTab(result, QStringLiteral("Cooling, Heat Pump, Furnace Perf. Data"));
    auto *manSRow = new QHBoxLayout;
    vbtmanS[5] = named(new QPushButton(QStringLiteral("Refresh and Calculate")), element("vbtmanS", 5));
    vbtmanS[3] = named(new QPushButton(QStringLiteral("Close")), element("vbtmanS", 3));
    manSRow->addWidget(vbtmanS[5]);
    manSRow->addStretch();
    manSRow->addWidget(vbtmanS[3]);
    manS->addLayout(manSRow);
    equipLayout->addWidget(FrameManS);
    FrameManS->hide();

    // "Information"
    Frame11 = named(new QGroupBox(QStringLiteral("Information"), equip), QStringLiteral("Frame11"));
    auto *info = new QVBoxLayout(Frame11);
    rtbnote = named(new QTextBrowser(Frame11), QStringLiteral("rtbnote"));
    info->addWidget(rtbnote);
    auto *closeHelp = named(new QPushButton(QStringLiteral("Close")), QStringLiteral("vaHelp(1)"));
    info->addWidget(closeHelp, 0, Qt::AlignRight);
    connect(closeHelp, &QPushButton::clicked, Frame11, &QWidget::hide);
    equipLayout->addWidget(Frame11);
    Frame11->hide();
    equipLayout->addStretch();
    SSTab1->addTab(equipScroll, QStringLiteral("Equipment Selection"));
}

} // namespace corvane
