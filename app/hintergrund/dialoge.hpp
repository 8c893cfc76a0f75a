/*
 * Each function builds a task value from a dialog kind, a title, a starting path and a filter, and
 * hands over the callback that turns the answer into the caller's message type N.
 */
#pragma once
// The four file dialogs; each yields one message with the chosen path, or none on cancel.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "plattform/oberflaeche/aufgabe.hpp"

namespace app {

using GewaehlterPfad = std::optional<std::filesystem::path>;

// Picks a folder, so the filter stays empty; whether it really holds a book project is not checked
// here.
template <class N>
oberflaeche::Aufgabe<N> buchordner_dialog(std::function<N(GewaehlterPfad)> antwort) {
  return oberflaeche::Aufgabe<N>::dialog(oberflaeche::DialogArt::Ordner, "Ordner mit Buchprojekt öffnen", {}, "",
                                         std::move(antwort));
}

// The title names the jar the folder should contain, but the answer carries the folder, not the
// jar.
template <class N>
oberflaeche::Aufgabe<N> lt_ordner_dialog(std::function<N(GewaehlterPfad)> antwort) {
  return oberflaeche::Aufgabe<N>::dialog(oberflaeche::DialogArt::Ordner,
                                         "LanguageTool-Ordner wählen (mit languagetool-server.jar)", {}, "",
                                         std::move(antwort));
}

// The filter lists lower-case PNG and JPEG endings; the file's content is not examined here.
template <class N>
oberflaeche::Aufgabe<N> coverbild_dialog(std::function<N(GewaehlterPfad)> antwort) {
  return oberflaeche::Aufgabe<N>::dialog(oberflaeche::DialogArt::Oeffnen, "Hintergrundbild für das Cover", {},
                                         "Bilder (*.png *.jpg *.jpeg)", std::move(antwort));
}

// `vorschlag` is the file name the update step proposes.
template <class N>
oberflaeche::Aufgabe<N> stand_speichern_dialog(std::filesystem::path vorschlag, std::function<N(GewaehlterPfad)> antwort) {
  return oberflaeche::Aufgabe<N>::dialog(oberflaeche::DialogArt::Speichern, "Stand als Datei speichern",
                                         std::move(vorschlag), "Markdown (*.md)", std::move(antwort));
}

}  // namespace app
