// The open job's design conditions and the program's method-table cache, kept
// together by one owner: start-up makes one for the run, a test or a bench
// its own. The owner hands it to the calculation services, the editors and
// the reports; nothing in the calculation keeps either at file scope.
#pragma once

#include "designconditions.h"
#include "methodtablecache.h"

namespace corvane {

class Database;

class JobDesign {
public:
    // The method tables are read from mj8 (the method-table database).
    explicit JobDesign(Database &mj8)
        : m_mj8(mj8)
    {
    }
    JobDesign(const JobDesign &) = delete;
    JobDesign &operator=(const JobDesign &) = delete;

    // Filled by the job record when the job changes and by the job
    // information editor as its fields change.
    DesignConditions conditions;

    // The method tables, read from the method-table database on first use
    // and kept for the owner's lifetime (a failed read is not retried).
    MethodTableCache &tables();
    // The cache as it stands, read or not.
    const MethodTableCache &tablesAsRead() const { return m_tables; }

private:
    Database &m_mj8;
    MethodTableCache m_tables;
};

} // namespace corvane
