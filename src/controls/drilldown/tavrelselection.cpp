// The selection path (the chosen text of every level joined by "|") read and
// assigned, and the selection of a record by its key.
#include "tavrel.h"

#include "tavrelprivate.h"

#include <QLabel>

namespace tavrel {

namespace {

constexpr int SelPathColumn = 4;

QString cellText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

QString Tavrel::currentSelPath() const
{
    if (m_pause)
        return QString();
    if (m_view == 3) {
        const int row = m_favoritesList->currentRowIndex();
        return row < 1 ? QString() : m_favoritesList->text(row, SelPathColumn);
    }
    const QStringList fields = activeFields();
    if (fields.size() < 2)
        return m_selPath;
    QString path;
    for (int k = 0; k < fields.size(); ++k) {
        if (k > 0)
            path += QLatin1Char('|');
        const int row = m_lists[k]->currentRowIndex();
        if (row > 0)
            path += m_lists[k]->text(row, 0);
    }
    return path;
}

void Tavrel::applySelPath(const QString &path)
{
    if (m_pause)
        return;
    if (m_designTime)
        throw Failure(ErrorNumber::SetNotPermitted, QStringLiteral("Set not permitted"));
    m_selPath = path;
    // The key of an earlier choice must not outlive the lists it came from:
    // the path sets it again when it leads to a record.
    m_itemSelected = QString();
    const QStringList fields = activeFields();
    const QStringList parts = path.split(QLatin1Char('|'));
    // The levels of the path keep the rows they show until the walk below
    // reads their queries; the rest is cut back to the header.
    for (int i = 1; i < LevelCount; ++i) {
        LevelList *list = m_lists[i];
        list->suspendPainting();
        if (i < parts.size() && !m_shownQuery[i].isEmpty()) {
            const bool pause = m_pause;
            m_pause = true;
            list->setCurrentRowIndex(-1);
            m_pause = pause;
        } else {
            list->setRows(1);
            m_shownQuery[i].clear();
        }
        list->hide();
    }
    if (fields.join(QString()).isEmpty() || parts.first().isEmpty()) {
        for (int i = 1; i < LevelCount; ++i)
            m_lists[i]->resumePainting();
        rebuildLevels();
        return;
    }
    if (parts.size() > fields.size()) {
        for (int i = 1; i < LevelCount; ++i)
            m_lists[i]->resumePainting();
        throw Failure(ErrorNumber::ItemNotFound,
                      QStringLiteral("The selection path \"%1\" has %2 parts, but the drill order has only %3 fields.")
                          .arg(path)
                          .arg(parts.size())
                          .arg(fields.size()));
    }

    m_help->hide();
    m_applyingSelPath = true;
    struct Finish {
        Tavrel *self;
        ~Finish()
        {
            for (int i = 1; i < LevelCount; ++i)
                self->m_lists[i]->resumePainting();
            self->m_applyingSelPath = false;
        }
    } finish{this};

    openSource();
    LevelQuery first;
    first.table = m_table;
    first.field = fields[0];
    // A first level the table gives no rows for keeps what it shows.
    if (m_shownQuery[0] == levelQueryKey(first) || !m_source->select(first).isEmpty())
        showLevelRows(0, first);
    setLevelRow(0, m_lists[0]->findRow(parts[0], 1));

    for (int k = 1; k < parts.size(); ++k) {
        QString unused;
        const LevelQuery query = buildLevelQuery(m_table, fields[k], fields, getChosenValues(LevelCount - 1), k - 1,
                                                 &unused);
        showLevelRows(k, query);
        LevelList *list = m_lists[k];
        if (list->rows() > 2)
            list->show();
        else if (list->rows() == 2)
            list->setHidden(m_hideIfOnlyOne);
        if (k == parts.size() - 1)
            m_applyingSelPath = false; // the last pick is handled as a user's pick
        const int found = list->findRow(parts[k], 1);
        setLevelRow(k, found);
        if (found != -1)
            list->scrollRowIntoView(found);
    }
    closeSource();
    m_applyingSelPath = false;
    arrangeLevelLists();
}

void Tavrel::applyItemSelected(const QVariant &key)
{
    if (m_pause)
        return;
    m_itemSelected = key;
    // Hosts give 0 for an item without a chosen record (no reference row has
    // the key 0): like the empty key it clears the choice, so that the lists
    // and SelPath do not keep showing the previous item's record.
    const QString keyText = key.toString().trimmed();
    if (keyText.isEmpty() || keyText == QLatin1String("0")) {
        rebuildLevels();
        return;
    }
    if (tableIsEmpty())
        return;
    const QStringList fields = activeFields();
    if (fields.size() < 2)
        return;
    openSource();
    const FieldType keyType = fieldTypeOf(m_table, m_itemKeyField);
    LevelQuery query;
    query.table = m_table;
    query.field = QStringLiteral("*");
    query.conditions.append({m_itemKeyField, keyType, key.toString()});
    const Rows rows = m_source->select(query);
    if (!rows.isEmpty()) {
        const QList<QVariant> record = rows.values.first();
        struct Replay {
            std::optional<QString> &key;
            ~Replay() { key.reset(); }
        } replay{m_replayedKey};
        m_replayedKey = key.toString();
        QStringList values;
        for (const QString &field : fields) {
            const int column = rows.columnIndex(field);
            values.append(column >= 0 ? cellText(record.value(column)) : QString());
        }
        replayLevels(fields, values);
    }
    closeSource();
}

} // namespace tavrel
