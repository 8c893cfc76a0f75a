/*
 * Holds the installation instructions for the external tools as fixed text, chosen by tool number
 * and operating system. One public function gives a tool's name, winget id and web page, the other
 * its list of steps. Both switch over the same numbers, so a new tool needs a case in each. Each
 * step is a pair of explanation and command; an empty command marks a step that is explanation
 * only. In the per-tool functions Windows and macOS return early, and whatever system remains gets
 * the Linux steps.
 */
#include "app/ui/einstellungen/werkzeug_anleitungen.hpp"

namespace app::einstellungsseite {

namespace {

using S = Betriebssystem;

// Used both in the step list and in the tool's record, so the two cannot drift apart. The ids for
// Rust, Typst and Java are written out in both places and have to be changed together.
constexpr const char* PANDOC_WINGET = "JohnMacFarlane.Pandoc";
constexpr const char* SHELLCHECK_WINGET = "koalaman.shellcheck";
constexpr const char* RUSTUP_SKRIPT = "https://sh.rustup.rs";
constexpr const char* FLUTTER_QUELLE = "https://github.com/flutter/flutter.git";
constexpr const char* DART_DOWNLOAD = "https://dart.dev/get-dart";
constexpr const char* ADOPTIUM = "adoptium.net";

// Shared by macOS and Linux. The curl options allow nothing but HTTPS, with TLS 1.2 as the
// minimum, and `-f` makes curl fail on an HTTP error, so that an error page is not piped into the
// shell as a script.
std::string rustup_befehl() { return std::string("curl --proto '=https' --tlsv1.2 -sSf ") + RUSTUP_SKRIPT + " | sh"; }

// The last Linux step is for distributions whose package is older than version 3. The leading "./"
// in its command makes apt take the argument as a local file rather than a package name.
std::vector<Anleitungseintrag> pandoc(S s) {
  if (s == S::Windows)
    return {{"Mit winget (PowerShell):", std::string("winget install --id ") + PANDOC_WINGET},
            {"Oder mit Chocolatey:", "choco install pandoc"},
            {"Oder den MSI-Installer von der Webseite laden und ausführen.", ""}};
  if (s == S::MacOs) return {{"Mit Homebrew:", "brew install pandoc"}, {"Oder das pkg-Paket von der Webseite laden und öffnen.", ""}};
  return {{"Debian, Ubuntu, Mint (apt):", "sudo apt install pandoc"},
          {"Fedora, RHEL (dnf, rpm-Pakete):", "sudo dnf install pandoc"},
          {"Arch, Manjaro (pacman):", "sudo pacman -S pandoc-cli"},
          {"Ist die Version unter 3: die aktuelle .deb-Datei von den GitHub-Releases laden:", "sudo apt install ./pandoc-*-amd64.deb"}};
}

// Has no winget step, in line with werkzeug_anleitung, which gives no winget id for number 2. The
// program name and folder in the first text are there because Windows uses others than the
// remaining systems.
std::vector<Anleitungseintrag> ghostscript(S s) {
  if (s == S::Windows)
    return {{"Den Installer (Windows 64 bit) von der Webseite laden und ausführen. Die Zandorel findet ihn in C:\\Program "
             "Files\\gs. Das Programm heißt unter Windows gswin64c. (Ghostscript gibt es nicht in winget.)",
             ""},
            {"Oder mit Chocolatey (Administrator-PowerShell):", "choco install ghostscript"},
            {"Oder mit Scoop:", "scoop install ghostscript"}};
  if (s == S::MacOs) return {{"Mit Homebrew:", "brew install ghostscript"}};
  return {{"Debian, Ubuntu, Mint (apt):", "sudo apt install ghostscript"},
          {"Fedora, RHEL (dnf, rpm-Pakete):", "sudo dnf install ghostscript"},
          {"Arch, Manjaro (pacman):", "sudo pacman -S ghostscript"}};
}

// On Linux rustup stands first because packaged versions can lag behind the edition named in the
// text; the distribution packages follow as alternatives.
std::vector<Anleitungseintrag> rust(S s) {
  if (s == S::Windows)
    return {{"Mit winget (PowerShell), danach ein neues Terminal öffnen:", "winget install --id Rustlang.Rustup"},
            {"Oder rustup-init.exe von der Webseite laden und ausführen.", ""}};
  if (s == S::MacOs) return {{"Mit rustup (Terminal):", rustup_befehl()}};
  return {{"Mit rustup (empfohlen, aktuelle Version für Edition 2024):", rustup_befehl()},
          {"Oder aus den Paketquellen (oft ältere Version), Debian/Ubuntu:", "sudo apt install rustc"},
          {"Fedora (dnf):", "sudo dnf install rust"},
          {"Arch (pacman):", "sudo pacman -S rustup"}};
}

// Dart comes with Flutter, so the closing steps for Dart alone are an alternative, not an
// addition. On Windows that step is a page to open, so the address sits in the explanation and the
// command stays empty; on macOS it is a command to run.
std::vector<Anleitungseintrag> flutter(S s) {
  if (s == S::Windows)
    return {{"Das Flutter-SDK als ZIP von der Webseite laden, nach C:\\src\\flutter entpacken und C:\\src\\flutter\\bin zum "
             "PATH hinzufügen.",
             ""},
            {"Oder mit Chocolatey:", "choco install flutter"},
            {std::string("Flutter bringt Dart mit. Nur Dart (ohne Flutter-Beispiele): ") + DART_DOWNLOAD, ""}};
  if (s == S::MacOs)
    return {{"Mit Homebrew:", "brew install --cask flutter"},
            {"Flutter bringt Dart mit. Nur Dart (ohne Flutter-Beispiele):", "brew tap dart-lang/dart && brew install dart"}};
  return {{"Mit Snap:", "sudo snap install flutter --classic"},
          {"Oder per Git in den Home-Ordner:", std::string("git clone ") + FLUTTER_QUELLE + " -b stable ~/flutter"},
          {"Flutter bringt Dart mit. Die Zandorel findet es auch unter ~/flutter oder ~/Development/flutter und über "
           "FLUTTER_ROOT.",
           ""}};
}

std::vector<Anleitungseintrag> typst(S s) {
  // Put in front of the first step for each system, so the reader learns that the program is
  // optional before seeing any command. Later steps do not repeat it.
  constexpr const char* EINGEBAUT = "Der Satz ist eingebaut, ein Typst-Programm brauchst du nur für die alten Bauskripte.";
  if (s == S::Windows)
    return {{std::string(EINGEBAUT) + " Mit winget (PowerShell):", "winget install --id Typst.Typst"},
            {"Oder mit Scoop:", "scoop install typst"}};
  if (s == S::MacOs) return {{std::string(EINGEBAUT) + " Mit Homebrew:", "brew install typst"}};
  return {{std::string(EINGEBAUT) + " Mit Cargo:", "cargo install --locked typst-cli"},
          {"Oder mit Snap:", "sudo snap install typst"},
          {"Arch (pacman):", "sudo pacman -S typst"}};
}

// Covers several programs at once, so the steps add up instead of being alternatives: each brings
// further shells or ShellCheck. On macOS PowerShell has its own step because it is installed as a
// cask, unlike the formulae in the step before.
std::vector<Anleitungseintrag> shells(S s) {
  if (s == S::Windows)
    return {{"Die Skript-Prüfung ist optional. Sie nutzt, was installiert ist. Für Bash-Beispiele Git für Windows (bringt "
             "bash mit):",
             "winget install --id Git.Git"},
            {"PowerShell 7 (pwsh):", "winget install --id Microsoft.PowerShell"},
            {"ShellCheck (für zusätzliche Hinweise bei Bash/sh):", std::string("winget install --id ") + SHELLCHECK_WINGET}};
  if (s == S::MacOs)
    return {{"Bash und Zsh sind vorhanden. ShellCheck, Fish und PowerShell mit Homebrew:", "brew install shellcheck fish"},
            {"PowerShell:", "brew install --cask powershell"}};
  return {{"Bash und sh sind fast überall vorhanden. Weitere Shells und ShellCheck, Debian, Ubuntu, Mint (apt):",
           "sudo apt install zsh fish shellcheck"},
          {"Fedora, RHEL (dnf):", "sudo dnf install zsh fish ShellCheck"},
          {"Arch, Manjaro (pacman):", "sudo pacman -S zsh fish shellcheck"},
          {"PowerShell (pwsh), zum Beispiel mit Snap:", "sudo snap install powershell --classic"}};
}

// The requirement is 17 or newer, while the Windows and macOS commands install 21, which meets it.
// The Linux packages follow the distribution's choice of version, hence the last step, which
// prints the installed one.
std::vector<Anleitungseintrag> java(S s) {
  if (s == S::Windows)
    return {{"Java 17 oder neuer, mit winget (PowerShell), danach ein neues Fenster öffnen:",
             "winget install --id EclipseAdoptium.Temurin.21.JRE"},
            {std::string("Oder den Installer von ") + ADOPTIUM + " laden und ausführen.", ""}};
  if (s == S::MacOs) return {{"Java 17 oder neuer mit Homebrew:", "brew install --cask temurin@21"}};
  return {{"Debian, Ubuntu, Mint (apt):", "sudo apt install default-jre"},
          {"Fedora, RHEL (dnf):", "sudo dnf install java-latest-openjdk"},
          {"Arch, Manjaro (pacman):", "sudo pacman -S jre-openjdk"},
          {"Prüfen, ob die Version reicht (17 oder höher):", "java -version"}};
}

}  // namespace

// Numbers 1 to 7 are known; 0 or 8, for instance, gives nullopt, which the caller has to handle. A
// missing winget id, as for 2, 4 and 6, says that no single package stands for the tool here, even
// though the steps for 6 contain winget commands for its separate programs.
std::optional<Werkzeuganleitung> werkzeug_anleitung(std::uint8_t werkzeug, Betriebssystem system) {
  switch (werkzeug) {
    case 1: return Werkzeuganleitung{"Pandoc", PANDOC_WINGET, "https://pandoc.org/installing.html"};
    case 2: return Werkzeuganleitung{"Ghostscript", std::nullopt, "https://ghostscript.com/releases/gsdnld.html"};
    case 3: return Werkzeuganleitung{"Rust", "Rustlang.Rustup", "https://rustup.rs"};
    case 4: return Werkzeuganleitung{"Flutter", std::nullopt, "https://docs.flutter.dev/get-started/install"};
    case 5: return Werkzeuganleitung{"Typst", "Typst.Typst", "https://github.com/typst/typst"};
    // The only record that depends on the system: Windows users are sent to the PowerShell pages,
    // the others to ShellCheck.
    case 6:
      return Werkzeuganleitung{"Shells und ShellCheck", std::nullopt,
                               system == Betriebssystem::Windows ? "https://learn.microsoft.com/powershell/"
                                                                 : "https://www.shellcheck.net"};
    case 7: return Werkzeuganleitung{"Java", "EclipseAdoptium.Temurin.21.JRE", "https://adoptium.net"};
    default: return std::nullopt;
  }
}

// The numbers must mean the same tools as in werkzeug_anleitung. An unknown number yields an empty
// list rather than an error, so a caller that only loops over the steps shows nothing.
std::vector<Anleitungseintrag> anleitung_eintraege(std::uint8_t werkzeug, Betriebssystem system) {
  switch (werkzeug) {
    case 1: return pandoc(system);
    case 2: return ghostscript(system);
    case 3: return rust(system);
    case 4: return flutter(system);
    case 5: return typst(system);
    case 6: return shells(system);
    case 7: return java(system);
    default: return {};
  }
}

}  // namespace app::einstellungsseite
