#pragma once
// Java and Ghostscript come from the system's package manager, run through pkexec, which asks
// for the administrator password.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kern/io/prozess.hpp"

namespace app {

enum class Paketverwaltung { Apt, Dnf, Zypper, Pacman };

// The name is a regular file (links followed) in a folder of PATH; empty pieces are skipped.
bool programm_im_pfad(std::string_view name);

// The first of apt-get, dnf, zypper, pacman on PATH.
std::optional<Paketverwaltung> paketverwaltung_waehlen();

// The arguments after "pkexec" that install `paket`.
std::vector<std::string> paket_argumente(Paketverwaltung verwaltung, const std::string& paket);

// The installer's error text for a finished pkexec run, nothing on success.
std::optional<std::string> paketlauf_bewerten(const kern::Lauf& lauf);

}  // namespace app
