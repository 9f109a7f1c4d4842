#pragma once
// Indexed reads and typed writes of the open job's rows of `nodes`.
//
// Calculations, editors and tools read the working copy through this API
// instead of writing their own SQL: a node row by id, the children of an item
// in tree order, and the system, zone and room an item lies in. Every query
// uses the indexes on nodes(job, Node) and nodes(job, Parent) and binds its
// values. Writes name their columns, which are checked against the node
// column set (an unknown column throws Error 3265 naming it) and bound.
//
// Ids are the bare node ids (the tree key without its "n"). Database failures
// throw corvane::Error.

#include "data/database.h"
#include "job/itemkind.h"

#include <QAnyStringView>
#include <QHash>
#include <QLatin1String>
#include <QPointer>
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

class JobTree;

// One row of `nodes` as read: every column by case-insensitive name.
class NodeRow {
public:
    NodeRow() = default;

    int id() const;        // Node
    int parent() const;    // Parent; 0 for a root (see isRoot)
    bool isRoot() const;   // Parent is Null or empty: the job root
    QString tag() const;   // "system", "room", ... (as stored)
    ItemKind kind() const; // the kind the tag names
    QString name() const;  // Name

    bool has(const QString &column) const;
    // The stored value; Null for an unknown column.
    Value value(const QString &column) const;
    Value value(QLatin1String column) const;
    // Null and empty text read as "" and 0; numbers read through the
    // program's lenient text-to-number rule (data/numbers).
    QString text(const QString &column) const;
    QString text(QLatin1String column) const;
    double number(const QString &column) const;
    double number(QLatin1String column) const;
    // True when the value is Null or empty text.
    bool isEmpty(const QString &column) const;
    bool isEmpty(QLatin1String column) const;

    // The position of a column in the row (its name matched without regard
    // to case, the spelling of the table found first); -1 when the row has
    // no such column. Positions are the same for every row of one query.
    int indexOf(const QString &column) const;
    // As above for a name spelt in Latin-1 (the nodecol constants): found
    // without making a QString of it.
    int indexOf(QLatin1String column) const;
    int columnCount() const { return int(m_values.size()); }
    // The value at a position (0 <= index < columnCount()).
    const Value &at(int index) const { return m_values[index]; }
    // The column name at a position, as the table spells it.
    QString columnName(int index) const;

private:
    friend class JobRows;
    struct Columns; // the column names of one query, by position and name

    std::shared_ptr<const Columns> m_columns; // shared by every row of one query
    QVector<Value> m_values;
    // The kind its tag names, found at the first kind() (the walks over
    // many rows ask each row for its kind again and again).
    mutable std::optional<ItemKind> m_kind;
};

// The name of a column a write names: a Latin-1 constant (the nodecol
// names), held without a copy, or any text. It reads as a QString where one
// is needed and compares with names without regard to how it is held.
class ColumnName {
public:
    ColumnName(const char *name)
    {
        // An ASCII name is kept as it is; any other is read as UTF-8, as a
        // QString made from it would read it.
        std::size_t size = 0;
        bool ascii = true;
        for (; name[size]; ++size)
            ascii = ascii && static_cast<unsigned char>(name[size]) < 0x80;
        if (ascii)
            m_latin = QLatin1String(name, qsizetype(size));
        else
            m_text = QString::fromUtf8(name, qsizetype(size));
    }
    ColumnName(QLatin1String name)
        : m_latin(name.data() ? name : QLatin1String("", qsizetype(0)))
    {
    }
    ColumnName(const QString &name)
        : m_text(name)
    {
    }
    ColumnName(QString &&name)
        : m_text(std::move(name))
    {
    }

    // True for a name held as Latin-1 text (see latin1()).
    bool isLatin1() const { return m_latin.data() != nullptr; }
    QLatin1String latin1() const { return m_latin; }
    // The name held as text (when not isLatin1()).
    const QString &text() const { return m_text; }
    QString toString() const { return isLatin1() ? QString(m_latin) : m_text; }
    operator QString() const { return toString(); }

    bool isEmpty() const { return isLatin1() ? m_latin.isEmpty() : m_text.isEmpty(); }
    QString toLower() const { return toString().toLower(); }
    std::string toStdString() const { return toString().toStdString(); }
    QByteArray toUtf8() const { return toString().toUtf8(); }
    int compare(const ColumnName &other, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        return QAnyStringView::compare(view(), other.view(), cs);
    }
    int compare(const QString &other, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        return QAnyStringView::compare(view(), QAnyStringView(other), cs);
    }
    int compare(QLatin1String other, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        return QAnyStringView::compare(view(), QAnyStringView(other), cs);
    }

    friend bool operator==(const ColumnName &a, const ColumnName &b) { return a.compare(b) == 0; }
    friend bool operator==(const ColumnName &a, const QString &b) { return a.compare(b) == 0; }
    friend bool operator==(const ColumnName &a, QLatin1String b) { return a.compare(b) == 0; }
    friend bool operator==(const ColumnName &a, const char *b) { return a.compare(ColumnName(b)) == 0; }

private:
    QAnyStringView view() const { return isLatin1() ? QAnyStringView(m_latin) : QAnyStringView(m_text); }

    QLatin1String m_latin{nullptr}; // the name when held as Latin-1; null otherwise
    QString m_text;
};

// One column and the value to store in it.
using ColumnValue = std::pair<ColumnName, Value>;

class JobRows {
public:
    // Reads and writes the rows of `job` ("working" is the open job).
    explicit JobRows(Database &jobDb, QString job = QStringLiteral("working"));

    // The row with that id; nullopt when there is none.
    std::optional<NodeRow> node(int id) const;
    // The rows directly below the item, in tree order (the order the job tree
    // shows them after loading).
    std::vector<NodeRow> children(int id) const;
    // As children(id), reading only the named columns and the identity
    // columns (Node, Parent, Tag, Name, nameprefix): for walks over many rows
    // that need a few of their columns. Error 3265 for a column that `nodes`
    // does not have.
    std::vector<NodeRow> children(int id, const QStringList &columns) const;
    // Every row below the item (the item itself left out), read with the
    // named columns and the identity columns in one statement, in the order
    // a depth-first walk of children(id, columns) gives them: each child
    // followed by everything below it, at most 64 levels down.
    std::vector<NodeRow> below(int id, const QStringList &columns) const;
    // Every row of the job, in tree order (parents before their children);
    // a row whose parent is missing is no part of the tree and is left out.
    std::vector<NodeRow> all() const;
    // As all(), reading only the named columns and the identity columns.
    std::vector<NodeRow> all(const QStringList &columns) const;

    // The id of the nearest system (systemOf), zone (zoneOf) or room (roomOf)
    // at or above the item; 0 when there is none (a zone-less room has zone 0).
    int systemOf(int id) const;
    int zoneOf(int id) const;
    int roomOf(int id) const;

    // Stores the values in the item's row in one statement, each converted to
    // its column's type as Recordset::setField converts it. Throws Error 3265
    // for a column that `nodes` does not have, Error 3163 for a text longer
    // than its column, Error 3421 for text that is no number in a number
    // column, and Error 3021 when the job has no row with that id; nothing is
    // written then.
    void write(int id, const std::vector<ColumnValue> &values);
    // Adds an empty row of the job with that id when the job has none, so
    // that write() can store an item whose row is missing.
    void ensureRow(int id);

    // The rows of one edit, read once. While a KeptRows of this object
    // lives, node() reads a row at most once and answers from memory after
    // that (children() keeps the rows it reads as well); write() stores into
    // the kept row too, and a write whose every value equals the kept row's
    // (as its column stores it) is not made, nor is ensureRow() for a kept
    // row. A change of the job database that this object did not make (a
    // statement of any other code) drops what is kept; so does forgetKept(),
    // which an edit calls after it rolled a savepoint back.
    class KeptRows {
    public:
        explicit KeptRows(JobRows &rows);
        ~KeptRows();
        KeptRows(const KeptRows &) = delete;
        KeptRows &operator=(const KeptRows &) = delete;

    private:
        JobRows &m_rows;
    };
    void forgetKept();

    // Answers systemOf(), zoneOf() and roomOf() of the working job from the
    // job's tree for the items it holds (the tree places each item where its
    // row does); nullptr, or an item the tree does not hold, walks the rows.
    void setTree(const JobTree *tree);

private:
    std::vector<NodeRow> rows(const QString &sql, const Params &params) const;
    std::vector<NodeRow> childRows(int id, const QString &selectList) const;
    std::vector<NodeRow> allRows(const QString &selectList) const;
    // The identity columns and the named ones, checked and quoted.
    QString selectList(const QStringList &columns) const;
    // The nearest row of that kind at or above the item; 0 when none.
    int ancestorOfKind(int id, ItemKind kind) const;
    // True while rows are kept; first drops them when the database changed
    // since this object last read or wrote.
    bool keeping() const;
    void keep(const NodeRow &row) const;

    // write()'s statement for one list of columns and what it needs to
    // know of each of them.
    struct Update {
        QString sql;
        std::vector<ColumnInfo> columns; // as the table declares them, in the list's order
        std::vector<bool> dimension;     // which of them are dimensions
    };

    Database &m_db;
    QString m_job;
    // By the list of column names as the writes spell them: a calculation
    // writes the same few lists again and again.
    QHash<QString, Update> m_updates;

    QPointer<const JobTree> m_tree;
    int m_keepDepth = 0;
    mutable QHash<int, NodeRow> m_kept;
    mutable std::int64_t m_keptChanges = 0; // the connection's change count the kept rows match
};

} // namespace corvane
