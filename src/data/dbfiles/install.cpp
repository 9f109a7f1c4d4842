// corvane-install [--folder DIR] [--if-missing] [--source DIR]
// Fills a data folder (by default the program's) with the database files the
// build made and writes the installation's settings. Existing files are kept;
// a folder that lacks some files gets just those.
#include "data/errors.h"
#include "data/schema/datafolder.h"
#include "data/schema/installer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

// Exit codes: 0 when files were installed or nothing was needed, 1 when an Error stopped the work.
// Files reported as waiting do not change the 0; they only add lines to the output.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Installs the Corvane data folder."));
    parser.addHelpOption();
    const QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("The data folder to fill."),
                                    QStringLiteral("DIR"));
    const QCommandLineOption ifMissing(
        QStringLiteral("if-missing"),
        QStringLiteral("Do nothing when the data folder holds every file; otherwise install the missing ones."));
    const QCommandLineOption source(QStringLiteral("source"),
                                    QStringLiteral("The built database files (default: <build>/dbfiles)."),
                                    QStringLiteral("DIR"));
    parser.addOption(folder);
    parser.addOption(ifMissing);
    parser.addOption(source);
    // Ends the program itself for --help and for an unknown option, so the code below runs only
    // with a valid command line. Options must be added before this call.
    parser.process(app);

    corvane::InstallOptions options;
    options.folder = parser.isSet(folder) ? parser.value(folder) : corvane::defaultDataFolder();
    options.ifMissing = parser.isSet(ifMissing);
    // Without --source the build folder is taken to be the parent of the program's own folder: a
    // program in /b/bin passes "/b/bin/.." to buildDbFilesDir.
    options.sourceDir =
        parser.isSet(source)
            ? parser.value(source)
            : corvane::buildDbFilesDir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("..")));
    QTextStream out(stdout);
    try {
        const corvane::InstallReport report = corvane::installDataFolder(options);
        if (report.skipped) {
            out << "corvane-install: " << QDir::toNativeSeparators(options.folder)
                << " holds every file; nothing to do\n";
            return 0;
        }
        // The summary is put together in pieces and ended by the newline further down, for example
        // "corvane-install: /d: 9 files installed, kept existing a.mdb, b.mdb". The kept part is
        // left out when no file was kept.
        out << "corvane-install: " << QDir::toNativeSeparators(options.folder) << ": " << report.copied.size()
            << " files installed";
        if (!report.kept.isEmpty())
            out << ", kept existing " << report.kept.join(QStringLiteral(", "));
        out << "\n";
        for (const QString &name : report.waiting)
            out << "corvane-install: " << name << " is missing but copies of it are in the Backup or Damaged folder; "
                << "start Corvane, which offers to put one back\n";
    } catch (const corvane::Error &e) {
        QTextStream(stderr) << "corvane-install: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
