/*
 * Keeps one QApplication for the whole test process and ties the instance lock to the fixture's
 * life, so that one test after another can start the program.
 */
#include "appfixture.h"

#include "app/initapp.h"
#include "job/job.h"
#include "ui/main/frmmain.h"
#include "ui/main/jobtreemodel.h"

#include <QApplication>
#include <QTreeView>

#include <functional>

namespace corvane::testing {

QApplication &testApplication()
{
    // QApplication keeps a reference to argc and uses argv for its whole life, so both must last
    // as long as it does.
    static int argc = 1;
    static char name[] = "app_program";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        auto *a = new QApplication(argc, argv);
        return a;
    }();
    return *app;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

QStringList treeKeysOfTag(const Job &job, const QString &tag)
{
    QStringList keys;
    // A std::function, so that the lambda can call itself; an item is listed before its own
    // descendants.
    std::function<void(const QString &)> walk = [&](const QString &key) {
        for (const QString &child : job.tree().children(key)) {
            if (job.tree().tag(child) == tag)
                keys << child;
            walk(child);
        }
    };
    walk(QString());
    return keys;
}

QPoint treePointOf(const FrmMain &w, const QString &key)
{
    QTreeView *tree = w.trvMain();
    const QModelIndex index = w.treeModel()->indexForKey(key);
    // visualRect answers in viewport coordinates, so the scroll has to come first or the point
    // would be out of date.
    tree->scrollTo(index);
    return tree->visualRect(index).center();
}

AppDataFolder::AppDataFolder()
{
    testApplication();
}

AppDataFolder::~AppDataFolder()
{
    instanceLock().release();
}

} // namespace corvane::testing
