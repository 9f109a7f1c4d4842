// The air-load editor's duct face: its layout, the runs' locations,
// insulation, leakage, duct systems and percentages.

#include "ui/airloads/ductface.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/helpers.h"
#include "data/prompt.h"
#include "ui/common/databaserowsource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace corvane {

using namespace infventduct;

namespace {

// These texts are also the stored values: Combo1_Change writes the current text into the inputs
// and showInputs hands it back to the box. Rewording an entry therefore changes what a record
// holds.
const QStringList kInsulation{"R2", "R4", "R6", "R8"};
const QStringList kLeakage{"0.06/0.06", "0.09/0.15", "0.12/0.24", "0.24/0.47", "0.35/0.70"};

} // namespace

// The order matters. The number fields come first because buildRunInputs moves them into its run,
// the tabs and the bottom row fill the remaining control arrays, and connectControls runs last. By
// then the design state is set, so these first values reach no handler.
DuctFace::DuctFace(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frameDuct"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    title = faceTitle(this, QStringLiteral("Duct Loss"), QStringLiteral("Label2_1"));
    v->addWidget(title);
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    for (int i = 0; i < kDuctFields; ++i) {
        fpDuct[i] = named(new quenta::calcDouble(this), QStringLiteral("fpDuct_%1").arg(i));
        fpDuct[i]->setIndex(i);
        fpDuct[i]->setShowDuctCalc(true);
        fpDuct[i]->setMaximumWidth(110);
    }
    for (int k = 0; k < kDuctRuns; ++k)
        SSTab1->addTab(buildRun(k), QStringLiteral("Duct %1").arg(k + 1));
    v->addWidget(SSTab1, 1);
    buildBottom(v);

    // The design state: run 1 in percentage mode with 100 %, the others 0 %.
    for (int k = 0; k < kDuctRuns; ++k) {
        const RunControls &c = kRuns[k];
        fpDuct[c.percent]->setText(k == 0 ? QStringLiteral("100") : QStringLiteral("0"));
        chkDuctConf[c.check]->setChecked(k == 0);
        framePercent[k]->setVisible(k == 0);
    }
    connectControls();
}

// Besides creating the label, this enters it in Label1 under its form index, which is how
// showLocation later finds it to enable or grey it. The caller places it in a layout.
QLabel *DuctFace::label(int index, const QString &caption, QWidget *parent)
{
    Label1[index] = named(new QLabel(caption, parent), QStringLiteral("Label1_%1").arg(index));
    return Label1[index];
}

QWidget *DuctFace::buildRun(int k)
{
    auto *tab = new QWidget(SSTab1);
    auto *h = new QHBoxLayout(tab);
    h->addWidget(buildRunInputs(k, tab), 2);
    h->addWidget(buildRunResults(k, tab), 1);
    return tab;
}

// kRuns[k] says which slot of each shared array belongs to run k, so handlers can go from a
// control's index back to its run. DuctDD differs: it counts runs from 1, so run k uses slot k + 1
// and slot 0 stays null.
QWidget *DuctFace::buildRunInputs(int k, QWidget *tab)
{
    const RunControls &c = kRuns[k];
    auto *run = new QGroupBox(QStringLiteral("Supply Air Run %1").arg(k + 1), tab);
    auto *g = new QGridLayout(run);
    DuctDD[k + 1] = named(NewDrillDownList(run), QStringLiteral("DuctDD_%1").arg(k + 1));
    g->addWidget(DuctDD[k + 1], 0, 0, 1, 4);
    lblDuctType[c.check] = named(new QLabel(run), QStringLiteral("lblDuctType_%1").arg(c.check));
    g->addWidget(lblDuctType[c.check], 1, 0, 1, 4);
    lblLocation[k] = named(new QLabel(QStringLiteral("Location of Duct Runs:"), run),
                           QStringLiteral("Label%1").arg(9 + k));
    Combo2[c.location] = named(new QComboBox(run), QStringLiteral("Combo2_%1").arg(c.location));
    Combo2[c.location]->addItems(kLocations);
    g->addWidget(lblLocation[k], 2, 0);
    g->addWidget(Combo2[c.location], 2, 1, 1, 3);
    const auto infLabel = [&](int index, const QString &caption, QWidget *parent) {
        lblInf[index] = named(new QLabel(caption, parent), QStringLiteral("lblInf_%1").arg(index));
        return lblInf[index];
    };
    Combo1[c.insulation] = named(new QComboBox(run), QStringLiteral("Combo1_%1").arg(c.insulation));
    Combo1[c.insulation]->addItems(kInsulation);
    Combo1[c.leakage] = named(new QComboBox(run), QStringLiteral("Combo1_%1").arg(c.leakage));
    Combo1[c.leakage]->addItems(kLeakage);
    g->addWidget(infLabel(c.lblIns, QStringLiteral("Insulation"), run), 3, 0);
    g->addWidget(Combo1[c.insulation], 3, 1);
    g->addWidget(infLabel(c.lblLeak, QStringLiteral("Leakage"), run), 3, 2);
    g->addWidget(Combo1[c.leakage], 3, 3);
    chkDuctConf[c.check] = named(new QCheckBox(QStringLiteral("Base duct surface areas off percentage of system, "
                                                              "not surface area measurements."),
                                               run),
                                 QStringLiteral("chkDuctConf_%1").arg(c.check));
    g->addWidget(chkDuctConf[c.check], 4, 0, 1, 4);
    // Object names follow the run: k = 0 gives framePercent, and k = 1, 2, 3 give Frame11, Frame13
    // and Frame15.
    framePercent[k] = named(new QFrame(run),
                            k == 0 ? QStringLiteral("framePercent") : QStringLiteral("Frame%1").arg(9 + 2 * k));
    auto *pf = new QHBoxLayout(framePercent[k]);
    pf->setContentsMargins(0, 0, 0, 0);
    // The field lives inside the frame, so showing or hiding the frame takes the caption and the
    // field along.
    fpDuct[c.percent]->setParent(framePercent[k]);
    pf->addWidget(infLabel(c.lblPct, QStringLiteral("Percentage of duct runs located in this scenario (ex: 50):"),
                           framePercent[k]));
    pf->addWidget(fpDuct[c.percent]);
    g->addWidget(framePercent[k], 5, 0, 1, 4);
    fpDuct[c.supply]->setParent(run);
    fpDuct[c.ret]->setParent(run);
    g->addWidget(infLabel(c.lblSup, QStringLiteral("Supply Sur. Area"), run), 6, 0);
    g->addWidget(fpDuct[c.supply], 6, 1);
    g->addWidget(infLabel(c.lblRet, QStringLiteral("Return Sur. Area"), run), 6, 2);
    g->addWidget(fpDuct[c.ret], 6, 3);
    vaBtn1[c.estimate] = named(new QPushButton(QStringLiteral("Estimate"), run),
                               QStringLiteral("vaBtn1_%1").arg(c.estimate));
    // An explicitly hidden widget stays hidden when its parent is shown. The button is still wired
    // to onCommand and still follows showLocation, so those places may use it without a null test.
    vaBtn1[c.estimate]->hide(); // not offered on this form
    g->addWidget(vaBtn1[c.estimate], 7, 3);
    return run;
}

// Each calculation reads across as load * factor = duct load, with the captions in the row above
// the readouts: rows 0 and 1 for heating, 2 and 3 for sensible cooling, and row 4 for the latent
// load alone.
QWidget *DuctFace::buildRunResults(int k, QWidget *tab)
{
    const RunControls &c = kRuns[k];
    auto *res = new QGroupBox(QStringLiteral("Supply Air Duct Loss Calculations"), tab);
    auto *r = new QGridLayout(res);
    const auto field = [&](int index) {
        fpdsinput[index] = readout(res, QStringLiteral("fpdsinput_%1").arg(index));
        fpdsinput[index]->setMaximumWidth(80);
        return fpdsinput[index];
    };
    r->addWidget(label(c.heatLoadLbl, "Heating Load:", res), 0, 0);
    r->addWidget(field(c.heatLoad), 1, 0);
    r->addWidget(label(c.heatMul, "*", res), 1, 1);
    r->addWidget(label(c.heatFactorLbl, "Heating Factor:", res), 0, 2);
    r->addWidget(field(c.heatFactor), 1, 2);
    r->addWidget(label(c.heatEq, "=", res), 1, 3);
    r->addWidget(label(c.heatDuctLbl, "Heating Duct Load:", res), 0, 4);
    r->addWidget(field(c.heatDuct), 1, 4);
    r->addWidget(label(c.coolLoadLbl, "Sens. Cooling Load:", res), 2, 0);
    r->addWidget(field(c.sensLoad), 3, 0);
    r->addWidget(label(c.coolMul, "*", res), 3, 1);
    r->addWidget(label(c.coolFactorLbl, "Cooling Factor:", res), 2, 2);
    r->addWidget(field(c.coolFactor), 3, 2);
    r->addWidget(label(c.coolEq, "=", res), 3, 3);
    r->addWidget(label(c.coolDuctLbl, "Sens. Cooling Duct Load:", res), 2, 4);
    r->addWidget(field(c.sensDuct), 3, 4);
    r->addWidget(label(c.latLbl, "Latent Cooling Duct Load:", res), 4, 2, 1, 2);
    r->addWidget(field(c.latDuct), 4, 4);
    for (const int i :
         {c.heatLoadLbl, c.heatFactorLbl, c.heatDuctLbl, c.coolLoadLbl, c.coolFactorLbl, c.coolDuctLbl, c.latLbl})
        Label1[i]->setWordWrap(true); // the frame fits beside the run on a small screen
    // Row 5 holds no widget and takes the spare height, which keeps the rows above together at the
    // top.
    r->setRowStretch(5, 1);
    return res;
}

void DuctFace::buildBottom(QVBoxLayout *v)
{
    auto *bottom = new QHBoxLayout;
    vaBtn1[Command::Preview] = named(new QPushButton(QStringLiteral("Preview"), this), "vaBtn1_3");
    bottom->addWidget(vaBtn1[Command::Preview]);
    bottom->addStretch();
    bottom->addWidget(named(new QLabel(QStringLiteral("Total Duct %"), this), "lblTotalDuct"));
    // The total shares the readout array with the runs' results, so clearResults empties it as
    // well.
    fpdsinput[Readout::DuctPercentTotal] = readout(this, "fpdsinput_73");
    bottom->addWidget(fpdsinput[Readout::DuctPercentTotal]);
    v->addLayout(bottom);
}

void DuctFace::connectControls()
{
    // onCommand is tested at the click, not here, so the owner may set it after construction.
    const auto command = [this](int index) {
        if (onCommand)
            onCommand(index);
    };
    // These signals also fire when code changes a control, not just the user. Code that fills the
    // face must therefore block them, or the values shown would be written back and announced as
    // edits.
    for (int k = 0; k < kDuctRuns; ++k) {
        const RunControls &c = kRuns[k];
        connect(Combo2[c.location], &QComboBox::currentTextChanged, this, [this, i = c.location] { Combo2_Change(i); });
        for (const int i : {c.insulation, c.leakage})
            connect(Combo1[i], &QComboBox::currentTextChanged, this, [this, i] { Combo1_Change(i); });
        connect(chkDuctConf[c.check], &QCheckBox::toggled, this, [this, i = c.check] { chkDuctConf_Click(i); });
        connect(DuctDD[k + 1], &tavrel::Tavrel::ItemSelChange, this,
                [this, k](const QString &) { DuctDD_ItemSelChange(k + 1); });
        connect(vaBtn1[c.estimate], &QPushButton::clicked, this, [command, i = c.estimate] { command(i); });
    }
    for (quenta::calcDouble *f : fpDuct)
        connect(f, &quenta::calcDouble::Change, this, [this](int i) { fpDuct_Change(i); });
    connect(vaBtn1[Command::Preview], &QPushButton::clicked, this, [command] { command(Command::Preview); });
}

void DuctFace::announce()
{
    if (onEdit)
        onEdit();
}

// Searches the runs for the one that owns this location box; -1 means none does, and Combo2_Change
// then ignores the event.
int DuctFace::runOfLocation(int comboIndex) const
{
    for (int k = 0; k < kDuctRuns; ++k)
        if (kRuns[k].location == comboIndex)
            return k;
    return -1;
}

void DuctFace::showLocation(int k)
{
    const RunControls &c = kRuns[k];
    const QString location = Combo2[c.location]->currentText();
    // With a text that is not a known location, all enabled states stay as they were.
    if (!kLocations.contains(location))
        return;
    // The conditioned area switches off the inputs and both load rows. The unconditioned area
    // switches everything on, a cooled but unheated space leaves only the heating row active, and
    // a heated but uncooled one only the cooling row.
    const bool inputs = location != kConditionedArea;
    const bool heating = location == kUnconditionedArea || location == kCooledNotHeated;
    const bool cooling = location == kUnconditionedArea || location == kHeatedNotCooled;
    DuctDD[k + 1]->setEnabled(inputs);
    for (QWidget *w : std::initializer_list<QWidget *>{lblInf[c.lblIns], Combo1[c.insulation], lblInf[c.lblLeak],
                                                       Combo1[c.leakage], lblInf[c.lblSup], vaBtn1[c.estimate]})
        w->setEnabled(inputs);
    fpDuct[c.supply]->setFieldEnabled(inputs);
    for (const int i : {c.heatLoadLbl, c.heatMul, c.heatFactorLbl, c.heatEq, c.heatDuctLbl})
        Label1[i]->setEnabled(heating);
    for (const int i : {c.heatLoad, c.heatFactor, c.heatDuct})
        fpdsinput[i]->setEnabled(heating);
    for (const int i : {c.coolLoadLbl, c.coolMul, c.coolFactorLbl, c.coolEq, c.coolDuctLbl})
        Label1[i]->setEnabled(cooling);
    for (const int i : {c.sensLoad, c.coolFactor, c.sensDuct})
        fpdsinput[i]->setEnabled(cooling);
    chkDuctConf[c.check]->setEnabled(inputs);
    // Run 1 governs the surface-area fields of every run.
    if (k == 0) {
        // The return fields are switched here and nowhere else. The supply fields are also
        // switched by their own run's call above, so with calls in run order, as in showInputs,
        // the later runs have the last word on theirs.
        for (const RunControls &other : kRuns) {
            fpDuct[other.supply]->setFieldEnabled(inputs);
            fpDuct[other.ret]->setFieldEnabled(inputs);
        }
    }
    if (inputs)
        showPercentMode(k);
}

// A partially checked box leaves the frame as it is; chkDuctConf_Click likewise stores nothing for
// that state.
void DuctFace::showPercentMode(int k)
{
    QCheckBox *box = chkDuctConf[kRuns[k].check];
    if (box->checkState() == Qt::Checked)
        framePercent[k]->setVisible(true);
    else if (box->checkState() == Qt::Unchecked)
        framePercent[k]->setVisible(false);
}

// False means only that a chosen system was not found, or that no lookup is set; the label then
// keeps its old text. No choice at all clears the label and counts as success.
bool DuctFace::showDuctType(int k)
{
    QLabel *type = lblDuctType[kRuns[k].check];
    const QString key = DuctDD[k + 1]->ItemSelected().toString();
    if (key.isEmpty()) {
        type->clear();
        return true;
    }
    const std::optional<QString> found = ductSystemType ? ductSystemType(key) : std::nullopt;
    if (found)
        type->setText(*found);
    return found.has_value();
}

// Reads the fields, not the bound inputs, so a share that was typed but refused is included.
std::array<double, kDuctRuns> DuctFace::typedShares() const
{
    std::array<double, kDuctRuns> shares{};
    for (int k = 0; k < kDuctRuns; ++k)
        shares[k] = fpDuct[kRuns[k].percent]->DoubleValue();
    return shares;
}

void DuctFace::showPercentTotal()
{
    fpdsinput[Readout::DuctPercentTotal]->setText(num(DuctShareTotal(typedShares())));
}

void DuctFace::Combo2_Change(int index)
{
    const int k = runOfLocation(index);
    if (k < 0)
        return;
    // The inputs are written before announce, so the listener already finds the new location
    // there. Without bound inputs the face still updates itself.
    if (m_inputs)
        m_inputs->ducts[k].location = Combo2[index]->currentText();
    showLocation(k);
    announce();
}

void DuctFace::Combo1_Change(int index)
{
    if (m_inputs) {
        // Insulation and leakage boxes share one array, so the index is compared with both slots
        // of each run to find the value to store.
        for (int k = 0; k < kDuctRuns; ++k) {
            if (kRuns[k].insulation == index)
                m_inputs->ducts[k].insulation = Combo1[index]->currentText();
            if (kRuns[k].leakage == index)
                m_inputs->ducts[k].leakage = Combo1[index]->currentText();
        }
    }
    announce();
}

void DuctFace::chkDuctConf_Click(int index)
{
    for (int k = 0; k < kDuctRuns; ++k) {
        if (kRuns[k].check != index)
            continue;
        showPercentMode(k);
        QCheckBox *box = chkDuctConf[index];
        if (m_inputs && box->checkState() != Qt::PartiallyChecked)
            m_inputs->ducts[k].percentMode = box->isChecked();
    }
    announce();
}

// The run number counts from 1, like DuctDD, while the inputs count from 0.
void DuctFace::DuctDD_ItemSelChange(int run)
{
    if (run < 1 || run > kDuctRuns)
        return;
    const int k = run - 1;
    if (m_inputs) {
        // Path and list index are stored before the lookup, so the record keeps the choice even if
        // the system turns out to be unknown; only the announcement is skipped then.
        m_inputs->ducts[k].ductType = Value(DuctDD[run]->SelPath());
        m_inputs->ducts[k].ddIndex = Value(int(DuctDD[run]->DDIndex()));
    }
    if (!showDuctType(k))
        return; // an unknown duct system: reported, nothing to compute with
    announce();
}

bool DuctFace::CalcpercSA() const
{
    return DuctSharesAboveWhole(typedShares());
}

// The total is refreshed first, so it shows the sum even when the share is refused. With 60 and 40
// stored, typing 50 for run 2 shows 110, brings the message, puts the focus back in the field and
// leaves 60 and 40 in the record.
void DuctFace::fpDuct_Change(int index)
{
    showPercentTotal();
    bool percent = false;
    for (const RunControls &c : kRuns)
        percent = percent || c.percent == index;
    if (percent) {
        if (CalcpercSA()) {
            // The entered share is not taken over: the record keeps the last
            // shares that added up to 100 or less.
            prompt().message(kPercentTooHigh);
            fpDuct[index]->setFocus();
            return;
        }
        // All four shares are stored, not just the edited one, because an earlier one may have
        // been refused. If run 2 holds a refused 50 and run 1 is then lowered from 60 to 50, the
        // sum is 100 and both values must go in.
        if (m_inputs)
            for (int k = 0; k < kDuctRuns; ++k)
                m_inputs->ducts[k].percent = fpDuct[kRuns[k].percent]->DoubleValue();
    } else if (m_inputs) {
        // Areas are kept as the typed text, unlike the percentages, which are stored as numbers.
        for (int k = 0; k < kDuctRuns; ++k) {
            if (kRuns[k].supply == index)
                m_inputs->ducts[k].supplyArea = fpDuct[index]->Text();
            if (kRuns[k].ret == index)
                m_inputs->ducts[k].returnArea = fpDuct[index]->Text();
        }
    }
    announce();
}

// Signals stay unblocked on purpose of the edit path: a change raised by either field goes through
// fpDuct_Change, which stores and announces it.
void DuctFace::enterEstimate(const QString &supply, const QString &ret)
{
    fpDuct[kRuns[0].supply]->setText(supply);
    fpDuct[kRuns[0].ret]->setText(ret);
}

void DuctFace::startAfresh()
{
    for (int k = 0; k < kDuctRuns; ++k) {
        const RunControls &c = kRuns[k];
        // The blockers last for one pass of the loop and keep the defaults out of the bound
        // inputs. As the box's toggled signal is held back too, the frame has to be set by hand
        // below.
        const QSignalBlocker percent(fpDuct[c.percent]);
        const QSignalBlocker check(chkDuctConf[c.check]);
        fpDuct[c.percent]->setText(k == 0 ? QStringLiteral("100") : QStringLiteral("0"));
        chkDuctConf[c.check]->setChecked(k == 0);
        framePercent[k]->setVisible(k == 0);
        lblDuctType[c.check]->clear();
    }
    clearResults();
}

// The blocker covers only Refresh. Since a changed selection is not signalled, the type label is
// updated directly; the result is ignored because nothing is announced here.
void DuctFace::refreshLists()
{
    for (int k = 0; k < kDuctRuns; ++k) {
        {
            const QSignalBlocker block(DuctDD[k + 1]);
            DuctDD[k + 1]->Refresh();
        }
        showDuctType(k);
    }
}

void DuctFace::clearResults()
{
    for (QLineEdit *field : fpdsinput)
        if (field)
            field->clear();
}

void DuctFace::showInputs(const AirLoadInputs &r)
{
    // The blockers are held in a vector so that they last to the end of the function, across all
    // the loops below. Empty slots are skipped; fpDuct needs no test because the constructor fills
    // it completely.
    std::vector<std::unique_ptr<QSignalBlocker>> blocked;
    for (QObject *o : Combo2)
        if (o)
            blocked.push_back(std::make_unique<QSignalBlocker>(o));
    for (QObject *o : Combo1)
        if (o)
            blocked.push_back(std::make_unique<QSignalBlocker>(o));
    for (QObject *o : chkDuctConf)
        if (o)
            blocked.push_back(std::make_unique<QSignalBlocker>(o));
    for (QObject *o : fpDuct)
        blocked.push_back(std::make_unique<QSignalBlocker>(o));
    for (QObject *o : DuctDD)
        if (o)
            blocked.push_back(std::make_unique<QSignalBlocker>(o));
    for (int k = 0; k < kDuctRuns; ++k) {
        const DuctRunInputs &d = r.ducts[k];
        if (d.ductType.isNull())
            continue; // the drill-down shows what it showed
        // A null list index becomes 0. The path is set only if it is complete; otherwise
        // showDuctType works from whatever the drill-down has selected.
        DuctDD[k + 1]->setDDIndex(d.ddIndex.isNull() ? 0 : qint16(d.ddIndex.number()));
        if (IsPathComplete(d.ductType.text()))
            DuctDD[k + 1]->setSelPath(d.ductType.text());
        showDuctType(k);
    }
    for (int k = 0; k < kDuctRuns; ++k) {
        const RunControls &c = kRuns[k];
        const DuctRunInputs &d = r.ducts[k];
        setComboText(Combo1[c.insulation], d.insulation);
        setComboText(Combo1[c.leakage], d.leakage);
        fpDuct[c.supply]->setText(d.supplyArea);
        fpDuct[c.ret]->setText(d.returnArea);
        chkDuctConf[c.check]->setChecked(d.percentMode);
        // The box's signal is blocked, so the frame would not follow the new check state without
        // this call.
        showPercentMode(k);
        fpDuct[c.percent]->setText(num(d.percent));
    }
    // Locations come last because showLocation reads the check boxes through showPercentMode, and
    // its call for run 1 reaches into the fields of the other runs.
    for (int k = 0; k < kDuctRuns; ++k) {
        QComboBox *location = Combo2[kRuns[k].location];
        // An empty location shows the first entry, but with signals blocked the record itself
        // stays empty.
        if (r.ducts[k].location.isEmpty())
            location->setCurrentIndex(0);
        else
            setComboText(location, r.ducts[k].location);
        showLocation(k);
    }
    // The blocked percentage fields did not trigger fpDuct_Change, which otherwise keeps the total
    // up to date.
    showPercentTotal();
}

void DuctFace::showResults(const AirLoadResults &r)
{
    const auto set = [this](int index, double x) { fpdsinput[index]->setText(num(x)); };
    for (int k = 0; k < kDuctRuns; ++k) {
        const RunControls &c = kRuns[k];
        const DuctRunResults &d = r.ducts[k];
        set(c.heatLoad, d.systemHeatLoad);
        set(c.sensLoad, d.systemSensLoad);
        set(c.heatFactor, d.heatFactor);
        set(c.coolFactor, d.sensFactor);
        set(c.heatDuct, d.heatLoss);
        set(c.sensDuct, d.sensGain);
        set(c.latDuct, d.latentGain);
        // Without computed areas the typed ones stay untouched. Computed ones appear in the fields
        // only: with signals blocked, fpDuct_Change does not copy them into the bound inputs or
        // start another announcement.
        if (d.areasComputed) {
            // The share's areas are computed: shown, not an edit.
            const QSignalBlocker supply(fpDuct[c.supply]);
            const QSignalBlocker ret(fpDuct[c.ret]);
            fpDuct[c.supply]->setText(d.supplyArea);
            fpDuct[c.ret]->setText(d.returnArea);
        }
    }
    // Brings the total back if clearResults has emptied it since the last change of a share.
    showPercentTotal();
}

} // namespace corvane
