/*
 * Fills the three upload folders of a volume and later swaps in the PDF/X book block. One object
 * does a build: it fixes the cover source first, then writes the back-cover text, the web folder
 * and the two portal folders, each step adding to one shared list of written files. A failed step
 * ends the run and leaves earlier files in place. What could not be made is collected per folder,
 * so that the folder's guide, written last, can name it. The later PDF/X step derives the same
 * file names again and replaces the book block and guide under them.
 */
#include "satz/buchbau/pakete/verlagsordner.hpp"

#include <fmt/format.h>

#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "satz/buchbau/abbildungsort.hpp"
#include "satz/buchbau/pakete/liesmich.hpp"
#include "satz/buchbau/pakete/shop_cover.hpp"

namespace satz {

namespace fs = std::filesystem;

namespace {

using Ergebnis = std::expected<void, std::string>;

// Why a folder lacks its shop images.
constexpr std::string_view ohne_cover = "Kein Cover gefunden (cover.png im Bandordner oder Bereich „Cover“).";

// One portal's folder: its file names and how its guide reads.
struct Portalordner {
  // The portal is held by value, so the record stays valid without the rules it was taken from.
  DruckPortal portal;
  std::string ordner;
  std::string buchblock, ebook, shopbild, umschlag, liesmich_name;
  // A plain function pointer lets one method serve both portals, each with its own guide text.
  std::string (*liesmich)(const Paketwerte&, const Fehlliste&);
};

// Every upload name starts with the volume's short name: "band1" gives
// "band1-kdp-buchblock-sw.pdf". The build and the PDF/X step both take their names from here, so a
// change reaches both. The values follow the order of the struct's fields.
Portalordner kdp_ordner(const std::string& k, const Druckportale& portale) {
  return {portale.kdp,
          "kdp",
          k + "-kdp-buchblock-sw.pdf",
          k + "-kdp-kindle-ebook.epub",
          k + "-kdp-kindle-cover-1600x2560.jpg",
          k + "-kdp-taschenbuch-umschlag.pdf",
          "LIESMICH-KDP.md",
          liesmich_kdp};
}

Portalordner tolino_ordner(const std::string& k, const Druckportale& portale) {
  return {portale.tolino,
          "tolino",
          k + "-tolino-buchblock-sw.pdf",
          k + "-tolino-ebook.epub",
          k + "-tolino-ebook-cover-1600x2560.jpg",
          k + "-tolino-taschenbuch-umschlag.pdf",
          "LIESMICH-TOLINO.md",
          liesmich_tolino};
}

// Serves one run only, since the list of written files is moved out at the end. It keeps
// references to the job and the warnings, which must outlive it.
class Paket {
 public:
  Paket(const Verlagsauftrag& auftrag, std::vector<std::string>& hinweise)
      : a_(auftrag), hinweise_(hinweise), k_(auftrag.band.kurzname) {}

  std::expected<Dateiliste, std::string> schreiben() {
    const Druckportale portale = druckportale(kern::portalregeln_laden(a_.bandordner).regeln);
    Paketwerte werte = paketwerte(a_.profil, a_.band, a_.seiten, portale);
    // A page count a portal does not accept is only a warning; its folder is still written.
    for (const DruckPortal* p : {&portale.kdp, &portale.tolino}) {
      if (auto mangel = seitenzahl_mangel(*p, a_.seiten)) hinweise_.push_back(*mangel);
    }
    // All folders are made before the first copy, because the back-cover text goes into each of
    // them. A folder that already exists is no error here.
    for (const char* name : {"tolino", "kdp", "webpublishing"}) {
      std::error_code fehler;
      fs::create_directories(a_.reihenordner / name, fehler);
      if (fehler) return std::unexpected(fmt::format("{}: {}", (a_.reihenordner / name).string(), kern::systemfehler_text(fehler)));
    }
    // Without a print cover, the volume's cover.png serves where it lies inside the folders.
    cover_quelle_ = a_.cover ? *a_.cover
                             : datei_einordnen(a_.bandordner / "cover.png", a_.bandordner, a_.reihenordner).pfad;
    // These steps need the cover source set above. Their order is also the order of the returned
    // list.
    if (auto e = klappentext(); !e) return std::unexpected(e.error());
    if (auto e = webpublishing(werte); !e) return std::unexpected(e.error());
    if (auto e = portal(kdp_ordner(k_, portale), werte); !e) return std::unexpected(e.error());
    if (auto e = portal(tolino_ordner(k_, portale), werte); !e) return std::unexpected(e.error());
    return std::move(geschrieben_);
  }

 private:
  // The shop text wins over the back-cover text; a file that cannot be read as text ends the
  // search.
  Ergebnis klappentext() {
    // A missing file moves on to the next name. The first one found is written to all three
    // folders and ends the method, so the two texts are never mixed.
    for (const char* name : {"klappentext-shop.md", "klappentext.md"}) {
      fs::path pfad = a_.bandordner / name;
      if (!kern::ist_datei(pfad)) continue;
      auto text = kern::textdatei_lesen(pfad);
      if (!text) break;
      for (const char* ordner : {"tolino", "kdp", "webpublishing"}) {
        if (auto e = paketdatei_schreiben(a_.reihenordner / ordner / "KLAPPENTEXT.md", *text, geschrieben_); !e) return e;
      }
      return {};
    }
    hinweise_.push_back(fmt::format("{}/klappentext.md fehlt – KLAPPENTEXT.md nicht geschrieben.", a_.band.ordner));
    return {};
  }

  // A file left over from an earlier build would read as this build's: it goes.
  static void veraltet_entfernen(const fs::path& pfad) {
    // The error code keeps the call from throwing; a file that was not there is the normal case
    // and leaves no error.
    std::error_code fehler;
    fs::remove(pfad, fehler);
  }

  Ergebnis webpublishing(const Paketwerte& werte) {
    fs::path ordner = a_.reihenordner / "webpublishing";
    if (auto e = paketdatei_kopieren(a_.farb_pdf, ordner / (k_ + "-farbausgabe.pdf"), geschrieben_); !e) return e;
    if (auto e = paketdatei_kopieren(a_.epub, ordner / (k_ + "-ebook.epub"), geschrieben_); !e) return e;
    Fehlliste fehlt;
    // A missing cover is tolerated and passed to the guide, while a cover that exists but cannot
    // be converted ends the build.
    if (kern::ist_datei(cover_quelle_)) {
      if (auto e = webshop_cover_bild(cover_quelle_, ordner / (k_ + "-cover.png")); !e) return e;
      // The image function does not know the list, so its file is entered here, and only after it
      // succeeded.
      geschrieben_.push_back(ordner / (k_ + "-cover.png"));
    } else {
      fehlt.push_back({k_ + "-cover.png", std::string(ohne_cover)});
      veraltet_entfernen(ordner / fehlt.back().datei);
    }
    return paketdatei_schreiben(ordner / "LIESMICH-WEBPUBLISHING.md", liesmich_webpublishing(werte, fehlt), geschrieben_);
  }

  // Takes the greyscale PDF as book block, where the web folder gets the colour PDF. Missing
  // pieces are gathered before the guide is written, because the guide lists them.
  Ergebnis portal(const Portalordner& p, const Paketwerte& werte) {
    fs::path ordner = a_.reihenordner / p.ordner;
    if (auto e = paketdatei_kopieren(a_.sw_pdf, ordner / p.buchblock, geschrieben_); !e) return e;
    if (auto e = paketdatei_kopieren(a_.epub, ordner / p.ebook, geschrieben_); !e) return e;
    Fehlliste fehlt;
    if (kern::ist_datei(cover_quelle_)) {
      if (auto e = shop_cover_bilder(cover_quelle_, ordner / p.shopbild); !e) return e;
      geschrieben_.push_back(ordner / p.shopbild);
    } else {
      fehlt.push_back({p.shopbild, std::string(ohne_cover)});
    }
    // A failed print cover does not stop the folder. Its reason goes both to the build's warnings
    // and to the guide.
    if (auto e = a_.umschlag(p.portal, ordner / p.umschlag)) {
      geschrieben_.push_back(ordner / p.umschlag);
    } else {
      hinweise_.push_back(fmt::format("{}-Umschlag nicht erzeugt: {}", p.portal.name, e.error()));
      fehlt.push_back({p.umschlag, e.error()});
    }
    // Covers both possible gaps: without a cover image and with a failed print cover, two old
    // files are removed.
    for (const Fehlende& f : fehlt) veraltet_entfernen(ordner / f.datei);
    return paketdatei_schreiben(ordner / p.liesmich_name, p.liesmich(werte, fehlt), geschrieben_);
  }

  const Verlagsauftrag& a_;
  std::vector<std::string>& hinweise_;
  std::string k_;
  fs::path cover_quelle_;
  Dateiliste geschrieben_;
};

}  // namespace

std::expected<Dateiliste, std::string> verlagsordner_schreiben(const Verlagsauftrag& auftrag,
                                                               std::vector<std::string>& hinweise) {
  return Paket(auftrag, hinweise).schreiben();
}

// Meant to run after the folders exist, as it creates none itself. An error in the second portal
// leaves the first one already changed.
std::expected<Dateiliste, std::string> pdfx_einsetzen(const Verlagsauftrag& auftrag, const fs::path& pdfx) {
  const Druckportale portale = druckportale(kern::portalregeln_laden(auftrag.bandordner).regeln);
  Paketwerte werte = paketwerte(auftrag.profil, auftrag.band, auftrag.seiten, portale);
  // Must be set before the loop, since a guide generated anew there reads its colour space from
  // these values.
  werte.devicegray = true;
  Dateiliste geschrieben;
  for (const Portalordner& p : {kdp_ordner(auftrag.band.kurzname, portale), tolino_ordner(auftrag.band.kurzname, portale)}) {
    const fs::path ordner = auftrag.reihenordner / p.ordner;
    if (auto e = paketdatei_kopieren(pdfx, ordner / p.buchblock, geschrieben); !e) return std::unexpected(e.error());
    // The guide the build wrote knows which files it could not make; only its colour space changes.
    auto bisher = kern::textdatei_lesen(ordner / p.liesmich_name);
    // If the old guide cannot be read, a complete new one is generated with an empty list of
    // missing files.
    const std::string liesmich = bisher ? liesmich_devicegray(*bisher, p.ordner == "kdp") : p.liesmich(werte, {});
    if (auto e = paketdatei_schreiben(ordner / p.liesmich_name, liesmich, geschrieben); !e)
      return std::unexpected(e.error());
  }
  return geschrieben;
}

}  // namespace satz
