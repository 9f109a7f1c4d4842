#include "envelopefixture.h"

#include "data/appstate.h"
#include "data/prompt.h"

namespace corvane::testing {

EnvelopeFixture::EnvelopeFixture()
{
    AppState &s = state();
    s.dbSettings.open(s.dataPath("settings.mdb"));
    s.dbNames.open(s.dataPath("names.mdb"));
    // No wall prefixes and no stored presets: each test stores the rows it needs.
    s.dbSettings.execute("DELETE FROM settings WHERE option IN ('Wallnames', 'sizebuttons', 'rrbuttons')");
    // The settings editor's defaults: room dimensions on the wall presets,
    // door sizes in their names.
    s.gRoomSetDims = true;
    s.gWindowSizeInName = true;
    comp.addHouse();
    job = std::make_unique<Job>(s);
    job->setServices({&loads, &editors, &window, nullptr});
}

EnvelopeFixture::~EnvelopeFixture() = default;

void EnvelopeFixture::makeTree()
{
    // The working rows are kept: the job in progress is resumed.
    comp.prompt().answer(PromptAnswer::Yes);
    state().gTreeBusy = true;
    job->MakeTree();
    state().gTreeBusy = false;
}

QString EnvelopeFixture::constructionId(const QString &table, const QString &where)
{
    return state()
        .dbMJ8Tables
        .scalar(QStringLiteral("SELECT ID FROM %1 WHERE %2 ORDER BY ID LIMIT 1").arg(QuoteName(table), where))
        .text();
}

void EnvelopeFixture::setPrefix(int direction, const QString &prefix)
{
    state().dbSettings.execute("INSERT INTO settings (form, option, \"index\", value1) VALUES ('frmSetup', "
                               "'Wallnames', ?, ?)",
                               {QString::number(direction), prefix});
}

void EnvelopeFixture::openIn(EditorProtocol &editor, const QString &key)
{
    const bool before = state().gLoadingNode;
    state().gLoadingNode = true;
    editor.LoadNode(key);
    editor.PopNames();
    state().gLoadingNode = before;
}

EditorServices EnvelopeFixture::services()
{
    EditorServices s;
    s.job = job.get();
    s.design = &comp.jobDesign();
    s.readouts = &comp.readouts;
    s.loads = &loads;
    s.refreshChecks = [this] { ++checkRefreshes; };
    s.markInputs = [this](bool complete) { marks << complete; };
    return s;
}

} // namespace corvane::testing
