#pragma once
// The name lists of new items: one table per item kind in the name-list
// database, each row a name with its place (`roworder`, from 1). The first
// name is what a new item of that kind is called. The room list also carries
// the three report-check flags of each name.
//
// NameListEditor is the "Names" tab without its widgets: the list shown, the
// current row, the name field and the three check boxes; every command that
// changes the list rewrites its table at once.

#include "data/database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace corvane::setup {

struct NameEntry {
    QString name;
    std::array<bool, 3> checks{}; // room list: walls, floors, ceilings
    bool operator==(const NameEntry &) const = default;
};

// The captions of the ten lists in the order of their option buttons; the
// table of a list is its caption in lower case.
const QStringList &NameListCaptions();
inline constexpr int kRoomList = 3;

// The list's names by roworder. list is an index of NameListCaptions().
std::vector<NameEntry> ReadNameList(Database &names, int list);

// The names of a name-list table by roworder, for the name boxes of the
// editors; empty when the file is closed or has no such table.
QStringList NameListNames(Database &names, const QString &table);

// Replaces the list's table by entries, numbered from 1, in one transaction:
// when any row cannot be written the table is left as it was and the error
// is thrown.
void SaveNameList(Database &names, int list, const std::vector<NameEntry> &entries);

class NameListEditor {
public:
    static inline const QString kBlankName = QStringLiteral("The name cannot be blank!");
    static inline const QString kNoRow = QStringLiteral("You must select a row to update!");
    static inline const QString kUpdated = QStringLiteral("Database Updated Successfully.");

    explicit NameListEditor(Database &names)
        : m_names(names)
    {
    }

    // Shows a list; when it has names the first becomes the current row.
    void show(int list);
    // The current row changes (1-based, 0 for none): fills the name field
    // and, on the room list, the check boxes.
    void select(int row);

    void moveUp();
    void moveDown();
    void add();
    void update();
    void remove();

    int list() const { return m_list; }
    bool isRoomList() const { return m_list == kRoomList; }
    const std::vector<NameEntry> &rows() const { return m_rows; }
    int current() const { return m_current; }

    // The scratch fields the user types and ticks.
    QString nameField;
    std::array<bool, 3> checks{};

private:
    // Stores entries; the editor takes them only once they are stored.
    void commit(std::vector<NameEntry> entries, int current);

    Database &m_names;
    int m_list = 0;
    std::vector<NameEntry> m_rows;
    int m_current = 0;
};

} // namespace corvane::setup
