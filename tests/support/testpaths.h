// The source and build folders of the tests. CTest names them in
// CORVANE_SOURCE_DIR and CORVANE_BUILD_DIR; a test binary started by hand
// falls back to the folders it was built from, so it runs without them.
#pragma once

#include <QString>

#ifndef CORVANE_TEST_SOURCE_DIR
#error "CORVANE_TEST_SOURCE_DIR is defined by corvane_add_test"
#endif
#ifndef CORVANE_TEST_BUILD_DIR
#error "CORVANE_TEST_BUILD_DIR is defined by corvane_add_test"
#endif

namespace corvane::testing {

namespace detail {

inline QString folderFrom(const char *variable, const char *builtIn)
{
    const QString named = qEnvironmentVariable(variable);
    return named.isEmpty() ? QString::fromUtf8(builtIn) : named;
}

} // namespace detail

// The checkout (refdata/, tests/ and src/ are below it).
inline QString sourceDir()
{
    return detail::folderFrom("CORVANE_SOURCE_DIR", CORVANE_TEST_SOURCE_DIR);
}

// The build tree (bin/ and dbfiles/ are below it).
inline QString buildDir()
{
    return detail::folderFrom("CORVANE_BUILD_DIR", CORVANE_TEST_BUILD_DIR);
}

} // namespace corvane::testing
