#pragma once
// What the bench programs share: a prompt that answers every question Yes
// and counts every message, the best-of-n timer and the cold / median / best timer,
// the node-row writer of their generated houses, the customer row and design
// conditions of those houses, a dump of a job's rows to compare the results
// of two builds, and the command line: the offscreen platform, --repeat and
// the programs that take only --repeat.

#include "calc/design/designconditions.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/prompt.h"
#include "job/nodekey.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace corvane::bench {

// Writes every row of the working job's nodes, in node order, one line each:
// the values tab-separated, numbers to 17 significant digits.
inline void DumpNodes(Database &db, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(ErrorNumber::PathNotFound, QStringLiteral("Cannot write %1.").arg(path));
    QTextStream out(&file);
    for (Recordset rs =
             db.openRecordset(QStringLiteral("SELECT * FROM nodes WHERE job = ? ORDER BY Node, rowid"), {kWorkingJob});
         !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const Value v = rs.field(i);
            fields << (v.kind() == Value::Kind::Double ? QString::number(v.number(), 'g', 17)
                       : v.isNull()                    ? QStringLiteral("<null>")
                                                       : v.text());
        }
        out << fields.join(QLatin1Char('\t')) << '\n';
    }
}

// Answers Yes to every question (the overwrite and resume questions) and
// shows nothing. Every message the program raises is written to stderr and
// counted: the benches time work that raises none, so a message means the
// work failed, and check() turns it into the program's failure.
class QuietPrompt : public Prompt {
public:
    void message(const QString &text, PromptIcon, const QString &title) override
    {
        for (const QRegularExpression &expected : m_expected)
            if (expected.match(text).hasMatch())
                return;
        std::fprintf(stderr, "message%s%s: %s\n", title.isEmpty() ? "" : " ", qPrintable(title), qPrintable(text));
        ++m_messages;
    }
    PromptAnswer question(const QString &, PromptButtons, PromptIcon, const QString &) override
    {
        return PromptAnswer::Yes;
    }
    // A confirmation the timed work ends with when it succeeds ("Saved job
    // J001 successfully!"): messages matching the pattern as a whole are
    // neither shown nor counted.
    void expect(const QString &pattern)
    {
        m_expected.push_back(QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
    }
    // The messages raised so far.
    int messages() const { return m_messages; }
    // Throws when any message was raised, naming the work it was raised in.
    void check(const QString &work) const
    {
        if (m_messages > 0)
            throw Error(ErrorNumber::DatabaseEngine,
                        QStringLiteral("%1 raised %2 message(s) (on stderr above).").arg(work).arg(m_messages));
    }

private:
    int m_messages = 0;
    std::vector<QRegularExpression> m_expected;
};

// The best (smallest) time of `repeat` runs, in milliseconds; `before` runs
// ahead of each run, outside the timing.
inline double best(int repeat, const std::function<void()> &before, const std::function<void()> &run)
{
    double fastest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < repeat; ++i) {
        before();
        QElapsedTimer timer;
        timer.start();
        run();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    }
    return fastest;
}

inline double best(int repeat, const std::function<void()> &run)
{
    return best(
        repeat, [] {}, run);
}

// The times of `repeat` runs, in milliseconds: the first (cold) run, the
// median and the best; `before` runs ahead of each run, outside the timing.
struct Runs {
    double cold = 0;
    double median = 0;
    double best = 0;
};

// The first, median and best of times (at least one), in run order.
inline Runs Summary(std::vector<double> times)
{
    Runs r;
    r.cold = times.front();
    std::sort(times.begin(), times.end());
    r.best = times.front();
    const std::size_t n = times.size();
    r.median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    return r;
}

inline Runs runs(int repeat, const std::function<void()> &before, const std::function<void()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < repeat; ++i) {
        before();
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Summary(std::move(times));
}

// Writes node rows of the working job with ids 0, 1, 2, … in order: each row
// stored, not to recalculate and no partition, plus the given columns.
class NodeWriter {
public:
    // The name of a row from its tag and id.
    using Naming = std::function<QString(const char *tag, int id)>;

    NodeWriter(Database &db, Naming naming)
        : m_db(db)
        , m_naming(std::move(naming))
    {
    }

    // Adds a row under `parent` (-1 for the job root); returns its id.
    int add(int parent, const char *tag, const Params &extra = {}, const QString &columns = {})
    {
        const int id = m_next++;
        Params params{kWorkingJob, id, parent < 0 ? Value() : Value(parent), QString::fromLatin1(tag),
                      m_naming(tag, id)};
        params.insert(params.end(), extra.begin(), extra.end());
        QString names = QStringLiteral("job, Node, Parent, Tag, Name, unsaved, reCalculate, partstd, partwtd");
        QString marks = QStringLiteral("?, ?, ?, ?, ?, 0, 0, -999, -999");
        if (!columns.isEmpty()) {
            names += QStringLiteral(", ") + columns;
            marks += QStringLiteral(", ?").repeated(int(extra.size()));
        }
        m_db.execute(QStringLiteral("INSERT INTO nodes (%1) VALUES (%2)").arg(names, marks), params);
        return id;
    }

    // The number of rows written.
    int count() const { return m_next; }

private:
    Database &m_db;
    Naming m_naming;
    int m_next = 0;
};

// The customer row of the working job: Napa, California, 30 and 95 F
// outdoors, 70 and 75 F indoors, 50% humidity.
inline void InsertNapaCustomer(Database &db)
{
    db.execute(QStringLiteral("INSERT INTO custdata (job, BinCity, BinState, winteroutdoor, summeroutdoor, "
                              "idesignwin, idesignsum, humidity) VALUES (?, 'Napa', 'California', '30', "
                              "'95', 70, 75, '50%')"),
               {kWorkingJob});
}

// The design conditions of that customer row, put into dc.
inline DesignConditions &NapaDesignConditions(DesignConditions &dc)
{
    dc.winterOutdoor = 30;
    dc.summerOutdoor = 95;
    dc.winterIndoor = 70;
    dc.summerIndoor = 75;
    dc.humidity = QStringLiteral("50%");
    return dc;
}

// A run that failed: its message on stderr under the program's name, the
// prompt released; returns the program's exit code, 1.
inline int ReportFailure(const char *program, const Error &e)
{
    std::fprintf(stderr, "%s: %s\n", program, qPrintable(e.description()));
    setPrompt(nullptr);
    return 1;
}

// The programs run offscreen unless a platform is chosen; called before the
// application is made.
inline void OffscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The --repeat option: runs per figure, 5 unless given.
inline QCommandLineOption RepeatCommandOption()
{
    return QCommandLineOption(QStringLiteral("repeat"), QStringLiteral("Runs per figure (5)."), QStringLiteral("n"),
                              QStringLiteral("5"));
}

// The runs per figure the parser read: at least 1.
inline int RepeatCount(const QCommandLineParser &parser, const QCommandLineOption &repeatOption)
{
    return std::max(1, parser.value(repeatOption).toInt());
}

// The value after `option` on the command line ("--dump" FILE); empty when
// the option is not given or has no value.
inline QString OptionValue(const QString &option)
{
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

// Reads --repeat (5 unless given, at least 1) from the command line, passing
// over options meant for the other bench programs; --help shows the usage.
inline int RepeatOption(const QString &description)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    const QCommandLineOption repeatOption = RepeatCommandOption();
    parser.addOption(repeatOption);
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    return RepeatCount(parser, repeatOption);
}

} // namespace corvane::bench
