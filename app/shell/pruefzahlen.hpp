#pragma once
// The listing and reference figures of the "Bauen" and "Prüfen" pages, kept per chapter with the text they
// were counted from: a page rebuilt at every tick counts again only the chapters whose text
// changed. Filled by the views alone, through the mutable cell in Anwendung.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kern/lib/buch.hpp"
#include "satz/buchbau/md/nummern.hpp"

namespace app {

struct Pruefzahl {
  std::string text;             // the chapter text the figures belong to
  bool gezaehlt = false;        // the figures below belong to `text`
  bool lang_gezaehlt = false;   // the long lines were counted against `grenze`
  std::uint64_t grenze = 0;     // the code-line limit the long lines were counted against
  std::vector<std::string> verweise;  // "@kap:" targets, each once
  std::size_t lange_zeilen = 0;       // code lines over the limit
  std::size_t erste_lange_zeile = 0;  // 1-based; 0 when there is none
  std::size_t rust = 0, dart = 0, skripte = 0;  // listings per language
  std::optional<std::size_t> offener_zaun;      // 0-based line of a code fence never closed
};

// A reference of a chapter that the print would read as "??".
struct KapitelLeerverweis {
  std::string kapitel_id;
  std::string kapitel_titel;
  satz::Leerverweis verweis;
};

// Where a chapter starts in its part file: the file and the number of lines before the chapter.
struct Kapitelanfang {
  std::string datei;
  std::size_t zeilen_davor = 0;
};

// What the whole book's texts give the "Prüfen" page: each chapter's figures in book order, the
// book numbered once and every dangling reference in book order, and each chapter's start in its
// part file, by chapter id.
struct Buchpruefung {
  std::uint64_t stand = 0;  // counts up whenever a text, a title or the outline changed
  std::vector<const Pruefzahl*> je_kapitel;
  std::vector<KapitelLeerverweis> leere_verweise;
  std::unordered_map<std::string, Kapitelanfang> anfaenge;
};

class Pruefzahlen {
 public:
  const Pruefzahl& zahlen(const kern::Kapitel& kapitel, std::uint64_t grenze);
  // Every chapter's figures, long lines counted against `grenze`, in one pass over the texts;
  // the references and starts worked out again only when a part's or a chapter's text, or the
  // book's outline, changed since the last call.
  const Buchpruefung& buch(const kern::Buch& buch, std::uint64_t grenze);

 private:
  // Takes the chapter's text when it changed, with the figures that follow from it alone.
  void auffrischen(Pruefzahl& z, const kern::Kapitel& kapitel);

  std::unordered_map<std::string, Pruefzahl> je_kapitel_;
  std::uint64_t texte_stand_ = 0;  // counts every chapter text taken
  std::optional<std::uint64_t> buch_stand_;  // the count the book figures were worked out at
  std::string gliederung_;  // files, front matter, chapter ids and titles the book figures belong to
  Buchpruefung buch_;
};

}  // namespace app
