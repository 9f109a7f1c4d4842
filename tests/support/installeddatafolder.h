// A data folder installed from the build's database files under a temporary
// "drive" (CORVANE_DRIVE), whose path holds an apostrophe and a blank, with
// the per-user settings pointed at a temporary folder. Needs no display.
#pragma once

#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include <QString>
#include <QTemporaryDir>

namespace corvane::testing {

class InstalledDataFolder {
public:
    InstalledDataFolder();
    ~InstalledDataFolder();

    AppState &state() { return m_folder.state(); }
    QString drive() const;
    QString dataFolder() const; // the data folder of the rule, installed
    QString configFolder() const;
    QString path(const QString &name) const;
    int exitCalls() const { return m_folder.exitCalls(); }
    int shutdownCalls() const { return m_folder.shutdownCalls(); }

    // Opens the installed folder as a run of the program does
    // (OpenDataFolder); true when every step ran.
    bool open();

    ScriptedPrompt prompt;

private:
    QTemporaryDir m_root;
    TempDataFolder m_folder;
    QByteArray m_savedDrive;
};

} // namespace corvane::testing
