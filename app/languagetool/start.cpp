/*
 * Checks that the folder holds a server jar this process may read, then launches Java on it. The
 * caller gets the child process or a German error text that names the folder or the Java command.
 */
#include "app/languagetool/start.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include "kern/io/datei.hpp"

namespace app {

std::expected<kern::Kindprozess, std::string> languagetool_starten(std::string_view java,
                                                                   const std::filesystem::path& ordner,
                                                                   std::uint16_t port) {
  std::filesystem::path jar = ordner / "languagetool-server.jar";
  if (!kern::ist_datei(jar) || ::access(jar.c_str(), R_OK) != 0) {
    return std::unexpected(fmt::format("In „{}“ liegt keine languagetool-server.jar.", ordner.string()));
  }
  // The class path names the jar without its folder, so it resolves only if the child runs in
  // `ordner`, which is why the folder goes into the order too.
  kern::Prozessauftrag auftrag{std::string(java),
                               {"-cp", "languagetool-server.jar", "org.languagetool.server.HTTPServer", "--port",
                                std::to_string(port)},
                               ordner};
  auto kind = kern::prozess_starten(auftrag);
  if (!kind) return std::unexpected(fmt::format("Java („{}“) ließ sich nicht starten: {}", java, kind.error()));
  return kind;
}

}  // namespace app
