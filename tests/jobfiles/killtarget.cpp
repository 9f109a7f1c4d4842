// The process the kill test ends at random moments: it opens a data folder as
// the program does and then backs it up, or restores it from two archives in
// turn, over and over until it is killed.
//   jobfiles-killtarget backup <data folder> <archive>
//   jobfiles-killtarget restore <data folder> <archive A> <archive B> <password>
#include "data/appstate.h"
#include "data/schema/opendatafolder.h"
#include "jobfiles/backup.h"
#include "jobfiles/restore.h"

#include <QCoreApplication>

#include <cstdio>

using namespace corvane;
using namespace corvane::jobfiles;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    AppState &state = appState();
    if (!OpenDataFolder(state, args[2]))
        return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    for (int run = 0;; ++run) {
        if (args[1] == QLatin1String("backup")) {
            BackupRequest request;
            request.groups = {true, true, true, true};
            request.verify = run % 2 == 0;
            request.password = QStringLiteral("kill test");
            request.archivePath = args[3];
            RunBackup(state, request);
        } else {
            RunRestore(state, args[3 + run % 2], {true, true, true, true}, args.value(5));
        }
        std::printf("cycle\n");
        std::fflush(stdout);
    }
}
