#include "calc/rollup/rollupservice.h"

#include "calc/design/designtemperatures.h"
#include "data/errors.h"
#include "data/prompt.h"

#include <cstdint>
#include <optional>

namespace corvane {

namespace {

const QString kModule = QStringLiteral("modMain");

// At most this many items are named in the message; error.log and the
// check window name every one.
constexpr int kNamedInMessage = 12;

// One transaction around the recalculation and the roll-ups (a recalculation
// that wrote nothing gets its own, see RecalcAndRollUp), so that the rows
// they both change are written to the file once. Each step keeps its
// own nested transaction: a step that fails rolls back to where it began, as
// it did alone. What the steps left is committed when the scope ends, also
// when a failure passes to the caller.
class CommitAtEnd {
public:
    explicit CommitAtEnd(Database &db)
        : m_db(db)
    {
        // A database that cannot begin (one not open) is left to the steps,
        // which report it as they always did.
        try {
            m_db.begin();
        } catch (const Error &) {
            m_open = false;
        }
    }
    ~CommitAtEnd()
    {
        if (m_open)
            try {
                commitOrRollBack();
            } catch (...) {
                // A destructor reports nothing; the rows were rolled back.
            }
    }
    CommitAtEnd(const CommitAtEnd &) = delete;
    CommitAtEnd &operator=(const CommitAtEnd &) = delete;

    // Commits now; false (reported) when the commit fails.
    bool commit()
    {
        if (!m_open)
            return true;
        m_open = false;
        return TrapVoid(kModule, QStringLiteral("RecalcAndRollUp()"), [&] { commitOrRollBack(); });
    }

private:
    // Commits; a commit that fails is rolled back and its error passed on.
    void commitOrRollBack()
    {
        try {
            m_db.commit();
        } catch (...) {
            try {
                m_db.rollback();
            } catch (...) {
                // Nothing is left to undo.
            }
            throw;
        }
    }

    Database &m_db;
    bool m_open = true;
};

} // namespace

void RollUpService::RecalcAllSystems()
{
    if (m_components)
        m_components->RecalcAllSystems();
}

void RollUpService::RollUpLoads(int systemNode)
{
    TrapVoid(kModule, QStringLiteral("RollUpLoads()"), [&] {
        QString key = QString::number(systemNode);
        double heat = 0;
        double sens = 0;
        double lat = 0;
        m_rollUp.RollUpLoads(key, heat, sens, lat);
    });
}

RecalcOutcome RollUpService::RecalcAndRollUp(int systemNode, bool announce)
{
    RecalcOutcome outcome;
    // Design temperatures that are no number in their range stop the
    // recalculation before any load is computed from them.
    if (const std::optional<QString> problem = DesignTemperatureProblem(m_design)) {
        outcome.complete = false;
        if (announce)
            prompt().message(*problem, PromptIcon::Exclamation);
        return outcome;
    }
    if (m_componentSkipped)
        m_componentSkipped->clear();
    m_rollUp.clearSkipped();
    std::optional<CommitAtEnd> written(std::in_place, m_rollUp.jobDb());
    const std::int64_t changesBefore = m_rollUp.jobDb().changeCount();
    if (m_components)
        outcome.complete = TrapVoid(kModule, QStringLiteral("RecalcAllSystems()"),
                                    [&] { m_components->RecalcAllSystems(); });
    m_rollUp.leaveOut(m_componentSkipped);
    if (systemNode == 0) {
        // A recalculation that found nothing marked has written nothing: the
        // editor on screen is then committed between it and the roll-up,
        // outside their transactions, since inside one what the editor's
        // store refreshes (the input check) would be read again whole rather
        // than for what changed. After a recalculation that wrote rows, one
        // transaction around both keeps the rows they both change written
        // to the file once.
        const bool recalcWrote = m_rollUp.jobDb().changeCount() != changesBefore;
        if (!recalcWrote) {
            outcome.complete = written->commit() && outcome.complete;
            written.reset();
            m_rollUp.SaveActiveEditor();
            written.emplace(m_rollUp.jobDb());
        }
        outcome.complete = m_rollUp.RollUpAllSystems(RollUp::Order::Tree, recalcWrote) && outcome.complete;
    } else {
        outcome.complete = TrapVoid(kModule, QStringLiteral("RollUpLoads()"),
                                    [&] {
                                        QString key = QString::number(systemNode);
                                        double heat = 0;
                                        double sens = 0;
                                        double lat = 0;
                                        m_rollUp.RollUpLoads(key, heat, sens, lat);
                                    })
                           && outcome.complete;
    }
    m_rollUp.leaveOut(nullptr);
    outcome.complete = written->commit() && outcome.complete;
    QStringList lines;
    const auto add = [&](const BadStoredNumbers &list) {
        for (const BadStoredNumber &bad : list.items()) {
            bool listed = false;
            for (const InputFinding &found : outcome.skipped)
                listed = listed || found.node == bad.node;
            if (listed)
                continue;
            outcome.skipped.push_back({bad.node, bad.message()});
            if (lines.size() < kNamedInMessage)
                lines << bad.message();
        }
    };
    if (m_componentSkipped)
        add(*m_componentSkipped);
    add(m_rollUp.skipped());
    if (!outcome.skipped.empty())
        outcome.complete = false;
    if (!outcome.skipped.empty() && announce) {
        QString text = QStringLiteral("The loads leave out %1 item(s) whose stored numbers cannot be used:\n\n%2")
                           .arg(outcome.skipped.size())
                           .arg(lines.join(QStringLiteral("\n")));
        if (int(outcome.skipped.size()) > kNamedInMessage)
            text += QStringLiteral("\n… and %1 more (see the check window or error.log).")
                        .arg(int(outcome.skipped.size()) - kNamedInMessage);
        prompt().message(text, PromptIcon::Exclamation);
    }
    return outcome;
}

} // namespace corvane
