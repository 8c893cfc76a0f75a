/*
 * Keeps one Node.js child process per Bahn and passes framed requests to it. A call to anfragen
 * locks its slot, has sicherstellen start and greet a process if none is running, exchanges one
 * frame and checks the answer's id and "ok" field. Failures of the process are turned into German
 * messages and empty the slot, so that the next call starts afresh. The functions before the class
 * find Node.js, check the service's folder and build the child's environment. All access to a
 * slot's process happens under that slot's lock; only the process id is read without it.
 */
#include "plattform/typst_dienst/dienst.hpp"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fmt/format.h>

#include "plattform/prozess/start.hpp"
#include "plattform/typst_dienst/prozess.hpp"

namespace typst_dienst {

namespace {

constexpr int NODE_MINDESTENS = 18;
constexpr std::string_view INSTALLATIONSHINWEIS =
    "Installieren mit „sudo apt-get install nodejs npm“, danach „tools/setup“ ausführen.";

// Walks PATH in order and returns the first hit. The default list applies only when PATH is unset;
// a PATH that is set but empty finds nothing.
std::optional<std::filesystem::path> im_pfad_finden(std::string_view name) {
  const char* pfad = std::getenv("PATH");
  std::string_view rest = pfad ? pfad : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    auto ende = rest.find(':');
    std::string_view ordner = rest.substr(0, ende);
    // The last entry has to clear the rest explicitly: npos + 1 wraps to 0, so substr would return
    // the same text again and the loop would not end.
    rest = ende == std::string_view::npos ? std::string_view{} : rest.substr(ende + 1);
    // A shell reads an empty entry as the current folder; here it is skipped.
    if (ordner.empty()) continue;
    auto kandidat = std::filesystem::path(ordner) / name;
    // Folders that may be entered also pass X_OK, hence the second test.
    if (::access(kandidat.c_str(), X_OK) == 0 && !std::filesystem::is_directory(kandidat)) return kandidat;
  }
  return std::nullopt;
}

// A configured path is final: if it cannot be executed, the result is an error naming it, without
// a fallback to PATH.
std::expected<std::filesystem::path, std::string> node_finden(const DienstEinstellungen& e) {
  if (!e.node.empty()) {
    if (::access(e.node.c_str(), X_OK) == 0) return e.node;
    return std::unexpected(fmt::format("Node.js wurde nicht gefunden ({}): Der Satzdienst braucht Node.js {} oder neuer. {}",
                                       e.node.string(), NODE_MINDESTENS, INSTALLATIONSHINWEIS));
  }
  for (auto name : {"node", "nodejs"}) {
    if (auto gefunden = im_pfad_finden(name)) return *gefunden;
  }
  return std::unexpected(fmt::format("Node.js wurde nicht gefunden: Der Satzdienst braucht Node.js {} oder neuer. {}",
                                     NODE_MINDESTENS, INSTALLATIONSHINWEIS));
}

std::string ortsliste(const std::vector<std::filesystem::path>& orte) {
  std::string liste;
  for (const auto& ort : orte) liste += fmt::format("{}„{}“", liste.empty() ? "" : ", ", ort.string());
  return liste;
}

// Checks from the outside in, so that the message names the first thing missing: the folder, then
// dienst.mjs, then the npm packages. The calls take an error_code, so a path that cannot be read
// counts as missing instead of throwing.
std::expected<void, std::string> pakete_pruefen(const DienstEinstellungen& e) {
  if (e.ordner.empty()) {
    return std::unexpected(fmt::format(
        "Der Satzdienst fehlt: In {} liegt kein dienst.mjs. Sein Ordner „typst_dienst“ gehört neben das Programm, "
        "oder ZANDOREL_SATZDIENST nennt ihn.",
        ortsliste(e.gesucht)));
  }
  const std::filesystem::path& ordner = e.ordner;
  std::error_code fehler;
  if (!std::filesystem::is_regular_file(ordner / "dienst.mjs", fehler)) {
    return std::unexpected(fmt::format("Der Satzdienst fehlt: {} gibt es nicht.", (ordner / "dienst.mjs").string()));
  }
  auto engine = ordner / "node_modules" / "@myriaddreamin" / "typst-ts-node-compiler" / "package.json";
  if (!std::filesystem::is_regular_file(engine, fehler)) {
    return std::unexpected(fmt::format(
        "Die npm-Pakete des Satzdienstes fehlen in {}: Bitte dort „npm ci“ ausführen oder „tools/setup“ starten.",
        ordner.string()));
  }
  return {};
}

// The service's own environment: dates in UTC (the engine's today is the UTC date) and no
// network for package imports.
std::vector<std::string> umgebung() {
  // Each prefix ends in "=", so "TZ=" does not catch a variable such as TZDIR. The NO_PROXY
  // entries are dropped and not set again, because an exception list would let requests go round
  // the proxy set below.
  static constexpr std::string_view ersetzt[] = {"TZ=", "HTTP_PROXY=", "HTTPS_PROXY=", "ALL_PROXY=", "http_proxy=",
                                                 "https_proxy=", "all_proxy=", "NO_PROXY=", "no_proxy="};
  std::vector<std::string> werte;
  for (std::string& eintrag : prozess::umgebung_fuer_kinder()) {
    bool weg = false;
    for (auto praefix : ersetzt) weg = weg || eintrag.starts_with(praefix);
    if (!weg) werte.push_back(std::move(eintrag));
  }
  werte.emplace_back("TZ=UTC");
  // Both spellings are set, since programs differ in which one they read.
  for (auto name : {"HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "http_proxy", "https_proxy", "all_proxy"}) {
    werte.push_back(fmt::format("{}=http://127.0.0.1:9", name));
  }
  return werte;
}

std::string neustart_hinweis() { return "er wird beim nächsten Aufruf neu gestartet"; }

// Line ends at the very end are cut first, otherwise "a\nb\n" would give an empty line instead of
// "b".
std::string letzte_zeile(const std::string& text) {
  std::string_view rest(text);
  while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.remove_suffix(1);
  auto stelle = rest.rfind('\n');
  return std::string(stelle == std::string_view::npos ? rest : rest.substr(stelle + 1));
}

// Needs the process object for a crash, so callers build the text before they drop the process.
std::string abbruch_text(Kindprozess& prozess, const Fehlschlag& fehlschlag, std::chrono::milliseconds zeitlimit) {
  switch (fehlschlag.art) {
    case Stoerung::Zeitablauf:
      return fmt::format("Der Satzdienst hat nach {} s nicht geantwortet und wurde beendet; {}.",
                         std::chrono::duration_cast<std::chrono::seconds>(zeitlimit).count(), neustart_hinweis());
    case Stoerung::Protokoll:
      return fmt::format("Der Satzdienst hat eine unlesbare Antwort geschickt ({}); {}.", fehlschlag.text,
                         neustart_hinweis());
    case Stoerung::Ende:
      break;
  }
  // ende_text can wait some seconds for the exit; asking for it first leaves the error output to
  // be read afterwards.
  std::string ende = prozess.ende_text();
  std::string zeile = letzte_zeile(prozess.fehlerausgabe());
  return fmt::format("Der Satzdienst ist abgestürzt ({}{}{}); {}.", ende, zeile.empty() ? "" : ": ", zeile,
                     neustart_hinweis());
}

// Checks the frame that the service sends unasked after its start. A missing "ok" counts as a
// refusal.
std::expected<void, std::string> bereitschaft_pruefen(const Rahmen& rahmen) {
  const Json& kopf = rahmen.kopf;
  if (kopf.value("art", "") != "bereit") return std::unexpected("Der Satzdienst hat sich nicht gemeldet.");
  if (!kopf.value("ok", false)) return std::unexpected(kopf.value("fehler", "Der Satzdienst ließ sich nicht starten."));
  std::string version = kopf.value("node", "");
  // Skips the leading letter, and atoi stops at the first dot: "v20.1.0" gives 20. An empty
  // version gives 0 and so fails as too old.
  int hauptversion = version.size() > 1 ? std::atoi(version.c_str() + 1) : 0;
  if (hauptversion < NODE_MINDESTENS) {
    return std::unexpected(fmt::format("Node.js {} ist zu alt: Der Satzdienst braucht Node.js {} oder neuer. {}",
                                       version, NODE_MINDESTENS, INSTALLATIONSHINWEIS));
  }
  return {};
}

}  // namespace

// An empty `vorgabe` counts as not set. All candidates stay in `gesucht` even after a hit; with no
// hit `ordner` stays empty, which pakete_pruefen reports together with that list.
Dienstort dienst_suchen(const std::filesystem::path& programm, const char* vorgabe) {
  Dienstort ort;
  if (vorgabe && *vorgabe) {
    ort.gesucht.emplace_back(vorgabe);
  } else {
    const auto daneben = programm.parent_path();
    ort.gesucht.push_back(daneben / "typst_dienst");
    // For /opt/x/bin/programm the second candidate is /opt/x/share/zandorel/typst_dienst.
    if (daneben.filename() == "bin") ort.gesucht.push_back(daneben.parent_path() / "share" / "zandorel" / "typst_dienst");
  }
  std::error_code fehler;
  for (const auto& ordner : ort.gesucht) {
    if (std::filesystem::is_regular_file(ordner / "dienst.mjs", fehler)) {
      ort.ordner = ordner;
      break;
    }
  }
  return ort;
}

DienstEinstellungen standard_einstellungen() {
  std::error_code fehler;
  // On Linux this link names the running binary itself, whatever name or working directory it was
  // started with.
  const auto programm = std::filesystem::read_symlink("/proc/self/exe", fehler);
  auto ort = dienst_suchen(programm, std::getenv("ZANDOREL_SATZDIENST"));
  DienstEinstellungen e;
  e.ordner = std::move(ort.ordner);
  e.gesucht = std::move(ort.gesucht);
  return e;
}

Dienst::Dienst(DienstEinstellungen einstellungen) : einstellungen_(std::move(einstellungen)) {}

// Defined here because the header only declares Kindprozess, and destroying the unique_ptr needs
// the complete type.
Dienst::~Dienst() = default;

// The caller must hold platz.sperre. The slot is filled only after the greeting has passed; on an
// earlier return the local pointer is destroyed and with it the new process is ended.
std::expected<void, std::string> Dienst::sicherstellen(Platz& platz) {
  if (platz.prozess && platz.prozess->laeuft()) return {};
  // A process that has exited still occupies the slot; this releases it and its pipes before a new
  // one starts.
  ablegen(platz);
  auto node = node_finden(einstellungen_);
  if (!node) return std::unexpected(node.error());
  if (auto pakete = pakete_pruefen(einstellungen_); !pakete) return std::unexpected(pakete.error());

  std::vector<std::string> argumente = {node->string(), (einstellungen_.ordner / "dienst.mjs").string()};
  auto prozess = Kindprozess::starten(argumente, umgebung(), einstellungen_.ordner);
  if (!prozess) return std::unexpected(fmt::format("Der Satzdienst ließ sich nicht starten: {}", prozess.error()));
  auto frist = std::chrono::steady_clock::now() + einstellungen_.startfrist;
  // With an empty request nothing is sent, and the call just waits for the first frame.
  auto gruss = (*prozess)->austauschen({}, frist);
  if (!gruss) {
    std::string grund = abbruch_text(**prozess, gruss.error(), einstellungen_.startfrist);
    return std::unexpected(fmt::format("Der Satzdienst ließ sich nicht starten: {}", grund));
  }
  if (auto bereit = bereitschaft_pruefen(*gruss); !bereit) return std::unexpected(bereit.error());
  platz.kennung = (*prozess)->kennung();
  platz.prozess = std::move(*prozess);
  return {};
}

// The id goes first: prozesskennung reads it without the lock and should not return the id of a
// process that is being ended.
void Dienst::ablegen(Platz& platz) {
  platz.kennung = -1;
  platz.prozess.reset();
}

std::expected<Rahmen, std::string> Dienst::anfragen(Bahn bahn, Json kopf,
                                                    std::span<const std::span<const std::uint8_t>> anhaenge) {
  Platz& platz = plaetze_[static_cast<std::size_t>(bahn)];
  // Held through the start and the whole exchange, which is what makes callers of one Bahn take
  // turns. It also guards the id counter.
  std::lock_guard sperre(platz.sperre);
  std::uint64_t id = platz.naechste_id++;
  kopf["id"] = id;
  std::string anfrage = rahmen_kodieren(std::move(kopf), anhaenge);

  // A process that died while idle never got the request: one fresh start, then once more.
  std::expected<Rahmen, Fehlschlag> antwort = std::unexpected(Fehlschlag{Stoerung::Ende, {}, false});
  // The initial error, marked as not delivered, lets the first round run. The second round sends
  // the same encoded bytes with the same id. A request that was delivered in full is not repeated,
  // and a failed start returns at once.
  for (int versuch = 0; versuch < 2 && !antwort && !antwort.error().zugestellt; ++versuch) {
    if (auto bereit = sicherstellen(platz); !bereit) return std::unexpected(bereit.error());
    antwort = platz.prozess->austauschen(anfrage, std::chrono::steady_clock::now() + einstellungen_.zeitlimit);
    if (!antwort && !antwort.error().zugestellt) ablegen(platz);
  }
  if (!antwort) {
    // The slot is already empty here when both rounds failed undelivered; then there is no exit
    // state to describe.
    std::string text = platz.prozess ? abbruch_text(*platz.prozess, antwort.error(), einstellungen_.zeitlimit)
                                     : fmt::format("Der Satzdienst ist abgestürzt; {}.", neustart_hinweis());
    ablegen(platz);
    return std::unexpected(text);
  }
  // A foreign id means that requests and answers are out of step. The process is dropped so that
  // later calls do not read answers meant for others.
  if (antwort->kopf.value("id", std::uint64_t{0}) != id) {
    ablegen(platz);
    return std::unexpected(fmt::format("Der Satzdienst hat auf eine andere Anfrage geantwortet; {}.", neustart_hinweis()));
  }
  // The service refused this one request but still works, so its process is kept.
  if (!antwort->kopf.value("ok", false)) {
    return std::unexpected(fmt::format("Der Satzdienst meldet: {}", antwort->kopf.value("fehler", "unbekannter Fehler")));
  }
  return std::move(*antwort);
}

std::optional<pid_t> Dienst::prozesskennung(Bahn bahn) {
  // Read without the lock, since a running request can hold that for minutes.
  pid_t kennung = plaetze_[static_cast<std::size_t>(bahn)].kennung;
  if (kennung <= 0) return std::nullopt;
  return kennung;
}

Dienst& dienst() {
  // Built on the first call with the standard settings; C++ makes this initialisation thread-safe.
  // No process starts until the first request.
  static Dienst gemeinsam;
  return gemeinsam;
}

}  // namespace typst_dienst
