#ifndef TESTS_SUPPORT_KEPTVARIABLE_H
#define TESTS_SUPPORT_KEPTVARIABLE_H

#include <cstdlib>
#include <string>

// A variable of this process's environment given back, at the end of the
// object's life, as it was at its start: set to the same value, or unset,
// whatever the test or the code under test did with it meanwhile.
class KeptVariable
{
public:
    explicit KeptVariable(const char *name) : m_name(name)
    {
        const char *value = std::getenv(name);
        m_wasSet = value != nullptr;
        if (value)
            m_value = value;
    }
    ~KeptVariable()
    {
        if (m_wasSet)
            setenv(m_name.c_str(), m_value.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

    KeptVariable(const KeptVariable &) = delete;
    KeptVariable &operator=(const KeptVariable &) = delete;

private:
    std::string m_name;
    std::string m_value;
    bool m_wasSet = false;
};

#endif
