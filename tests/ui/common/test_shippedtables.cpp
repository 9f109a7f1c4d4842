// The drill-down list over the construction tables the program ships, set up
// as the wall, ceiling, floor and door editors set it up: every construction
// key shows a full selection path, and that path gives back the same key, in
// both drill orders of each editor.
#include "controls/drilldown/drilldowntesting.h"

#include "data/database.h"
#include "data/schema/installationsettings.h"
#include "data/schema/installer.h"
#include "support/testpaths.h"
#include "ui/common/databaserowsource.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <iterator>
#include <string>
#include <tuple>

using namespace tavrel;
using namespace tavrel::testing;

namespace {

// One editor's construction list.
struct EditorList {
    const char *table;
    const char *typeOrder;   // dd1list
    const char *numberOrder; // DD2List
    const char *orderBy;
};

const EditorList EditorLists[] = {
    {"walls",
     "Wall Type|Alternative Wall Type|Basement Wall Type|Stud Type|Frame Ins|Brd Ins|Block Core|Ext Finish|Depth",
     "Number|Number2", "number2-number2 #|Frame Ins-Frame Ins #|Brd Ins-Brd Ins #|Depth-Depth #"},
    {"ceilings", "Construction|Roofing Material|Color|Insulation", "Number|Number2|Number3", "Insulation-insnum"},
    {"floors", "Type|Space or Basement Type|Floor Type|Insulation Type|Insulation|Floor Covering|Slab Width|Soil Type",
     "Number|Subtype", "Space or Basement Type-spacenum|Insulation-insnum"},
    {"doors", "Panel Type|Panel Construction|Storm", "Number|Subtype", ""},
};

// A data folder installed from this build's database files, as the program
// runs on it: the reference file carries the installation's password.
class InstalledTables : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        ASSERT_TRUE(folder->isValid());
        const QString built = corvane::buildDbFilesDir(corvane::testing::buildDir());
        ASSERT_TRUE(QFileInfo::exists(QDir(built).filePath("mj8tables.mdb")))
            << "no database files in " << built.toStdString() << "; set CORVANE_BUILD_DIR to the build folder";
        corvane::installDataFolder({built, folder->path(), false});
        password =
            new QString(corvane::readSharedPassword(QDir(folder->path()).filePath(corvane::kInstallationSettingsFile))
                            .value_or(QString()));
    }
    static void TearDownTestSuite()
    {
        delete folder;
        delete password;
    }

    static QString tables() { return QDir(folder->path()).filePath("mj8tables.mdb"); }

    static QStringList keysOf(const QString &table)
    {
        corvane::Database db;
        db.open(tables(), *password);
        QStringList keys;
        corvane::Recordset rows =
            db.openRecordset(QStringLiteral("SELECT \"ID\" FROM \"%1\" ORDER BY \"ID\"").arg(table));
        for (; !rows.eof(); rows.moveNext())
            keys.append(rows.field(0).text());
        return keys;
    }

    static QTemporaryDir *folder;
    static QString *password;
};

QTemporaryDir *InstalledTables::folder = nullptr;
QString *InstalledTables::password = nullptr;

class Editor : public QWidget {
public:
    Editor()
    {
        auto *layout = new QVBoxLayout(this);
        dd = corvane::NewDrillDownList(this);
        layout->addWidget(dd);
        resize(900, 300);
        dd->setMessenger(&messages);
    }

    // The editors' set-up, in their order.
    bool configure(const EditorList &list, const QString &database, const QString &password, qint16 order)
    {
        return dd->setDatabasePW(password) && dd->setDatabase(database) && dd->setTable(list.table)
               && dd->setOrderBy(list.orderBy) && dd->setDD1Name("Type Selection") && dd->setDd1list(list.typeOrder)
               && dd->setDD2Name("Number Selection") && dd->setDD2List(list.numberOrder) && dd->setItemKeyField("ID")
               && dd->setEnabledProperty(true) && dd->Reset().isNull() && dd->setDDIndex(order);
    }

    Tavrel *dd = nullptr;
    RecordingMessenger messages;
};

// One editor's list in one drill order: 0 by type, 1 by number.
using ListOrder = std::tuple<int, qint16>;

class ShippedList : public InstalledTables, public ::testing::WithParamInterface<ListOrder> {};

TEST_P(ShippedList, EveryConstructionKeyGoesToItsPathAndBack)
{
    const EditorList &list = EditorLists[std::get<0>(GetParam())];
    const qint16 order = std::get<1>(GetParam());
    const QStringList keys = keysOf(list.table);
    ASSERT_FALSE(keys.isEmpty()) << list.table;
    Editor editor;
    Tavrel &dd = *editor.dd;
    ASSERT_TRUE(editor.configure(list, tables(), *password, order)) << dd.lastError().description.toStdString();
    const int levels = static_cast<int>(QString(order == 0 ? list.typeOrder : list.numberOrder).split('|').size());
    QStringList faults;
    for (const QString &key : keys) {
        // A stored item loads by its key...
        if (!dd.setItemSelected(key)) {
            faults.append(key + ": " + dd.lastError().description);
            continue;
        }
        const QString path = dd.SelPath();
        const QStringList parts = path.split('|');
        if (dd.ItemSelected().toString() != key || parts.size() != levels || parts.contains(QString())) {
            faults.append(QStringLiteral("%1 -> \"%2\" (key %3)").arg(key, path, dd.ItemSelected().toString()));
            continue;
        }
        // ... and by its stored path, from a list showing another pick.
        dd.Reset();
        if (!dd.setSelPath(path) || dd.ItemSelected().toString() != key || dd.SelPath() != path)
            faults.append(QStringLiteral("\"%1\" -> %2 \"%3\" (from key %4)")
                              .arg(path, dd.ItemSelected().toString(), dd.SelPath(), key));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " of " << keys.size() << ":\n"
                                  << faults.mid(0, 20).join('\n').toStdString();
    EXPECT_TRUE(editor.messages.messages.isEmpty()) << editor.messages.texts().join('\n').toStdString();
}

// Named "<table>_<order>", so that each can run on its own (GTEST_FILTER).
INSTANTIATE_TEST_SUITE_P(Editors, ShippedList,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(EditorLists))),
                                            ::testing::Values(qint16(0), qint16(1))),
                         [](const ::testing::TestParamInfo<ListOrder> &info) {
                             return std::string(EditorLists[std::get<0>(info.param)].table) + "_"
                                    + std::to_string(std::get<1>(info.param));
                         });

} // namespace
