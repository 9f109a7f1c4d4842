/*
 * Shows a zone's name beside a help text and keeps the name in step with the tree. LoadNode reads
 * the row into the name box with its signals blocked, then renames the tree item once by hand.
 * From then on each change of the box's text goes through cmbName_Change to the tree item alone.
 * The row takes the name only when SaveNode runs, from whatever the box holds at that moment.
 */
#include "ui/editors/frmzone.h"

#include "calc/components/zoneinputs.h"
#include "job/nodekey.h"
#include "ui/editors/rtftext.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextBrowser>

namespace corvane {

FrmZone::FrmZone(AppState &state, EditorServices services, QWidget *parent)
    : QWidget(parent)
    , EditorProtocol(state, std::move(services), kFormName, QStringLiteral("zone"))
{
    setObjectName(kFormName);
    auto *layout = new QGridLayout(this);
    Label2 = new QLabel(QStringLiteral("Zone"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont title = Label2->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    Label2->setFont(title);
    LabelName = new QLabel(QStringLiteral("Name"), this);
    LabelName->setObjectName(QStringLiteral("LabelName"));
    cmbName = new QComboBox(this);
    cmbName->setObjectName(QStringLiteral("cmbName"));
    cmbName->setEditable(true);
    // Without this, pressing Enter in the editable box would add the typed text to the list of
    // names.
    cmbName->setInsertPolicy(QComboBox::NoInsert);
    // Set before the signal is connected at the end, so this placeholder renames nothing.
    cmbName->setEditText(QStringLiteral("Combo1"));
    cmbName->setMinimumWidth(260);
    txtID = new QLineEdit(this);
    txtID->setObjectName(QStringLiteral("txtID"));
    rtbzone = new QTextBrowser(this);
    rtbzone->setObjectName(QStringLiteral("rtbzone"));
    // A click on a link must not replace the help text with the link's target.
    rtbzone->setOpenLinks(false);
    layout->addWidget(Label2, 0, 0, 1, 3);
    layout->addWidget(LabelName, 1, 0);
    layout->addWidget(cmbName, 1, 1);
    layout->setColumnStretch(2, 1);
    layout->addWidget(rtbzone, 2, 0, 1, 3);
    layout->setRowStretch(2, 1);
    setUpForm(this, txtID);

    // The name box renames the tree item at every change, typed or set.
    connect(cmbName, &QComboBox::editTextChanged, this, [this] { cmbName_Change(); });
}

void FrmZone::Form_Load()
{
    // Marks the help as read even when Form_Load is called directly, so the first LoadNode does
    // not read it again.
    m_loaded = true;
    rtbzone->setHtml(HelpFileHtml(kHelpFile, dataFolderFile(kHelpFile)));
}

void FrmZone::LoadNode(const QString &nodeKey)
{
    if (!m_loaded)
        Form_Load();
    trapped(QStringLiteral("LoadNode(%1)").arg(nodeKey), [&] {
        const std::optional<NodeRow> row = readRow(nodeKey);
        if (!row)
            return; // the zone shown before stays
        const components::ZoneInputs zone = components::ZoneInputsOf(*row);
        {
            // setEditText emits editTextChanged, which would run the rename from inside the fill;
            // the blocker ends with this block, before the one deliberate call below.
            const QSignalBlocker quiet(cmbName);
            txtID->setText(NodeKey(row->id()));
            cmbName->setEditText(zone.name);
        }
        cmbName_Change(); // the tree item shows the name
    });
}

void FrmZone::PopNames()
{
    fillNameList(cmbName);
}

components::ZoneInputs FrmZone::inputs() const
{
    return {cmbName->currentText()};
}

void FrmZone::SaveNode()
{
    // The name box renames the tree item as the user types; the row takes the
    // name here, when the main window stores the editor.
    if (m_state.gRemovingNode || !holdsItem()) {
        // While a node is being removed, or when the form holds no item, nothing is stored and
        // only the checks are rebuilt.
        rebuildChecks();
        return;
    }
    storeItem(components::EditOf(inputs()));
}

void FrmZone::startAfresh()
{
    // Keeps the placeholder text from being taken for a new name and reaching the tree.
    const QSignalBlocker quiet(cmbName);
    txtID->setText(kNoItemKey);
    cmbName->clear();
    cmbName->setEditText(QStringLiteral("Combo1"));
}

void FrmZone::cmbName_Change()
{
    trapped(QStringLiteral("cmbName_Change()"), [&] { renameTreeItem(cmbName->currentText()); });
}

} // namespace corvane
