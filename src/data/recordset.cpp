// Record sets: the rows of a query held in memory, read-only or updatable
// over one table.
#include "database.h"

#include "databasedata.h"
#include "numbers.h"

#include <QHash>

#include <algorithm>

namespace corvane {

namespace {

// Jet-like equality of find: text without regard to case, numbers by value.
bool looseEquals(const Value &a, const Value &b)
{
    // Null equals only Null: a Null set against the number 0 is settled here as false, before the
    // branches for numbers and text are reached.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const bool aNum = a.kind() == Value::Kind::Integer || a.kind() == Value::Kind::Double;
    const bool bNum = b.kind() == Value::Kind::Integer || b.kind() == Value::Kind::Double;
    if (aNum && bNum)
        return a.number() == b.number();
    // With one number and one text, the text is converted only when IsNumeric accepts it, so the
    // text "12" finds the number 12, while a text that it refuses is unequal to every number.
    if (aNum != bNum) {
        const Value &text = aNum ? b : a;
        const Value &num = aNum ? a : b;
        return IsNumeric(text.text()) && ToDouble(text.text()) == num.number();
    }
    return a.text().compare(b.text(), Qt::CaseInsensitive) == 0;
}

} // namespace

// ---------------------------------------------------------------- Recordset

struct Recordset::Data {
    // Borrowed from the Database that opened the table, not owned: it has to stay alive for as
    // long as rows are written or read again through this record set.
    Database::Data *owner = nullptr; // set for updatable record sets
    QString table;
    QStringList names;
    QList<ColumnInfo> columns;        // of the table (updatable only), in field order
    std::vector<QVector<Value>> rows; // implicitly shared: rowValues() copies none
    // Runs parallel to rows: rowIds[i] is the rowid of rows[i]. Only openTable() fills it, and
    // update() and deleteRecord() must add or erase in both vectors together.
    std::vector<std::int64_t> rowIds;
    // Runs from -1 (before the first row) to count() (after the last); only the positions between
    // these two have a row.
    int pos = 0;
    // While this is not None, buffer holds one value per field, and field() and rowValues() read
    // from it instead of from rows.
    enum class Pending { None, AddNew, Edit } pending = Pending::None;
    std::vector<Value> buffer;
    // Marks the fields set since addNew() or edit(). update() writes only these, so a new row gets
    // the table's own defaults in the others.
    std::vector<bool> touched;

    int count() const { return static_cast<int>(rows.size()); }
    bool atRow() const { return pos >= 0 && pos < count(); }
    void needRow() const
    {
        if (!atRow())
            throw makeError(ErrorNumber::NoCurrentRecord, kSource);
    }
    // The first position of each name without regard to case, built at the
    // first look-up by name (the names are fixed once the record set is
    // open): a wide row read field by field is not scanned once per field.
    mutable QHash<QString, int> byName;
    int indexOf(const QString &name) const
    {
        // Goes backwards because insert() replaces an earlier entry of the same key, which leaves
        // the lowest index: for the names ID, City, id the key "id" is set to 2 and then to 0.
        if (byName.isEmpty())
            for (qsizetype i = names.size() - 1; i >= 0; --i)
                byName.insert(names[i].toCaseFolded(), int(i));
        return byName.value(name.toCaseFolded(), -1);
    }
    int needIndex(const QString &name) const
    {
        const int i = indexOf(name);
        if (i < 0)
            throw dbError(ErrorNumber::ItemNotFound,
                          QStringLiteral("Item not found in this collection (field '%1').").arg(name));
        return i;
    }
    QVector<Value> readRow(std::int64_t rowId) const
    {
        // The row is fetched again after a write so that memory shows what the table now holds,
        // defaults included. The main. prefix keeps a temporary table of the same name from being
        // read instead.
        Statement st(owner->live(),
                     QStringLiteral("SELECT * FROM main.") + QuoteName(table) + QStringLiteral(" WHERE rowid = ?"),
                     {Value(rowId)});
        QVector<Value> row;
        if (st.step())
            for (int i = 0; i < st.columnCount(); ++i)
                row.push_back(st.column(i));
        return row;
    }
};

Recordset::Recordset()
    : d(std::make_unique<Data>())
{
}
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset &&other) noexcept
    : d(std::move(other.d))
{
    // The source gets a fresh, empty Data, since the methods use d without testing it for null.
    other.d = std::make_unique<Data>();
}
Recordset &Recordset::operator=(Recordset &&other) noexcept
{
    // Without this test an assignment to itself would end with the fresh Data below and lose the
    // rows.
    if (this != &other) {
        d = std::move(other.d);
        other.d = std::make_unique<Data>();
    }
    return *this;
}

Recordset Database::openRecordset(const QString &sql, const Params &params)
{
    Statement st(d->live(), d->statements, sql, params);
    // owner and rowIds stay unset here, which is what makes the result read-only: updatable()
    // tests owner alone.
    Recordset rs;
    // The first step prepares the statement again when the tables changed
    // since it was cached: the column names are read after it.
    bool more = st.step();
    rs.d->names = st.columnNames();
    const int columns = st.columnCount();
    // Each column's recent texts: a repeated text is shared.
    std::vector<Statement::RecentTexts> recentTexts(static_cast<std::size_t>(columns));
    // The first step has already been taken above, so the loop starts from its result; a query
    // without rows still leaves the column names filled in.
    for (; more; more = st.step()) {
        QVector<Value> row(columns);
        Value *out = row.data();
        {
            const Statement::RowLock lock(st);
            for (int i = 0; i < columns; ++i)
                out[i] = st.column(i, recentTexts[static_cast<std::size_t>(i)]);
        }
        rs.d->rows.push_back(std::move(row));
    }
    return rs;
}

Recordset Database::openTable(const QString &table, const QString &where, const Params &params, const QString &orderBy)
{
    const QList<ColumnInfo> cols = columns(table);
    // The rowid is selected ahead of the table's columns: column 0 of each result goes to rowIds,
    // and columns 1 and up line up with names from index 0.
    QString sql = QStringLiteral("SELECT rowid, * FROM main.") + QuoteName(table);
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // where and orderBy are pieces of SQL put in as they stand, while values belong in params, one
    // for each mark. Without an orderBy the rows come by rowid, so their order is defined.
    sql += QStringLiteral(" ORDER BY ") + (orderBy.trimmed().isEmpty() ? QStringLiteral("rowid") : orderBy);
    Statement st(d->live(), sql, params);
    Recordset rs;
    rs.d->owner = d.get();
    rs.d->table = table;
    rs.d->columns = cols;
    for (const auto &c : cols)
        rs.d->names << c.name;
    while (st.step()) {
        rs.d->rowIds.push_back(st.column(0).integer());
        QVector<Value> row;
        for (int i = 1; i < st.columnCount(); ++i)
            row.push_back(st.column(i));
        rs.d->rows.push_back(std::move(row));
    }
    return rs;
}

bool Recordset::eof() const
{
    return d->pos >= d->count();
}
bool Recordset::bof() const
{
    // A newly opened record set without rows is at bof and eof together, because its pos of 0
    // equals its count of 0.
    return d->pos < 0 || d->rows.empty();
}
bool Recordset::empty() const
{
    return d->rows.empty();
}
int Recordset::recordCount() const
{
    return d->count();
}
int Recordset::position() const
{
    // The place before the first row is reported as 0, the same as the first row; bof() tells the
    // two apart.
    return std::clamp(d->pos, 0, d->count());
}
void Recordset::moveFirst()
{
    d->pos = 0;
}
void Recordset::moveLast()
{
    d->pos = d->rows.empty() ? 0 : d->count() - 1;
}
void Recordset::moveNext()
{
    // One step past the last row is allowed, and the next one throws: with 3 rows pos goes from 2
    // to 3, which is eof, and a further call fails.
    if (eof())
        throw makeError(ErrorNumber::NoCurrentRecord, kSource);
    ++d->pos;
}
void Recordset::movePrevious()
{
    if (d->pos < 0)
        throw makeError(ErrorNumber::NoCurrentRecord, kSource);
    --d->pos;
}
void Recordset::moveTo(int position)
{
    // A position out of range is not an error: with 5 rows, 99 becomes 5 (eof) and -7 becomes -1
    // (bof).
    d->pos = std::clamp(position, -1, d->count());
}

int Recordset::fieldCount() const
{
    return static_cast<int>(d->names.size());
}
QString Recordset::fieldName(int index) const
{
    return d->names.value(index);
}
int Recordset::fieldIndex(const QString &name) const
{
    return d->indexOf(name);
}

Value Recordset::field(const QString &name) const
{
    return field(d->needIndex(name));
}

Value Recordset::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw makeError(ErrorNumber::ItemNotFound, kSource);
    // Tested before needRow() so that the fields of a new row can be read when the record set has
    // no current row, as after addNew() on an empty table.
    if (d->pending != Data::Pending::None)
        return d->buffer[static_cast<size_t>(index)];
    d->needRow();
    return d->rows[static_cast<size_t>(d->pos)][static_cast<size_t>(index)];
}

QVector<Value> Recordset::rowValues() const
{
    if (d->pending != Data::Pending::None)
        return QVector<Value>(d->buffer.begin(), d->buffer.end());
    d->needRow();
    return d->rows[static_cast<size_t>(d->pos)];
}

bool Recordset::findFirst(const QString &column, const Value &value)
{
    // The name is looked up once, before the search moves pos, so an unknown column throws with
    // the position unchanged and each row is then read by index.
    const int i = d->needIndex(column);
    return findFirst([i, &value](const Recordset &rs) { return looseEquals(rs.field(i), value); });
}

bool Recordset::findNext(const QString &column, const Value &value)
{
    const int i = d->needIndex(column);
    return findNext([i, &value](const Recordset &rs) { return looseEquals(rs.field(i), value); });
}

bool Recordset::findFirst(const std::function<bool(const Recordset &)> &predicate)
{
    const int saved = d->pos;
    // pos itself is the loop variable because the predicate reads the current row through *this. A
    // match leaves pos on the row found; a search without one puts the saved position back.
    for (d->pos = 0; d->pos < d->count(); ++d->pos)
        if (predicate(*this))
            return true;
    d->pos = saved;
    return false;
}

bool Recordset::findNext(const std::function<bool(const Recordset &)> &predicate)
{
    const int saved = d->pos;
    for (d->pos = std::max(saved + 1, 0); d->pos < d->count(); ++d->pos)
        if (predicate(*this))
            return true;
    d->pos = saved;
    return false;
}

bool Recordset::updatable() const
{
    return d->owner != nullptr;
}
bool Recordset::editing() const
{
    return d->pending != Data::Pending::None;
}

void Recordset::addNew()
{
    if (!updatable())
        throw makeError(ErrorNumber::ReadOnly, kSource);
    // Needs no current row. An AddNew or Edit still pending is dropped, and all fields read as
    // Null until they are set, since the table's defaults appear only once update() has read the
    // row back.
    d->pending = Data::Pending::AddNew;
    d->buffer.assign(static_cast<size_t>(fieldCount()), Value());
    d->touched.assign(static_cast<size_t>(fieldCount()), false);
}

void Recordset::edit()
{
    if (!updatable())
        throw makeError(ErrorNumber::ReadOnly, kSource);
    d->needRow();
    d->pending = Data::Pending::Edit;
    const QVector<Value> &row = d->rows[static_cast<size_t>(d->pos)];
    // The changes go into a copy, so the row in memory stays as it was until update() succeeds,
    // and cancelUpdate() has nothing to restore.
    d->buffer.assign(row.begin(), row.end());
    d->touched.assign(static_cast<size_t>(fieldCount()), false);
}

void Recordset::setField(const QString &name, const Value &value)
{
    if (!updatable())
        throw makeError(ErrorNumber::ReadOnly, kSource);
    if (d->pending == Data::Pending::None)
        throw dbError(ErrorNumber::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const int i = d->needIndex(name);
    // The buffer takes what StoredValue() returns for the column, so field() reads back that
    // result. The look-up and the conversion come before both assignments, so a throw from either
    // leaves the pending row unchanged.
    const Value stored = StoredValue(d->columns[i], value);
    d->buffer[static_cast<size_t>(i)] = stored;
    d->touched[static_cast<size_t>(i)] = true;
}

std::int64_t Recordset::update()
{
    if (d->pending == Data::Pending::None)
        throw dbError(ErrorNumber::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    sqlite3 *db = d->owner->live();
    QStringList names;
    Params params;
    for (int i = 0; i < fieldCount(); ++i) {
        if (!d->touched[static_cast<size_t>(i)])
            continue;
        // names and params grow together, which keeps the nth mark of the statement on the nth
        // touched field.
        names << QuoteName(d->names[i]);
        params.push_back(d->buffer[static_cast<size_t>(i)]);
    }
    std::int64_t rowId;
    if (d->pending == Data::Pending::AddNew) {
        QString sql = QStringLiteral("INSERT INTO main.") + QuoteName(d->table);
        // SQLite does not accept an empty column list, so a new row with no field set needs this
        // form.
        if (names.isEmpty()) {
            sql += QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                   + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        runSql(db, sql, params);
        // Read straight after the insert, because a later insert on the same connection would
        // change it.
        rowId = sqlite3_last_insert_rowid(db);
        // Must be read before the row is appended. At eof with 3 rows pos is 3, which would become
        // the new row once there are 4; pos is moved to 4 to stay at eof. Otherwise the current
        // row stays current.
        const bool wasEof = eof();
        d->rows.push_back(d->readRow(rowId));
        d->rowIds.push_back(rowId);
        if (wasEof)
            d->pos = d->count();
    } else {
        rowId = d->rowIds[static_cast<size_t>(d->pos)];
        if (!names.isEmpty()) {
            QStringList sets;
            for (const auto &n : names)
                sets << n + QStringLiteral(" = ?");
            // Comes last because the WHERE mark follows those of SET: with two touched fields the
            // rowid is the third parameter.
            params.push_back(Value(rowId));
            Statement st(db,
                         QStringLiteral("UPDATE main.") + QuoteName(d->table) + QStringLiteral(" SET ")
                             + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"),
                         params);
            while (st.step()) {
            }
            // SQLite counts the rows matched, even when their values stay the same, so 0 means
            // that the row is gone. The test belongs inside this branch, since without an UPDATE
            // the count would be that of an earlier statement. The throw leaves the edit pending.
            if (sqlite3_changes(db) == 0)
                throw dbError(ErrorNumber::RecordDeleted, QStringLiteral("Record is deleted."));
        }
        d->rows[static_cast<size_t>(d->pos)] = d->readRow(rowId);
    }
    // Reached only when the write and the reading back succeeded; after a throw the buffer is
    // still there to be tried again or cancelled.
    d->pending = Data::Pending::None;
    return rowId;
}

void Recordset::cancelUpdate()
{
    d->pending = Data::Pending::None;
}

void Recordset::deleteRecord()
{
    if (!updatable())
        throw makeError(ErrorNumber::ReadOnly, kSource);
    d->needRow();
    const auto index = static_cast<size_t>(d->pos);
    // The table comes first: when the statement throws, the rows in memory still match it.
    runSql(d->owner->live(),
           QStringLiteral("DELETE FROM main.") + QuoteName(d->table) + QStringLiteral(" WHERE rowid = ?"),
           {Value(d->rowIds[index])});
    // pos is not moved, so it now names the row that followed: after deleting row 2 of 0 to 4, the
    // old row 3 is at 2. After deleting the last row it is at eof. A loop that deletes must
    // therefore not call moveNext() for a deleted row.
    d->rows.erase(d->rows.begin() + static_cast<std::ptrdiff_t>(index));
    d->rowIds.erase(d->rowIds.begin() + static_cast<std::ptrdiff_t>(index));
    d->pending = Data::Pending::None;
}

std::int64_t Recordset::rowId() const
{
    if (!updatable())
        throw makeError(ErrorNumber::ReadOnly, kSource);
    d->needRow();
    return d->rowIds[static_cast<size_t>(d->pos)];
}

} // namespace corvane
