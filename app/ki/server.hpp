#pragma once
// Starting the workbench's own AI server with one model. Its key travels in the environment,
// never on the command line (which every local user can read) and never in a file; its output
// goes to "llama-server.log" in the data folder, emptied at every start.
#include <cstdint>
#include <expected>
#include <string>

#include "app/ki/installation.hpp"
#include "app/ki/modelle.hpp"

namespace app {

// 16 bytes of /dev/urandom as 32 lower-case hexadecimal digits.
std::expected<std::string, std::string> ki_schluessel_erzeugen();

// Listens on 127.0.0.1 at the port; does not wait for it to answer.
std::expected<KiProzess, std::string> ki_server_starten(const KiModell& modell, std::uint16_t port);

}  // namespace app
