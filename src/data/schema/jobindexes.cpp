#include "data/schema/jobindexes.h"

namespace corvane {

namespace {

struct JobIndex {
    const char *name;
    const char *table;
    const char *columns;
};

const JobIndex kIndexes[] = {
    {"nodes_job_node", "nodes", "\"job\", \"Node\""},
    {"nodes_job_parent", "nodes", "\"job\", \"Parent\""},
    {"custdata_job", "custdata", "\"job\""},
    {"ivdsettings_job_node", "ivdsettings", "\"job\", \"node\""},
    {"ivdareas_job_node", "ivdareas", "\"job\", \"node\""},
    {"intloads_job_node", "IntLoads", "\"Job\", \"node\""},
};

} // namespace

void CreateJobIndexes(Database &jobDb)
{
    for (const JobIndex &index : kIndexes) {
        if (!jobDb.tableExists(QLatin1String(index.table)))
            continue;
        jobDb.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                          .arg(QuoteName(QLatin1String(index.name)), QuoteName(QLatin1String(index.table)),
                               QLatin1String(index.columns)));
    }
}

} // namespace corvane
