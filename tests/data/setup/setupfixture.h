// A data folder holding copies of the shipped settings, name-list, duct and
// user-weather files, open in a fresh application state.
#pragma once

#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include <QString>
#include <QStringList>

namespace corvane::testing {

// Copies the build's shipped file `name` into the state's data folder
// (replacing a file of that name) and opens it into db.
void openShipped(AppState &state, Database &db, const QString &name);

class SetupFixture {
public:
    SetupFixture();

    AppState &state() { return m_folder.state(); }
    TempDataFolder &folder() { return m_folder; }
    ScriptedPrompt &prompt() { return m_prompt; }

    // The value1 texts of every frmSetup row of key, in storage order.
    QStringList optionValues(const QString &key);

private:
    TempDataFolder m_folder;
    ScriptedPrompt m_prompt;
};

} // namespace corvane::testing
