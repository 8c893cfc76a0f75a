#pragma once
// The folder the user named for Ghostscript, one value for the whole process: set on the
// window thread from the settings, read by the Ghostscript finder on worker threads.
#include <string>
#include <string_view>

namespace kern {

// Stores the text without white space at both ends and without the double quotes around it,
// replacing the previous value.
void gs_ordner_setzen(std::string_view ordner);

// Empty until it is set.
std::string gs_ordner();

}  // namespace kern
