/*
 * Keeps the figures of chapters and book so that repeated calls count only what changed.
 * auffrischen recounts a chapter whose text differs and raises texte_stand_; zahlen adds the long
 * lines, which also depend on the limit. buch first goes through all chapters that way and only
 * then compares the counter and the outline, because that pass is what moves the counter.
 */
#include "app/shell/pruefzahlen.hpp"

#include "kern/codepruefung/codeblock.hpp"
#include "kern/markdown/code.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/text/zeilen.hpp"

namespace app {

namespace {

// '\0' ends each field and '\1' each part, so "ab" and "c" differ from "a" and "bc", and a chapter
// moved to the next part shows as a change.
std::string gliederung(const kern::Buch& buch) {
  std::string g;
  for (const kern::Teil& t : buch.teile) {
    g += t.datei;
    g += '\0';
    g += t.vorspann;
    g += '\0';
    for (const kern::Kapitel& k : t.kapitel) {
      g += k.id;
      g += '\0';
      g += k.titel;
      g += '\0';
    }
    g += '\1';
  }
  return g;
}

void buch_pruefen(const kern::Buch& buch, Buchpruefung& p) {
  p.leere_verweise.clear();
  p.anfaenge.clear();
  const satz::Buchnummern nummern = satz::buch_nummern(buch.teile).karten;
  for (const kern::Teil& t : buch.teile) {
    // With 3 line breaks in the front matter and 10 in the first chapter, the second chapter has
    // 13 lines before it.
    std::size_t zeilen = kern::zeilenumbrueche(t.vorspann);
    for (const kern::Kapitel& k : t.kapitel) {
      // Of chapters sharing an id, the first keeps the entry.
      p.anfaenge.try_emplace(k.id, Kapitelanfang{t.datei, zeilen});
      zeilen += kern::zeilenumbrueche(k.text);
      for (satz::Leerverweis& v : satz::leere_verweise(k.text, nummern))
        p.leere_verweise.push_back({k.id, k.titel, std::move(v)});
    }
  }
}

}  // namespace

void Pruefzahlen::auffrischen(Pruefzahl& z, const kern::Kapitel& kapitel) {
  // gezaehlt is needed beside the text: a new entry holds an empty text, which would match an
  // empty chapter never counted.
  if (z.gezaehlt && z.text.size() == kapitel.text.size() && z.text == kapitel.text) return;
  ++texte_stand_;
  z.text = kapitel.text;
  z.gezaehlt = true;
  // Makes zahlen count the long lines again even if the limit is the same.
  z.lang_gezaehlt = false;
  z.verweise = kern::kapitel_verweise(kapitel);
  z.rust = kern::kapitel_rust_bloecke(kapitel);
  z.dart = kern::kapitel_dart_bloecke(kapitel);
  z.skripte = kern::kapitel_shell_bloecke(kapitel);
  z.offener_zaun = kern::offener_codezaun(kapitel.text);
}

const Pruefzahl& Pruefzahlen::zahlen(const kern::Kapitel& kapitel, std::uint64_t grenze) {
  // References into an unordered_map survive its growth, which the pointers in buch_.je_kapitel
  // depend on.
  Pruefzahl& z = je_kapitel_[kapitel.id];
  auffrischen(z, kapitel);
  if (z.lang_gezaehlt && z.grenze == grenze) return z;
  const auto lang = kern::lange_codezeilen(kapitel.text, grenze);
  z.grenze = grenze;
  z.lang_gezaehlt = true;
  z.lange_zeilen = lang.size();
  z.erste_lange_zeile = lang.empty() ? 0 : lang.front().first;
  return z;
}

const Buchpruefung& Pruefzahlen::buch(const kern::Buch& buch, std::uint64_t grenze) {
  // Refilled at each call; a changed limit alone alters these figures without raising stand.
  buch_.je_kapitel.clear();
  for (const kern::Teil& t : buch.teile)
    for (const kern::Kapitel& k : t.kapitel) buch_.je_kapitel.push_back(&zahlen(k, grenze));
  std::string g = gliederung(buch);
  if (buch_stand_ == texte_stand_ && g == gliederung_) return buch_;
  gliederung_ = std::move(g);
  buch_pruefen(buch, buch_);
  ++buch_.stand;
  buch_stand_ = texte_stand_;
  return buch_;
}

}  // namespace app
