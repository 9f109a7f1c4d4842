// The input completeness check: the items of the open job whose inputs are
// not complete enough to compute their loads, each with a message that lists
// every missing input in a fixed order.
#pragma once

#include "job/jobservices.h"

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

// The check as the check window's rules.
class JobInputCheck : public InputCheckRules {
public:
    explicit JobInputCheck(Database &jobDb) : m_jobDb(jobDb) {}
    std::vector<InputFinding> check(bool withAirflowRule) override;

private:
    Database &m_jobDb;
};

} // namespace corvane
