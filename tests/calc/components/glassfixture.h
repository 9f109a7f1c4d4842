// A data folder installed from the build's reference databases, with an open
// job written as text: one item per line,
//   <id> <parent> <tag> Column=value Column="text with spaces" ...
// ("-" as parent for the root, "Column=" for an empty value). The job's city
// is Denver, Colorado (latitude 40, high daily range); the design conditions
// are 1 / 70 F winter and 91 / 75 F summer unless a test changes them.
#pragma once

#include "calc/components/componentloads.h"
#include "calc/components/glass.h"
#include "calc/design/designconditions.h"
#include "calc/components/constructionlookup.h"
#include "calc/design/jobdesign.h"
#include "job/jobrows.h"
#include "job/jobservices.h"
#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace corvane::testing {

// The loads the calculation shows, as "heating/sensible/latent".
class ShownLoads : public LoadReadouts {
public:
    void showLoads(const QString &heating, const QString &sensible, const QString &latent) override
    {
        shown << heating + QLatin1Char('/') + sensible + QLatin1Char('/') + latent;
    }
    void setBusyCursor(bool) override {}
    QStringList shown;
};

class GlassFixture {
public:
    GlassFixture();

    AppState &state() { return m_folder.state(); }
    DesignConditions &design() { return m_design.conditions; }
    JobDesign &jobDesign() { return m_design; }
    ScriptedPrompt &prompt() { return m_prompt; }
    ShownLoads readouts;
    JobRows &rows() { return *m_rows; }

    // The component calculation with the glass steps installed. The method
    // and glass tables are read at the first use, so a test that changes a
    // reference table does so before.
    components::ComponentLoadsService &loads();
    glass::GlassSteps &glass();
    // Runs the construction lookup's glass branch on the item directly, with
    // the frame's quantities and factors as given.
    void lookup(int id, const components::LookupQuantities &q, ConstructionFactors &factors);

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
    JobDesign m_design{m_folder.state().dbMJ8Tables};
    ScriptedPrompt m_prompt;
    std::unique_ptr<JobRows> m_rows;
    std::unique_ptr<components::ComponentLoadsService> m_loads;
    std::unique_ptr<glass::GlassSteps> m_glass;
};

} // namespace corvane::testing
