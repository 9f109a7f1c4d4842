/*
 * Shows one tab per kind of item, a drill-down list and an optional set of NFRC figures, and
 * writes the choice made there to the open job. A change of tab or of the NFRC box leads to
 * tabSetup, which reloads the list and ends in updateApply, as does a selection in the list. Apply
 * takes the choice from currentChoice, tests it, asks, has the editors let go and then hands it to
 * tools::ApplyBatchChange. The state and the job are held by reference and must outlive the
 * window.
 */
#include "ui/designtools/frmbatchchange.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/appstate.h"
#include "data/prompt.h"
#include "job/job.h"
#include "ui/common/databaserowsource.h"
#include "ui/common/entryguard.h"
#include "ui/common/windowhelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace corvane {

namespace {
const QString kForm = QStringLiteral("frmBatchChange");
const QString kHelp = QStringLiteral(
    "To use the drilldown control: Select the option that fits your product in the leftmost box. As you select "
    "items, further boxes will appear to the right, enabling you to be more and more specific in your selections. "
    "After you have selected the final item, fill in the rest of the information on the screen.");
} // namespace

FrmBatchChange::FrmBatchChange(AppState &state, Job &job, ComponentLoads *loads, QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , m_state(state)
    , m_job(job)
    , m_loads(loads)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Corvane - Batch Item Change"));
    // Closing the window deletes it, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const tools::BatchTabDef &tab : tools::batchTabs())
        TabStrip1->addTab(tab.caption);

    dd = NewDrillDownList(this);
    dd->setObjectName(QStringLiteral("dd"));
    dd->setDD1Name(QStringLiteral("Type Selection"));
    dd->setDD2Name(QStringLiteral("Number Selection"));
    dd->setHelpText(kHelp);

    chkNFRC = new QCheckBox(QStringLiteral("NFRC Rated Fenestration"), this);
    chkNFRC->setObjectName(QStringLiteral("chkNFRC"));
    frmNFRC = new QGroupBox(this);
    frmNFRC->setObjectName(QStringLiteral("frmNFRC"));
    auto *grid = new QGridLayout(frmNFRC);
    const char *labels[] = {"NFRC U-Value", "NFRC SHGC", "NFRC Q15"};
    const char *labelNames[] = {"Label8", "Label3", "Label1"};
    // Row i belongs to the Input enumerator of the same value, so labels, names and fields must
    // keep that order: currentChoice reads row 2 as Q15. That row's label is kept in Label1
    // because tabSetup shows or hides it with its field.
    for (int i = 0; i < InputCount; ++i) {
        auto *label = new QLabel(QLatin1String(labels[i]), frmNFRC);
        label->setObjectName(QLatin1String(labelNames[i]));
        fpdsinput[i] = new quenta::calcDouble(frmNFRC);
        fpdsinput[i]->setObjectName(QStringLiteral("fpdsinput%1").arg(i));
        fpdsinput[i]->setDecimalPlaces(2);
        fpdsinput[i]->setMinValue(QStringLiteral("0"));
        fpdsinput[i]->setMaxValue(QStringLiteral("10"));
        fpdsinput[i]->setText(QStringLiteral("0"));
        grid->addWidget(label, i, 0);
        grid->addWidget(fpdsinput[i], i, 1);
        if (i == InputQ15)
            Label1 = label;
    }
    grid->setRowStretch(3, 1);

    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("vaBtn1_0"));
    btnApply = new QPushButton(QStringLiteral("Apply"), this);
    btnApply->setObjectName(QStringLiteral("vaBtn1_2"));

    auto *body = new QHBoxLayout;
    body->addWidget(dd, 1);
    body->addWidget(frmNFRC);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkNFRC);
    buttons->addStretch(1);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // Connected after the tabs are in place: the first addTab makes its tab current and would
    // otherwise run tabSetup before the list has its database.
    connect(TabStrip1, &QTabBar::currentChanged, this,
            [this] { GuardEntry(kForm, QStringLiteral("TabStrip1_Click"), [&] { tabSetup(); }); });
    connect(chkNFRC, &QCheckBox::toggled, this,
            [this] { GuardEntry(kForm, QStringLiteral("chkNFRC_Click"), [&] { nfrcChanged(); }); });
    connect(dd, &tavrel::Tavrel::ItemSelChange, this, [this] { updateApply(); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(btnApply, &QPushButton::clicked, this,
            [this] { GuardEntry(kForm, QStringLiteral("vaBtn1_Click(2)"), [&] { Apply(); }); });

    GuardEntry(kForm, QStringLiteral("Form_Load"), [&] {
        dd->setDatabasePW(m_state.gDbPassword);
        dd->setDatabase(m_state.dataPath(QStringLiteral("mj8tables.mdb")));
        dd->setItemKeyField(QStringLiteral("ID"));
        tabSetup();
        m_group = 0;
    });
    resize(1000, 520);
}

tools::BatchTab FrmBatchChange::selectedTab() const
{
    // The tab's index is taken as its BatchTab value, so batchTabs() must list the tabs in the
    // enumerators' order. A tab bar without tabs reports -1, which becomes 0.
    return static_cast<tools::BatchTab>(std::max(0, TabStrip1->currentIndex()));
}

tools::BatchChoice FrmBatchChange::currentChoice() const
{
    tools::BatchChoice c;
    c.itemKey = dd->ItemSelected().toString();
    c.path = dd->SelPath();
    c.nfrc = chkNFRC->isChecked();
    c.uValue = fpdsinput[InputUValue]->DoubleValue();
    c.shgc = fpdsinput[InputShgc]->DoubleValue();
    c.q15 = fpdsinput[InputQ15]->DoubleValue();
    return c;
}

void FrmBatchChange::layoutList()
{
    // Ticked: the NFRC group stands to the right of the list; clear: the list
    // takes its place.
    frmNFRC->setVisible(chkNFRC->isChecked());
}

void FrmBatchChange::tabSetup()
{
    const tools::BatchTab tab = selectedTab();
    const tools::BatchTabDef &def = tools::batchTab(tab);
    layoutList();
    if (tab != tools::BatchTab::Skylights)
        dd->setEnabledProperty(true);
    chkNFRC->setVisible(def.nfrcShown);
    if (def.nfrcShown) {
        // Moving to a tab of another group clears the box. In the nested run it is already clear,
        // so setChecked emits nothing and the recursion stops there; the outer run then goes on
        // with the box clear.
        if (m_group != def.group)
            chkNFRC->setChecked(false); // runs the NFRC change, which comes back here
        fpdsinput[InputQ15]->setVisible(def.q15Shown);
        Label1->setVisible(def.q15Shown);
    }
    // The old tab's two selections are emptied before the table changes, so that neither meets a
    // table it was not written for.
    dd->setDd1list(QString());
    dd->setDD2List(QString());
    dd->setTable(def.table);
    dd->setDd1list(chkNFRC->isChecked() && !def.dd1listNfrc.isEmpty() ? def.dd1listNfrc : def.dd1list);
    dd->setDD2List(def.dd2list);
    // Skylights alone ties the list to the box: ticked, the list is disabled. The other tabs
    // enable it near the top, which undoes this when the user leaves Skylights.
    if (tab == tools::BatchTab::Skylights)
        dd->setEnabledProperty(!chkNFRC->isChecked());
    m_group = def.group;
    updateApply();
}

void FrmBatchChange::nfrcChanged()
{
    layoutList();
    tabSetup();
}

void FrmBatchChange::updateApply()
{
    // Apply makes the same test again for itself, since it is public and can be called without the
    // button.
    btnApply->setEnabled(tools::BatchChoiceReady(selectedTab(), currentChoice()));
}

void FrmBatchChange::Apply()
{
    const tools::BatchTab tab = selectedTab();
    // Taken once, before a box opens, so the choice that was tested is the one written, even if
    // the fields change while the question is open.
    const tools::BatchChoice choice = currentChoice();
    if (!tools::BatchChoiceReady(tab, choice)) {
        prompt().message(QStringLiteral("Please complete the selection in the list before pressing Apply."),
                         PromptIcon::Exclamation);
        return;
    }
    if (prompt().question(tools::BatchQuestion(tab), PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
        return;
    {
        // The block ends the busy pointer before the closing message appears; on the early return
        // the destructor restores it as well.
        BusyCursor busy;
        // An editor that will not let go of its item keeps everything as it
        // was: its own later save would overwrite the change.
        if (!tools::ReleaseEditors(m_job))
            return;
        tools::ApplyBatchChange(m_job, m_loads, tab, choice);
    }
    prompt().message(QStringLiteral("Completed!"));
}

} // namespace corvane
