#pragma once
// An open job for the roll-up and the job checks: a temporary data folder
// with the job database, whose working rows come from a job kept as text
// (house.job by default), and a scripted prompt.

#include "data/database.h"
#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace corvane::testing {

class RollUpFixture : public ::testing::Test {
protected:
    void SetUp() override;

    AppState &state() { return folder.state(); }
    Database &db() { return state().dbLoadData; }

    // Adds the items of a job kept as text (see house.job for the form).
    void loadJob(const QString &text);
    void loadJobFile(const QString &fileName);
    // One item of the working job; values as text ("" stays empty text).
    void addItem(int id, int parent, const QString &tag, const QString &name, const QString &columns = QString());
    void set(int id, const QString &column, const Value &value);

    Value value(int id, const QString &column);
    double number(int id, const QString &column) { return value(id, column).number(); }
    QString text(int id, const QString &column) { return value(id, column).text(); }
    // Every column of the item as "name=value" (Null as <null>).
    QStringList row(int id);
    // Every working row, in id order.
    QStringList rows();

    TempDataFolder folder;
    ScriptedPrompt prompt;
};

} // namespace corvane::testing
