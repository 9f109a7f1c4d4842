#pragma once
// The indexes of the job database's per-job tables. Every job's rows share
// these tables, so with many saved jobs a lookup by job and id, or by job and
// parent, must not read every row: `nodes` is indexed on (job, Node) and
// (job, Parent), the other per-job tables on (job, node) or (job).
//
// The builder creates them in a new job database and the start-up upgrade in
// an existing one.

#include "data/database.h"

namespace corvane {

// Creates every index the job database lacks; an index whose table is missing
// is passed over. Running it again changes nothing.
void CreateJobIndexes(Database &jobDb);

} // namespace corvane
