/*
 * Stores and reads back a small JSON object, with both functions taking the path from the same
 * helper. Saving passes on the error of the atomic write, while loading turns each failure into an
 * empty result without a reason.
 */
#include "kern/speicher/satzseiten.hpp"

#include "kern/io/atomar.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/json.hpp"
#include "kern/speicher/ablage.hpp"

namespace kern {

namespace {

std::filesystem::path datei(const std::filesystem::path& band) { return projektordner(band) / "satzseiten.json"; }

}  // namespace

std::expected<void, std::string> satzseiten_speichern(const std::filesystem::path& band, const Satzseiten& s) {
  Json j = Json::object();
  j["seiten"] = s.seiten;
  j["texte"] = s.texte;
  return atomar_schreiben(datei(band), json_schreiben(j));
}

std::optional<Satzseiten> satzseiten_laden(const std::filesystem::path& band) {
  const auto text = datei_lesen(datei(band));
  if (!text) return std::nullopt;
  const auto j = json_streng_lesen(*text);
  // Both keys must exist before they are read by index below.
  if (!j || !j->is_object() || !j->contains("seiten") || !j->contains("texte")) return std::nullopt;
  const auto seiten = json_als_u32((*j)["seiten"]);
  const auto texte = json_als_u64((*j)["texte"]);
  if (!seiten || !texte) return std::nullopt;
  return Satzseiten{*seiten, *texte};
}

}  // namespace kern
