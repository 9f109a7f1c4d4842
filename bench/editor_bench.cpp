// Editing at the speed of typing: the program itself, started offscreen over
// a generated house of 25, 100 and 400 rooms left open (the resume question
// answered Yes), and two edits as the user makes them:
//   - a click on a wall in the job tree, which stores the wall on screen and
//     opens the other one in the wall editor;
//   - one keystroke in the wall editor's length field, until the main
//     window's heating read-out shows the wall's new load, with the number
//     of statements of the job database it makes;
//   - a click on the "Summary" tab, which recalculates and rolls up the job
//     and copies the job tree into the summary tree.
// Each is timed from the input event until the event loop has nothing left
// to do, every window painted (bench::RunUntilIdle). Beside the click and
// the keystroke stands the same edit without widgets: the calls into the
// job, the component loads and the input check that the editor makes;
// beside the Summary tab, a tree widget of as many items, filled alike.
// A message raised in any of them fails the run.
//
// The generated house is made complete first (every wall faces a direction,
// every window is a catalogue window), as a job being worked on mostly is;
// only the systems' blower airflow is missing. Every timed run asserts that
// it did what it times: the click shows the other wall, the keystroke stores
// the new length and the read-out shows the stored load.
//
// The program runs once per house size, as a child process of this one
// (--rooms n), so that each size starts a fresh program. Beside the wall, a
// tree click from one item to another of the same kind is timed for every
// kind the tree opens in an editor.
//
// The figures include painting (the offscreen platform paints every window
// into memory). The same figures under a real X display, at the screen size
// the goals name:
//   xvfb-run -a -s "-screen 0 1366x768x24" env QT_QPA_PLATFORM=xcb \
//       build/bench/bin/corvane-bench-editor
// where the wait for idle also waits for the display server to take every
// painted window (bench/installedprogram.h).

#include "app/initapp.h"
#include "app/startup.h"
#include "calc/components/wallinputs.h"
#include "calc/design/designquantities.h"
#include "calc/rollup/inputcheck.h"
#include "data/appstate.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/schema/datafolder.h"
#include "data/schema/installer.h"
#include "job/editorregistry.h"
#include "job/job.h"
#include "job/jobrows.h"
#include "job/nodekey.h"
#include "ui/editors/editorprotocol.h"
#include "ui/editors/frmwall.h"
#include "ui/main/firstrunsetting.h"
#include "ui/main/frmmain.h"
#include "ui/main/jobtreemodel.h"
#include "controls/calcfield/calcdouble.h"

#include "benchsupport.h"
#include "generatedhouse.h"
#include "installedprogram.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

using namespace corvane;

namespace {

struct Figures {
    int rows = 0;
    double click = 0;          // tree click through the main window
    double clickCore = 0;      // the same without widgets
    double key = 0;            // keystroke through the wall editor
    double keyCore = 0;        // the same without widgets
    int keyStatements = 0;     // statements of the job database one keystroke makes
    int keyCoreStatements = 0; // the same without widgets
    double summary = 0;        // the Summary tab chosen (median)
    double summaryFloor = 0;
    int summaryItems = 0;
    // The tree click from one item to another of the same kind, by kind.
    std::vector<std::pair<QString, double>> opens;
};

// The kinds whose editors a tree click opens, in the tree's order.
const char *const kOpenedKinds[] = {"system", "zone", "room", "wall", "window", "door", "ceiling", "skylight", "floor"};

void settle()
{
    bench::RunUntilIdle();
}

[[noreturn]] void fail(const QString &what)
{
    throw Error(ErrorNumber::DatabaseEngine, what);
}

// The statements the job database runs during body (those of triggers
// included, as SQLite reports them).
int statementsOf(Database &db, const std::function<void()> &body)
{
    int count = 0;
    db.setStatementObserver([&count](const QString &) { ++count; });
    body();
    db.setStatementObserver({});
    return count;
}

double stored(int id, const char *column)
{
    return appState()
        .dbLoadData
        .scalar(QStringLiteral("SELECT %1 FROM nodes WHERE job = ? AND Node = ?").arg(QLatin1String(column)),
                {kWorkingJob, id})
        .number();
}

// The house, made complete, in the job database of the installed data folder.
int prepareJob(const QString &dataFolder, int rooms)
{
    Database db;
    db.open(QDir(dataFolder).filePath(QStringLiteral("loaddata.mdb")));
    Transaction transaction(db);
    const int rows = bench::InsertGeneratedHouse(db, rooms);
    bench::InsertNapaCustomer(db);
    db.execute(QStringLiteral("UPDATE nodes SET Direction = Node % 8 WHERE job = ? AND Tag = 'wall'"), {kWorkingJob});
    db.execute(QStringLiteral("UPDATE nodes SET isNFRC = 0, Construction = 'Wood or Vinyl|Window|Clear|1 Pane|NA', "
                              "shadedd = 'No Screen|Grass or Normal Ground|None|NA|NA', Angle = 1, overwidth = 0, "
                              "overheight = 0 WHERE job = ? AND Tag = 'window'"),
               {kWorkingJob});
    db.execute(QStringLiteral("UPDATE nodes SET isNFRC = 0, Direction = 4, Angle = 0, CurbHeight = 4, "
                              "DDIndex = 0, Construction = 'Flat Glass|Clear|1 Pane|Wood or Vinyl Frame|Wood Curb', "
                              "skycurbconst = 'Wood Curb', skyknownsa = 0, skyhaslight = 0 "
                              "WHERE job = ? AND Tag = 'skylight'"),
               {kWorkingJob});
    transaction.commit();
    return rows;
}

// The rule set the editors' stores refresh the check list with.
std::vector<InputFinding> checkAfterStore(JobInputCheck &check)
{
    return check.checkChanged(true);
}

int countItems(const QTreeWidgetItem *item)
{
    int n = 1;
    for (int i = 0; i < item->childCount(); ++i)
        n += countItems(item->child(i));
    return n;
}

// A copy of the item's children under copy: text, icon and expanded state.
void copyChildren(const QTreeWidgetItem *item, QTreeWidgetItem *copy)
{
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem *child = item->child(i);
        auto *made = new QTreeWidgetItem(copy, {child->text(0)});
        made->setIcon(0, child->icon(0));
        copyChildren(child, made);
        made->setExpanded(child->isExpanded());
    }
}

// The Summary tab chosen with a click on its tab (the Load tab chosen again
// before each run), and the floor: a shown tree widget of the same items
// filled from nothing.
void measureSummary(FrmMain *w, int repeat, Figures &f)
{
    QTabWidget *tabs = w->SSTab1();
    QTabBar *bar = tabs->tabBar();
    const auto choose = [&](int tab) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        settle();
        if (tabs->currentIndex() != tab)
            fail(QStringLiteral("The click did not choose tab %1.").arg(tab));
    };
    f.summary = bench::runs(
                    repeat, [&] { choose(0); }, [&] { choose(1); })
                    .median;
    QTreeWidget *summary = w->trvSumm();
    if (summary->topLevelItemCount() != 1)
        fail(QStringLiteral("The summary tree has no root."));
    const QTreeWidgetItem *root = summary->topLevelItem(0);
    f.summaryItems = countItems(root);
    // Every item but the air-load rows, and two entries under each system.
    const int expected = int(appState()
                                 .dbLoadData
                                 .scalar(QStringLiteral("SELECT COUNT(*) + 2 * SUM(Tag = 'system') FROM nodes "
                                                        "WHERE job = ? AND Tag NOT IN ('inf', 'vent', 'duct')"),
                                         {kWorkingJob})
                                 .number());
    if (f.summaryItems != expected)
        fail(QStringLiteral("The summary tree holds %1 items, not %2.").arg(f.summaryItems).arg(expected));

    QTreeWidget floor;
    floor.setHeaderHidden(true);
    floor.resize(summary->size());
    floor.show();
    settle();
    f.summaryFloor = bench::runs(
                         repeat,
                         [&] {
                             floor.clear();
                             settle();
                         },
                         [&] {
                             auto *copy = new QTreeWidgetItem(&floor, {root->text(0)});
                             copy->setIcon(0, root->icon(0));
                             copyChildren(root, copy);
                             copy->setExpanded(true);
                             settle();
                         })
                         .median;
    if (countItems(floor.topLevelItem(0)) != f.summaryItems)
        fail(QStringLiteral("The floor's tree differs."));
    choose(0);
}

// The tree click from wall A to wall B and a keystroke in wall B's length,
// through the window.
void measureWindow(FrmMain *w, const QString &keyA, const QString &keyB, int wallB, int repeat, Figures &f)
{
    QTreeView *tree = w->trvMain();
    JobTreeModel *model = w->treeModel();
    const auto clickOn = [&](const QString &key) {
        const QModelIndex index = model->indexForKey(key);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
        settle();
    };
    tree->scrollTo(model->indexForKey(keyA));
    tree->scrollTo(model->indexForKey(keyB));
    settle();
    const auto wallEditor = [&]() -> FrmWall & {
        auto *form = qobject_cast<FrmWall *>(w->currentEditor());
        if (!form)
            fail(QStringLiteral("The tree click did not open the wall editor."));
        return *form;
    };
    const auto shows = [&](const QString &key) {
        if (wallEditor().itemKey() != key)
            fail(QStringLiteral("The wall editor does not show %1.").arg(key));
    };

    // The tree click: wall A open, then a click on wall B.
    clickOn(keyA);
    shows(keyA);
    f.click = bench::best(
        repeat, [&] { clickOn(keyA); }, [&] { clickOn(keyB); });
    shows(keyB);

    // The keystroke: the length reads "1", then a "2" or a "3" is typed.
    QLineEdit *length = wallEditor().fpDS3[0]->findChild<QLineEdit *>();
    if (!length)
        fail(QStringLiteral("The length field has no text box."));
    int digit = 2;
    const auto typeOne = [&] {
        length->setFocus();
        length->selectAll();
        QTest::keyClicks(length, QStringLiteral("1"));
        settle();
    };
    const auto keystroke = [&] {
        QTest::keyClick(length, Qt::Key(Qt::Key_0 + digit));
        settle();
    };
    const auto checkKeystroke = [&](double expectedLength) {
        if (stored(wallB, "Length") != expectedLength)
            fail(QStringLiteral("The keystroke stored no new length."));
        const QString shown = w->fpLoad1[FrmMain::ItemHeating]->text();
        if (shown != NumberText(stored(wallB, "HeatLoad")) || shown == QStringLiteral("0"))
            fail(QStringLiteral("The heating read-out shows %1, not the wall's new load %2.")
                     .arg(shown, NumberText(stored(wallB, "HeatLoad"))));
    };
    typeOne();
    const QString before = w->fpLoad1[FrmMain::ItemHeating]->text();
    f.key = bench::best(repeat, typeOne, [&] {
        keystroke();
        digit = digit == 2 ? 3 : 2;
    });
    checkKeystroke(digit == 2 ? 13 : 12);
    if (w->fpLoad1[FrmMain::ItemHeating]->text() == before)
        fail(QStringLiteral("The read-out did not change."));
    typeOne();
    f.keyStatements = statementsOf(appState().dbLoadData, keystroke);
    digit = digit == 2 ? 3 : 2;
    measureSummary(w, repeat, f);
}

// A tree click from an item to another of its kind, for every kind: the
// last two items of the kind in the job, best of the runs, each run timed
// from the click until idle. The editor shows the item clicked.
void measureOpens(FrmMain *w, int repeat, Figures &f)
{
    QTreeView *tree = w->trvMain();
    JobTreeModel *model = w->treeModel();
    bool single = false;
    const auto clickOn = [&](const QString &key, bool check) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualRect(model->indexForKey(key)).center());
        settle();
        auto *editor = dynamic_cast<EditorForm *>(w->currentEditor());
        if (check && (!editor || editor->itemKey() != key))
            fail(QStringLiteral("The tree click did not open %1 in its editor (%2 shows %3).")
                     .arg(key,
                          w->currentEditor() ? QString::fromLatin1(w->currentEditor()->metaObject()->className())
                                             : QString(),
                          editor ? editor->itemKey() : QString()));
    };
    for (const char *kind : kOpenedKinds) {
        Recordset items = appState().dbLoadData.openRecordset(
            QStringLiteral("SELECT Node FROM nodes WHERE job = ? AND Tag = ? ORDER BY Node DESC LIMIT 2"),
            {kWorkingJob, QString::fromLatin1(kind)});
        const int last = int(items.field(0).number());
        items.moveNext();
        // A kind with one item (the one system of 25 rooms) is opened from
        // the item before it, the job's root.
        single = items.eof();
        const QString keyA = NodeKey(single ? last - 1 : int(items.field(0).number()));
        const QString keyB = NodeKey(last);
        for (const QString &key : {keyA, keyB}) {
            tree->scrollTo(model->indexForKey(key));
            settle();
        }
        clickOn(keyA, !single);
        f.opens.emplace_back(QString::fromLatin1(kind),
                             bench::best(
                                 repeat, [&] { clickOn(keyA, !single); }, [&] { clickOn(keyB, true); }));
    }
}

// The same edits without widgets, as the wall editor makes them through the
// job's door for item edits: the wall's inputs read from its row, the
// openings summed, one edit (one write, one calculation), the check of what
// changed.
void measureCore(Job &job, Database &db, int wallA, int wallB, int repeat, Figures &f)
{
    const QString keyB = NodeKey(wallB);
    ComponentLoads *loads = job.services().componentLoads;
    if (!loads)
        fail(QStringLiteral("The job has no component loads."));
    JobInputCheck check(db);
    checkAfterStore(check);
    const auto edit = [&](int id, std::optional<double> length, WallCalculation calculation) {
        const QString key = NodeKey(id);
        const std::optional<NodeRow> row = job.ItemRow(key);
        if (!row)
            fail(QStringLiteral("No row for %1.").arg(key));
        const double openings = SumOpeningArea(db, key);
        WallInputs wall = WallInputsOf(*row, openings);
        if (length)
            wall.length = *length;
        const ItemResult result = job.EditItem(key, EditOf(wall, loads, calculation));
        WallResultsOf(result.row, openings);
        checkAfterStore(check);
    };
    // Opening wall B: wall A stored, wall B stored, looked up and computed.
    const auto openCore = [&](int from, int to) {
        ItemEdit save = EditOf(WallInputsOf(*job.ItemRow(NodeKey(from)), SumOpeningArea(db, NodeKey(from))), loads, {});
        save.recalculate = false;
        job.EditItem(NodeKey(from), save);
        edit(to, std::nullopt, WallCalculation{true, false});
    };
    f.clickCore = bench::best(
        repeat, [&] { openCore(wallB, wallA); }, [&] { openCore(wallA, wallB); });
    // One keystroke: the wall stored with its new length and computed.
    double typed = 12;
    f.keyCore = bench::best(
        repeat, [&] { typed = typed == 12 ? 13 : 12; }, [&] { edit(wallB, typed, WallCalculation{}); });
    if (stored(wallB, "Length") != typed || stored(wallB, "HeatLoad") <= 0)
        fail(QStringLiteral("The edit without widgets stored no load."));
    typed = typed == 12 ? 13 : 12;
    f.keyCoreStatements = statementsOf(db, [&] { edit(wallB, typed, WallCalculation{}); });
}

Figures measure(int rooms, int repeat)
{
    QTemporaryDir root;
    if (!root.isValid())
        fail(QStringLiteral("No temporary folder."));
    const QString dataFolder = bench::InstallFolders(root);

    Figures f;
    f.rows = prepareJob(dataFolder, rooms);

    StartupOptions options;
    options.endProcess = [] {};
    Main(options);
    settle();
    if (!mainWindowLoaded())
        fail(QStringLiteral("The program did not start."));
    FrmMain *w = mainWindow();
    w->resize(1366, 768);
    settle();
    AppState &state = appState();
    Job &job = *w->job();
    Database &db = state.dbLoadData;

    // The last two walls of the house, in its last room.
    Recordset walls = db.openRecordset(
        QStringLiteral("SELECT Node FROM nodes WHERE job = ? AND Tag = 'wall' ORDER BY Node DESC LIMIT 2"),
        {kWorkingJob});
    const int wallB = int(walls.field(0).number());
    walls.moveNext();
    const int wallA = int(walls.field(0).number());
    const QString keyA = NodeKey(wallA);
    const QString keyB = NodeKey(wallB);
    if (!job.tree().contains(keyA) || !job.tree().contains(keyB))
        fail(QStringLiteral("The job tree does not hold the walls."));

    measureWindow(w, keyA, keyB, wallB, repeat, f);
    measureOpens(w, repeat, f);
    measureCore(job, db, wallA, wallB, repeat, f);

    destroyMainWindow();
    settle();
    instanceLock().release();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    bench::OffscreenByDefault();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times a tree click and a keystroke in the wall editor."));
    parser.addHelpOption();
    const QCommandLineOption repeatOption = bench::RepeatCommandOption();
    const QCommandLineOption roomsOption(QStringLiteral("rooms"), QStringLiteral("One house size, in this process."),
                                         QStringLiteral("n"));
    parser.addOption(repeatOption);
    parser.addOption(roomsOption);
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    const int repeat = bench::RepeatCount(parser, repeatOption);

    if (parser.isSet(roomsOption)) {
        bench::QuietPrompt quiet;
        setPrompt(&quiet);
        try {
            const Figures f = measure(parser.value(roomsOption).toInt(), repeat);
            quiet.check(QStringLiteral("The edits"));
            std::printf("%d %.3f %.3f %.3f %.3f %.3f %.3f %d %d %d", f.rows, f.click, f.clickCore, f.key, f.keyCore,
                        f.summary, f.summaryFloor, f.summaryItems, f.keyStatements, f.keyCoreStatements);
            for (const auto &[kind, ms] : f.opens)
                std::printf(" %.3f", ms);
            std::printf("\n");
        } catch (const Error &e) {
            return bench::ReportFailure("corvane-bench-editor", e);
        }
        setPrompt(nullptr);
        return 0;
    }

    std::printf("Wall editor and Summary tab in the offscreen program over a generated house (complete but "
                "for the blower airflow); best of %d runs, the Summary tab their median\n",
                repeat);
    std::printf("%-6s %6s %12s %12s %8s %12s %12s %8s %6s %6s | %11s %9s %8s %9s\n", "rooms", "rows", "click ms",
                "core ms", "ratio", "key ms", "core ms", "ratio", "stmts", "core", "summary ms", "floor ms", "ratio",
                "ms/1000");
    double key25 = 0;
    double key400 = 0;
    double summary25 = 0;
    double summary400 = 0;
    constexpr int kKinds = int(std::size(kOpenedKinds));
    std::vector<std::pair<int, QStringList>> opens;
    for (const int rooms : {25, 100, 400}) {
        const std::optional<QStringList> output = bench::RunChild({QStringLiteral("--rooms"), QString::number(rooms),
                                                                   QStringLiteral("--repeat"),
                                                                   QString::number(repeat)});
        if (!output) {
            std::fprintf(stderr, "corvane-bench-editor: the run at %d rooms failed\n", rooms);
            return 1;
        }
        const QStringList &parts = *output;
        if (parts.size() != 10 + kKinds) {
            std::fprintf(stderr, "corvane-bench-editor: no figures at %d rooms\n", rooms);
            return 1;
        }
        const double click = parts[1].toDouble(), clickCore = parts[2].toDouble();
        const double key = parts[3].toDouble(), keyCore = parts[4].toDouble();
        const double summary = parts[5].toDouble(), summaryFloor = parts[6].toDouble();
        const double perThousand = summary / parts[7].toDouble() * 1000;
        std::printf("%-6d %6s %12.3f %12.3f %8.2f %12.3f %12.3f %8.2f %6s %6s | %11.3f %9.3f %8.2f %9.3f\n", rooms,
                    qPrintable(parts[0]), click, clickCore, click / clickCore, key, keyCore, key / keyCore,
                    qPrintable(parts[8]), qPrintable(parts[9]), summary, summaryFloor, summary / summaryFloor,
                    perThousand);
        opens.emplace_back(rooms, parts.mid(10));
        if (rooms == 25) {
            key25 = key;
            summary25 = perThousand;
        }
        if (rooms == 400) {
            key400 = key;
            summary400 = perThousand;
        }
    }
    std::printf("(400-room keystroke / 25-room keystroke: %.2f; Summary tab per 1000 items, 400 rooms / 25 rooms: "
                "%.2f, the goal linear (about 1) and under 100 ms at 400 rooms;\n"
                " summary floor: a shown tree widget of the same items filled from nothing;\n"
                " stmts: the statements of the job database one keystroke makes, core: the same without widgets)\n",
                key400 / key25, summary400 / summary25);
    std::printf("\nA tree click from one item to another of the same kind, until idle; best of %d runs, ms\n", repeat);
    std::printf("%-6s", "rooms");
    for (const char *kind : kOpenedKinds)
        std::printf(" %9s", kind);
    std::printf(" %9s\n", "slowest");
    std::vector<double> slowest;
    for (const auto &[rooms, figures] : opens) {
        std::printf("%-6d", rooms);
        double most = 0;
        for (const QString &figure : figures) {
            std::printf(" %9.3f", figure.toDouble());
            most = std::max(most, figure.toDouble());
        }
        std::printf(" %9.3f\n", most);
        slowest.push_back(most);
    }
    std::printf("(slowest kind, 400 rooms / 25 rooms: %.2f; the goal every kind under 50 ms at 400 rooms, flat in "
                "the job's size;\n the wall click through the core alone above is its floor)\n",
                slowest.back() / slowest.front());
    return 0;
}
