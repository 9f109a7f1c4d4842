// Errors and their reporting: one error type carrying number, description and
// source; ReportError appends a line to "error.log" in the data folder and
// shows the error box; Trap runs an entry point and reports what it throws,
// unless debug mode is on.
#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

// Error numbers callers switch on. The database layer uses the numbers the
// original file engine used for the same failures.
namespace ErrorNumber {
inline constexpr long Overflow = 6;              // "Overflow"
inline constexpr long InvalidArgument = 5;       // "Invalid procedure call or argument"
inline constexpr long OutOfMemory = 7;           // "Out of memory"
inline constexpr long SubscriptOutOfRange = 9;   // "Subscript out of range" (a cached table lacks a row or column)
inline constexpr long DivisionByZero = 11;       // "Division by zero"
inline constexpr long TypeMismatch = 13;         // "Type mismatch"
inline constexpr long FileNotFound = 53;         // "File not found"
inline constexpr long FileAccess = 75;           // "Path/File access error": a file could not be written or renamed
inline constexpr long MissingInput = 94;         // "Invalid use of Null": an item lacks a required input
inline constexpr long PathNotFound = 76;         // "Path not found"
inline constexpr long ObjectUnloaded = 364;      // "Object was unloaded"
inline constexpr long InvalidNode = 513;         // "Invalid node - possible malformed job."
inline constexpr long DatabaseEngine = 3000;     // any other engine failure
inline constexpr long UpdateWithoutEdit = 3020;  // "Update or CancelUpdate without AddNew or Edit."
inline constexpr long NoCurrentRecord = 3021;    // "No current record."
inline constexpr long DuplicateKey = 3022;       // unique constraint violated
inline constexpr long CannotOpenFile = 3024;     // "Could not find file '<path>'."
inline constexpr long ReadOnly = 3027;           // "Cannot update. Database or object is read-only."
inline constexpr long WrongPassword = 3031;      // "Not a valid password."
inline constexpr long NoTransaction = 3034;      // commit or rollback without a transaction begun
inline constexpr long TableExists = 3010;        // "Table '<name>' already exists."
inline constexpr long CannotOpenDatabase = 3051; // "Cannot open the file '<path>'."
inline constexpr long BadParameterCount = 3061;  // a statement given more or fewer values than it has parameters
inline constexpr long InputTableNotFound = 3078; // no such table or query
inline constexpr long FieldTooSmall = 3163;      // text longer than the column's width
inline constexpr long RecordDeleted = 3167;      // "Record is deleted."
inline constexpr long DatabaseExists = 3204;     // "Database '<path>' already exists."
inline constexpr long RecordLocked = 3260;       // "Couldn't update; currently locked."
inline constexpr long ItemNotFound = 3265;       // "Item not found in this collection." (field name)
inline constexpr long TableNotFound = 3376;      // "Table '<name>' does not exist."
inline constexpr long FieldExists = 3380;        // "Field '<name>' already exists in table '<table>'."
inline constexpr long DiskFull = 3183;           // no room on the disk to write the file
inline constexpr long DatabaseDamaged = 3343;    // "Unrecognized database format '<path>'."
inline constexpr long NotOpen = 3420;            // "Object invalid or no longer set." (closed handle)
inline constexpr long ConversionError = 3421;    // "Data type conversion error." (a value no column can hold)
inline constexpr long ElementNotFound = 35601;   // "Element not found": no item of the job has the key
inline constexpr long KeyNotUnique = 35602;      // "Key is not unique in collection": the key is taken
inline constexpr long BurnerUnavailable = 47601; // the CD writing service could not be started
inline constexpr long BurnFailed = 47602;        // the CD could not be written
} // namespace ErrorNumber

// The one error type. Thrown by core code, caught by Trap (or a caller that
// handles a chosen number) and passed to ReportError.
class Error : public std::exception {
public:
    Error(long number, QString description, QString source = QStringLiteral("Corvane"));

    // An input the user has to enter: description says what is missing
    // (naming the item), fix where to enter it. Shown as a plain message,
    // without error number and not as a fault to report.
    static Error missingInput(long number, QString description, QString fix, QString source);

    long number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QString &source() const { return m_source; }
    const char *what() const noexcept override { return m_what.c_str(); }
    bool isMissingInput() const { return !m_fix.isEmpty(); }
    const QString &fix() const { return m_fix; }

private:
    long m_number;
    QString m_description;
    QString m_source;
    std::string m_what;
    QString m_fix;
};

// While one lives, the missing-input errors ReportError is given are
// gathered instead of shown (each description once); when the outermost
// batch ends, one message shows them all, the descriptions of one fix
// together, followed by that fix. Batches nest; only the outermost shows.
class MissingInputBatch {
public:
    MissingInputBatch();
    ~MissingInputBatch();
    MissingInputBatch(const MissingInputBatch &) = delete;
    MissingInputBatch &operator=(const MissingInputBatch &) = delete;

    // The message the batch shows at its end ("" when nothing was gathered).
    QString message() const;

private:
    friend void ReportError(const Error &error, const QString &formName, const QString &procName);
    void add(const Error &error);

    MissingInputBatch *m_outer;
    QStringList m_fixes;                     // in first-seen order
    std::vector<QStringList> m_descriptions; // by fix
};

// The message of one missing input: the description, a blank line, the fix.
QString MissingInputMessage(const QStringList &descriptions, const QString &fix);

// The standard description of a run-time error number ("Overflow" for 6,
// "Type mismatch" for 13, ...); "Application-defined or object-defined error"
// for a number it does not know.
QString errorDescription(long number);

// Builds an Error with number and its standard description.
Error makeError(long number, const QString &source = QStringLiteral("Corvane"));

// Appends one line to "<gDataFolder>/error.log" (created when missing) and shows
// the error box through the prompt (a missing input: its plain message, or
// gathered by the live MissingInputBatch). A failure to write the log is passed over
// silently; the box is shown in any case. Returns after the box is closed.
void ReportError(const QString &errNumber, const QString &errDescription, const QString &errSource,
                 const QString &formName, const QString &procName);
void ReportError(const Error &error, const QString &formName, const QString &procName);

// Appends the error's line to "error.log" as ReportError does, without the
// box: for failures a calculation passes over by design, so that a value it
// left at 0 can be traced. Best effort, like the log of ReportError.
void LogError(const Error &error, const QString &formName, const QString &procName);
void LogError(const QString &errNumber, const QString &errDescription, const QString &errSource,
              const QString &formName, const QString &procName);

// Appends lines to "<gDataFolder>/error.log", each as one quoted field that
// begins with the date and time like the lines of ReportError. Shows nothing;
// a failure to write is passed over silently.
void AppendErrorLog(const QStringList &lines);

// The log line for the given values, without the date and time prefix logic:
// exactly '"' + dateTime + " - Form: " + ... + '"' + "\r\n".
QString errorLogLine(const QString &dateTime, const QString &errNumber, const QString &errDescription,
                     const QString &errSource, const QString &formName, const QString &procName);

// The error box text: the seven lines joined by CR LF.
QString errorBoxText(const QString &errNumber, const QString &errDescription, const QString &errSource,
                     const QString &formName, const QString &procName);

// True while debug mode is on (reads the application state's gDebugMode).
bool debugMode();

// The exception in flight as an Error: an Error as it is, std::bad_alloc as 7
// "Out of memory", any other exception as 5 "Invalid procedure call or argument"
// with its what() text. Call only inside a catch block.
Error currentError();

// The trapping pattern every entry point uses: runs f(); when it throws and
// debug mode is off, reports the failure with formName and procName and
// returns fallback; in debug mode the exception travels on to the caller.
template <class F, class R>
R Trap(const QString &formName, const QString &procName, F &&f, R fallback)
{
    if (debugMode())
        return std::forward<F>(f)();
    try {
        return std::forward<F>(f)();
    } catch (...) {
        ReportError(currentError(), formName, procName);
        return fallback;
    }
}

// Trap for procedures without a result. Returns true when f ran to its end,
// false when a failure was trapped and reported.
template <class F>
bool TrapVoid(const QString &formName, const QString &procName, F &&f)
{
    if (debugMode()) {
        std::forward<F>(f)();
        return true;
    }
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        ReportError(currentError(), formName, procName);
        return false;
    }
}

} // namespace corvane
