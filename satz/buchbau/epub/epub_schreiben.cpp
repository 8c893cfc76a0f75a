/*
 * Writes an e-book into a new archive in one pass: the steps store their files and at the same
 * time gather the manifest, spine and navigation that are printed near the end. The order of the
 * steps matters. Images, figures and diagrams come before the sections, because a section's image
 * source becomes a reference only if its entry exists by then. The directories follow the
 * sections, whose headings they list. One set of names asked for decides whether an image is
 * present, and the naming table tells under which name it is stored.
 */
#include "satz/buchbau/epub/epub_schreiben.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <set>

#include <fmt/format.h>

#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/abbildung_fehlt.hpp"
#include "satz/buchbau/hinweise.hpp"
#include "satz/buchbau/abbildungsort.hpp"
#include "satz/buchbau/epub/bildquellen.hpp"
#include "satz/buchbau/epub/dokumente.hpp"
#include "satz/buchbau/epub/eintragsnamen.hpp"
#include "satz/buchbau/epub/svg_bereinigen.hpp"
#include "satz/buchbau/epub/xml_zeichen.hpp"
#include "satz/buchbau/epub/zip_archiv.hpp"
#include "satz/mermaid/mermaid.hpp"

namespace satz {

namespace fs = std::filesystem;

namespace {

using kern::xml_maskieren;

std::string dateifehler(const fs::path& pfad, const std::string& grund) {
  return fmt::format("{}: {}", pfad.string(), grund);
}

std::string klein_ascii(std::string text) {
  // Taken as unsigned char, because std::tolower is undefined for the negative values that bytes
  // above 0x7F can have as plain char.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The part after the last "." of the name; a leading "." does not count.
std::string endung(const std::string& name) {
  std::size_t punkt = name.rfind('.');
  if (punkt == std::string::npos || punkt == 0) return {};
  return klein_ascii(name.substr(punkt + 1));
}

// The media type of a figure the e-book can carry, by its extension; empty for any other.
std::string_view bildtyp(const std::string& art) {
  if (art == "png") return "image/png";
  if (art == "jpg" || art == "jpeg") return "image/jpeg";
  if (art == "svg") return "image/svg+xml";
  if (art == "gif") return "image/gif";
  return {};
}

// The path's file name as UTF-8, or none when its bytes are not UTF-8.
std::optional<std::string> utf8_name(const fs::path& pfad) {
  std::string name = pfad.filename().string();
  if (!kern::ist_gueltiges_utf8(name)) return std::nullopt;
  return name;
}

// Owns the archive while it is filled and borrows the list of notes, which must outlive it. An
// image that is missing or cannot be carried ends as a note; a failed read or write of a file is
// returned as an error and ends the run.
class Schreiber {
 public:
  Schreiber(ZipArchiv archiv, std::vector<std::string>& hinweise)
      : archiv_(std::move(archiv)), hinweise_(hinweise) {}

  std::expected<void, std::string> text(std::string name, std::string_view inhalt) {
    // Only text passes through xml_zeichen_entfernen; image bytes go to eintrag directly, so they
    // are stored unaltered.
    return eintrag(std::move(name), xml_zeichen_entfernen(inhalt));
  }

  // Stored under a name the container allows (eintragsnamen.hpp); known by the name asked for.
  std::expected<void, std::string> eintrag(std::string name, std::string inhalt, bool gespeichert = false) {
    auto erfolg = archiv_.eintragen(namen_.vergeben(name), std::move(inhalt), gespeichert);
    // Recorded only on success, so a failed entry never counts as present. The name can be moved
    // now, since vergeben has already read it.
    if (erfolg) eintraege_.insert(std::move(name));
    return erfolg;
  }

  std::expected<void, std::string> cover(const fs::path& pfad) {
    std::string name = utf8_name(pfad).value_or("");
    // A path without a usable UTF-8 file name is stored under this fixed one.
    if (name.empty()) name = "cover.png";
    std::string art = endung(name) == "png" ? "image/png" : "image/jpeg";
    auto bytes = kern::datei_lesen(pfad);
    if (!bytes) return std::unexpected(dateifehler(pfad, bytes.error()));
    if (auto e = eintrag("OEBPS/images/" + name, std::move(*bytes)); !e) return e;
    // Asked for after storing, because cleaning may have changed the name: "mein bild.png" is
    // referenced as "images/mein_bild.png".
    const std::string ziel = verweis("OEBPS/images/" + name);
    manifest_.push_back(
        fmt::format(R"(<item id="cover-img" href="{}" media-type="{}" properties="cover-image"/>)", ziel, art));
    // cover_seite writes "images/" itself, so that folder is cut off the reference here.
    if (auto e = text("OEBPS/cover.xhtml", cover_seite(ziel.substr(std::string_view("images/").size()))); !e) return e;
    manifest_.emplace_back(R"(<item id="cover" href="cover.xhtml" media-type="application/xhtml+xml"/>)");
    angaben_.cover_spine = "<itemref idref=\"cover\"/>\n    ";
    angaben_.cover_meta = "    <meta name=\"cover\" content=\"cover-img\"/>\n";
    angaben_.cover_guide = "  <guide>\n    <reference type=\"cover\" title=\"Cover\" href=\"cover.xhtml\"/>\n  </guide>\n";
    return {};
  }

  // Each entry is read only where it lies in the volume or the series folder (without them,
  // in the images folder itself): a link out of them is named and left out.
  std::expected<void, std::string> bilder(const fs::path& ordner, const std::vector<fs::path>& grenzen) {
    // The limits count only as a pair. With any other number of folders the images folder stands
    // in for both, so the check in bild has two limits to compare with.
    const bool begrenzt = grenzen.size() == 2;
    grenzen_ = {begrenzt ? grenzen[0] : ordner, begrenzt ? grenzen[1] : ordner};
    std::error_code fehler;
    // With the error code a missing or unreadable folder comes back as an error text instead of an
    // exception.
    fs::directory_iterator iterator(ordner, fehler);
    if (fehler) return std::unexpected(kern::systemfehler_text(fehler));
    std::vector<fs::path> pfade;
    for (auto ende = fs::directory_iterator(); iterator != ende; iterator.increment(fehler)) {
      if (fehler) break;
      pfade.push_back(iterator->path());
    }
    // A directory is listed in no particular order; sorting by file name gives the same entry
    // order and ids on every run.
    std::ranges::sort(pfade, {}, [](const fs::path& p) { return p.filename().native(); });
    std::size_t zaehler = 0;
    for (const auto& pfad : pfade) {
      // Counts the entries that bild skips too, so ids can have gaps: a.png, b.txt and c.png give
      // fig_001 and fig_003.
      ++zaehler;
      if (auto e = bild(pfad, zaehler); !e) return e;
    }
    return {};
  }

  // The figures the sections show from elsewhere than the images folder, each once, under the
  // path the section names, so its reference holds as written.
  std::expected<void, std::string> abbildungen(std::span<const Quelldatei> quellen, const std::vector<fs::path>& ordner) {
    // The search needs both folders. Without them nothing is added here, and a figure that is not
    // in the container is still reported by fehlende_bilder_melden.
    if (ordner.size() != 2) return {};
    for (const auto& quelle : quellen) {
      for (const auto& src : bildquellen(quelle.html)) {
        std::optional<std::string> name = eintragsname(src);
        // Already stored as the cover, from the images folder or for an earlier source, so it is
        // neither read nor listed again.
        if (name && eintraege_.contains(*name)) continue;
        Abbildungsort ort = abbildung_finden(src, ordner[0], ordner[1]);
        std::string_view typ = bildtyp(endung(src));
        // Noted before the check of the name, so a source that can have no entry, such as an
        // absolute path, still gets its reason when the search fails.
        if (ort.lage != Bildlage::Gefunden) fehlgruende_[src] = abbildung_fehlt_grund(src, ort.lage);
        if (!name) continue;
        if (ort.lage == Bildlage::Gefunden && typ.empty())
          fehlgruende_[src] = fmt::format("Abbildung {}: Das E-Book nimmt nur PNG, JPEG, GIF und SVG auf.", src);
        if (ort.lage != Bildlage::Gefunden || typ.empty()) continue;
        auto bytes = kern::datei_lesen(ort.pfad);
        if (!bytes) return std::unexpected(dateifehler(ort.pfad, bytes.error()));
        if (auto e = eintrag(*name, std::move(*bytes)); !e) return e;
        // Counts stored figures only, so these ids run without gaps; their own prefix keeps them
        // apart from the fig_ ids of the images folder.
        manifest_.push_back(
            fmt::format(R"(<item id="abb_{:03}" href="{}" media-type="{}"/>)", ++abbildungen_, verweis(*name), typ));
      }
    }
    return {};
  }

  // A diagram that cannot be drawn is left out without a word: its section shows the source.
  std::expected<void, std::string> diagramme(std::span<const Quelldatei> quellen) {
    std::set<std::string> namen;
    for (const auto& quelle : quellen) {
      for (const auto& block : quelle.bloecke) {
        const auto* diagramm = std::get_if<block::Diagramm>(&block);
        if (diagramm == nullptr) continue;
        auto svg = mermaid_svg(diagramm->quelle, false);
        // The section's markup names its image by the same function, so both must be given the
        // same source text.
        std::string name = mermaid_dateiname(diagramm->quelle);
        // The drawing is tested first, so a diagram that failed never enters the set. The same
        // source shown twice is stored once, and the size of the set after the insert numbers the
        // ids from 1.
        if (!svg || !namen.insert(name).second) continue;
        if (auto e = text("OEBPS/images/" + name, svg_fuer_ebook(**svg)); !e) return e;
        manifest_.push_back(fmt::format(R"(<item id="mm_{}" href="images/{}" media-type="image/svg+xml"/>)",
                                        namen.size(), name));
      }
    }
    return {};
  }

  std::expected<void, std::string> abschnitte(std::span<const Quelldatei> quellen) {
    for (std::size_t i = 0; i < quellen.size(); ++i) {
      // Counted from 1, which makes the first section sec_01, the id that paket_dokument writes
      // into the spine.
      if (auto e = abschnitt(quellen[i], i + 1); !e) return e;
    }
    return {};
  }

  // Must run after the steps that store images and sections: the manifest is joined here, so a
  // file added later would lie in the archive without being listed.
  std::expected<void, std::string> verzeichnisse(const EbookDaten& daten, std::string_view geaendert) {
    if (auto e = text("OEBPS/nav.xhtml", navigation_seite(navigation_)); !e) return e;
    std::string buchtitel = fmt::format("{} – {}", xml_maskieren(daten.titel), xml_maskieren(daten.untertitel));
    if (auto e = text("OEBPS/toc.ncx", ncx_dokument(xml_maskieren(daten.uuid), buchtitel,
                                                      fmt::format("{}", fmt::join(ncx_punkte_, "\n"))));
        !e) {
      return e;
    }
    angaben_.kennung = xml_maskieren(daten.uuid);
    angaben_.buchtitel = std::move(buchtitel);
    angaben_.autor = xml_maskieren(daten.autor);
    angaben_.sprache = xml_maskieren(daten.sprache);
    angaben_.verlag = xml_maskieren(daten.verlag);
    angaben_.geaendert = xml_maskieren(geaendert);
    angaben_.manifest = fmt::format("{}", fmt::join(manifest_, "\n"));
    // Leaves out the first itemref, which paket_dokument writes itself. The size check also keeps
    // begin() + 1 from being formed on an empty list.
    angaben_.weitere_spine =
        spine_.size() > 1 ? fmt::format("{}", fmt::join(spine_.begin() + 1, spine_.end(), "\n")) : std::string();
    return text("OEBPS/content.opf", paket_dokument(angaben_));
  }

  // A figure line is named by its file and line, in the words the print uses for it, so the
  // author reads of it once; a figure only a section's own markup shows is named by its path.
  void fehlende_bilder_melden(std::span<const Quelldatei> quellen) {
    // Holds the paths the first loop has named, so the second does not report the same source
    // again from the markup, and it reports a source shown in several sections once.
    std::set<std::string> gemeldet;
    for (const auto& quelle : quellen) {
      for (const auto& block : quelle.bloecke) {
        const auto* abbildung = std::get_if<block::Abbildung>(&block);
        if (abbildung == nullptr || im_container(abbildung->pfad)) continue;
        gemeldet.insert(abbildung->pfad);
        hinweis_einmal(hinweise_, abbildung_fundstelle(quelle.datei, abbildung->nummer, fehlgrund(abbildung->pfad)));
      }
    }
    for (const auto& quelle : quellen) {
      // quelle.html still holds the sources as written, because abschnitt puts the references into
      // a copy.
      for (const auto& src : bildquellen(quelle.html)) {
        if (im_container(src) || !gemeldet.insert(src).second) continue;
        auto grund = fehlgruende_.find(src);
        hinweise_.push_back(grund == fehlgruende_.end() ? fmt::format("Abbildung {} fehlt im E-Book.", src) : grund->second);
      }
    }
  }

  std::expected<void, std::string> abschliessen() { return archiv_.abschliessen(); }

 private:
  std::expected<void, std::string> bild(const fs::path& pfad, std::size_t nummer) {
    std::string rohname = pfad.filename().string();
    std::string art = endung(rohname);
    // Other files are passed over without a note. A GIF is among them, but it can still come in
    // through abbildungen when a section shows it.
    if (art != "png" && art != "jpg" && art != "jpeg" && art != "svg") return {};
    auto name = utf8_name(pfad);
    if (!name) {
      // The raw name is cleaned for the note, since its bytes are known not to be UTF-8 here.
      hinweise_.push_back(fmt::format("Bild {} übersprungen: Der Dateiname ist kein UTF-8.",
                                      kern::utf8_bereinigen(rohname)));
      return {};
    }
    // Stands before the read, so the content of a link that leads out of both folders does not get
    // into the book.
    if (datei_einordnen(pfad, grenzen_[0], grenzen_[1]).lage == Bildlage::Aussen) {
      hinweise_.push_back(
          fmt::format("Bild {} liegt außerhalb von Band- und Reihenordner und wird nicht gelesen.", *name));
      return {};
    }
    auto bytes = kern::datei_lesen(pfad);
    if (!bytes) return std::unexpected(dateifehler(pfad, bytes.error()));
    if (auto e = eintrag("OEBPS/images/" + *name, std::move(*bytes)); !e) return e;
    std::string typ = art == "png" ? "image/png" : art == "svg" ? "image/svg+xml" : "image/jpeg";
    manifest_.push_back(fmt::format(R"(<item id="fig_{:03}" href="{}" media-type="{}"/>)", nummer,
                                    verweis("OEBPS/images/" + *name), typ));
    return {};
  }

  std::expected<void, std::string> abschnitt(const Quelldatei& quelle, std::size_t nummer) {
    std::string id = fmt::format("sec_{:02}", nummer);
    std::string datei = id + ".xhtml";
    // A section without headings still needs a title for its page, so its number serves: the third
    // becomes "Abschnitt 3".
    std::string titel = quelle.inhalt.empty() ? fmt::format("Abschnitt {}", nummer) : quelle.inhalt.front().titel;
    std::string html = bildquellen_einsetzen(
        quelle.html,
        [this](const std::string& src) -> std::optional<std::string> {
          if (!im_container(src)) return std::nullopt;
          // The dereference holds because im_container is true only if eintragsname gave a name
          // for the same source.
          return verweis(*eintragsname(src));
        });
    if (auto e = text("OEBPS/" + datei, abschnitt_seite(xml_maskieren(titel), html)); !e) return e;
    manifest_.push_back(fmt::format(R"(<item id="{}" href="{}" media-type="application/xhtml+xml"/>)", id, datei));
    spine_.push_back(fmt::format(R"(<itemref idref="{}"/>)", id));
    // Title matter is already in the manifest and the spine; leaving here keeps it out of both
    // tables of contents.
    if (quelle.titelei) return {};
    for (const auto& eintrag : quelle.inhalt) {
      std::string ziel = xml_maskieren(fmt::format("{}#{}", datei, eintrag.anker));
      std::string titel_maskiert = xml_maskieren(eintrag.titel);
      navigation_ += fmt::format(R"(<li><a href="{}">{}</a></li>)", ziel, titel_maskiert);
      // Numbers run on across sections: after five points from earlier sections the next one gets
      // 6, so playOrder follows the reading order.
      ncx_punkte_.push_back(ncx_punkt(ncx_punkte_.size() + 1, titel_maskiert, ziel));
    }
    return {};
  }

  // The entry a relative reference of a section points to; none for an address (a colon in its
  // first part, "https:") or an absolute path. One that leads out of the container's content
  // folder gets a name of its own among the images.
  static std::optional<std::string> eintragsname(const std::string& src) {
    // Without a "/" the whole text is searched, so "data:x" is refused too, while "bilder/a:b.png"
    // passes because its colon stands behind the first slash.
    if (src.empty() || src.substr(0, src.find('/')).find(':') != std::string::npos || src.starts_with('/'))
      return std::nullopt;
    // Purely textual, no file is touched: "images/../x.png" becomes "OEBPS/x.png", and
    // "../bilder/a.png" becomes "bilder/a.png", which has left the folder and gets a name from its
    // key below. A name that ends in "/" is a folder and no entry.
    std::string name = (fs::path("OEBPS") / src).lexically_normal().string();
    if (name.ends_with('/')) return std::nullopt;
    if (!name.starts_with("OEBPS/")) return "OEBPS/images/" + abbildung_schluessel(src);
    return name;
  }

  // The reference from a document in OEBPS/ to an entry, as it is stored.
  std::string verweis(const std::string& eintrag) const {
    // Takes the name asked for, which must begin with "OEBPS/", as that many characters are cut
    // off. Cleaning keeps the prefix, so "OEBPS/images/a b.png" gives "images/a_b.png".
    std::string name = namen_.gespeichert(eintrag).value_or(eintrag);
    return verweis_kodieren(std::string_view(name).substr(std::string_view("OEBPS/").size()));
  }

  std::string fehlgrund(const std::string& src) const {
    auto grund = fehlgruende_.find(src);
    return grund != fehlgruende_.end() ? grund->second : abbildung_fehlt_grund(src, Bildlage::Fehlt);
  }

  bool im_container(const std::string& src) const {
    std::optional<std::string> name = eintragsname(src);
    // Compares names asked for, not stored ones, because eintrag fills the set with the former.
    return name && eintraege_.contains(*name);
  }

  ZipArchiv archiv_;
  std::vector<std::string>& hinweise_;
  // Set by bilder before its first call of bild, which relies on both.
  std::array<fs::path, 2> grenzen_;
  std::set<std::string> eintraege_;  // by the names asked for
  Eintragsnamen namen_;
  std::map<std::string, std::string> fehlgruende_;  // a found figure the e-book cannot take, and why
  std::vector<std::string> manifest_ = {
      R"(<item id="css" href="style.css" media-type="text/css"/>)",
      R"(<item id="nav" href="nav.xhtml" media-type="application/xhtml+xml" properties="nav"/>)",
      R"(<item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>)",
  };
  std::vector<std::string> spine_;
  std::string navigation_;
  std::vector<std::string> ncx_punkte_;
  std::size_t abbildungen_ = 0;
  Paketangaben angaben_;
};

}  // namespace

std::expected<void, std::string> epub_schreiben(const fs::path& ziel, const EbookDaten& daten,
                                                std::span<const Quelldatei> quellen,
                                                const std::optional<fs::path>& bilderordner,
                                                const std::optional<fs::path>& cover, std::string_view geaendert,
                                                std::vector<std::string>& hinweise) {
  auto archiv = ZipArchiv::anlegen(ziel);
  if (!archiv) return std::unexpected(archiv.error());
  Schreiber s(std::move(*archiv), hinweise);
  // The EPUB container format requires this entry to be the first and uncompressed, so nothing may
  // be stored before it and the last argument is true.
  if (auto e = s.eintrag("mimetype", "application/epub+zip", true); !e) return e;
  if (auto e = s.text("META-INF/container.xml", container_dokument()); !e) return e;
  if (auto e = s.text("OEBPS/style.css", daten.css); !e) return e;
  if (cover) {
    if (auto e = s.cover(*cover); !e) return e;
  }
  if (bilderordner) {
    if (auto e = s.bilder(*bilderordner, daten.abbildungsordner); !e) return e;
  }
  // Has to follow the images folder, whose files it then finds present and skips; the other way
  // round they would be stored twice.
  if (auto e = s.abbildungen(quellen, daten.abbildungsordner); !e) return e;
  if (auto e = s.diagramme(quellen); !e) return e;
  if (auto e = s.abschnitte(quellen); !e) return e;
  if (auto e = s.verzeichnisse(daten, geaendert); !e) return e;
  // Reported once the set of entries is final, so a figure that came in by a later step is not
  // named as missing.
  s.fehlende_bilder_melden(quellen);
  return s.abschliessen();
}

std::string zeitstempel_utc() {
  using namespace std::chrono;
  // A clock set before 1970 counts as the epoch, which gives 1970-01-01T00:00:00Z.
  auto jetzt = std::max(system_clock::now(), system_clock::time_point{});
  auto tage = floor<days>(jetzt);
  year_month_day datum(tage);
  // What is left after whole days is the time of day, with fractions of a second dropped: 90061
  // seconds are one day and 3661 seconds, so 1970-01-02T01:01:01Z.
  hh_mm_ss zeit(floor<seconds>(jetzt - tage));
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(datum.year()),
                     static_cast<unsigned>(datum.month()), static_cast<unsigned>(datum.day()), zeit.hours().count(),
                     zeit.minutes().count(), zeit.seconds().count());
}

}  // namespace satz
