/*
 * Runs three kinds of background work through faden_strom. Each function hands over a capacity, a
 * worker that reports through its StromSender, and a Weiterleitung that turns items into messages,
 * recognises the closing item and holds a substitute closing message. Items are variants, so
 * progress and the end travel in one stream.
 */
#pragma once
// The job streams of the listing check, the build script and the installer, each with its
// capacity; the update step passes the functions that turn their items into its messages.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/bau/skript.hpp"
#include "app/hintergrund/buchpruefung.hpp"
#include "app/hintergrund/strom.hpp"
#include "app/installer/installieren.hpp"
#include "kern/codepruefung/auftrag.hpp"

namespace app {

// A finding carries no sign of being the last, so Endmarke is added to the variant as the closing
// item.
template <class N>
oberflaeche::Aufgabe<N> codepruefung_strom(std::vector<kern::Codeblock> bloecke, std::string edition,
                                            std::function<N(kern::CodeBefund)> ergebnis, N fertig) {
  using Item = std::variant<kern::CodeBefund, Endmarke>;
  return faden_strom<N, Item>(
      64,
      [bloecke = std::move(bloecke), edition = std::move(edition)](StromSender<Item> sender) {
        // Both callbacks hold sender by reference and so must not be called after
        // codepruefung_hintergrund returns.
        kern::codepruefung_hintergrund(
            bloecke, edition, [&](const kern::CodeBefund& b) { sender.senden(b); }, [&] { sender.senden(Endmarke{}); });
      },
      Weiterleitung<N, Item>{
          .nachricht = [ergebnis, fertig](Item item) {
            if (auto* b = std::get_if<kern::CodeBefund>(&item)) return ergebnis(std::move(*b));
            return fertig;
          },
          .ist_ende = [](const Item& item) { return std::holds_alternative<Endmarke>(item); },
          .ersatz_ende = fertig});
}

// The command's name stays behind; a worker that dies still ends the run without a code.
template <class N>
oberflaeche::Aufgabe<N> skript_strom(std::string programm, std::vector<std::string> args, std::filesystem::path ordner,
                                      std::shared_ptr<std::atomic<bool>> abbrechen,
                                      std::function<N(std::string)> ausgabe,
                                      std::function<N(std::optional<std::int32_t>)> fertig) {
  return faden_strom<N, SkriptMeldung>(
      128,
      [programm = std::move(programm), args = std::move(args), ordner = std::move(ordner),
       abbrechen = std::move(abbrechen)](StromSender<SkriptMeldung> sender) {
        // senden owns a copy of the sender and passes its result back to the script runner. Two
        // stop signals go along: the shared abbrechen flag, which the caller can keep hold of, and
        // the stream's own stopp.
        skript_ausfuehren({.programm = programm, .args = args, .ordner = ordner, .abbrechen = abbrechen,
                           .senden = [sender](SkriptMeldung m) { return sender.senden(std::move(m)); },
                           .stopp = sender.stopp()});
      },
      Weiterleitung<N, SkriptMeldung>{
          .nachricht = [ausgabe, fertig](SkriptMeldung m) {
            if (auto* z = std::get_if<SkriptZeile>(&m)) return ausgabe(std::move(z->text));
            // Anything but a line is taken for SkriptEnde; std::get would throw for a further kind
            // of SkriptMeldung.
            return fertig(std::get<SkriptEnde>(m).code);
          },
          .ist_ende = [](const SkriptMeldung& m) { return std::holds_alternative<SkriptEnde>(m); },
          .ersatz_ende = fertig(std::nullopt)});
}

// The substitute end is built when the stream is created, before any work runs; it carries ziel,
// so that even a run cut short names its target.
template <class N>
oberflaeche::Aufgabe<N> installer_strom(Installationsziel ziel, std::function<N(Fortschritt)> fortschritt,
                                         std::function<N(LanguagetoolInstalliert)> fertig) {
  return faden_strom<N, InstallerMeldung>(
      64, [ziel](StromSender<InstallerMeldung> sender) { installieren([&](InstallerMeldung m) { sender.senden(std::move(m)); }, ziel); },
      Weiterleitung<N, InstallerMeldung>{
          .nachricht = [fortschritt, fertig](InstallerMeldung m) {
            if (auto* f = std::get_if<Fortschritt>(&m)) return fortschritt(std::move(*f));
            return fertig(std::get<LanguagetoolInstalliert>(std::move(m)));
          },
          .ist_ende = [](const InstallerMeldung& m) { return std::holds_alternative<LanguagetoolInstalliert>(m); },
          .ersatz_ende = fertig({ziel, "Abgebrochen"})});
}

}  // namespace app
