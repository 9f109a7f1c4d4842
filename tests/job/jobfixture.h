/*
 * Gives a Job everything it needs to run inside a test and offers ways to look at the outcome from
 * both sides, tree and tables. SetUp fills the AppState owned by the folder with three databases,
 * builds the Job on that state and hands it pointers to the recording doubles. A test then acts
 * through the job and its tree, and checks the call logs of the doubles or reads rows back with
 * the column and row helpers. Prompt answers must be queued before the operation that asks,
 * because TearDown fails on any that are left.
 */
#pragma once
// A job over fresh job, name-list and settings databases in a temporary data
// folder, with doubles of the neighbours the job calls and a scripted prompt.

#include "data/database.h"
#include "data/errors.h"
#include "data/schema/jobindexes.h"
#include "data/schema/nodecolumns.h"
#include "job/job.h"
#include "job/jobrows.h"
#include "job/nodekey.h"
#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"
#include "support/testpaths.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace corvane::testing {

// Records what the job asks of the component-load calculation.
class FakeComponentLoads : public ComponentLoads {
public:
    // The log holds the method name, a space and the argument, so a call for n7 reads "GetDBData
    // n7" and a test can compare the whole list in order. The factors returned are
    // value-initialized.
    ConstructionFactors GetDBData(const QString &id) override
    {
        calls << QStringLiteral("GetDBData ") + id;
        return {};
    }
    void CalcNodeLoad(const QString &id) override { calls << QStringLiteral("CalcNodeLoad ") + id; }
    void CalcWallLoad(const QString &wall) override
    {
        calls << QStringLiteral("CalcWallLoad ") + wall;
        // An empty std::function throws when called, so the hook is tested first. The call is
        // logged before the hook runs, which lets the hook find its own entry.
        if (onCalcWallLoad)
            onCalcWallLoad(wall);
    }
    double SumAboveGradeWallArea(int id) override
    {
        calls << QStringLiteral("SumAboveGradeWallArea %1").arg(id);
        return 0;
    }
    void RecalcAllSystems() override { calls << QStringLiteral("RecalcAllSystems"); }
    void RecalcTree(int id) override { calls << QStringLiteral("RecalcTree %1").arg(id); }
    void RecalcWallGlass(const QString &wall) override { calls << QStringLiteral("RecalcWallGlass ") + wall; }
    void RecalcRoomGlass(const QString &room) override { calls << QStringLiteral("RecalcRoomGlass ") + room; }
    void RecalcNodeHeatLoad(const QString &inf) override { calls << QStringLiteral("RecalcNodeHeatLoad ") + inf; }
    double LookupGrains(const QString &location, const QString &key) override
    {
        calls << QStringLiteral("LookupGrains ") + location + QLatin1Char(' ') + key;
        return 0;
    }
    // Null until a test sets sharedRows. The double does not own the object, so a test that points
    // it at a local must reset it before the local goes.
    JobRows *jobRows() override { return sharedRows; }
    QStringList calls;
    std::function<void(const QString &)> onCalcWallLoad;
    JobRows *sharedRows = nullptr; // the row access the calculation shares with the job
};

class FakeWindow : public JobWindow {
public:
    void NodeClick(const QString &key) override
    {
        clicks << key;
        if (onClick)
            onClick(key);
    }
    void showJobForm() override { calls << QStringLiteral("showJobForm"); }
    void showFirstTab() override { calls << QStringLiteral("showFirstTab"); }
    void reloadForms() override { calls << QStringLiteral("reloadForms"); }
    // Cursor changes go into the same list as the other window calls, so a test can check that
    // work happened between "busy" and "idle".
    void setBusyCursor(bool busy) override { calls << (busy ? QStringLiteral("busy") : QStringLiteral("idle")); }
    void unloadAllForms() override { calls << QStringLiteral("unloadAllForms"); }
    QStringList clicks;
    QStringList calls;
    std::function<void(const QString &)> onClick; // e.g. commit the editor, as the main window does
};

class FakeJobInfo : public JobInfoFields {
public:
    QString jobNumber() const override { return number; }
    void setJobNumber(const QString &n) override { number = n; }
    void focusJobNumber() override { ++focusCalls; }
    QString number;
    int focusCalls = 0;
};

class FakeEditor : public EditorForm {
public:
    // Leaving out the key gives an editor that belongs to no item. Inside the initializer the
    // parameter hides the member of the same name, so key(std::move(key)) moves from the argument.
    FakeEditor(QString name, QString key = {})
        : m_name(std::move(name))
        , key(std::move(key))
    {
    }
    QString formName() const override { return m_name; }
    QString itemKey() const override { return key; }
    void SaveNode() override
    {
        ++saves;
        if (onSave)
            onSave();
    }
    QString m_name;
    // Open to change, so that a test can point an editor already on screen at another item, for
    // example one that is not in the tree.
    QString key;
    int saves = 0;
    std::function<void()> onSave;
};

inline QString sourceFile(const QString &relative)
{
    return sourceDir() + QLatin1Char('/') + relative;
}

inline QString readText(const QString &path)
{
    QFile file(path);
    // ADD_FAILURE marks the test as failed but does not stop it; a fatal assertion would need a
    // function returning void. After a failed open the function goes on and returns an empty text.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The name lists of names.mdb that the add operations read.
inline const QStringList &nameLists()
{
    static const QStringList lists{"system", "zone", "room", "wall", "window", "door", "ceiling", "skylight", "floor"};
    return lists;
}

class JobFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppState &s = state();
        s.dbLoadData = folder.createDatabase("loaddata.mdb");
        s.dbLoadData.executeScript(readText(sourceFile("refdata/schema/loaddata.sql")));
        s.dbLoadData.createTable("nodes", nodeColumnDefs());
        // Indexes need existing tables, so this comes after both the script and the separate
        // creation of nodes.
        CreateJobIndexes(s.dbLoadData);
        s.dbNames = folder.createDatabase("names.mdb");
        // The lists start without rows; a test that depends on a certain name inserts it. NOCASE
        // makes comparisons of Name ignore letter case.
        for (const QString &list : nameLists())
            s.dbNames.execute(QStringLiteral("CREATE TABLE \"%1\" (\"Name\" TEXT(50) COLLATE NOCASE, "
                                             "\"roworder\" INTEGER)")
                                  .arg(list));
        s.dbSettings = folder.createDatabase("settings.mdb");
        s.dbSettings.executeScript(readText(sourceFile("refdata/schema/settings.sql")));
        job = std::make_unique<Job>(s);
        job->setServices({&loads, &editors, &window, &jobInfo});
    }

    // A leftover answer means that an expected question was never asked, which the test body alone
    // might not notice.
    void TearDown() override { EXPECT_EQ(prompt.pendingAnswers(), 0) << "scripted answers left over"; }

    AppState &state() { return folder.state(); }
    Database &db() { return state().dbLoadData; }
    JobTree &tree() { return job->tree(); }

    // A new job as the start-up builds it: one system, no question.
    void newJob()
    {
        // The flag marks a tree-wide operation, during which SaveActiveEditor commits nothing. It
        // must come down again afterwards, or later steps of the test would run in that mode.
        state().gTreeBusy = true;
        job->MakeTree();
        state().gTreeBusy = false;
        // Drops what building the job logged, so that a test compares only its own calls. The
        // prompt records and window.calls are kept.
        loads.calls.clear();
        window.clicks.clear();
    }

    // The key of the first child of parent whose tag is tag.
    QString childTagged(const QString &parent, const QString &tag)
    {
        // Looks at direct children only and takes the first match in tree order. Without a match
        // the test fails but continues with an empty key, which the tree reads as the top level.
        for (const QString &child : tree().children(parent))
            if (tree().tag(child) == tag)
                return child;
        ADD_FAILURE() << "no " << tag.toStdString() << " under " << parent.toStdString();
        return {};
    }
    QString firstSystem() { return childTagged(kJobRootKey, "system"); }

    // Renames an item in the tree and in its row, as its editor would.
    void rename(const QString &key, const QString &text)
    {
        // Both places are written because childTexts reads the tree while column reads the table.
        tree().setText(key, text);
        JobRows(db()).write(NodeIdOf(key), {{"Name", text}});
    }

    // Selects parent, adds an item through add and returns the new item's key.
    template <class F>
    QString addUnder(const QString &parent, F add)
    {
        // Relies on the add operation working at the selection and leaving the new item selected.
        // If the selection does not move, the key returned is the parent's.
        tree().select(parent);
        add();
        return tree().selectedKey();
    }

    QStringList childTexts(const QString &key)
    {
        QStringList texts;
        for (const QString &child : tree().children(key))
            texts << tree().text(child);
        return texts;
    }

    Value column(int node, const QString &name, const QString &jobNumber = "working")
    {
        // A column name cannot be bound as a parameter, so it is quoted into the text, while the
        // job and node are bound.
        return db().scalar(QStringLiteral("SELECT %1 FROM nodes WHERE job = ? AND Node = ?").arg(QuoteName(name)),
                           {jobNumber, node});
    }

    int rowCount(const QString &table, const QString &jobNumber = "working")
    {
        return int(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE job = ?").arg(QuoteName(table)),
                               {jobNumber})
                       .number());
    }

    // Every row of a table of one job, each as "col=value|..." without the
    // job column, sorted: two jobs compare equal when they hold the same rows.
    QStringList tableRows(const QString &table, const QString &jobNumber)
    {
        QStringList rows;
        Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM %1 WHERE job = ?").arg(QuoteName(table)),
                                          {jobNumber});
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                // The comparison ignores case because tables spell the column differently: nodes
                // has "job", intloads has "Job".
                if (rs.fieldName(i).compare("job", Qt::CaseInsensitive) == 0)
                    continue;
                const Value v = rs.field(i);
                // Marks NULL apart from an empty text, so rows that differ only in that do not
                // compare equal.
                cells << rs.fieldName(i) + "=" + (v.isNull() ? QStringLiteral("<null>") : v.text());
            }
            rows << cells.join('|');
        }
        // The query has no ORDER BY, so the database may deliver the rows in any order. Duplicates
        // stay in the list and count in a comparison.
        rows.sort();
        return rows;
    }

    TempDataFolder folder;
    ScriptedPrompt prompt;
    FakeComponentLoads loads;
    EditorRegistry editors;
    FakeWindow window;
    FakeJobInfo jobInfo;
    // Declared last and so destroyed first, while the doubles and the folder with its state still
    // exist.
    std::unique_ptr<Job> job;
};

} // namespace corvane::testing
