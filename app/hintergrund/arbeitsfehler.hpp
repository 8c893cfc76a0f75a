#pragma once
// A worker that fails inside (an exception out of its body) still ends its job in order, with
// the job's closing message; what went wrong is written to the program's error output, so that
// it is never lost without a trace.
#include <exception>

namespace app {

void arbeitsfehler_melden(std::exception_ptr fehler);

}  // namespace app
