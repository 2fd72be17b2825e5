// The environment every test executable pins before Qt starts: the offscreen
// platform unless a display was chosen, and a Russian locale.
#pragma once

#include <cstdlib>

namespace testing_env {

inline void pinTestEnvironment()
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    setenv("LANG", "ru_RU.UTF-8", 1);
}

} // namespace testing_env
