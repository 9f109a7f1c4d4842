/*
 * Loads name lists, rewrites their tables and carries out the editing commands on the list shown.
 * Each command that changes the list works on a copy of the rows; commit saves that copy as the
 * whole table and only then makes it the editor's own, so a save that throws leaves the rows and
 * the current row as they were. Call show before the commands: add on an editor that has loaded
 * nothing would replace the table of list 0 by the one new name.
 */
#include "data/setup/namelists.h"

#include "data/errors.h"
#include "data/prompt.h"

#include <algorithm>

namespace corvane::setup {

namespace {

// In the order of NameEntry::checks: walls, floors, ceilings.
const char *const kCheckColumns[3] = {"AutoChkwall", "AutoChkfloor", "AutoChkceil"};

QString tableOf(int list)
{
    // Guards the caption lookup below, which needs an index from 0 to 9. List 3, for example,
    // gives the table "room".
    if (list < 0 || list >= NameListCaptions().size())
        throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("There is no name list number %1.").arg(list));
    return NameListCaptions()[list].toLower();
}

} // namespace

const QStringList &NameListCaptions()
{
    // The position of a caption is its list number, so "Room" must stay at index 3 to agree with
    // kRoomList. A changed caption would also change the table name that is looked up.
    static const QStringList captions = {
        QStringLiteral("Ceiling"),      QStringLiteral("Door"),   QStringLiteral("Floor"), QStringLiteral("Room"),
        QStringLiteral("Skylight"),     QStringLiteral("System"), QStringLiteral("Wall"),  QStringLiteral("Window"),
        QStringLiteral("Infiltration"), QStringLiteral("Zone")};
    return captions;
}

std::vector<NameEntry> ReadNameList(Database &names, int list)
{
    std::vector<NameEntry> entries;
    Recordset rows =
        names.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY roworder, rowid").arg(QuoteName(tableOf(list))));
    for (; !rows.eof(); rows.moveNext()) {
        NameEntry entry{rows.field(QStringLiteral("Name")).text(), {}};
        // Only the room list has its check columns read; entries of the other lists keep all three
        // flags false.
        if (list == kRoomList) {
            for (int i = 0; i < 3; ++i)
                entry.checks[i] = rows.field(QLatin1String(kCheckColumns[i])).toBool();
        }
        entries.push_back(entry);
    }
    return entries;
}

QStringList NameListNames(Database &names, const QString &table)
{
    QStringList list;
    if (!names.isOpen() || !names.tableExists(table))
        return list;
    Recordset rows =
        names.openRecordset(QStringLiteral("SELECT Name FROM %1 ORDER BY roworder, rowid").arg(QuoteName(table)));
    for (; !rows.eof(); rows.moveNext())
        list << rows.field(0).text();
    return list;
}

void SaveNameList(Database &names, int list, const std::vector<NameEntry> &entries)
{
    const QString table = tableOf(list);
    Transaction transaction(names);
    // The table is emptied and filled again, so a column not set below does not carry its old
    // value over.
    names.execute(QStringLiteral("DELETE FROM %1").arg(QuoteName(table)));
    Recordset rows = names.openTable(table);
    for (std::size_t j = 0; j < entries.size(); ++j) {
        rows.addNew();
        // Numbering by position closes the gap a removed name leaves: entry 0 gets 1, entry 1 gets
        // 2.
        rows.setField(QStringLiteral("roworder"), static_cast<int>(j + 1));
        rows.setField(QStringLiteral("Name"), entries[j].name);
        if (list == kRoomList) {
            for (int i = 0; i < 3; ++i)
                rows.setField(QLatin1String(kCheckColumns[i]), entries[j].checks[i]);
        }
        rows.update();
    }
    transaction.commit();
}

void NameListEditor::show(int list)
{
    // Read into a local first, so that a failed read leaves the list shown before in place.
    std::vector<NameEntry> rows = ReadNameList(m_names, list);
    m_list = list;
    m_rows = std::move(rows);
    m_current = 0;
    if (!m_rows.empty())
        select(1);
}

void NameListEditor::select(int row)
{
    // A row out of range becomes 0, no current row: with three names, 4 gives 0.
    m_current = (row >= 1 && row <= static_cast<int>(m_rows.size())) ? row : 0;
    if (m_current < 1) {
        nameField.clear();
        return;
    }
    nameField = m_rows[m_current - 1].name;
    if (isRoomList())
        checks = m_rows[m_current - 1].checks;
}

void NameListEditor::moveUp()
{
    if (m_current < 2)
        return;
    std::vector<NameEntry> entries = m_rows;
    // Rows count from 1 and the vector from 0: with row 3 current, indices 2 and 1 change places
    // and row 2 becomes current.
    std::swap(entries[m_current - 1], entries[m_current - 2]);
    commit(std::move(entries), m_current - 1);
    // Fills the scratch fields from the stored row again, which drops text typed but not saved.
    select(m_current);
}

void NameListEditor::moveDown()
{
    if (m_current < 1 || m_current >= static_cast<int>(m_rows.size()))
        return;
    std::vector<NameEntry> entries = m_rows;
    std::swap(entries[m_current - 1], entries[m_current]);
    commit(std::move(entries), m_current + 1);
    select(m_current);
}

void NameListEditor::add()
{
    if (nameField.isEmpty()) {
        prompt().message(kBlankName, PromptIcon::Exclamation);
        return;
    }
    std::vector<NameEntry> entries = m_rows;
    // The name goes to the end and the current row stays. Outside the room list the flags are
    // stored as false, so ticks left from a room do not come along.
    entries.push_back({nameField, isRoomList() ? checks : std::array<bool, 3>{}});
    commit(std::move(entries), m_current);
}

void NameListEditor::update()
{
    if (m_current < 1) {
        prompt().message(kNoRow, PromptIcon::Exclamation);
        return;
    }
    if (nameField.isEmpty()) {
        prompt().message(kBlankName, PromptIcon::Exclamation);
        return;
    }
    std::vector<NameEntry> entries = m_rows;
    entries[m_current - 1].name = nameField;
    if (isRoomList())
        entries[m_current - 1].checks = checks;
    commit(std::move(entries), m_current);
    prompt().message(kUpdated);
}

void NameListEditor::remove()
{
    if (m_current < 1) {
        prompt().message(kNoRow, PromptIcon::Exclamation);
        return;
    }
    std::vector<NameEntry> entries = m_rows;
    entries.erase(entries.begin() + (m_current - 1));
    // The row after the removed one takes its number. Removing row 3 of 3 makes row 2 current;
    // removing the last name left gives 0, and select then clears the name field.
    const int next = std::min(m_current, static_cast<int>(entries.size()));
    commit(std::move(entries), next);
    select(next);
}

void NameListEditor::commit(std::vector<NameEntry> entries, int current)
{
    SaveNameList(m_names, m_list, entries);
    m_rows = std::move(entries);
    m_current = current;
}

} // namespace corvane::setup
