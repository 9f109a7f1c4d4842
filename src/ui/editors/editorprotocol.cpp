#include "ui/editors/editorprotocol.h"

#include "data/errors.h"
#include "data/prompt.h"
#include "data/setup/namelists.h"
#include "job/job.h"
#include "job/nodekey.h"
#include "ui/common/windowhelpers.h"
#include "ui/editors/toolbarkeys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace corvane {

EditorProtocol::EditorProtocol(AppState &state, EditorServices services, QString formName, QString tag)
    : m_state(state)
    , m_services(std::move(services))
    , m_formName(std::move(formName))
    , m_tag(std::move(tag))
{
}

EditorProtocol::~EditorProtocol() = default;

QString EditorProtocol::itemKey() const
{
    return m_txtID ? m_txtID->text() : kNoItemKey;
}

bool EditorProtocol::holdsItem() const
{
    return IsItemKey(itemKey());
}

std::optional<NodeRow> EditorProtocol::readRow(const QString &key) const
{
    if (!IsItemKey(key))
        return std::nullopt;
    return JobRows(m_state.dbLoadData).node(NodeIdOf(key));
}

std::optional<NodeRow> EditorProtocol::storeItem(ItemEdit edit)
{
    Job *job = m_services.job;
    const QString key = itemKey();
    if (!job || !IsItemKey(key))
        return std::nullopt;
    if (edit.tag.isEmpty())
        edit.tag = m_tag;
    if (!edit.calculate)
        edit.calculate = [loads = m_services.loads](const QString &item) {
            if (loads)
                loads->CalcNodeLoad(item);
        };
    const QString label = edit.recalculate ? QStringLiteral("CalcNodeLoad()") : QStringLiteral("SaveNode()");
    std::optional<NodeRow> stored;
    trapped(label, [&] {
        try {
            stored = job->EditItem(key, edit).row;
        } catch (const Error &error) {
            if (error.number() == ErrorNumber::MissingInput)
                stored = job->ItemRow(key);
            throw;
        }
    });
    rebuildChecks();
    return stored;
}

void EditorProtocol::fillNameList(QComboBox *combo)
{
    SetUpNameBox(combo, m_state.dbLoadData);
    const QString remembered = combo->currentText();
    combo->clear();
    const QStringList list = setup::NameListNames(m_state.dbNames, nameListTable());
    if (!list.isEmpty()) {
        combo->addItems(list);
        combo->setEditText(list.first());
    }
    if (!remembered.isEmpty())
        combo->setEditText(remembered);
}

void EditorProtocol::renameTreeItem(const QString &text)
{
    Job *job = m_services.job;
    const QString key = itemKey();
    if (job && job->tree().contains(key))
        job->tree().setText(key, text);
}

QString EditorProtocol::dataFolderFile(const QString &relative) const
{
    return m_state.dataPath(QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

void EditorProtocol::rebuildChecks()
{
    if (m_services.refreshChecks)
        m_services.refreshChecks();
}

void EditorProtocol::markInputs(bool complete)
{
    if (m_services.markInputs)
        m_services.markInputs(complete && m_missingItem != itemKey());
}

bool EditorProtocol::trapped(const QString &label, const std::function<void()> &body) const
{
    const bool calculation = label == QLatin1String("CalcNodeLoad()");
    if (calculation)
        m_missingItem.clear();
    if (debugMode()) {
        body();
        return true;
    }
    try {
        body();
        return true;
    } catch (const Error &error) {
        if (error.number() != ErrorNumber::MissingInput) {
            ReportError(error, m_formName, label);
            return false;
        }
        LogError(error, m_formName, label);
        m_missingItem = itemKey();
        if (m_services.markInputs)
            m_services.markInputs(false);
        const QString named = m_missingItem + QLatin1Char('\n') + error.description();
        if (named != m_missingNamed) {
            m_missingNamed = named;
            prompt().message(error.description(), PromptIcon::Exclamation);
        }
        return false;
    } catch (...) {
        ReportError(currentError(), m_formName, label);
        return false;
    }
}

void EditorProtocol::setUpForm(QWidget *form, QLineEdit *txtID)
{
    m_txtID = txtID;
    m_txtID->setText(kNoItemKey);
    m_txtID->setVisible(false);
    forwardKeysToToolbar(form);
    KeepReadingTabOrder(form);
}

} // namespace corvane
