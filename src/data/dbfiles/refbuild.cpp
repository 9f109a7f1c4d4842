// corvane-refbuild --refdata DIR --out DIR
// Builds the program's eleven database files from the text under refdata/.
#include "data/errors.h"
#include "data/schema/refbuilder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Exit codes: 0 when the files were built, 1 when the build threw an Error, 2 when a required
// option is absent. A script can so tell a wrong call from bad reference data or a failed write.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the Corvane database files from refdata/."));
    parser.addHelpOption();
    const QCommandLineOption refdata(QStringLiteral("refdata"), QStringLiteral("The refdata folder."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The output folder."), QStringLiteral("DIR"));
    parser.addOption(refdata);
    parser.addOption(out);
    parser.process(app);
    QTextStream err(stderr);
    // The parser does not enforce required options, so both are tested here, before anything is
    // built. Only presence is tested, not whether the folders exist.
    if (!parser.isSet(refdata) || !parser.isSet(out)) {
        err << "corvane-refbuild: --refdata DIR and --out DIR are required\n";
        return 2;
    }
    try {
        const corvane::RefBuildReport report = corvane::buildReferenceDatabases(parser.value(refdata),
                                                                                parser.value(out));
        // Reached only when the build returned without throwing, so the counts describe a finished
        // run.
        QTextStream(stdout) << "corvane-refbuild: " << report.files.size() << " files, " << report.tables << " tables, "
                            << report.rows << " rows in " << parser.value(out) << "\n";
    } catch (const corvane::Error &e) {
        err << "corvane-refbuild: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
