/*
 * Turns the machine output of dart analyze into diagnoses per file name and decides which of them
 * a listing has to answer for. An undefined name that other listings use, or that resembles no
 * known identifier, counts as missing context; one that is a single edit away from a known
 * identifier counts as a typing error. Both judgements rest on the number of listings containing
 * each identifier, so bezeichner_haeufigkeit has to run over the listings before the predicates
 * are asked. erklaert then extends missing context to other errors on the same line and to
 * consequential errors in the same file.
 */
#include "kern/dartpruefung/analyse.hpp"

#include <algorithm>
#include <charconv>

#include "kern/text/unicode.hpp"
#include "kern/text/zeilen.hpp"

namespace kern {

namespace {

// Errors about a name that could not be resolved; only for these is the name quoted in the message
// looked up.
const std::set<std::string_view> namenscodes = {"not_a_type", "undefined_class", "undefined_method", "undefined_getter",
                                                "undefined_setter", "undefined_function", "undefined_identifier",
                                                "undefined_annotation", "creation_with_non_type", "undefined_prefixed_name",
                                                "non_type_as_type_argument"};

// Errors that can merely follow from an unresolved name, such as extending a class from another
// listing. They are excused only if the same file also has an error with missing context.
const std::set<std::string_view> folgecodes = {
    "invalid_constant", "cast_to_non_type", "extends_non_class", "implements_non_class", "mixin_of_non_class",
    "non_constant_map_value", "undefined_super_member", "super_in_invalid_context", "non_type_in_catch_clause",
    "non_constant_list_element", "non_constant_type_argument", "mixin_with_non_class_superclass",
    "const_with_non_constant_argument", "ambiguous_extension_member_access", "const_initialized_with_non_constant_value",
    "non_abstract_class_inherits_abstract_member"};

// alt must not be empty, or the search would stay at the same place for ever. Inserted text is not
// searched again.
std::string alles_ersetzen(std::string_view text, std::string_view alt, std::string_view neu) {
  std::string ergebnis;
  std::size_t i = 0;
  for (std::size_t treffer; (treffer = text.find(alt, i)) != std::string_view::npos; i = treffer + alt.size()) {
    ergebnis.append(text.substr(i, treffer - i)).append(neu);
  }
  ergebnis.append(text.substr(i));
  return ergebnis;
}

// Accepts a whole decimal number with an optional plus sign: "+12" gives 12, while "12a", an empty
// field or an overflowing number gives 0.
std::size_t zeile_lesen(std::string_view feld) {
  if (feld.starts_with('+')) feld.remove_prefix(1);
  std::size_t wert = 0;
  const auto [ende, fehler] = std::from_chars(feld.data(), feld.data() + feld.size(), wert);
  if (feld.empty() || fehler != std::errc() || ende != feld.data() + feld.size()) return 0;
  return wert;
}

// Takes the text between the first two single quotes and keeps what follows its last dot: 'p.Foo'
// gives Foo, which can be found among the collected identifiers.
std::optional<std::string> name_der_diagnose(const Diagnose& d) {
  if (!namenscodes.contains(d.fehlercode)) return std::nullopt;
  const auto a = d.meldung.find('\'');
  if (a == std::string::npos) return std::nullopt;
  const auto b = d.meldung.find('\'', a + 1);
  if (b == std::string::npos) return std::nullopt;
  std::string name = d.meldung.substr(a + 1, b - a - 1);
  if (const auto punkt = name.rfind('.'); punkt != std::string::npos) name = name.substr(punkt + 1);
  return name;
}

// The counts include the listing itself, once. A name it contains therefore needs a count of at
// least 2 to be used elsewhere, another name a count of at least 1.
bool anderswo_benutzt(const DartKontext& k, const std::string& name) {
  const auto it = k.haeufigkeit.find(name);
  const std::size_t n = it == k.haeufigkeit.end() ? 0 : it->second;
  return k.eigene.contains(name) ? n > 1 : n > 0;
}

std::u32string als_zeichen(std::string_view text) {
  std::u32string z;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = zeichen_lesen(text, i);
    z += c.wert;
    i += c.laenge;
  }
  return z;
}

// _Counter and counter share one form; a name of underscores alone becomes empty.
std::string vergleichsform(std::string_view name) {
  std::string s = klein(name);
  s.erase(0, s.find_first_not_of('_'));
  return s;
}

bool ist_bezeichnerzeichen(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
  return ist_alphanumerisch(c);
}

}  // namespace

std::map<std::string, std::vector<Diagnose>> dart_analyse_lesen(std::string_view ausgabe) {
  std::map<std::string, std::vector<Diagnose>> dateien;
  for (std::string_view zeile : zeilen_teilen(ausgabe)) {
    std::vector<std::string_view> felder;
    // Only the first seven bars separate fields. The remainder is the message, so bars within it
    // do not split it.
    while (felder.size() < 7) {
      const auto strich = zeile.find('|');
      if (strich == std::string_view::npos) break;
      felder.push_back(zeile.substr(0, strich));
      zeile.remove_prefix(strich + 1);
    }
    if (felder.size() < 7) continue;
    felder.push_back(zeile);
    if (felder[0] != "ERROR") continue;
    std::string code(felder[2]);
    for (char& c : code)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    std::string pfad(felder[3]);
    // The bare file name is the key, because the variants of a listing are named without a folder.
    std::string datei = pfad.substr(pfad.find_last_of('/') == std::string::npos ? 0 : pfad.find_last_of('/') + 1);
    if (!ist_gueltiges_utf8(datei)) datei.clear();
    // Undoes the escaping of the format: a\|b becomes a|b, and C:\\x becomes C:\x.
    const std::string meldung = alles_ersetzen(alles_ersetzen(felder[7], "\\|", "|"), "\\\\", "\\");
    dateien[datei].push_back({code, meldung, zeile_lesen(felder[4]), felder[1] == "SYNTACTIC_ERROR"});
  }
  return dateien;
}

std::set<std::string> bezeichner_sammeln(std::string_view text) {
  std::set<std::string> menge;
  std::size_t i = 0;
  while (i < text.size()) {
    Zeichen z = zeichen_lesen(text, i);
    if (!ist_bezeichnerzeichen(z.wert)) {
      i += z.laenge;
      continue;
    }
    const std::size_t anfang = i;
    // A run that begins with a digit is still consumed whole, so that 3abc does not yield the name
    // abc.
    const bool beginnt_mit_ziffer = ist_numerisch(z.wert);
    while (i < text.size() && ist_bezeichnerzeichen((z = zeichen_lesen(text, i)).wert)) i += z.laenge;
    if (!beginnt_mit_ziffer) menge.emplace(text.substr(anfang, i - anfang));
  }
  return menge;
}

// Each listing adds at most 1 per name, since its identifiers arrive as a set: the number counts
// listings, not occurrences.
Haeufigkeit bezeichner_haeufigkeit(const std::vector<Codeblock>& bloecke) {
  Haeufigkeit h;
  for (const Codeblock& b : bloecke)
    for (const std::string& name : bezeichner_sammeln(b.code)) ++h[name];
  return h;
}

// Edit distance by insertion, deletion and replacement, keeping just two rows of the table. A
// distance above grenze is given as grenze + 1. With limit 1, contoller and controller give 1;
// cuont and count give 2, as a swap costs two edits.
std::size_t editierabstand(std::u32string_view a, std::u32string_view b, std::size_t grenze) {
  const std::size_t zu_weit = grenze + 1;
  if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > grenze) return zu_weit;
  std::vector<std::size_t> vorher(b.size() + 1), jetzt(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) vorher[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    jetzt[0] = i;
    std::size_t kleinste = jetzt[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      jetzt[j] = std::min({vorher[j] + 1, jetzt[j - 1] + 1, vorher[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      kleinste = std::min(kleinste, jetzt[j]);
    }
    // The smallest value of a row never falls in later rows, so the result can no longer come back
    // under the limit.
    if (kleinste > grenze) return zu_weit;
    std::swap(vorher, jetzt);
  }
  return vorher[b.size()] <= grenze ? vorher[b.size()] : zu_weit;
}

// Suggests a known identifier one edit away, preferring the one found in more listings. Names
// under five characters get no suggestion, since short names are too easily one edit apart by
// chance.
std::optional<std::string> tippfehler_vorschlag(const DartKontext& k, const Diagnose& d) {
  const auto name = name_der_diagnose(d);
  if (!name || anderswo_benutzt(k, *name)) return std::nullopt;
  const std::u32string zeichen = als_zeichen(*name);
  if (zeichen.size() < 5) return std::nullopt;
  const std::string form = vergleichsform(*name);
  std::optional<std::string> bester;
  std::size_t bester_abstand = 0, beste_zahl = 0;
  for (const auto& [kandidat, zahl] : k.haeufigkeit) {
    const std::u32string kz = als_zeichen(kandidat);
    // Names that differ only in case or leading underscores, such as Counter and _counter, are not
    // offered as typing errors of each other.
    if (kandidat == *name || kz.size() < 5 || vergleichsform(kandidat) == form) continue;
    const std::size_t abstand = editierabstand(zeichen, kz, 1);
    if (abstand > 1) continue;
    // The map is in byte order, so the first of equal distance and count is the smallest.
    if (!bester || abstand < bester_abstand || (abstand == bester_abstand && zahl > beste_zahl)) {
      bester = kandidat;
      bester_abstand = abstand;
      beste_zahl = zahl;
    }
  }
  return bester;
}

// An undefined name is put down to the excerpt unless it looks like a typing error. Without a
// quoted name nothing can be compared, and the error counts as missing context too.
bool fehlender_kontext(const DartKontext& k, const Diagnose& d) {
  if (!namenscodes.contains(d.fehlercode)) return false;
  const auto name = name_der_diagnose(d);
  if (!name) return true;
  if (anderswo_benutzt(k, *name)) return true;
  return !tippfehler_vorschlag(k, d);
}

// datei must be the list x comes from, since the lines are compared within one generated file.
bool erklaert(const DartKontext& k, const std::vector<Diagnose>& datei, const Diagnose& x) {
  if (fehlender_kontext(k, x)) return true;
  bool irgendein_kontext = false;
  for (const Diagnose& d : datei) {
    if (!fehlender_kontext(k, d)) continue;
    irgendein_kontext = true;
    if (d.zeile == x.zeile) return true;
  }
  return irgendein_kontext && folgecodes.contains(x.fehlercode);
}

}  // namespace kern
