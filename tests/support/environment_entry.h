#pragma once

#include <cstdlib>

namespace vordel::testing {

// An entry of the process's environment set or removed, on POSIX and on
// Windows alike.
inline void set_environment_entry(const char* name, const char* value)
{
#ifdef _WIN32
    _putenv_s(name, value);
#else
    ::setenv(name, value, 1);
#endif
}

inline void remove_environment_entry(const char* name)
{
#ifdef _WIN32
    // An empty value removes the entry.
    _putenv_s(name, "");
#else
    ::unsetenv(name);
#endif
}

} // namespace vordel::testing
