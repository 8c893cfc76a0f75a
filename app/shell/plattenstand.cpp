/*
 * Hashes the bytes of each part file and keeps the result in plattenstaende under the file's name,
 * as the state the workbench last knew. Loading fills these entries, a save renews them, and
 * aussen_geaendert hashes the files again to compare. A part without an entry, or whose file
 * cannot be read now, offers nothing to compare and is not reported.
 */
#include "app/shell/plattenstand.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "kern/io/datei.hpp"
#include "kern/speicher/sichern.hpp"
#include "kern/text/siphash.hpp"

namespace app {

namespace {

// The same on every run, so that a fingerprint kept on disk compares with one taken later.
std::uint64_t abdruck(std::string_view bytes) { return kern::siphash13(bytes); }

std::optional<std::uint64_t> fingerabdruck(const Anwendung& a, const kern::Teil& teil) {
  if (!a.band.offenes_buch.ordner) return std::nullopt;
  const std::filesystem::path pfad = *a.band.offenes_buch.ordner / teil.datei;
  if (!kern::ist_datei(pfad)) return std::nullopt;
  const auto inhalt = kern::datei_lesen(pfad);
  if (!inhalt) return std::nullopt;
  return abdruck(*inhalt);
}

void merken(Anwendung& a, const kern::Teil& teil) {
  // A file that cannot be read loses its entry, so that no outdated hash is compared later.
  if (auto f = fingerabdruck(a, teil)) a.band.plattenstaende[teil.datei] = *f;
  else a.band.plattenstaende.erase(teil.datei);
}

}  // namespace

void plattenstaende_merken(Anwendung& a) {
  a.band.plattenstaende.clear();
  for (const kern::Teil& teil : a.band.offenes_buch.teile) merken(a, teil);
}

void plattenstaende_merken(Anwendung& a, const std::vector<std::string>& teil_ids) {
  for (const std::string& id : teil_ids) {
    const kern::Teil* teil = kern::teil_finden(a.band.offenes_buch, id);
    if (!teil) continue;
    const auto f = fingerabdruck(a, *teil);
    // Both sides are hashed the same way, so equal hashes stand for equal text without keeping the
    // file's content.
    if (f && *f == abdruck(kern::teil_text(*teil))) a.band.plattenstaende[teil->datei] = *f;
  }
}

std::uint64_t texte_stand(const Anwendung& a) {
  std::string folge;
  for (const auto& [datei, f] : a.band.plattenstaende) {
    folge += datei;
    // A file name cannot contain this byte, so it marks where the name ends and the hash begins.
    folge += '\0';
    // The hash goes in as its raw bytes in memory, which ties the combined fingerprint to the
    // machine's byte order.
    folge.append(reinterpret_cast<const char*>(&f), sizeof f);
  }
  return abdruck(folge);
}

std::vector<std::string> aussen_geaendert(const Anwendung& a, const std::vector<std::string>& teil_ids) {
  std::vector<std::string> geaendert;
  for (const std::string& id : teil_ids) {
    const kern::Teil* teil = kern::teil_finden(a.band.offenes_buch, id);
    if (!teil) continue;
    const auto gemerkt = a.band.plattenstaende.find(teil->datei);
    if (gemerkt == a.band.plattenstaende.end()) continue;
    const auto jetzt = fingerabdruck(a, *teil);
    if (jetzt && *jetzt != gemerkt->second) geaendert.push_back(id);
  }
  return geaendert;
}

}  // namespace app
