/*
 * Provides what the drill-down tests share: an application object for the whole run, one set of
 * construction records, and helpers that act on the level lists as a user would. The records
 * become an in-memory table for the fake row source, so the ids a test expects can be worked out
 * from the rows here. Row numbers in the lists count the header as row 0, so both list helpers
 * start below it.
 */
#include "drilldowntesting.h"

#include <QApplication>

namespace tavrel::testing {

namespace {

// The widgets need an application; gtest_main provides main().
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for its whole life, so they are static
        // and not locals of SetUp.
        static int argc = 1;
        static char name[] = "tavrel-tests";
        static char *argv[] = {name, nullptr};
        if (!QApplication::instance())
            m_app = new QApplication(argc, argv);
    }
    // Deletes only an application that SetUp made; if one already existed, m_app is null and the
    // delete does nothing.
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication *m_app = nullptr;
};

// Registration happens during static initialisation, before main runs the tests. Googletest takes
// ownership of the environment, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment *const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

const QList<ConstructionRow> &constructionRows()
{
    static const QList<ConstructionRow> rows{
        {1, "Frame", "R-11", 11, "Siding", "12A", -1},        {2, "Frame", "R-11", 11, "Brick", "12B", 0},
        {3, "Frame", "R-13", 13, "Siding", "12C", -1},        {4, "Frame", "R-13", 13, "Brick", "12D", 0},
        {5, "Frame", "None", 0, "Siding", "12E", -1},         {6, "Block", "R-5", 5, "Stucco", "15A", -1},
        {7, "Builder's Log", "None", 0, "Chinked", "19A", 0}, {8, "Frame", "R-19", 19, "Siding", "12F", -1},
        {9, "Frame", "R-5", 5, "Siding", "12G", -1},          {10, "Steel", "R-11", 11, "Siding", "13A", -1},
        {11, "Steel", "R-13", 13, "Brick", "13B", 0},         {12, "Panel", "R-7", 7, "Vinyl", "14A", -1},
        {13, "Panel", "R-7", 7, "Vinyl", "14B", -1},
    };
    return rows;
}

FakeTable fakeConstructionTable()
{
    FakeTable table;
    table.columns = QStringList{"ID", "Type", "Insulation", "insnum", "Finish", "Number", "Vented"};
    // Types match columns by position. The cells below are stored as text even for Long columns,
    // so numeric comparison converts them.
    table.types = {FieldType::Long, FieldType::Text, FieldType::Text, FieldType::Long,
                   FieldType::Text, FieldType::Text, FieldType::Other};
    for (const ConstructionRow &r : constructionRows()) {
        table.rows.append({QString::number(r.id), r.type, r.insulation, QString::number(r.insnum), r.finish, r.number,
                           QString::number(r.vented)});
    }
    return table;
}

QStringList RecordingMessenger::texts() const
{
    QStringList out;
    for (const auto &m : messages)
        out.append(m.second);
    return out;
}

EventLog::EventLog(Tavrel &control)
{
    // The lambda holds this log's address, so the log must stay where it is while the control can
    // raise events.
    QObject::connect(&control, &Tavrel::ItemSelChange, &control, [this](const QString &key) { keys.append(key); });
}

void pick(Tavrel &control, int level, const QString &text)
{
    LevelList *list = control.iList(level);
    const int row = list->findRow(text, 1);
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_GE(row, 1) << "no item " << text.toStdString() << " in level " << level << ": "
                      << items(list).join(", ").toStdString();
    list->setCurrentRowIndex(row);
}

QStringList items(const LevelList *list)
{
    QStringList out;
    for (int row = list->fixedRows(); row < list->rows(); ++row)
        out.append(list->text(row, 0));
    return out;
}

} // namespace tavrel::testing
