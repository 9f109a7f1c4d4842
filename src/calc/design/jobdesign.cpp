/*
 * Loads the method tables on the first call of tables().
 */
#include "jobdesign.h"

namespace corvane {

MethodTableCache &JobDesign::tables()
{
    if (!m_tables.loaded())
        m_tables.load(m_mj8);
    return m_tables;
}

} // namespace corvane
