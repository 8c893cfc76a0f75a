#pragma once
// The calling thread's own CPU time: a time limit in a test measured with it holds on a loaded
// machine, where the wall clock would count the other programs' turns against the code.

#include <chrono>
#include <ctime>

namespace testhilfe {

inline std::chrono::nanoseconds rechenzeit() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace testhilfe
