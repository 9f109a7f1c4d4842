// The drill-down engine: level queries, user and silent steps, keeping deeper
// picks after a change higher up, the automatic step over single-item levels
// and the final key lookup.
//
// A user step (a pick, Reset, a new table or drill order) ends by raising
// ItemSelChange with ItemSelected; silent steps, which the engine runs from
// inside a step, raise nothing. Setting a list's current row raises its
// selection-change notification, which starts a user step of its own unless
// Pause, RestoringChoices or ApplyingSelPath is set, so one pick can raise
// several events; the last one carries the final state.
#include "tavrel.h"

#include "tavrelprivate.h"

#include <QLabel>

namespace tavrel {

namespace {

constexpr int NoPick = -1;

// Sets the stored Pause for the time the engine empties or refills a list.
class PauseScope {
public:
    explicit PauseScope(bool &pause)
        : m_pause(pause)
    {
        m_pause = true;
    }
    ~PauseScope() { m_pause = false; }
    PauseScope(const PauseScope &) = delete;
    PauseScope &operator=(const PauseScope &) = delete;

private:
    bool &m_pause;
};

// Sets Pause for the time the engine changes a list's rows or pick, and
// gives back the value it had.
class PauseKeeper {
public:
    explicit PauseKeeper(bool &pause)
        : m_pause(pause)
        , m_was(pause)
    {
        m_pause = true;
    }
    ~PauseKeeper() { m_pause = m_was; }
    PauseKeeper(const PauseKeeper &) = delete;
    PauseKeeper &operator=(const PauseKeeper &) = delete;

private:
    bool &m_pause;
    bool m_was;
};

QString cellText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// Everything that decides the rows of a level query, as one text.
QString levelQueryKey(const LevelQuery &query)
{
    const QChar unit(0x1f);
    QString key = query.table + unit + query.field + unit
                  + (query.orderColumn ? QStringLiteral("+") + *query.orderColumn : QString());
    for (const Condition &condition : query.conditions) {
        key += QChar(0x1e) + condition.field + unit + QString::number(static_cast<int>(condition.type)) + unit
               + condition.value;
    }
    return key;
}

bool Tavrel::tableIsEmpty() const
{
    return m_table.isEmpty() || m_table == QLatin1String("0");
}

QStringList Tavrel::activeFields() const
{
    QString order;
    if (m_view == 0)
        order = m_dd1List;
    else if (m_view == 1)
        order = m_dd2List;
    if (order.isEmpty())
        return {};
    return order.split(QLatin1Char('|')).mid(0, LevelCount);
}

QStringList Tavrel::getChosenValues(int count) const
{
    QStringList values;
    for (int i = 0; i < count && i < LevelCount; ++i) {
        const LevelList *list = m_lists[i];
        const int row = list->currentRowIndex();
        values.append(row < 1 ? QString() : list->text(row, 0));
    }
    return values;
}

FieldType Tavrel::fieldTypeOf(const QString &table, const QString &field)
{
    if (TableExists(table) || QueryExists(table))
        return m_source->fieldType(table, field);
    showMessage(MessageIcon::Warning, QStringLiteral("Table or query not found!"));
    throw Aborted();
}

LevelQuery Tavrel::buildLevelQuery(const QString &table, const QString &field, const QStringList &fields,
                                   const QStringList &values, int lastLevel, QString *pathText)
{
    pathText->clear();
    LevelQuery query;
    query.table = table;
    query.field = field;
    if (field != QLatin1String("*") && !m_orderBy.isEmpty()) {
        // The last "field-column" pair naming this field exactly orders its level.
        for (const QString &pair : m_orderBy.split(QLatin1Char('|'))) {
            const QStringList parts = pair.split(QLatin1Char('-'));
            if (parts.size() >= 2 && parts[0] == field)
                query.orderColumn = parts[1];
        }
    }
    for (int j = 0; j <= lastLevel && j < fields.size(); ++j) {
        const QString value = j < values.size() ? values[j] : QString();
        query.conditions.append({fields[j], fieldTypeOf(table, fields[j]), value});
        *pathText += value;
        if (j < lastLevel)
            *pathText += QStringLiteral(", ");
    }
    return query;
}

void Tavrel::rebuildLevels()
{
    selectLevelItem(-1, true);
}

void Tavrel::setLevelRow(int level, int row)
{
    m_lists[level]->setCurrentRowIndex(row);
    rethrowPending();
}

void Tavrel::emptyList(int level, const QString &header)
{
    PauseScope pause(m_pause);
    LevelList *list = m_lists[level];
    list->setRows(0);
    list->clearContents();
    list->setHeader(header);
    m_shownQuery[level].clear();
}

void Tavrel::forgetShownRows()
{
    for (QString &query : m_shownQuery)
        query.clear();
}

// Level `level` shows the rows of `query` without a pick. A list that shows
// that query's rows already keeps them: the reference tables do not change
// while a list is open, so the rows on screen are the rows the query reads.
void Tavrel::showLevelRows(int level, const LevelQuery &query)
{
    const QString key = levelQueryKey(query);
    LevelList *list = m_lists[level];
    PauseKeeper pause(m_pause);
    if (m_shownQuery[level] == key && list->fixedRows() == 1) {
        list->setCurrentRowIndex(NoPick);
        return;
    }
    const Rows rows = m_source->select(query);
    list->setRows(0);
    list->setHeader(query.field);
    const int column = std::max(0, rows.columnIndex(query.field));
    for (const QList<QVariant> &row : rows.values)
        list->addRow({cellText(row.value(column))});
    m_shownQuery[level] = key;
}

// The picks of a stored choice (the value of every level, in order) shown
// as a user's picks leave them: every level filled, its pick highlighted, a
// level of a single item hidden when HideIfOnlyOne; then the key looked up
// and ItemSelChange raised once. A level that shows its rows already keeps
// them. A value its level does not list ends the walk there without a pick.
void Tavrel::replayLevels(const QStringList &fields, const QStringList &values)
{
    const int n = static_cast<int>(fields.size());
    m_itemSelected = QString();
    m_reportedAmbiguity.clear();
    {
        PauseKeeper pause(m_pause);
        for (int i = n; i < LevelCount; ++i) {
            m_lists[i]->hide();
            m_lists[i]->setRows(0);
            m_shownQuery[i].clear();
        }
    }
    m_lists[0]->resumePainting();
    m_lists[0]->show();
    int reached = -1;
    for (int k = 0; k < n; ++k) {
        QString path;
        const LevelQuery query = buildLevelQuery(m_table, fields[k], fields, values, k - 1, &path);
        showLevelRows(k, query);
        LevelList *list = m_lists[k];
        const int row = list->findRow(k < values.size() ? values[k] : QString(), 1);
        {
            PauseKeeper pause(m_pause);
            list->setCurrentRowIndex(row);
        }
        if (m_hideIfOnlyOne && list->rows() <= 2) {
            list->hide();
            list->setTwipsWidth(0);
        } else {
            list->show();
        }
        if (row < 1)
            break;
        reached = k;
    }
    {
        PauseKeeper pause(m_pause);
        for (int i = std::max(reached + 2, 1); i < n; ++i) {
            m_lists[i]->setCurrentRowIndex(NoPick);
            m_lists[i]->hide();
        }
    }
    m_help->setHidden(reached >= 0);
    if (reached == n - 1)
        finalLookup(n - 1, fields);
    arrangeLevelLists();
    emit ItemSelChange(m_itemSelected.toString());
}

void Tavrel::selectLevelItem(int level, bool user)
{
    if (m_pause)
        return;
    if (level >= 0 && m_lists[level]->currentRowIndex() < 1)
        return;
    if (tableIsEmpty())
        return;
    if (!m_restoringChoices)
        m_itemSelected = QString();
    const QStringList fields = activeFields();
    const int n = static_cast<int>(fields.size());
    if (n < 2)
        return;
    if (level == -1)
        startOver(fields);
    if (level >= 0) {
        m_help->hide();
        if (m_restoringChoices) {
            m_lists[0]->show();
        } else {
            for (int i = level + 1; i < LevelCount; ++i)
                m_lists[i]->hide();
        }
    }
    if (level >= n - 1)
        finalLookup(level, fields);
    else
        fillNextLevel(level, fields);
    if (user) {
        arrangeLevelLists();
        emit ItemSelChange(m_itemSelected.toString());
    }
}

void Tavrel::startOver(const QStringList &fields)
{
    PauseScope pause(m_pause);
    m_reportedAmbiguity.clear();
    m_help->show();
    m_lists[0]->setRows(0);
    m_lists[0]->resumePainting();
    m_lists[0]->show();
    for (int i = 1; i < LevelCount; ++i) {
        m_lists[i]->hide();
        m_lists[i]->setRows(0);
    }
    for (int i = 0; i < fields.size(); ++i)
        m_lists[i]->setHeader(fields[i]);
    forgetShownRows();
}

void Tavrel::finalLookup(int level, const QStringList &fields)
{
    const int n = static_cast<int>(fields.size());
    openSource();
    const QStringList values = getChosenValues(n);
    const LevelQuery query = buildLevelQuery(m_table, m_itemKeyField, fields, values, std::min(level, n - 1),
                                             &m_chosenPathText);
    const Rows rows = m_source->select(query);
    closeSource();
    if (rows.values.size() == 1) {
        m_itemSelected = cellText(rows.values.first().value(0));
        m_reportedAmbiguity.clear();
        return;
    }
    if (rows.values.size() > 1 && m_replayedKey) {
        // The host named the record by its key: that key is exact even where
        // the drill fields repeat.
        for (const QList<QVariant> &row : rows.values) {
            if (cellText(row.value(0)) == *m_replayedKey) {
                m_itemSelected = *m_replayedKey;
                return;
            }
        }
    }
    if (rows.values.size() > 1) {
        // Taking one of several records would hand the host a construction
        // the user did not choose; no item is chosen and the user is told once.
        const QString path = m_table + QLatin1Char('|') + m_chosenPathText;
        if (path != m_reportedAmbiguity) {
            m_reportedAmbiguity = path;
            showMessage(MessageIcon::Warning, QStringLiteral("More than one item matches \"%1\", so none was chosen. "
                                                             "The table %2 has several rows with these values; "
                                                             "choose another item or correct the table.")
                                                  .arg(m_chosenPathText, m_table));
        }
    }
}

void Tavrel::fillNextLevel(int level, const QStringList &fields)
{
    const int n = static_cast<int>(fields.size());
    const int k = level + 1;
    m_itemSelected = QString();
    QList<std::optional<QString>> remembered;
    for (int i = 0; i < n; ++i) {
        const int row = m_lists[i]->currentRowIndex();
        remembered.append(i >= k && row >= 1 ? std::optional<QString>(m_lists[i]->text(row, 0)) : std::nullopt);
    }
    for (int i = k; i < n; ++i)
        emptyList(i, fields[i]);

    openSource();
    const QStringList values = getChosenValues(n);
    const LevelQuery query = buildLevelQuery(m_table, fields[k], fields, values, level, &m_chosenPathText);
    const Rows rows = m_source->select(query);
    const int column = std::max(0, rows.columnIndex(fields[k]));
    {
        PauseScope pause(m_pause);
        for (const QList<QVariant> &row : rows.values)
            m_lists[k]->addRow({cellText(row.value(column))});
    }
    m_shownQuery[k] = levelQueryKey(query);
    if (!m_restoringChoices && remembered[k] && m_lists[k]->findRow(*remembered[k], 1) >= 1)
        keepDeeperPicks(k, fields, remembered);
    closeSource();
    showNextLevel(k);
}

void Tavrel::keepDeeperPicks(int k, const QStringList &fields, const QList<std::optional<QString>> &remembered)
{
    const int n = static_cast<int>(fields.size());
    m_restoringChoices = true;
    for (int j = k; j < n; ++j) {
        const int row = remembered[j] ? m_lists[j]->findRow(*remembered[j], 1) : NoPick;
        setLevelRow(j, row);
        if (m_lists[j]->currentRowIndex() < 1) {
            for (int m = j; m < n; ++m)
                setLevelRow(m, NoPick);
            // The walk ends here: refill level j as an ordinary step, so that
            // a level left with a single item is still taken automatically.
            m_restoringChoices = false;
            selectLevelItem(j - 1, false);
            break;
        }
        selectLevelItem(j, false);
    }
    m_restoringChoices = false;
}

void Tavrel::showNextLevel(int k)
{
    LevelList *list = m_lists[k];
    if (m_hideIfOnlyOne && list->rows() <= 2) {
        list->hide();
        const bool single = list->rows() == 2;
        if (single)
            setLevelRow(k, 1);
        list->setTwipsWidth(0);
        if (single && !m_restoringChoices)
            selectLevelItem(k, false);
        return;
    }
    list->show();
    if (!m_hideIfOnlyOne && list->rows() == 2)
        setLevelRow(k, 1);
}

void Tavrel::onLevelSelectionChanged(int level)
{
    if (m_pause || m_restoringChoices || m_applyingSelPath)
        return;
    notification([&] { selectLevelItem(level, true); });
}

void Tavrel::onLevelClicked(int level)
{
    notification([&] { selectLevelItem(level, true); });
}

} // namespace tavrel
