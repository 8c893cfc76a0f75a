#include "satz/buchbau/epub/svg_bereinigen.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace satz {

namespace {

struct Attribut {
  std::string_view name;
  std::string_view wert;  // as written, escaped
};

template <std::size_t N>
bool eines_von(std::string_view wert, const std::array<std::string_view, N>& liste) {
  return std::ranges::find(liste, wert) != liste.end();
}

constexpr std::array<std::string_view, 5> mit_viewbox = {"svg", "symbol", "marker", "pattern", "view"};
constexpr std::array<std::string_view, 9> mit_groesse = {"svg",     "rect",    "image",  "use", "foreignObject",
                                                         "pattern", "mask",    "filter", "symbol"};
constexpr std::array<std::string_view, 14> schriftstaerken = {"100", "200", "300",  "400",    "500",     "600",     "700",
                                                              "800", "900", "bold", "bolder", "inherit", "lighter", "normal"};
constexpr std::array<std::string_view, 3> rollen = {"application", "document", "img"};
// Attributes of the renderer's own or of SVG 2 that SVG 1.1 does not know on any element.
constexpr std::array<std::string_view, 3> fremde = {"name", "transform-origin", "dominant-baseline-shift"};

bool behalten(std::string_view element, const Attribut& a) {
  if (eines_von(a.name, fremde)) return false;
  if (a.name == "viewBox") return eines_von(element, mit_viewbox);
  if ((a.name == "width" || a.name == "height") && !element.starts_with("fe")) return eines_von(element, mit_groesse);
  if (a.name == "font-weight") return eines_von(a.wert, schriftstaerken);
  if (a.name == "role") return eines_von(a.wert, rollen);
  return true;
}

bool ist_namenszeichen(char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '=' && c != '>' && c != '/'; }

// The attributes of a start tag's inside (behind its name); a malformed rest ends the list.
std::vector<Attribut> attribute_lesen(std::string_view innen) {
  std::vector<Attribut> liste;
  std::size_t i = 0;
  while (true) {
    while (i < innen.size() && !ist_namenszeichen(innen[i]) && innen[i] != '=') ++i;
    std::size_t anfang = i;
    while (i < innen.size() && ist_namenszeichen(innen[i])) ++i;
    if (i == anfang || i >= innen.size() || innen[i] != '=' || i + 1 >= innen.size()) break;
    char zeichen = innen[i + 1];
    if (zeichen != '"' && zeichen != '\'') break;
    std::size_t ende = innen.find(zeichen, i + 2);
    if (ende == std::string_view::npos) break;
    liste.push_back({innen.substr(anfang, i - anfang), innen.substr(i + 2, ende - i - 2)});
    i = ende + 1;
  }
  return liste;
}

// A value written between double quotes: a double quote that a single-quoted value held
// becomes its entity.
std::string in_anfuehrung(std::string_view wert) {
  std::string aus;
  for (char c : wert) {
    if (c == '"') {
      aus += "&quot;";
    } else {
      aus += c;
    }
  }
  return aus;
}

// An id the renderer gave twice: the later element gets a name of its own, so references keep
// pointing at the first as a browser resolves them.
std::string eindeutige_id(std::string_view id, std::set<std::string>& vergeben) {
  std::string kandidat(id);
  for (int n = 2; !vergeben.insert(kandidat).second; ++n) kandidat = std::string(id) + "-" + std::to_string(n);
  return kandidat;
}

void start_tag_schreiben(std::string& aus, std::string_view tag, std::set<std::string>& ids) {
  bool leer = tag.ends_with("/>");
  std::string_view innen = tag.substr(1, tag.size() - (leer ? 3 : 2));
  std::size_t namensende = 0;
  while (namensende < innen.size() && ist_namenszeichen(innen[namensende])) ++namensende;
  std::string_view element = innen.substr(0, namensende);
  auto attribute = attribute_lesen(innen.substr(namensende));
  aus += '<';
  aus += element;
  bool hat_breite = false, hat_hoehe = false;
  for (const auto& a : attribute) {
    if (!behalten(element, a)) continue;
    hat_breite |= a.name == "width";
    hat_hoehe |= a.name == "height";
    aus += ' ';
    aus += a.name;
    aus += "=\"";
    aus += in_anfuehrung(a.name == "id" ? eindeutige_id(a.wert, ids) : std::string(a.wert));
    aus += '"';
  }
  // A rectangle the script never sized shows nothing, as one of size zero does.
  if (element == "rect") {
    if (!hat_breite) aus += " width=\"0\"";
    if (!hat_hoehe) aus += " height=\"0\"";
  }
  aus += leer ? "/>" : ">";
}

// The ">" that ends the tag; one inside a quoted value does not.
std::size_t tagende(std::string_view rest) {
  char anfuehrung = 0;
  for (std::size_t i = 1; i < rest.size(); ++i) {
    if (anfuehrung != 0) {
      if (rest[i] == anfuehrung) anfuehrung = 0;
    } else if (rest[i] == '"' || rest[i] == '\'') {
      anfuehrung = rest[i];
    } else if (rest[i] == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::string svg_fuer_ebook(std::string_view svg) {
  std::set<std::string> ids;
  std::string aus;
  aus.reserve(svg.size());
  std::size_t pos = 0;
  while (pos < svg.size()) {
    std::size_t auf = svg.find('<', pos);
    if (auf == std::string_view::npos) {
      aus.append(svg.substr(pos));
      break;
    }
    aus.append(svg.substr(pos, auf - pos));
    std::string_view rest = svg.substr(auf);
    std::size_t zu = rest.starts_with("<!--")        ? rest.find("-->")
                     : rest.starts_with("<![CDATA[") ? rest.find("]]>")
                                                     : tagende(rest);
    if (zu == std::string_view::npos) {
      aus.append(rest);
      break;
    }
    std::size_t laenge = zu + (rest.starts_with("<!--") || rest.starts_with("<![CDATA[") ? 3 : 1);
    std::string_view tag = rest.substr(0, laenge);
    if (tag.size() > 2 && tag[1] != '/' && tag[1] != '!' && tag[1] != '?') {
      start_tag_schreiben(aus, tag, ids);
    } else {
      aus.append(tag);
    }
    pos = auf + laenge;
  }
  return aus;
}

}  // namespace satz
