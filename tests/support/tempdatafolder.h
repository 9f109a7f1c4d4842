// A temporary data folder for tests: a fresh AppState whose gDataFolder is an
// empty temporary folder, with exit and shutdown hooks that only count their
// calls. Everything is removed and the previous state restored on destruction.
#pragma once

#include "data/appstate.h"
#include "support/qtprinters.h"

#include <QString>
#include <QTemporaryDir>

namespace corvane::testing {

class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder &) = delete;
    TempDataFolder &operator=(const TempDataFolder &) = delete;

    AppState &state() { return m_scope.state(); }
    QString folder() const { return m_dir.path(); }
    // folder joined with name.
    QString path(const QString &name) const;

    // Creates an empty database file name in the folder (protected when
    // password is not empty) and returns it open.
    Database createDatabase(const QString &name, const QString &password = QString());
    // Creates an empty database file for each of the eleven handle files
    // (mj8tables.mdb and data1.mdb protected with password, which also
    // becomes gDbPassword).
    void createAllDatabases(const QString &password = QStringLiteral("test-password"));

    int exitCalls() const { return m_exitCalls; }
    int shutdownCalls() const { return m_shutdownCalls; }

private:
    QTemporaryDir m_dir;
    ScopedAppState m_scope;
    int m_exitCalls = 0;
    int m_shutdownCalls = 0;
};

} // namespace corvane::testing
