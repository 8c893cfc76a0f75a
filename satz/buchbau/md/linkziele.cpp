#include "satz/buchbau/md/linkziele.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>

#include <fmt/format.h>

#include "kern/lib/buch.hpp"
#include "kern/markdown/code.hpp"
#include "kern/speicher/teildatei.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/md/anker.hpp"
#include "satz/buchbau/md/kopftext.hpp"
#include "satz/buchbau/md/muster.hpp"

namespace satz {

namespace {

// "https:", "mailto:": letters, digits, "+", "-" and "." after a first letter, then a colon.
// One letter before the colon is a drive ("C:"), no scheme.
bool hat_schema(std::string_view ziel) {
  const auto buchstabe = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const std::size_t doppelpunkt = ziel.find(':');
  if (doppelpunkt == std::string_view::npos || doppelpunkt < 2 || !buchstabe(ziel[0])) return false;
  for (char c : ziel.substr(0, doppelpunkt)) {
    if (!buchstabe(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// The target as the inline reader takes it: up to a blank that opens a quoted title, trimmed.
std::string_view ziel_ohne_titel(std::string_view ziel) {
  for (std::size_t i = 1; i < ziel.size(); ++i) {
    if (ziel[i] == '"' && (ziel[i - 1] == ' ' || ziel[i - 1] == '\t')) return kern::trimmen(ziel.substr(0, i));
  }
  return kern::trimmen(ziel);
}

std::string dateiname_normal(std::string_view datei) {
  return std::filesystem::path(datei).lexically_normal().generic_string();
}

// A heading and the names a link may give it: its id without the source's prefix, its shown
// title and its declared id, each as heading ids are written.
struct Kopfziel {
  std::string anker;
  std::vector<std::string> namen;
};

std::vector<std::string> kopfnamen(const block::Ueberschrift& b) {
  std::vector<std::string> namen;
  const std::size_t trenner = b.anker.find('_');
  namen.push_back(trenner == std::string::npos ? b.anker : b.anker.substr(trenner + 1));
  namen.push_back(anker_aus_titel(klartext(kopf_anzeigetext(b.text, b.ebene))));
  if (b.ebene == 1) {
    if (auto id = teilkopf_kennung(b.text)) namen.push_back(anker_aus_titel(*id));
  } else if (b.ebene == 2) {
    const std::string id = kern::md_kapitelkopf_lesen(b.text, 0).id;
    if (id != kern::kapitel_kennung_nummer(0)) namen.push_back(anker_aus_titel(id));
  }
  return namen;
}

class Aufloeser {
 public:
  Aufloeser(std::span<Quelldatei> quellen, std::vector<std::string>& hinweise) : quellen_(quellen), hinweise_(hinweise) {
    // The title matter's headings have no place a link could lead to in print.
    for (const Quelldatei& q : quellen) {
      std::vector<Kopfziel> koepfe;
      for (const Satzblock& b : q.bloecke) {
        const auto* kopf = std::get_if<block::Ueberschrift>(&b);
        if (kopf && !q.titelei) koepfe.push_back({kopf->anker, kopfnamen(*kopf)});
      }
      koepfe_.push_back(std::move(koepfe));
    }
  }

  void quelle(std::size_t i) {
    quelle_ = i;
    suchstelle_ = 0;
  }

  std::string umschreiben(std::string_view text) {
    if (text.find("](") == std::string_view::npos) return std::string(text);
    std::string aus;
    kern::codespannen_teilen(
        text, [&](std::string_view stueck) { aus += ausserhalb_code(stueck); },
        [&](std::string_view code) { aus.append(code); });
    return aus;
  }

 private:
  std::string ausserhalb_code(std::string_view text) {
    return md_muster().verweis.ersetzen(text, [&](const kern::Treffer& t, std::string& aus) {
      const std::string_view ziel = ziel_ohne_titel(t.gruppe(2));
      // An image in running text reads as its alternative text; a web address stays.
      if (aus.ends_with('!') || hat_schema(ziel)) {
        aus.append(t.gruppe(0));
      } else if (auto neu = kopfziel(ziel)) {
        aus += fmt::format("[{}]({})", t.gruppe(1), *neu);
      } else {
        melden(t.gruppe(0), ziel, t.gruppe(1));
        aus.append(t.gruppe(1));
      }
    });
  }

  // The heading a target names: a fragment in the named source, or in the link's own source
  // first and then in the book's order; a source without a fragment at its first heading.
  std::optional<std::string> kopfziel(std::string_view ziel) const {
    const std::size_t raute = ziel.find('#');
    const std::string_view datei = ziel.substr(0, raute);
    const std::string_view fragment = raute == std::string_view::npos ? std::string_view() : ziel.substr(raute + 1);
    if (!datei.empty()) {
      const std::string name = dateiname_normal(datei);
      for (std::size_t j = 0; j < quellen_.size(); ++j) {
        if (dateiname_normal(quellen_[j].datei) != name || quellen_[j].datei.empty()) continue;
        if (fragment.empty()) return koepfe_[j].empty() ? std::nullopt : std::optional(ziel_in(j, koepfe_[j].front().anker));
        return finden(j, anker_aus_titel(fragment));
      }
      return std::nullopt;
    }
    if (fragment.empty()) return std::nullopt;
    const std::string gesucht = anker_aus_titel(fragment);
    if (auto eigen = finden(quelle_, gesucht)) return eigen;
    for (std::size_t j = 0; j < quellen_.size(); ++j) {
      if (auto fund = j == quelle_ ? std::nullopt : finden(j, gesucht)) return fund;
    }
    return std::nullopt;
  }

  std::optional<std::string> finden(std::size_t j, const std::string& gesucht) const {
    for (const Kopfziel& kopf : koepfe_[j]) {
      for (const std::string& name : kopf.namen) {
        if (name == gesucht) return ziel_in(j, kopf.anker);
      }
    }
    return std::nullopt;
  }

  std::string ziel_in(std::size_t j, const std::string& anker) const {
    if (j == quelle_) return "#" + anker;
    return fmt::format("sec_{:02}.xhtml#{}", j + 1, anker);
  }

  // The line is found in the source text from where the last link was found, so a link written
  // twice is named at each of its lines.
  void melden(std::string_view link, std::string_view ziel, std::string_view text) {
    const Quelldatei& q = quellen_[quelle_];
    std::size_t fund = q.text.find(link, suchstelle_);
    if (fund == std::string::npos) fund = q.text.find(link);
    std::string ort = q.datei;
    if (fund != std::string::npos) {
      suchstelle_ = fund + 1;
      const auto zeile = std::count(q.text.begin(), q.text.begin() + static_cast<std::ptrdiff_t>(fund), '\n') + 1;
      ort = fmt::format("{}, Zeile {}", q.datei, zeile);
    }
    std::string hinweis =
        fmt::format("Link auf {} führt zu keiner Überschrift des Buchs, gesetzt wird nur sein Text „{}“.", ziel, text);
    hinweise_.push_back(ort.empty() ? std::move(hinweis) : fmt::format("{}: {}", ort, hinweis));
  }

  std::span<Quelldatei> quellen_;
  std::vector<std::string>& hinweise_;
  std::vector<std::vector<Kopfziel>> koepfe_;
  std::size_t quelle_ = 0;
  std::size_t suchstelle_ = 0;
};

class Blocklinks {
 public:
  explicit Blocklinks(Aufloeser& a) : a_(a) {}

  void operator()(block::Absatz& b) const { b.text = a_.umschreiben(b.text); }
  void operator()(block::Listenpunkt& b) const { b.text = a_.umschreiben(b.text); }
  void operator()(block::Zitat& b) const { b.text = a_.umschreiben(b.text); }
  void operator()(block::Abbildung& b) const { b.alt = a_.umschreiben(b.alt); }
  void operator()(block::Diagramm& b) const { b.unterschrift = a_.umschreiben(b.unterschrift); }
  void operator()(block::KastenAnfang& b) const { b.titel = a_.umschreiben(b.titel); }
  void operator()(block::Ueberschrift& b) const { b.text = a_.umschreiben(b.text); }
  void operator()(block::Tabelle& b) const {
    for (auto& zeile : b.zeilen)
      for (auto& zelle : zeile) zelle = a_.umschreiben(zelle);
  }
  void operator()(auto&) const {}

 private:
  Aufloeser& a_;
};

}  // namespace

void links_aufloesen(std::span<Quelldatei> quellen, std::vector<std::string>& hinweise) {
  Aufloeser aufloeser(quellen, hinweise);
  for (std::size_t i = 0; i < quellen.size(); ++i) {
    if (quellen[i].aus_typst) continue;
    aufloeser.quelle(i);
    Blocklinks links(aufloeser);
    for (Satzblock& b : quellen[i].bloecke) std::visit(links, b);
  }
}

std::optional<std::string_view> linkziel_anker(std::string_view ziel) {
  const std::size_t raute = ziel.find('#');
  if (hat_schema(ziel) || raute == std::string_view::npos) return std::nullopt;
  return ziel.substr(raute + 1);
}

}  // namespace satz
