#pragma once
// The typesetting service: Node.js processes running dienst.mjs, one per kind of caller, so
// that a preview compile never waits for a running book build. A process starts on first use;
// one that crashed or hung is ended, its caller gets a German error and the next call starts
// it anew.
#include <sys/types.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plattform/typst_dienst/rahmen.hpp"

namespace typst_dienst {

class Kindprozess;

// Each kind of caller has its own process, and so its own warm compiler; listings and diagrams
// have theirs, so that neither waits for a compile.
enum class Bahn : std::uint8_t { Buch, Vorschau, Umschlag, Probe, Hervorhebung, Mermaid };
inline constexpr std::size_t BAHNEN = 6;

struct DienstEinstellungen {
  std::filesystem::path ordner;  // the folder with dienst.mjs and its node_modules; empty: none found
  std::vector<std::filesystem::path> gesucht;  // where it was looked for, named when it is missing
  std::filesystem::path node;    // empty: "node", then "nodejs" on PATH
  std::chrono::milliseconds zeitlimit{std::chrono::minutes(3)};
  std::chrono::milliseconds startfrist{std::chrono::seconds(30)};
};

// Where the service's folder is looked for: only the folder that ZANDOREL_SATZDIENST names when
// it is set (`vorgabe`); else "typst_dienst" beside the program, then, for a program installed
// in a prefix's "bin", the prefix's "share/zandorel/typst_dienst". The first of them that holds
// dienst.mjs is `ordner`.
struct Dienstort {
  std::filesystem::path ordner;
  std::vector<std::filesystem::path> gesucht;
};
Dienstort dienst_suchen(const std::filesystem::path& programm, const char* vorgabe);

// The folder found for the running program and the default limits.
DienstEinstellungen standard_einstellungen();

class Dienst {
 public:
  explicit Dienst(DienstEinstellungen einstellungen = standard_einstellungen());
  ~Dienst();
  Dienst(const Dienst&) = delete;
  Dienst& operator=(const Dienst&) = delete;

  // Sends one request ("art" and its fields) and waits for its answer. Callers of the same
  // Bahn take turns; other Bahnen run at the same time.
  std::expected<Rahmen, std::string> anfragen(Bahn bahn, Json kopf,
                                              std::span<const std::span<const std::uint8_t>> anhaenge = {});

  // The process id of a running service process, for diagnosis.
  std::optional<pid_t> prozesskennung(Bahn bahn);

 private:
  struct Platz {
    std::mutex sperre;
    std::unique_ptr<Kindprozess> prozess;
    std::uint64_t naechste_id = 1;
    std::atomic<pid_t> kennung{-1};  // readable while a request runs
  };
  void ablegen(Platz& platz);
  std::expected<void, std::string> sicherstellen(Platz& platz);

  DienstEinstellungen einstellungen_;
  std::array<Platz, BAHNEN> plaetze_;
};

// The process-wide service of the workbench.
Dienst& dienst();

}  // namespace typst_dienst
