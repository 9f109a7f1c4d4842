/*
 * Carries failures from where they are thrown to the log and the user. A caught exception is
 * turned into an Error by currentError, and ReportError writes it to the log before it shows a
 * box. Missing inputs take another path: they are logged at once, but while a MissingInputBatch
 * lives their text is collected there and shown when the outermost batch ends. The live batch is a
 * file-wide pointer, so batches must end in the reverse order of their creation. The log needs the
 * data folder from the application state; without it nothing is written.
 */
#include "errors.h"

#include "appstate.h"
#include "filesafety.h"
#include "prompt.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <new>

namespace corvane {

// The what() text is built from the members, since the parameter description has been moved from
// by then. This relies on m_what being declared after m_number and m_description. Number 6 with
// "Overflow" gives "6: Overflow".
Error::Error(long number, QString description, QString source)
    : m_number(number)
    , m_description(std::move(description))
    , m_source(std::move(source))
    , m_what(QStringLiteral("%1: %2").arg(m_number).arg(m_description).toStdString())
{
}

Error Error::missingInput(long number, QString description, QString fix, QString source)
{
    Error e(number, std::move(description), std::move(source));
    // A fix must never be empty here, because isMissingInput recognises these errors by their
    // non-empty fix. An empty one gets a general text instead.
    e.m_fix = fix.isEmpty() ? QStringLiteral("Enter the missing value, then try again.") : std::move(fix);
    return e;
}

namespace {
// The innermost live batch, or null when none lives. Each batch remembers the one before it in
// m_outer, which makes a stack without a container.
MissingInputBatch *gBatch = nullptr;
} // namespace

MissingInputBatch::MissingInputBatch()
    : m_outer(gBatch)
{
    gBatch = this;
}

MissingInputBatch::~MissingInputBatch()
{
    // Taken off the stack before any message is shown, so an error reported while the box is open
    // cannot be added to a batch that is ending.
    gBatch = m_outer;
    // An inner batch hands its entries to the outer one and shows nothing. The number 0 and the
    // empty source do no harm, as add reads only description and fix. Passing through add also
    // drops descriptions the outer batch already has.
    if (m_outer) {
        for (std::size_t i = 0; i < m_descriptions.size(); ++i)
            for (const QString &d : m_descriptions[i])
                m_outer->add(Error::missingInput(0, d, m_fixes[qsizetype(i)], QString()));
        return;
    }
    const QString text = message();
    if (!text.isEmpty())
        prompt().message(text, PromptIcon::Exclamation);
}

// m_fixes and m_descriptions run in parallel: the descriptions at index i belong to the fix at
// index i. Both must grow together, as they do for a fix not seen before.
void MissingInputBatch::add(const Error &error)
{
    const qsizetype at = m_fixes.indexOf(error.fix());
    if (at < 0) {
        m_fixes << error.fix();
        m_descriptions.push_back({error.description()});
        return;
    }
    QStringList &list = m_descriptions[std::size_t(at)];
    if (!list.contains(error.description()))
        list << error.description();
}

// Descriptions A and B with fix X, then C with fix Y, give "A\nB\n\nX\n\nC\n\nY".
QString MissingInputBatch::message() const
{
    QStringList parts;
    for (std::size_t i = 0; i < m_descriptions.size(); ++i)
        parts << MissingInputMessage(m_descriptions[i], m_fixes[qsizetype(i)]);
    return parts.join(QStringLiteral("\n\n"));
}

QString MissingInputMessage(const QStringList &descriptions, const QString &fix)
{
    return descriptions.join(QStringLiteral("\n")) + QStringLiteral("\n\n") + fix;
}

// Only numbers with a fixed text have a case. Others, such as CannotOpenFile, whose text names a
// path, get the general sentence, so build those with the Error constructor and a description of
// their own.
QString errorDescription(long number)
{
    switch (number) {
    case ErrorNumber::InvalidArgument: return QStringLiteral("Invalid procedure call or argument");
    case ErrorNumber::Overflow: return QStringLiteral("Overflow");
    case ErrorNumber::OutOfMemory: return QStringLiteral("Out of memory");
    case ErrorNumber::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case ErrorNumber::DivisionByZero: return QStringLiteral("Division by zero");
    case ErrorNumber::TypeMismatch: return QStringLiteral("Type mismatch");
    case ErrorNumber::FileNotFound: return QStringLiteral("File not found");
    case ErrorNumber::FileAccess: return QStringLiteral("Path/File access error");
    case ErrorNumber::PathNotFound: return QStringLiteral("Path not found");
    case ErrorNumber::ObjectUnloaded: return QStringLiteral("Object was unloaded");
    case ErrorNumber::NoCurrentRecord: return QStringLiteral("No current record.");
    case ErrorNumber::ReadOnly: return QStringLiteral("Cannot update. Database or object is read-only.");
    case ErrorNumber::WrongPassword: return QStringLiteral("Not a valid password.");
    case ErrorNumber::ItemNotFound: return QStringLiteral("Item not found in this collection.");
    case ErrorNumber::NotOpen: return QStringLiteral("Object invalid or no longer set.");
    default: break;
    }
    return QStringLiteral("Application-defined or object-defined error");
}

Error makeError(long number, const QString &source)
{
    return Error(number, errorDescription(number), source);
}

QString errorLogLine(const QString &dateTime, const QString &errNumber, const QString &errDescription,
                     const QString &errSource, const QString &formName, const QString &procName)
{
    // One quoted field; inner quotes are written as they are.
    return QLatin1Char('"') + dateTime + QStringLiteral(" - Form: ") + formName + QStringLiteral(" - Procedure: ")
           + procName + QStringLiteral(" - Errnum: ") + errNumber + QStringLiteral(" - Errdesc: ") + errDescription
           + QStringLiteral(" - Source: ") + errSource + QStringLiteral("\"\r\n");
}

QString errorBoxText(const QString &errNumber, const QString &errDescription, const QString &errSource,
                     const QString &formName, const QString &procName)
{
    // The empty string makes the blank line before the advice. The number arrives as text, so it
    // is compared with "3183" as text; only an exact match gets the disk advice.
    const QStringList lines{
        QStringLiteral("Error in procedure ") + procName + QLatin1Char('.'),
        QStringLiteral("Form: ") + formName,
        QStringLiteral("Error Number: ") + errNumber,
        QStringLiteral("Description: ") + errDescription,
        QStringLiteral("Source: ") + errSource,
        QString(),
        // A full disk is the user's to mend, not a fault to report.
        errNumber == QString::number(ErrorNumber::DiskFull)
            ? QStringLiteral("Free some disk space, then try again.")
            : QStringLiteral("Please record this information and call technical support."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

namespace {

QString logStamp()
{
    // AP in the format makes h count in twelve hours: 14:05:09 is written as 2:05:09 PM.
    return QDateTime::currentDateTime().toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

// Appends text to error.log; best effort: a missing folder or a locked log is passed over.
void appendToLog(const QString &text)
{
    // Before the data folder is known there is no place for the log, and the text is dropped.
    if (appState().gDataFolder.isEmpty())
        return;
    QFile log(appState().dataPath(QStringLiteral("error.log")));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        // The log names customers' files and jobs: owner-only like the data files.
        MakeOwnerOnly(log.fileName());
        log.write(text.toUtf8());
    }
}

} // namespace

void LogError(const Error &error, const QString &formName, const QString &procName)
{
    appendToLog(errorLogLine(logStamp(), QString::number(error.number()), error.description(), error.source(), formName,
                             procName));
}

void LogError(const QString &errNumber, const QString &errDescription, const QString &errSource,
              const QString &formName, const QString &procName)
{
    appendToLog(errorLogLine(logStamp(), errNumber, errDescription, errSource, formName, procName));
}

void ReportError(const QString &errNumber, const QString &errDescription, const QString &errSource,
                 const QString &formName, const QString &procName)
{
    // Logging never stops the box.
    appendToLog(errorLogLine(logStamp(), errNumber, errDescription, errSource, formName, procName));
    prompt().message(errorBoxText(errNumber, errDescription, errSource, formName, procName), PromptIcon::Critical,
                     QStringLiteral("Error"));
}

void AppendErrorLog(const QStringList &lines)
{
    // One stamp is taken for the whole call and the lines go out in a single write, so they stay
    // together under the same time.
    const QString stamp = logStamp();
    QString text;
    for (const QString &line : lines)
        text += QLatin1Char('"') + stamp + QStringLiteral(" - ") + line + QStringLiteral("\"\r\n");
    appendToLog(text);
}

void ReportError(const Error &error, const QString &formName, const QString &procName)
{
    // Logged even when a batch gathers it, so the log keeps the form and procedure of each
    // occurrence, while the batch drops repeated descriptions and does not keep those names.
    if (error.isMissingInput()) {
        LogError(error, formName, procName);
        if (gBatch)
            gBatch->add(error);
        else
            prompt().message(MissingInputMessage({error.description()}, error.fix()), PromptIcon::Exclamation);
        return;
    }
    ReportError(QString::number(error.number()), error.description(), error.source(), formName, procName);
}

bool debugMode()
{
    return appState().gDebugMode;
}

// Rethrows the exception in flight to find its type. With none in flight, the bare throw ends the
// program through std::terminate. Error and std::bad_alloc both derive from std::exception, so
// their handlers must stand before the general one.
Error currentError()
{
    try {
        throw;
    } catch (const Error &e) {
        return e;
    } catch (const std::bad_alloc &) {
        return makeError(ErrorNumber::OutOfMemory);
    } catch (const std::exception &e) {
        return Error(ErrorNumber::InvalidArgument, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return makeError(ErrorNumber::InvalidArgument);
    }
}

} // namespace corvane
