#pragma once
// Sets a program-wide flag for the length of a scope and restores its earlier
// value on every way out, also when a failure unwinds the scope.

namespace corvane {

class FlagScope {
public:
    FlagScope(bool &flag, bool value)
        : m_flag(flag)
        , m_previous(flag)
    {
        m_flag = value;
    }
    ~FlagScope() { m_flag = m_previous; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &m_flag;
    bool m_previous;
};

} // namespace corvane
