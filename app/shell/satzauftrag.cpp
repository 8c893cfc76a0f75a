/*
 * Assembles the job for a typesetting run and keeps the step count and clock of its progress.
 * satzauftrag_vorbereiten has two sources: a series volume takes the profile from the series
 * folder, a single volume gets one made from the book's metadata with itself as the only entry.
 * Either way band, wurzel, band_ordner and profil are filled before the shared steps add ISBN,
 * front cover and style. Anwendung is only read here.
 */
#include "app/shell/satzauftrag.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/shell/anwendung.hpp"
#include "app/shell/bau/satzseiten.hpp"
#include "kern/io/datei.hpp"
#include "kern/text/siphash.hpp"
#include "kern/speicher/kennung.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

std::expected<void, std::string> reihenband_eintragen(Satzauftrag& auftrag, const Reihenband& reihe) {
  // Read anew from the folder, so changes to the profile since the project was loaded count; a
  // volume number that has vanished from it ends in an error.
  auto profil = satz::profil_laden(reihe.ordner);
  if (!profil) return std::unexpected(profil.error());
  const auto band = std::ranges::find(profil->baende, reihe.nummer, &satz::Band::nummer);
  if (band == profil->baende.end()) return std::unexpected(fmt::format("Band {} fehlt in buchbau.yaml", reihe.nummer));
  // band points into profil->baende, so everything taken from it comes before the profile is
  // moved.
  auftrag.band = *band;
  auftrag.wurzel = reihe.ordner;
  auftrag.band_ordner = reihe.ordner / band->ordner;
  auftrag.profil = std::move(*profil);
  return {};
}

std::vector<std::string> quellen(const kern::Buch& buch) {
  std::vector<std::string> namen;
  for (const auto& teil : buch.teile) {
    std::string name = teil.datei;
    // A file written once with backslashes and once with slashes is listed once, at the place
    // where it first appears.
    std::ranges::replace(name, '\\', '/');
    if (std::ranges::find(namen, name) == namen.end()) namen.push_back(std::move(name));
  }
  return namen;
}

// Lets "./a/../b.md" and "b.md" compare equal; it works on the text alone, without looking at the
// disk.
std::string quellname(std::string_view name) { return fs::path(name).lexically_normal().generic_string(); }

std::vector<std::string> fehlende_quellen(const kern::Buch& buch, const Satzauftrag& auftrag) {
  std::vector<std::string> gelistet;
  for (const std::string& q : auftrag.profil.quellen) gelistet.push_back(quellname(q));
  std::vector<std::string> hinweise;
  for (const std::string& name : quellen(buch)) {
    // Both sides are normalised for the comparison, but the hint names the file as the book does.
    // It is only a hint: the job is still prepared.
    if (std::ranges::find(gelistet, quellname(name)) != gelistet.end()) continue;
    hinweise.push_back(fmt::format("{} steht nicht in den Quellen der Reihe ({}) und fehlt im Buch.", name,
                                   (auftrag.wurzel / "buchbau.yaml").string()));
  }
  return hinweise;
}

std::string untertitel(const kern::BandMetadaten& m) {
  // A subtitle of blanks counts as none and the volume label takes its place; trimming serves the
  // test alone, the returned text keeps its spaces.
  if (!kern::trimmen(m.untertitel).empty()) return m.untertitel;
  if (!kern::trimmen(m.band_bezeichnung).empty()) return m.band_bezeichnung;
  return {};
}

// The identifier helper names a title without letters or digits "kapitel"; a book is "buch".
// Behind a fixed word, such a title adds nothing to the identifier.
std::string kurzname(const std::string& titel) {
  // For "!!!" the probe is "x !!!", which comes back as "x", so the name is "buch"; a title that
  // is really "Kapitel" adds to the x and keeps its own identifier.
  if (kern::kennung_aus_titel("x " + titel) == "x") return "buch";
  return kern::kennung_aus_titel(titel);
}

void profil_aus_buchdaten(Satzauftrag& auftrag, const Anwendung& a, const fs::path& band_ordner) {
  const auto& m = a.band.offenes_buch.metadaten;
  satz::Profil& p = auftrag.profil;
  p = satz::eingebautes_profil();
  p.quellen = quellen(a.band.offenes_buch);
  p.titel = m.titel;
  p.autor = m.autor;
  p.verlag = m.autor;
  p.ausgabe = ".";
  satz::Band band;
  band.nummer = 1;
  band.ordner = ".";
  band.untertitel = untertitel(m);
  band.kurzname = kurzname(m.titel);
  band.uuid = buch_uuid(m.titel, m.band_bezeichnung, m.autor);
  p.baende = {band};
  auftrag.band = std::move(band);
  // Here the root lies inside the volume folder, while in a series the volume lies below the root.
  // That is why band_ordner is set directly and not joined from the root and band.ordner.
  auftrag.wurzel = band_ordner / ".zandorel" / "satz";
  auftrag.band_ordner = band_ordner;
}

// The leading byte gives two different hashes of one text. 0xff cannot occur in UTF-8 and so marks
// the end; changing either byte would give books a different identifier.
std::uint64_t digest(char vorsatz, std::string_view text) {
  std::string bytes(1, vorsatz);
  bytes += text;
  bytes += '\xff';
  return kern::siphash13(bytes);
}

// The spine follows the last build's page count while the texts are as it read them.
Vorderseite vorderseite(const Anwendung& a) {
  Vorderseite v{.daten = a.cover.cover_daten, .portal = std::nullopt};
  if (!a.cover.portalregeln.portale.empty()) v.portal = a.cover.portalregeln.portale.front();
  v.seiten = satzseiten(a).seiten;
  return v;
}

}  // namespace

// The same title, label and author give the same identifier at each build; a change to one of them
// gives another book identifier.
std::string buch_uuid(std::string_view titel, std::string_view band_bezeichnung, std::string_view autor) {
  const std::string text = fmt::format("{}|{}|{}", titel, band_bezeichnung, autor);
  const std::uint64_t h1 = digest(1, text);
  const std::uint64_t h2 = digest(2, text);
  // Cuts the two hashes into the shape of a version 4 UUID: the fixed 4 is the version, and the
  // mask with 0x8000 sets the variant bits to 10. Top bits of 0xffff thus become 0xbfff, and the
  // fourth group begins with 8, 9, a or b.
  return fmt::format("urn:uuid:{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", h1 >> 32, (h1 >> 16) & 0xffff, h1 & 0xfff,
                     ((h2 >> 48) & 0x3fff) | 0x8000, h2 & 0xffffffffffffULL);
}

std::expected<Satzauftrag, std::string> satzauftrag_vorbereiten(const Anwendung& a, const fs::path& band_ordner) {
  Satzauftrag auftrag;
  if (a.band.reihenband) {
    if (auto eingetragen = reihenband_eintragen(auftrag, *a.band.reihenband); !eingetragen)
      return std::unexpected(eingetragen.error());
    auftrag.hinweise = fehlende_quellen(a.band.offenes_buch, auftrag);
  } else {
    profil_aus_buchdaten(auftrag, a, band_ordner);
  }
  // An ISBN of blanks counts as none; otherwise it is passed on untrimmed.
  if (const auto& isbn = a.band.offenes_buch.metadaten.isbn_print; isbn && !kern::trimmen(*isbn).empty())
    auftrag.isbn = *isbn;
  // Tests the folder set by one of the two branches above, so it has to follow them; a front cover
  // is described only where no cover.png lies there.
  if (!kern::ist_datei(auftrag.band_ordner / "cover.png")) auftrag.vorderseite = vorderseite(a);
  auftrag.satzstil = satz::satzstil_laden(band_ordner);
  auftrag.pdfx = a.konfig.pdfx;
  return auftrag;
}

Satzfortschritt fortschritt_beginnen(std::uint64_t gesamt, std::string text) {
  // The steady clock does not jump when the system time is set, so the elapsed time cannot run
  // backwards.
  return {.text = std::move(text), .beginn = std::chrono::steady_clock::now(), .schritt = 0, .gesamt = gesamt};
}

void fortschritt_weiter(Satzfortschritt& f, std::string text) {
  // Stops at the total, which counts as at least 1: with 3 the steps go 1, 2, 3, 3, and with 0
  // they stay at 1.
  f.schritt = std::min(f.schritt + 1, std::max<std::uint64_t>(f.gesamt, 1));
  f.text = std::move(text);
}

std::string dauer_text(std::chrono::seconds dauer) {
  // A negative duration reads "0:00". Hours are not split off: 125 s gives "2:05", 3725 s gives
  // "62:05".
  const std::int64_t s = std::max<std::int64_t>(dauer.count(), 0);
  return fmt::format("{}:{:02}", s / 60, s % 60);
}

std::string dauer_text(const Satzfortschritt& f, std::chrono::steady_clock::time_point jetzt) {
  // The cast cuts off fractions, so 59.9 s still reads "0:59".
  return dauer_text(std::chrono::duration_cast<std::chrono::seconds>(jetzt - f.beginn));
}

}  // namespace app
