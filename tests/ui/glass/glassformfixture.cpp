/*
 * Builds a small house and the services that let the glass editors run without the main window,
 * and enters values as a user would. The constructor opens both databases, removes stored presets
 * and adds the rows before it creates the job over the same state. The counting calculation is
 * made on first request and then shared by job and editors, so both add to one record.
 */
#include "ui/glass/glassformfixture.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/calcfield/numberfield.h"
#include "controls/drilldown/tavrel.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::testing {

void type(quenta::calcDouble *field, const QString &text)
{
    QLineEdit *edit = field->innerField()->lineEdit();
    // Typing over the selection, as a user replaces a value.
    edit->selectAll();
    // keyClicks with an empty text sends nothing, so the value is removed with Delete.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

GlassFormFixture::GlassFormFixture()
{
    AppState &s = state();
    s.dbSettings.open(s.dataPath("settings.mdb"));
    s.dbNames.open(s.dataPath("names.mdb"));
    // No stored presets: each test stores the rows it needs.
    s.dbSettings.execute("DELETE FROM settings WHERE option IN ('sizebuttons', 'overbuttons')");
    s.gWindowSizeInName = true; // the option's default
    addItems(R"(
0 - load
1 0 system LoadMonth=0
2 1 room Type="Conditioned Area"
3 2 wall Direction=4 Length=20 Height=8 unsaved=0
4 2 ceiling Width=20 Length=20 unsaved=0
)");
    m_job = std::make_unique<Job>(s);
}

GlassFormFixture::~GlassFormFixture() = default;

EditCounter &GlassFormFixture::counter()
{
    // Created once, so that references given out earlier stay valid and their counts go on.
    if (!m_counter) {
        m_counter = std::make_unique<EditCounter>(loads(), state().dbLoadData);
        m_job->setServices({m_counter.get(), nullptr, nullptr, nullptr});
    }
    return *m_counter;
}

int GlassFormFixture::recalculations() const
{
    if (!m_counter)
        return 0;
    // Matches the call name with its space at the start of an entry: "CalcNodeLoad n10" counts and
    // "GetDBData n10" does not.
    return int(m_counter->calls.filter(QRegularExpression(QStringLiteral("^CalcNodeLoad "))).size());
}

EditorServices GlassFormFixture::services()
{
    EditorServices services;
    services.readouts = &readouts;
    services.loads = &counter();
    services.job = m_job.get();
    // The callback writes into this fixture, which must therefore outlive the editor.
    services.markInputs = [this](bool value) { complete = value; };
    return services;
}

void GlassFormFixture::pick(tavrel::Tavrel &list, const QString &path)
{
    const QStringList values = path.split(QLatin1Char('|'));
    for (int level = 0; level < values.size(); ++level) {
        tavrel::LevelList *levelList = list.iList(level);
        // Each level is selected before the next is searched, because a drill-down list depends on
        // the choice above it.
        const int row = levelList->findRow(values[level], 1);
        ASSERT_GE(row, 1) << "no " << values[level].toStdString() << " at level " << level;
        levelList->setCurrentRowIndex(row);
    }
}

void GlassFormFixture::addPreset(const QString &form, const QString &option, int index, const QString &v1,
                                 const QString &v2)
{
    state().dbSettings.execute("INSERT INTO settings (form, option, \"index\", value1, value2) VALUES (?, ?, ?, ?, ?)",
                               {form, option, QString::number(index), v1, v2});
}

QString GlassFormFixture::presetValue(const QString &form, const QString &option, int index, const QString &column)
{
    return state()
        .dbSettings
        .scalar(QStringLiteral("SELECT %1 FROM settings WHERE form = ? AND option = ? AND \"index\" = ?").arg(column),
                {form, option, QString::number(index)})
        .text();
}

} // namespace corvane::testing
