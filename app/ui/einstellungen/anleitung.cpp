// The LanguageTool installation guide: five steps for the chosen system, their commands with copy
// buttons, and the hints.
#include <fmt/format.h>

#include "app/design/optik.hpp"
#include "app/languagetool/client.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/ui/einstellungen/karten.hpp"

namespace app::einstellungsseite {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

constexpr const char* DOWNLOAD = "https://languagetool.org/download/LanguageTool-stable.zip";
// Goes into the docker command of the last step.
constexpr const char* DOCKER_ABBILD = "erikvl87/languagetool";
constexpr const char* ENTWICKLER_DOKU = "dev.languagetool.org";

// One step of the guide. The text carries no number, since lt_anleitung_karte numbers the steps by
// their position in the list.
struct Schritt {
  std::string text;
  // Each entry gets its own command box. Entries may be alternatives, like the three Linux package
  // managers, or commands to run in order, like download and unpack; the step's text has to say
  // which. Empty means a step without boxes.
  std::vector<std::string> befehle;
};

// Gives five steps for each system: the Java and the download step each pick one variant, the last
// three are shared. The order is the order of work and sets the numbers shown.
std::vector<Schritt> schritte(Betriebssystem s) {
  const bool windows = s == Betriebssystem::Windows;
  std::vector<Schritt> liste;
  // The final else takes whatever is neither Linux nor Windows and shows Homebrew commands, so a
  // further system would need its own branch here.
  if (s == Betriebssystem::Linux)
    liste.push_back({"Java 17 oder neuer installieren (eine Zeile, je nach Distribution):",
                     {"sudo apt install default-jre", "sudo dnf install java-latest-openjdk", "sudo pacman -S jre-openjdk"}});
  else if (windows)
    liste.push_back({"Java 17 oder neuer installieren (PowerShell):", {"winget install EclipseAdoptium.Temurin.21.JRE"}});
  else
    liste.push_back({"Java 17 oder neuer installieren (Homebrew):", {"brew install --cask temurin@21"}});
  // The second command unpacks what the first one saved, so the file names must agree. On Windows
  // -OutFile sets the name; curl -LO keeps the name from the address, so a new file name in
  // DOWNLOAD also means changing the unzip line.
  if (windows)
    liste.push_back({"LanguageTool herunterladen und entpacken (PowerShell). Alternativ die ZIP-Datei im Browser laden und "
                     "per Rechtsklick „Alle extrahieren“ wählen:",
                     {fmt::format("Invoke-WebRequest {} -OutFile LanguageTool.zip", DOWNLOAD),
                      "Expand-Archive LanguageTool.zip -DestinationPath C:\\LanguageTool"}});
  else
    liste.push_back({"LanguageTool herunterladen und entpacken:",
                     {fmt::format("curl -LO {}", DOWNLOAD), "unzip LanguageTool-stable.zip -d ~/"}});
  // The only step without commands: it sends the reader to controls of the program itself, so its
  // quoted labels must follow any renaming there.
  liste.push_back({"In der Zandorel unter „Lokaler Server“ den entpackten Ordner wählen (darin liegt "
                   "languagetool-server.jar) und „Server starten“ klicken. Nach etwa 10–30 Sekunden steht die Verbindung "
                   "auf „Erreichbar“.",
                   {}});
  // The command is the same on each system; only the name of the terminal in the text differs.
  liste.push_back({windows ? "Alternative: Server von Hand in der Eingabeaufforderung starten, im entpackten Ordner:"
                           : "Alternative: Server von Hand im Terminal starten, im entpackten Ordner:",
                   {"java -cp languagetool-server.jar org.languagetool.server.HTTPServer --port 8081"}});
  // The address shown is the default one, not the one the user has set. The command publishes the
  // container's port 8010 as 8081 on the host, the same port the manual start uses, so a changed
  // default address has to be checked against both commands.
  liste.push_back({fmt::format("Alternative ohne Java: Server als Docker-Container betreiben. Dann bei der Server-Adresse {} "
                               "eintragen und nicht „Server starten“ benutzen.",
                               einstellungen_standard().server_url),
                   {fmt::format("docker run -d --name languagetool --restart unless-stopped -p 8081:8010 {}", DOCKER_ABBILD)}});
  return liste;
}

// The first hint promises that nothing leaves the machine: only true for a server on it.
std::vector<std::string> hinweise(const std::string& server_url) {
  // Holds four hints for a local server and three otherwise, because the first depends on the
  // configured address.
  std::vector<std::string> liste;
  if (languagetool_lokal(server_url))
    liste.push_back("• LanguageTool läuft ausschließlich auf deinem Rechner; dein Manuskript wird nicht ins Internet gesendet.");
  liste.push_back(fmt::format("• Die Download-Adresse lautet {}. Die Datei ist etwa 250 MB groß.", DOWNLOAD));
  liste.push_back(fmt::format(
      "• Für bessere Treffer bei Grammatik und Stil gibt es optional N-Gramm-Daten (mehrere GB), siehe {}.", ENTWICKLER_DOKU));
  liste.push_back("• Codeblöcke, Inline-Code, Link-Adressen und @kap:-Verweise werden nicht geprüft.");
  return liste;
}

}  // namespace

El lt_anleitung_karte(const Anwendung& a) {
  const auto& f = aktuelle_farben();
  // Without page state the guide falls back to Linux, so the card can be built at any time.
  const Betriebssystem system = a.bedienung.einstellungen_seite ? a.bedienung.einstellungen_seite->lt_system : Betriebssystem::Linux;
  std::vector<El> schritt_spalten;
  // Counts up before formatting, so the first step is number 1.
  std::size_t nummer = 0;
  for (auto& s : schritte(system)) {
    std::vector<El> teile;
    teile.push_back(text(fmt::format("{}. {}", ++nummer, s.text)).groesse(12).zeilenhoehe(1.3f).farbe(f.text));
    for (const auto& b : s.befehle) teile.push_back(befehlskasten(b));
    schritt_spalten.push_back(spalte(std::move(teile)).abstand(4));
  }
  std::vector<El> hinweis_zeilen;
  hinweis_zeilen.push_back(text("Hinweise").groesse(12).zeilenhoehe(1.3f).farbe(f.text_leise));
  // Here the user's configured address counts, unlike in the Docker step, because the privacy hint
  // must fit the server really in use. The list is a temporary of this loop, so its strings can be
  // moved out.
  for (auto& h : hinweise(a.konfig.server_url)) hinweis_zeilen.push_back(notiz(std::move(h), f.text_leise));
  El inhalt = spalte(elemente(text(fmt::format("Installationsanleitung für {}", system_name(system)))
                                  .groesse(14)
                                  .zeilenhoehe(1.3f)
                                  .farbe(f.text),
                              systemwahl(system), spalte(std::move(schritt_spalten)).abstand(10),
                              spalte(std::move(hinweis_zeilen)).abstand(3)))
                  .abstand(10);
  return behaelter(std::move(inhalt)).breite(fuellen()).innenabstand(oberflaeche::Innenabstand(14)).optik(optik_karte);
}

}  // namespace app::einstellungsseite
