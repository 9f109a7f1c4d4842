// The air-load editor: the host of the three faces, loading and storing the
// item, face switching, the item's loads and the commands.

#include "ui/airloads/frminfventduct.h"

#include "calc/airloads/airloaditem.h"
#include "calc/airloads/ducts.h"
#include "calc/airloads/infiltration.h"
#include "calc/design/jobdesign.h"
#include "calc/rollup/rollup.h"
#include "controls/drilldown/tavrel.h"
#include "data/errors.h"
#include "job/nodekey.h"
#include "ui/airloads/frmductest.h"
#include "ui/common/entryguard.h"
#include "ui/common/windowhelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane {

using namespace infventduct;

FrmInfVentDuct::FrmInfVentDuct(AppState &state, EditorServices services, QWidget *parent)
    : QWidget(parent)
    , EditorProtocol(state, std::move(services), kFormName, QStringLiteral("inf"))
{
    setObjectName(kFormName);
    // The faces scroll inside the form, so that the form fits beside the job
    // tree on a small screen.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    auto *layout = new QVBoxLayout(content);
    auto *top = new QHBoxLayout;
    title = named(new QLabel(QStringLiteral("Infiltration, Ventilation, and Duct Loss"), content), "Label2_0");
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    title->setFont(font);
    top->addWidget(title);
    top->addStretch();
    auto *label5 = named(new QLabel(QStringLiteral("ID"), content), "Label5");
    label5->hide();
    top->addWidget(label5);
    txtID = named(new QLineEdit(kNoItemKey, content), "txtID");
    txtID->setMaximumWidth(70);
    txtID->hide(); // holds the item's key; not for the user
    top->addWidget(txtID);
    layout->addLayout(top);

    infiltration = new InfiltrationFace(content);
    ventilation = new VentilationFace(content);
    ducts = new DuctFace(content);
    layout->addWidget(infiltration, 1);
    layout->addWidget(ventilation, 1);
    layout->addWidget(ducts, 1);
    ventilation->hide();
    ducts->hide();
    connectFaces();

    m_inputs.compLeak.clear();
    setUpForm(this, txtID);
}

FrmInfVentDuct::~FrmInfVentDuct() = default;

void FrmInfVentDuct::connectFaces()
{
    infiltration->bind(&m_inputs);
    ventilation->bind(&m_inputs);
    ducts->bind(&m_inputs);
    infiltration->onEdit = [this] { store(); };
    infiltration->onPrint = [this] { vaBtn1_Click(Command::PrintScreen); };
    infiltration->describeShielding = [this](const QString &shielding) {
        std::optional<QString> description;
        trapped(QStringLiteral("cmbShield_Change()"),
                [&] { description = ShieldingDescription(m_state.dbMJ8Tables, shielding); });
        return description;
    };
    ventilation->onEdit = [this] { store(); };
    ducts->onEdit = [this] { store(); };
    ducts->onCommand = [this](int command) { vaBtn1_Click(command); };
    ducts->ductSystemType = [this](const QString &id) {
        std::optional<QString> type;
        trapped(QStringLiteral("DuctDD_ItemSelChange()"), [&] { type = DuctSystemType(m_state.dbMJ8Tables, id); });
        return type;
    };
}

void FrmInfVentDuct::Form_Load()
{
    m_formLoaded = true;
    trapped(QStringLiteral("Form_Load()"), [&] {
        infiltration->setChoices(ReadInfiltrationChoices(m_state.dbMJ8Tables));
        // The password first: naming the file opens it.
        const DuctSystemList &list = DuctSystemListing();
        for (int k = 1; k <= kDuctRuns; ++k) {
            tavrel::Tavrel *dd = ducts->DuctDD[k];
            const QSignalBlocker block(dd);
            dd->setDatabasePW(m_state.gDbPassword);
            dd->setDatabase(dataFolderFile(QStringLiteral("\\mj8tables.mdb")));
            dd->setTable(list.table);
            dd->setItemKeyField(list.keyField);
            dd->setHideIfOnlyOne(true);
            dd->setDD1Name(QStringLiteral("Type Selection"));
            dd->setDD2Name(QStringLiteral("Number Selection"));
            dd->setDD2List(list.numberLevels);
            dd->setDd1list(list.typeLevels);
        }
    });
}

void FrmInfVentDuct::showFace(const QString &tag)
{
    m_face = kindOfTag(tag);
    infiltration->setVisible(m_face == ItemKind::Infiltration);
    ventilation->setVisible(m_face == ItemKind::Ventilation);
    ducts->setVisible(m_face == ItemKind::Duct);
}

void FrmInfVentDuct::refreshLists()
{
    ducts->refreshLists();
}

void FrmInfVentDuct::startAfresh()
{
    AirLoadRecord fresh;
    fresh.compLeak.clear();
    m_inputs = AirLoadInputsOf(fresh);
    m_results = AirLoadResultsOf(fresh);
    m_systemId = 0;
    m_loadFailed = false;
    m_formLoaded = false;
    txtID->setText(kNoItemKey);
    infiltration->startAfresh();
    ventilation->startAfresh();
    ducts->startAfresh();
}

void FrmInfVentDuct::CheckValid()
{
    markInputs(true);
}

void FrmInfVentDuct::LoadNode(const QString &nodeKey)
{
    QString key = nodeKey;
    loadNode(key);
}

bool FrmInfVentDuct::loadNode(QString &key)
{
    if (!m_formLoaded)
        Form_Load();
    if (key.startsWith(QLatin1Char('n')))
        key.remove(0, 1);
    const bool ok = trapped(QStringLiteral("LoadNode(%1)").arg(key), [&] {
        bool numeric = false;
        const int id = key.toInt(&numeric);
        if (!numeric)
            throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("No current record."));
        // The ventilation choice is the editor's, kept for every item.
        const AirLoadRecord opened = OpenAirLoadItem(designSources(), id, ventilation->ventilationOnly(),
                                                     services().loads);
        m_inputs = AirLoadInputsOf(opened);
        m_results = AirLoadResultsOf(opened);
        m_systemId = opened.systemId;
        txtID->setText(QStringLiteral("n%1").arg(id));
        infiltration->showInputs(m_inputs);
        ventilation->showInputs(m_inputs);
        ducts->showInputs(m_inputs);
        showResults();
    });
    m_loadFailed = !ok;
    if (ok) {
        showItemLoads();
        CheckValid();
    }
    return ok;
}

AirDesignSources FrmInfVentDuct::designSources()
{
    return {m_state.dbLoadData, m_state.dbWeather, m_state.dbMJ8Tables, *services().design};
}

void FrmInfVentDuct::showResults()
{
    infiltration->showResults(m_results);
    infiltration->showAreaTable(m_results);
    ventilation->showResults(m_results);
    ducts->showResults(m_results);
}

void FrmInfVentDuct::showItemLoads()
{
    LoadReadouts *readouts = services().readouts;
    if (!readouts)
        return;
    const FaceLoads *loads = m_face == ItemKind::Infiltration  ? &m_results.infiltration
                             : m_face == ItemKind::Ventilation ? &m_results.ventilation
                             : m_face == ItemKind::Duct        ? &m_results.ductLoads
                                                               : nullptr;
    if (loads)
        readouts->showLoads(num(loads->heating), num(loads->sensible), num(loads->latent));
}

void FrmInfVentDuct::store()
{
    // Nothing is written over the item after a load that failed, while the
    // item is being removed, or before an item was loaded.
    if (m_loadFailed || m_state.gRemovingNode || !holdsItem())
        return;
    AirLoadCalculation calculation(designSources(), services().loads);
    storeItem(EditOf(m_inputs, calculation));
    if (!calculation.record())
        return; // reported; the read-outs keep the stored results
    m_results = AirLoadResultsOf(*calculation.record());
    showResults();
    showItemLoads();
}

void FrmInfVentDuct::SaveNode()
{
    // The inputs as shown, stored with every result brought up to date.
    store();
    CheckValid();
}

// --- Commands --------------------------------------------------------------

bool FrmInfVentDuct::printLeakageGrid(QPrinter &printer, bool showDialog)
{
    return infiltration->printLeakageGrid(printer, showDialog);
}

void FrmInfVentDuct::previewDucts()
{
    const BusyCursor busy; // taken off on every path
    SaveNode();
    if (m_loadFailed || !holdsItem())
        return;
    const bool ok = trapped(QStringLiteral("vaBtn1_Click()"), [&] {
        double heat = 0, sens = 0, lat = 0;
        QString systemKey = QString::number(m_systemId);
        if (m_rollUp) {
            // The base loads only: the roll-up's reduced totals are not
            // kept in the rows (the transaction is not committed).
            Transaction preview(m_state.dbLoadData);
            m_rollUp->RollUpLoads(systemKey, heat, sens, lat, true);
        }
        const double radiant = GetRadiantFloorLoad(JobRows(m_state.dbLoadData), systemKey);
        SetPreviewLoads(m_inputs, heat, radiant, sens);
    });
    // The duct loads against the previewed system loads.
    if (ok)
        store();
}

void FrmInfVentDuct::estimateDuctAreas()
{
    FrmDuctEst estimate(m_results.heatedArea, m_results.cooledArea, this);
    if (estimate.exec() == QDialog::Accepted) {
        // The estimates belong to the first run, whichever run asked.
        ducts->enterEstimate(estimate.supplyText(), estimate.returnText());
    }
}

void FrmInfVentDuct::vaBtn1_Click(int index)
{
    if (index == Command::Preview) {
        previewDucts();
    } else if (index == Command::PrintScreen) {
        QPrinter printer;
        printLeakageGrid(printer);
    } else {
        for (const RunControls &c : kRuns)
            if (c.estimate == index)
                estimateDuctAreas();
    }
}

} // namespace corvane

#include "job/editorregistry.h"
#include "job/job.h"
#include "ui/editors/editorregistration.h"

namespace corvane {

FrmInfVentDuct *registerAirLoadEditor(AppState &state, const EditorServices &services, EditorRegistry &editors,
                                      RollUp *rollUp, QWidget *parent)
{
    auto *form = new FrmInfVentDuct(state, services, parent);
    form->setRollUp(rollUp);
    return RegisterEditor(form, editors, services.job);
}

} // namespace corvane
