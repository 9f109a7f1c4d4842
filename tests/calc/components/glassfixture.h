// A data folder installed from the build's reference databases, with an open
// job written as text: one item per line,
//   <id> <parent> <tag> Column=value Column="text with spaces" ...
// ("-" as parent for the root, "Column=" for an empty value). The job's city
// is Denver, Colorado (latitude 40, high daily range); the design conditions
// are 1 / 70 F winter and 91 / 75 F summer unless a test changes them.
#pragma once

#include "calc/components/glass.h"
#include "calc/design/designconditions.h"
#include "calc/design/methodtablecache.h"
#include "job/jobrows.h"
#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace corvane::testing {

class GlassFixture {
public:
    GlassFixture();

    AppState &state() { return m_folder.state(); }
    DesignConditions &design() { return m_conditions.conditions(); }
    ScriptedPrompt &prompt() { return m_prompt; }
    JobRows &rows() { return *m_rows; }

    // The calculations' context. The method tables are read into the cache at
    // the first call, so a test that changes a reference table does so before.
    glass::GlassContext ctx();

    // Adds the items of the job text.
    void addItems(const QString &jobText);
    void set(int id, const QString &column, const Value &value);

    double number(int id, const QString &column);
    QString text(int id, const QString &column);
    // Every column of the item's row as text, for before/after comparisons.
    QStringList snapshot(int id);
    // The twelve hourly glass loads, hours 8 to 19.
    QList<double> hourly(int id);

    // Runs one statement on the installed mj8tables database.
    void changeReference(const QString &sql);

    QByteArray errorLog() const;

private:
    TempDataFolder m_folder;
    ScopedDesignConditions m_conditions;
    ScopedMethodTables m_tables;
    ScriptedPrompt m_prompt;
    std::unique_ptr<JobRows> m_rows;
};

} // namespace corvane::testing
