// The input completeness check: the items of the open job whose inputs are
// not complete enough to compute their loads, each with a message that lists
// every missing input in a fixed order.
#pragma once

#include <QString>

#include <vector>

namespace corvane {

class JobRows;

struct InputFinding {
    int node = 0;
    QString message; // the failed rules' texts joined by ", "
};

enum class InputCheckRules {
    Full, // every rule; the system blower airflow rule only outside a gate run
    Gate  // before the reports and the quick entry of walls: no airflow rule
};

// One finding per incomplete item, in the order of the items' ids. Reads
// every working row once and writes nothing. checkAutoRun is the gate flag:
// while it is set even the full check leaves the airflow rule out. A missing
// value reads 0 and so fails the rules that need it.
std::vector<InputFinding> InputCheck(const JobRows &rows, InputCheckRules rules, bool checkAutoRun = false);

} // namespace corvane
