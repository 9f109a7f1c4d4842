#include "designconditions.h"

namespace corvane {

namespace {
DesignConditions g_defaultConditions;
DesignConditions *g_conditions = &g_defaultConditions;
} // namespace

DesignConditions &designConditions()
{
    return *g_conditions;
}

ScopedDesignConditions::ScopedDesignConditions()
    : m_previous(g_conditions)
{
    g_conditions = &m_conditions;
}

ScopedDesignConditions::~ScopedDesignConditions()
{
    g_conditions = m_previous;
}

} // namespace corvane
