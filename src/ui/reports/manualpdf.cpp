// corvane-manualpdf: prints the user manual, kept as Markdown, to the PDF
// the Help menu opens. Run at build time:
//   corvane-manualpdf <manual.md> <out.pdf>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

namespace {

// Loads the Markdown into a QTextDocument, has QPdfWriter paginate it into a ".part" file beside
// the target, then swaps that file in. Every error path returns through fail, whose 1 becomes the
// exit code, so a build step can stop on it.
int fail(const QString &text)
{
    std::fprintf(stderr, "corvane-manualpdf: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Printing needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Three counts the program name, so exactly two paths must follow it.
    if (args.size() != 3)
        return fail(QStringLiteral("usage: corvane-manualpdf <manual.md> <out.pdf>"));
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 cannot be read: %2").arg(args[1], source.errorString()));

    QTextDocument manual;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10.5);
    manual.setDefaultFont(font);
    manual.setDefaultStyleSheet(QStringLiteral("h1 { color: #1f3b5a; } h2 { color: #1f3b5a; } code { font-family: "
                                               "'Liberation Mono'; }"));
    manual.setMarkdown(QString::fromUtf8(source.readAll()));
    manual.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Corvane User Manual"));

    // Written beside its name and renamed once whole.
    const QString part = args[2] + QStringLiteral(".part");
    {
        // The enclosing block destroys the writer, closing its file, before the rename below.
        QPdfWriter pdf(part);
        pdf.setTitle(QStringLiteral("Corvane User Manual"));
        pdf.setCreator(QStringLiteral("Corvane"));
        pdf.setResolution(300);
        // Letter less these margins leaves 7 by 9.5 inches, or 2100 by 2850 dots at 300 dpi.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(0.75, 0.75, 0.75, 0.75), QPageLayout::Inch));
        manual.print(&pdf);
    }
    // QFile::rename refuses an existing target, so the old PDF goes first; on a first run there is
    // none, hence the unchecked result.
    QFile::remove(args[2]);
    if (!QFileInfo(part).isFile() || !QFile::rename(part, args[2]))
        return fail(QStringLiteral("%1 cannot be written").arg(args[2]));
    return 0;
}
