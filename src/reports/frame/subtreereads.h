// The parts of the open job the reports of one run walk (a system, zone or
// room and everything below it), each read once for the run: the system
// load, breakdown, AED curve and airflow reports of a system then share one
// read instead of querying the same rows four times.
#pragma once

#include "calc/rollup/jobindex.h"

#include <QHash>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace corvane {
class Database;
class JobRows;
} // namespace corvane

namespace corvane::reports {

// The loads and dimensions the system load report's component sums and its
// AED test read (and check) of every item below its node.
const QStringList &ComponentColumns();
// The columns the reports read of the items below their report node
// (besides the identity columns; the node itself is read whole): the
// component columns and what the other reports read besides.
const QStringList &ReportSubtreeColumns();

class SubtreeReads {
public:
    // The reads of the open job in jobDb.
    explicit SubtreeReads(const Database &jobDb);

    // The item and everything below it with ReportSubtreeColumns (read from
    // rows, the open job's rows in that database), as an earlier call read
    // it when the job database has not changed since: a report that stores
    // values, or any other write, drops every read.
    std::shared_ptr<const JobIndex> subtree(const JobRows &rows, int id);

private:
    const Database &m_db;
    std::int64_t m_changes = -1;
    QHash<int, std::shared_ptr<const JobIndex>> m_read;
};

// The item's part of the job through the run's reads when there are any,
// else read now.
std::shared_ptr<const JobIndex> ReportSubtree(SubtreeReads *reads, const JobRows &rows, int id);

} // namespace corvane::reports
