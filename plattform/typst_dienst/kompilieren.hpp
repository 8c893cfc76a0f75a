#pragma once
// One compile through the service: the world (main text "buch.typ", virtual files, an optional
// root folder) travels with the request; the answer holds the engine's diagnostics, the page
// count, the PDF and the metadata of one label.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "plattform/typst_dienst/dienst.hpp"
#include "plattform/typst_dienst/rahmen.hpp"

namespace typst_dienst {

struct Kompilierauftrag {
  std::string text;
  std::optional<std::filesystem::path> wurzel;
  const std::map<std::string, Bytes>* dateien = nullptr;  // virtual files by key, not copied
  bool pdf = true;
  std::string abfrage;  // label whose metadata dictionaries come back; empty for none
};

// One engine diagnostic: its message, the file relative to the project root and the line
// (from 1) where the position is known.
struct Diagnose {
  std::string nachricht;
  std::string datei;
  std::optional<std::uint32_t> zeile;
};

struct Kompilat {
  bool erfolg = false;
  std::vector<Diagnose> fehler;
  std::vector<Diagnose> warnungen;  // all of them, in the engine's order
  std::uint32_t seiten = 0;
  Bytes pdf;
  std::vector<Json> werte;  // the label's metadata dictionaries in document order
};

// Fails only when the service itself fails; a compile with errors is a Kompilat.
std::expected<Kompilat, std::string> kompilieren(Dienst& dienst, Bahn bahn, const Kompilierauftrag& auftrag);

}  // namespace typst_dienst
