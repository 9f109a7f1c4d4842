#include "calc/rollup/inputcheck.h"

#include "calc/design/storedinputs.h"
#include "data/database.h"
#include "data/helpers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/nodekey.h"

#include <QStringList>

#include <algorithm>

namespace corvane {

namespace {

const QLatin1String kSpecifyRValue("Specify R-Value");

class Rules {
public:
    explicit Rules(const NodeRow &row) : m_row(row) {}

    bool zero(const char *column) const { return m_row.number(QLatin1String(column)) == 0; }
    bool flag(const char *column) const { return m_row.number(QLatin1String(column)) == 1; }
    bool is(const char *column, QLatin1String text) const { return m_row.text(QLatin1String(column)) == text; }
    // The construction picked in the drill-down list: a key and a path with
    // no empty level.
    bool selectionComplete() const
    {
        return !zero(nodecol::Type) && IsPathComplete(m_row.text(QLatin1String(nodecol::Construction)));
    }
    // Catalogue mode when isNFRC holds false; true or missing is NFRC mode.
    bool nfrc() const
    {
        return m_row.isEmpty(QLatin1String(nodecol::isNFRC)) || m_row.number(QLatin1String(nodecol::isNFRC)) != 0;
    }

    void fail(bool failed, const char *message)
    {
        if (failed)
            m_messages << QLatin1String(message);
    }
    QString message() const { return m_messages.join(QStringLiteral(", ")); }

private:
    const NodeRow &m_row;
    QStringList m_messages;
};

QString check(const NodeRow &row, bool airflowRule)
{
    Rules r(row);
    const QString tag = row.tag();
    if (tag == QLatin1String("system")) {
        r.fail(airflowRule && r.zero(nodecol::systemcfm), "System Blower CFM is 0");
    } else if (tag == QLatin1String("room")) {
        r.fail(r.zero(nodecol::Length), "no length specified");
        r.fail(r.zero(nodecol::Width), "no width specified");
        r.fail(r.zero(nodecol::Height), "no height specified");
    } else if (tag == QLatin1String("wall")) {
        const double direction = row.number(QLatin1String(nodecol::Direction));
        r.fail(!r.selectionComplete(), "no wall type selected");
        r.fail(row.isEmpty(QLatin1String(nodecol::Direction)) || direction < 0 || direction > 7,
               "no direction specified");
        r.fail(r.zero(nodecol::Length), "no length specified");
        r.fail(r.zero(nodecol::Height), "no height specified");
    } else if (tag == QLatin1String("window")) {
        // The NFRC window table still has the user pick the glass, so the
        // selection counts in both modes.
        r.fail(!r.selectionComplete(), "no window type selected");
        r.fail(r.nfrc() && r.zero(nodecol::NFRCuvalue), "no U-value specified in NFRC mode");
        r.fail(r.nfrc() && r.zero(nodecol::SHGC), "no SHGC specified in NFRC mode");
        r.fail(!IsPathComplete(row.text(QLatin1String(nodecol::shadedd))),
               "no screen/foreground reflectance/shading selected");
        r.fail(r.zero(nodecol::Width), "no width specified");
        r.fail(r.zero(nodecol::Height), "no height specified");
    } else if (tag == QLatin1String("door")) {
        r.fail(!r.selectionComplete(), "no door type selected");
        r.fail(r.zero(nodecol::Width), "no width specified");
        r.fail(r.zero(nodecol::Height), "no height specified");
    } else if (tag == QLatin1String("ceiling")) {
        r.fail(!r.selectionComplete(), "no ceiling type selected");
        r.fail(r.zero(nodecol::Length), "no length specified");
        r.fail(r.zero(nodecol::Width), "no width specified");
        r.fail(r.zero(nodecol::rise) != r.zero(nodecol::Run), "rise/run input only partially completed");
    } else if (tag == QLatin1String("floor")) {
        r.fail(!r.selectionComplete(), "no floor type selected");
        r.fail(r.zero(nodecol::Length), "no length specified");
        r.fail(r.zero(nodecol::Width) && r.zero(nodecol::slab), "no width specified");
    } else if (tag == QLatin1String("skylight")) {
        const bool nfrc = r.nfrc();
        r.fail(!nfrc && !r.selectionComplete(), "no skylight type selected");
        r.fail(nfrc && r.flag(nodecol::skyknownsa) && r.zero(nodecol::skycurbsa), "no curb surface area specifed");
        r.fail(nfrc && r.is(nodecol::skycurbconst, kSpecifyRValue) && r.zero(nodecol::skycurbrvalue),
               "no curb R-Value specified");
        r.fail(nfrc && r.flag(nodecol::skyhaslight) && r.zero(nodecol::skylightheight),
               "no lightshaft height specified");
        r.fail(nfrc && r.flag(nodecol::skyhaslight) && r.is(nodecol::skylightconst, kSpecifyRValue)
                   && r.zero(nodecol::skylightrvalue),
               "no lightshaft R-Value specified");
        r.fail(nfrc && r.zero(nodecol::NFRCuvalue), "no U-value specified in NFRC mode");
        r.fail(nfrc && r.zero(nodecol::SHGC), "no SHGC specified in NFRC mode");
        r.fail(r.zero(nodecol::Width), "no width specified");
        r.fail(r.zero(nodecol::Height), "no height specified");
    }
    return r.message();
}

// The air-load choices that come from fixed lists: a stored value outside
// its list (typed in an older version, or a damaged row) computes as no
// choice at all, so it is named here.
QString airLoadChoices(Database &jobDb, int infId)
{
    static const QStringList tightness{QStringLiteral("Tight"), QStringLiteral("Semi-Tight"),
                                       QStringLiteral("Average"), QStringLiteral("Semi-Loose"),
                                       QStringLiteral("Loose")};
    static const QStringList stories{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
    struct Choice {
        const char *column;
        const char *caption;
        const QStringList &list;
    };
    const Choice choices[] = {{"envtight", "Envelope Tightness", tightness},
                              {"firetight", "Fireplace Tightness", tightness},
                              {"floors", "number of stories", stories}};
    Recordset rs = jobDb.openRecordset(
        QStringLiteral("SELECT envtight, firetight, floors FROM ivdsettings WHERE job = ? AND node = ? "
                       "ORDER BY rowid LIMIT 1"),
        {kWorkingJob, infId});
    QStringList messages;
    if (rs.eof())
        return {};
    for (int i = 0; i < 3; ++i) {
        const QString value = rs.field(i).text();
        if (!value.isEmpty() && !choices[i].list.contains(value))
            messages << QStringLiteral("%1 \"%2\" is not one of %3")
                            .arg(QLatin1String(choices[i].caption), value, choices[i].list.join(QStringLiteral(", ")));
    }
    return messages.join(QStringLiteral(", "));
}

} // namespace

std::vector<InputFinding> InputCheck(const JobRows &rows, bool withAirflowRule)
{
    std::vector<NodeRow> all = rows.all();
    std::stable_sort(all.begin(), all.end(), [](const NodeRow &a, const NodeRow &b) {
        return a.id() != b.id() ? a.id() < b.id() : a.parent() < b.parent();
    });
    std::vector<InputFinding> findings;
    for (const NodeRow &row : all) {
        QString message = check(row, withAirflowRule);
        // A stored number the calculation would refuse (the item is left out
        // of the loads) is listed with the item's other findings.
        if (!row.isRoot())
            if (const std::optional<BadStoredNumber> bad = FirstBadStoredItemNumber(row))
                message = message.isEmpty() ? bad->message() : message + QStringLiteral(", ") + bad->message();
        if (!message.isEmpty())
            findings.push_back({row.id(), std::move(message)});
    }
    return findings;
}

std::vector<InputFinding> JobInputCheck::check(bool withAirflowRule)
{
    const JobRows rows(m_jobDb);
    std::vector<InputFinding> findings = InputCheck(rows, withAirflowRule);
    if (!m_jobDb.tableExists(QStringLiteral("ivdsettings")))
        return findings;
    for (const NodeRow &row : rows.all({})) {
        if (row.tag() != QLatin1String("inf"))
            continue;
        const QString message = airLoadChoices(m_jobDb, row.id());
        if (message.isEmpty())
            continue;
        const auto at = std::find_if(findings.begin(), findings.end(),
                                     [&row](const InputFinding &f) { return f.node >= row.id(); });
        if (at != findings.end() && at->node == row.id())
            at->message += QStringLiteral(", ") + message;
        else
            findings.insert(at, {row.id(), message});
    }
    return findings;
}

} // namespace corvane
