/*
 * Computes the airflow of a supply and a return duct and of two tables of grilles and registers,
 * again as the inputs change. A duct field's signal leads to recompute, which hands the section's
 * inputs to tools::ComputeDuct and shows the result; an edited cell leads through gridCellEdited
 * to recomputeGrid. A left click on an input cell goes from eventFilter to gridCellClicked, where
 * the hidden field cdl supplies the new value. Both tables share cdl and the flag m_writingGrid,
 * which is raised around writes that must not count as edits.
 */
#include "ui/designtools/frmmisc.h"

#include "controls/calcfield/calcdouble.h"
#include "data/appstate.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "ui/common/entryguard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvane {

namespace {
const QString kForm = QStringLiteral("frmmisc");
// The tint that marks what the user may fill in: shade gives it to the duct fields, buildGrilles
// to the input cells.
const QColor kInput(255, 192, 128);

// Changes the Base role alone, in a copy of the widget's own palette, so its text and other
// colours stay as they were.
void shade(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, kInput);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Makes a read-only field for a computed figure. It starts at "0"; the callers clear the tons
// fields, which then stay blank until a tons figure can be worked out.
QLineEdit *result(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setText(QStringLiteral("0"));
    e->setMaximumWidth(90);
    return e;
}
} // namespace

FrmMisc::FrmMisc(AppState &state, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_state(state)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Corvane - Airflow Calculations"));
    // Gives gridCellClicked the new value for a cell, starting from the cell's text. An empty
    // result means that the cell keeps its text; this function hands back a number each time. It
    // looks up cdl when it is called, so it can be set before the field is created.
    cellCalculator = [this](const QString &text) -> std::optional<double> {
        cdl->setText(text);
        cdl->DoClick();
        return cdl->DoubleValue();
    };
    // In no layout, because gridCellClicked places it over the clicked cell; a layout would move
    // it back to a place of its own.
    cdl = new quenta::calcDouble(this);
    cdl->setObjectName(QStringLiteral("cdl"));
    cdl->hide();

    auto *ducts = new QHBoxLayout;
    ducts->addWidget(buildSection(SectionSupply, QStringLiteral("Supply Duct")));
    ducts->addWidget(buildSection(SectionReturn, QStringLiteral("Return Duct")));
    btnVelocities = new QPushButton(QStringLiteral("?"), this);
    btnVelocities->setObjectName(QStringLiteral("vbtMisc0"));
    btnVelocities->setToolTip(QStringLiteral("Recommended Air Velocity"));
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("vaBtn1"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnVelocities);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(ducts);
    layout->addWidget(buildGrilles(), 1);
    layout->addLayout(buttons);
    // The panel lies over the other widgets and is in no layout, so the button's slot has to give
    // it its place.
    velocityPanel = buildVelocityPanel();
    velocityPanel->hide();

    connect(btnVelocities, &QPushButton::clicked, this, [this] {
        // Measured at each click, to fit the window's present size: in a window of 1100 by 700 the
        // panel starts at 20, 40 and is 1060 wide and 600 high.
        velocityPanel->setGeometry(rect().adjusted(20, 40, -20, -60));
        velocityPanel->show();
        velocityPanel->raise();
    });
    // Hides the window without destroying it, so the entries are still there when it is shown
    // again.
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);

    // The signals were connected after the starting values were set, so nothing has been computed
    // yet. These first runs need both sections, both tables and their total fields, and so come
    // after everything is built.
    GuardEntry(kForm, QStringLiteral("Form_Load"), [&] {
        for (int g = 0; g < GridCount; ++g)
            recomputeGrid(g);
        for (int s = 0; s < SectionCount; ++s)
            recompute(s);
    });
    resize(1100, 700);
}

QWidget *FrmMisc::buildSection(int index, const QString &title)
{
    Section &s = sections[index];
    auto *box = new QGroupBox(title, this);
    box->setObjectName(index == SectionSupply ? QStringLiteral("fraSupply") : QStringLiteral("fraReturn"));
    // The control numbers of the two sections.
    const Duct fieldIds[SectionCount][4] = {
        {DuctSupplyFirst, DuctSupplySecond, DuctSupplyFriction, DuctSupplyVelocity},
        {DuctReturnFirst, DuctReturnSecond, DuctReturnFriction, DuctReturnVelocity}};
    // The return section's numbers run the other way: its friction method is OptMeth3 and its
    // velocity method OptMeth2, and its shapes go from optduct5 for Round down to optduct3 for
    // Oval. The tables keep each object name with its role, though both sections are built by the
    // same code.
    const int methodIds[SectionCount][2] = {{0, 1}, {3, 2}};
    const int shapeIds[SectionCount][3] = {{0, 1, 2}, {5, 4, 3}};
    // Each field can be reached in two ways, by its number in cdDuct and by its role in the
    // Section; both point to the same widget, which the group box owns.
    auto field = [&](int id, const char *min, const char *max, short decimals, const char *start) {
        auto *f = new quenta::calcDouble(box);
        f->setObjectName(QStringLiteral("cdDuct%1").arg(id));
        f->setMinValue(QLatin1String(min));
        f->setMaxValue(QLatin1String(max));
        f->setDecimalPlaces(decimals);
        f->setText(QLatin1String(start));
        shade(f);
        cdDuct[id] = f;
        return f;
    };
    s.first = field(fieldIds[index][0], "-32767", "32767", 2, "0");
    s.second = field(fieldIds[index][1], "-32767", "32767", 2, "0");
    s.friction = field(fieldIds[index][2], "0.01", "2", 2, index == SectionSupply ? "0.08" : "0.05");
    s.velocity = field(fieldIds[index][3], "100", "1200", 0, index == SectionSupply ? "800" : "600");
    // Set by hand to match the friction method ticked below: setChecked does not raise
    // buttonClicked, so methodChosen does not run for the starting choice.
    s.velocity->hide();

    s.frictionMethod = new QRadioButton(QStringLiteral("Friction Rate Method"), box);
    s.frictionMethod->setObjectName(QStringLiteral("OptMeth%1").arg(methodIds[index][0]));
    s.velocityMethod = new QRadioButton(QStringLiteral("Velocity Method"), box);
    s.velocityMethod->setObjectName(QStringLiteral("OptMeth%1").arg(methodIds[index][1]));
    // The two methods and the three shapes have the same parent. Without a group for each set, the
    // five radio buttons would exclude one another, and choosing a shape would clear the method.
    auto *methods = new QButtonGroup(box);
    methods->addButton(s.frictionMethod);
    methods->addButton(s.velocityMethod);
    s.frictionMethod->setChecked(true);

    s.ductType = new QComboBox(box);
    s.ductType->setObjectName(QStringLiteral("cmbduct%1").arg(index));
    // A fixed list: a typed duct type would have no friction factor.
    s.ductType->addItems(tools::ductTypes());
    shade(s.ductType);

    s.round = new QRadioButton(QStringLiteral("Round"), box);
    s.rectangular = new QRadioButton(QStringLiteral("Rectangular"), box);
    s.oval = new QRadioButton(QStringLiteral("Oval"), box);
    auto *shapes = new QButtonGroup(box);
    QRadioButton *shapeButtons[] = {s.round, s.rectangular, s.oval};
    for (int i = 0; i < 3; ++i) {
        shapeButtons[i]->setObjectName(QStringLiteral("optduct%1").arg(shapeIds[index][i]));
        shapes->addButton(shapeButtons[i]);
    }
    s.rectangular->setChecked(true);

    s.methodLabel = new QLabel(QStringLiteral("Friction Rate (iwc/100'):"), box);
    s.methodLabel->setObjectName(index == SectionSupply ? QStringLiteral("Label15") : QStringLiteral("Label18"));
    s.firstLabel = new QLabel(QStringLiteral("Width"), box);
    s.firstLabel->setObjectName(index == SectionSupply ? QStringLiteral("Label1") : QStringLiteral("Label12"));
    s.secondLabel = new QLabel(QStringLiteral("Height"), box);
    s.secondLabel->setObjectName(index == SectionSupply ? QStringLiteral("Label2") : QStringLiteral("Label11"));
    s.cfm = result(box, index == SectionSupply ? QStringLiteral("fpdcfm") : QStringLiteral("fpdrcfm"));
    s.tons = result(box, index == SectionSupply ? QStringLiteral("fpdstons") : QStringLiteral("fpdrtons"));
    s.tons->clear();

    auto *grid = new QGridLayout(box);
    auto *methodRow = new QHBoxLayout;
    methodRow->addWidget(s.frictionMethod);
    methodRow->addWidget(s.velocityMethod);
    grid->addLayout(methodRow, 0, 0, 1, 3);
    grid->addWidget(s.methodLabel, 1, 0);
    // The friction and velocity fields share this row in neighbouring columns; methodChosen shows
    // one and hides the other.
    grid->addWidget(s.friction, 1, 1);
    grid->addWidget(s.velocity, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Duct Type:"), box), 2, 0);
    grid->addWidget(s.ductType, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Duct shape:"), box), 3, 0);
    auto *shapeRow = new QHBoxLayout;
    for (QRadioButton *b : shapeButtons)
        shapeRow->addWidget(b);
    grid->addLayout(shapeRow, 3, 1, 1, 2);
    grid->addWidget(s.firstLabel, 4, 0);
    grid->addWidget(s.first, 4, 1);
    grid->addWidget(s.secondLabel, 5, 0);
    grid->addWidget(s.second, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("CFM"), box), 6, 0);
    grid->addWidget(s.cfm, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("A/C Tons of Air Flow Available"), box), 7, 0);
    grid->addWidget(s.tons, 7, 1);
    // Why the section shows no new airflow: said here, never in a box, so
    // that typing and moving between the fields go on undisturbed.
    s.status = new QLabel(box);
    s.status->setObjectName(index == SectionSupply ? QStringLiteral("lblSupplyStatus")
                                                   : QStringLiteral("lblReturnStatus"));
    s.status->setWordWrap(true);
    s.status->setStyleSheet(QStringLiteral("color: #C00000;"));
    grid->addWidget(s.status, 8, 0, 1, 3);

    const QString proc = QStringLiteral("cdDuct_Change");
    for (quenta::calcDouble *f : {s.first, s.second, s.friction, s.velocity}) {
        // The slot copies index and proc, because both are gone by the time a signal arrives; the
        // inner function may refer to the slot's copies.
        connect(f, &quenta::calcDouble::Change, this,
                [this, index, proc] { GuardEntry(kForm, proc, [&] { recompute(index); }); });
        connect(f, &quenta::calcDouble::Click, this, [this, index](int, short &) {
            GuardEntry(kForm, QStringLiteral("cdDuct_Click"), [&] { recompute(index); });
        });
    }
    connect(s.ductType, &QComboBox::currentTextChanged, this,
            [this, index] { GuardEntry(kForm, QStringLiteral("cmbduct_Change"), [&] { recompute(index); }); });
    // buttonClicked answers to clicks, not to setChecked. Code that ticks a method or a shape
    // itself must also call methodChosen or shapeChosen, or the labels and visible fields will not
    // match the choice.
    connect(methods, &QButtonGroup::buttonClicked, this,
            [this, index] { GuardEntry(kForm, QStringLiteral("OptMeth_Click"), [&] { methodChosen(index); }); });
    connect(shapes, &QButtonGroup::buttonClicked, this,
            [this, index] { GuardEntry(kForm, QStringLiteral("optduct_Click"), [&] { shapeChosen(index); }); });
    return box;
}

// Swaps the visible rate field and sets both sizes back to 0. The hidden rate field keeps its
// value and shows it again when its method is chosen. recompute is not called here; the fields'
// Change signal is the route to it.
void FrmMisc::methodChosen(int index)
{
    Section &s = sections[index];
    const bool friction = s.frictionMethod->isChecked();
    s.methodLabel->setText(friction ? QStringLiteral("Friction Rate (iwc/100'):")
                                    : QStringLiteral("Velocity Method (fpm):"));
    s.friction->setVisible(friction);
    s.velocity->setVisible(!friction);
    s.first->setText(QStringLiteral("0"));
    s.second->setText(QStringLiteral("0"));
}

void FrmMisc::shapeChosen(int index)
{
    Section &s = sections[index];
    if (s.round->isChecked()) {
        s.firstLabel->setText(QStringLiteral("Diameter"));
    } else if (s.rectangular->isChecked()) {
        s.firstLabel->setText(QStringLiteral("Width"));
        s.secondLabel->setText(QStringLiteral("Height"));
    } else {
        // For an oval the Minor size goes in the first field and the Major in the second, and
        // recompute passes them on in that order.
        s.firstLabel->setText(QStringLiteral("Minor"));
        s.secondLabel->setText(QStringLiteral("Major"));
    }
    s.secondLabel->setVisible(!s.round->isChecked());
    s.second->setVisible(!s.round->isChecked());
    s.first->setText(QStringLiteral("0"));
    // Also reset for Round, where the field is hidden: recompute looks at all four fields and
    // would give up if this one still held an unfinished entry.
    s.second->setText(QStringLiteral("0"));
}

void FrmMisc::recompute(int index)
{
    Section &s = sections[index];
    // An entry on its way ("-", "0." or an emptied field) is no number yet:
    // the results wait for the value to be complete.
    for (const quenta::calcDouble *field : {s.first, s.second, s.friction, s.velocity})
        if (!IsNumeric(field->Text()))
            return;
    // Both sizes and both rates are passed on, hidden ones included; the method and the shape go
    // with them to tell the cases apart.
    tools::DuctInputs in;
    in.method = s.frictionMethod->isChecked() ? tools::DuctMethod::FrictionRate : tools::DuctMethod::Velocity;
    in.shape = s.round->isChecked()         ? tools::DuctShape::Round
               : s.rectangular->isChecked() ? tools::DuctShape::Rectangular
                                            : tools::DuctShape::Oval;
    in.first = s.first->DoubleValue();
    in.second = s.second->DoubleValue();
    in.frictionRate = s.friction->DoubleValue();
    in.velocity = s.velocity->DoubleValue();
    in.ductType = s.ductType->currentText();
    // The status text is written for Ok as well, so the message of an earlier refusal does not
    // stay beside a new result.
    const tools::DuctResult r = tools::ComputeDuct(in);
    // A refusal keeps the last results and says why beside them; the value
    // being typed may be only its first keys (a friction rate of "0" on the
    // way to 0.1).
    s.status->setText(tools::DuctMessage(r.status));
    if (r.status != tools::DuctResult::Status::Ok)
        return;
    s.cfm->setText(NumberText(r.cfm));
    // Without a tons figure the field is left as it is, blank if none has been shown so far.
    if (const std::optional<double> tons = tools::DuctTons(r.cfm, m_state.gCFMperTon))
        s.tons->setText(QString::number(*tons, 'f', 2));
}

QGroupBox *FrmMisc::buildVelocityPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("Recommended Air Velocity"), this);
    panel->setObjectName(QStringLiteral("fraVelocity"));
    panel->setAutoFillBackground(true);
    // Three heading rows and five components, by one name column and eight figures: two sides,
    // each with a conservative and a maximum pair of Rigid and Flex. Another component needs a
    // larger row count here.
    auto *table = new QTableWidget(5 + 3, 9, panel);
    table->setObjectName(QStringLiteral("tblVelocity"));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto put = [&](int r, int c, const QString &text, int span = 1) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        table->setItem(r, c, item);
        if (span > 1)
            table->setSpan(r, c, 1, span);
    };
    put(0, 0, QStringLiteral("Component"));
    put(0, 1, QStringLiteral("Supply Side (Fpm)"), 4);
    put(0, 5, QStringLiteral("Return Side (Fpm)"), 4);
    // Each side takes four columns. For the return side, side is 1: Conservative spans columns 5
    // and 6, Maximum 7 and 8, and the Rigid and Flex headings fill 5 to 8.
    for (int side = 0; side < 2; ++side) {
        put(1, 1 + 4 * side, QStringLiteral("Conservative"), 2);
        put(1, 3 + 4 * side, QStringLiteral("Maximum"), 2);
        for (int k = 0; k < 4; ++k)
            put(2, 1 + 4 * side + k, k % 2 == 0 ? QStringLiteral("Rigid") : QStringLiteral("Flex"));
    }
    int r = 3;
    for (const tools::VelocityRow &row : tools::recommendedVelocities()) {
        put(r, 0, row.component);
        // The branches advance c themselves, by a pair or by one figure. With fpm[2] filled and
        // fpm[3] empty, the figure goes to column 3, spans 3 and 4, and c becomes 4. Looking for a
        // neighbour at even c alone keeps c + 1 within the eight figures.
        for (int c = 0; c < 8;) {
            // A figure with an empty neighbour in its pair spans both columns.
            if (c % 2 == 0 && !row.fpm[c].isEmpty() && row.fpm[c + 1].isEmpty()) {
                put(r, 1 + c, row.fpm[c], 2);
                c += 2;
            } else {
                put(r, 1 + c, row.fpm[c]);
                ++c;
            }
        }
        ++r;
    }
    // The hidden headers still govern the sizes of columns and rows. The mode for column 0 must be
    // set after the one for all columns, which would overwrite it.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto *close = new QPushButton(QStringLiteral("Close"), panel);
    close->setObjectName(QStringLiteral("vbtMisc1"));
    connect(close, &QPushButton::clicked, panel, &QWidget::hide);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(table, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    return panel;
}

QWidget *FrmMisc::buildGrilles()
{
    auto *box = new QGroupBox(QStringLiteral("Grille and Register Calculator"), this);
    box->setObjectName(QStringLiteral("fraGrilles"));
    auto *layout = new QGridLayout(box);
    for (int g = 0; g < GridCount; ++g) {
        auto *table = new QTableWidget(4, 8, box);
        table->setObjectName(g == 0 ? QStringLiteral("vsfSup") : QStringLiteral("vsfRet"));
        table->setHorizontalHeaderLabels(tools::grilleHeadings());
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
        const tools::GrilleLine start = tools::grilleStartLine(g == 0);
        m_writingGrid = true;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 8; ++c) {
                auto *item = new QTableWidgetItem(start[c]);
                item->setTextAlignment(Qt::AlignCenter);
                // The two computed columns lose their editable flag, so the table opens no editor
                // on them; the other columns get the input tint.
                if (c == tools::GSqIn || c == tools::GCfm)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                else
                    item->setBackground(kInput);
                table->setItem(r, c, item);
            }
        }
        m_writingGrid = false;
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // An item view receives its mouse presses on the viewport, so a filter on the table itself
        // would not see them.
        table->viewport()->installEventFilter(this);
        grids[g] = table;
        // Connected after the cells are filled, so the starting texts are not taken for edits. g
        // is copied, which gives each table's slot its own grid.
        connect(table, &QTableWidget::cellChanged, this, [this, g](int row, int col) {
            GuardEntry(kForm, QStringLiteral("vsf_AfterEdit"), [&] { gridCellEdited(g, row, col); });
        });

        auto *label = new QLabel(g == 0 ? QStringLiteral("Supply") : QStringLiteral("Return"), box);
        fpdcfm1[g] = result(box, QStringLiteral("fpdcfm1_%1").arg(g));
        // One array holds both kinds of figure: the total CFM at g and the tons at g + GridCount.
        // With two grids, totals 0 and 1 belong to tons 2 and 3.
        fpdcfm1[g + GridCount] = result(box, QStringLiteral("fpdcfm1_%1").arg(g + GridCount));
        fpdcfm1[g + GridCount]->clear();
        auto *totals = new QHBoxLayout;
        totals->addWidget(new QLabel(QStringLiteral("Total CFM"), box));
        totals->addWidget(fpdcfm1[g]);
        totals->addWidget(new QLabel(QStringLiteral("A/C Tons of Air Flow Available"), box));
        totals->addWidget(fpdcfm1[g + GridCount]);
        totals->addStretch(1);
        layout->addWidget(label, 0, g);
        layout->addWidget(table, 1, g);
        layout->addLayout(totals, 2, g);
    }
    auto *hint = new QLabel(QStringLiteral("Enter width and height for rect. or dia. for round"), box);
    auto *note = new QLabel(QStringLiteral("Please refer to Manufacturers Specifications for CFM, Velocity, Spread and "
                                           "Throw. Above Data will be Approximate for Generic Grilles and Registers."),
                            box);
    note->setWordWrap(true);
    layout->addWidget(hint, 3, 0, 1, 2);
    layout->addWidget(note, 4, 0, 1, 2);
    return box;
}

void FrmMisc::gridCellEdited(int g, int row, int col)
{
    // cellChanged also comes from setText in code. Without this test the corrections below and the
    // results of recomputeGrid would come back here as new edits.
    if (m_writingGrid)
        return;
    QTableWidgetItem *item = grids[g]->item(row, col);
    if (item && col != tools::GSqIn && col != tools::GCfm) {
        bool invalid = false;
        const QString checked = tools::CheckedGrilleEntry(item->text(), invalid);
        if (invalid)
            prompt().message(QStringLiteral("Error! Entry must be a number."), PromptIcon::Exclamation);
        if (checked != item->text()) {
            // The corrected text is written with the flag up, since the recompute below already
            // covers it; otherwise the row would be checked and computed twice.
            m_writingGrid = true;
            item->setText(checked);
            m_writingGrid = false;
        }
    }
    recomputeGrid(g);
}

void FrmMisc::recomputeGrid(int g)
{
    QTableWidget *table = grids[g];
    std::array<tools::GrilleLine, 4> lines;
    // Reads the texts without testing for a missing item: buildGrilles puts one in each of the 32
    // cells, and code that removes or clears items would break this. All four rows are computed in
    // the copy before a cell is written.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 8; ++c)
            lines[r][c] = table->item(r, c)->text();
        tools::RecomputeGrilleLine(lines[r]);
    }
    // Each changed cell raises cellChanged. With the flag down, the first write would start
    // another recompute while the remaining results were still waiting to be written.
    m_writingGrid = true;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c)
            if (table->item(r, c)->text() != lines[r][c])
                table->item(r, c)->setText(lines[r][c]);
    m_writingGrid = false;
    const double total = tools::GrilleTotal(lines);
    fpdcfm1[g]->setText(NumberText(total));
    if (const std::optional<double> tons = tools::GrilleTons(total, m_state.gCFMperTon))
        fpdcfm1[g + GridCount]->setText(NumberText(*tons));
}

void FrmMisc::gridCellClicked(int g, int row, int col)
{
    // The computed columns take no entry, so a click on them opens no calculator.
    if (row < 0 || col < 0 || col == tools::GSqIn || col == tools::GCfm)
        return;
    QTableWidgetItem *item = grids[g]->item(row, col);
    // The hidden calculator field takes the cell's place, so that its
    // calculator drops down there.
    const QRect cell = grids[g]->visualItemRect(item);
    // The cell's rectangle is in viewport coordinates, while cdl is a child of the window; mapTo
    // converts the corner, and the size stays the same.
    cdl->setGeometry(QRect(grids[g]->viewport()->mapTo(this, cell.topLeft()), cell.size()));
    const std::optional<double> value = cellCalculator(item->text());
    if (!value)
        return;
    // m_writingGrid stays down here, so the value takes the same path as a typed one: checked by
    // gridCellEdited, then computed.
    item->setText(tools::CalculatorEntry(*value)); // recomputes through cellChanged
    // Tab took the entry: the grid goes on to the next input cell (Shift+Tab
    // the one before), where typing starts a new value.
    if (const int step = cdl->LeftByTab())
        moveToInputCell(g, row, col, step);
}

void FrmMisc::moveToInputCell(int g, int row, int col, int step)
{
    QTableWidget *table = grids[g];
    const int cells = table->rowCount() * table->columnCount();
    int at = row * table->columnCount() + col;
    // Counts the cells row by row and wraps at both ends. With 32 cells, a step of 1 from cell 7
    // gives 8, the start of row 1; a step of -1 from cell 0 gives (0 - 1 + 32) % 32 = 31, the last
    // cell. Adding cells keeps the remainder from going negative. Computed cells are passed over,
    // and the limit on tries ends the loop in any case.
    for (int tries = 0; tries < cells; ++tries) {
        at = (at + step + cells) % cells;
        const int c = at % table->columnCount();
        if (c != tools::GSqIn && c != tools::GCfm)
            break;
    }
    // The table must have the keyboard focus for the next key typed to open an editor on the new
    // current cell.
    table->setFocus();
    table->setCurrentCell(at / table->columnCount(), at % table->columnCount());
}

bool FrmMisc::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int g = 0; g < GridCount; ++g) {
            if (watched != grids[g]->viewport())
                continue;
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = grids[g]->indexAt(mouse->position().toPoint());
            // A press beside the cells is left to the table.
            if (!index.isValid())
                return false;
            // The right button edits the text in the cell itself, without the calculator. editItem
            // does nothing on the computed cells, which are not editable.
            if (mouse->button() == Qt::RightButton) {
                grids[g]->setCurrentCell(index.row(), index.column());
                grids[g]->editItem(grids[g]->item(index.row(), index.column()));
                return true;
            }
            if (mouse->button() == Qt::LeftButton) {
                GuardEntry(kForm, QStringLiteral("vsf_MouseDown"),
                           [&] { gridCellClicked(g, index.row(), index.column()); });
                // The press is used up here, so the table does not also handle it after the
                // calculator has set the value and perhaps moved the current cell.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace corvane
