#pragma once
// The installed data folder of the test support, with the QApplication of the
// test binary and the instance lock released when the test ends; and the steps
// the program's tests share: letting events run and finding tree items.

#include "support/installeddatafolder.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class QApplication;

namespace corvane {
class FrmMain;
class Job;
} // namespace corvane

namespace corvane::testing {

// The QApplication of the test binary, created on first use.
QApplication &testApplication();

// Lets the pending events run, and the events they post in turn.
void settle();

// The keys of the job tree's items of that tag, in tree order.
QStringList treeKeysOfTag(const Job &job, const QString &tag);

// The centre of key's row in the main window's tree, scrolled into view.
QPoint treePointOf(const FrmMain &w, const QString &key);

class AppDataFolder : public InstalledDataFolder {
public:
    AppDataFolder();
    ~AppDataFolder();
};

} // namespace corvane::testing
