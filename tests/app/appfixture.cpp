#include "appfixture.h"

#include "app/initapp.h"

#include <QApplication>

namespace corvane::testing {

QApplication &testApplication()
{
    static int argc = 1;
    static char name[] = "app_program";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        auto *a = new QApplication(argc, argv);
        return a;
    }();
    return *app;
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
