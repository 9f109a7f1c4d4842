// The input completeness check: the items of the open job whose inputs are
// not complete enough to compute their loads, each with a message that lists
// every missing input in a fixed order.
#pragma once

#include "job/jobservices.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace corvane {

class Database;
class JobRows;

// One finding per incomplete item (its failed rules' texts joined by ", "),
// in the order of the items' ids. Reads every working row once and writes
// nothing. withAirflowRule adds the system blower airflow rule (the full
// check outside a gate run). A missing value reads 0 and so fails the rules
// that need it.
std::vector<InputFinding> InputCheck(const JobRows &rows, bool withAirflowRule);

// The columns of `nodes` the rules read, besides Node, Parent and Tag.
const QStringList &InputCheckColumns();

// The check as the check window's rules, kept current between edits.
//
// check() reads every working row, but only the columns the rules use.
// checkChanged() checks again only the items whose rows changed since the
// last check of this object: triggers of the job database's connection (TEMP,
// never stored in the file) note the id of every working row inserted,
// deleted or updated in one of those columns, by whatever wrote it (an
// editor's store, the calculation's results, a structural edit), and of every
// air-load settings row; the other items keep their findings. Both give the
// same list as InputCheck over every row. When the notes cannot be trusted
// (the first call, the file reopened, a table rebuilt) checkChanged() runs
// the full check.
class JobInputCheck : public InputCheckRules {
public:
    explicit JobInputCheck(Database &jobDb);
    ~JobInputCheck() override;
    std::vector<InputFinding> check(bool withAirflowRule) override;
    std::vector<InputFinding> checkChanged(bool withAirflowRule) override;

private:
    struct State;
    Database &m_jobDb;
    std::unique_ptr<State> m_state;
};
} // namespace corvane
