#include "satz/buchbau/md/roh_html.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace satz {

namespace {

constexpr std::array<std::string_view, 5> titelei_zeilen = {
    "</div>", R"(<div class="imprint">)", R"(<div class="half-title">)", R"(<div class="title-page">)",
    R"(<div class="page-break"></div>)"};

bool buchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ziffer(char c) { return c >= '0' && c <= '9'; }
bool hexziffer(char c) { return ziffer(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool leer(char c) { return c == ' ' || c == '\t'; }

// A reader over one line; every step answers whether the line is still well-formed.
class Pruefung {
 public:
  explicit Pruefung(std::string_view z) : z_(z) {}

  bool ganz() {
    while (i_ < z_.size()) {
      char c = z_[i_];
      bool weiter = c == '<' ? tag() : c == '&' ? entitaet() : (++i_, true);
      if (!weiter) return false;
    }
    return offen_.empty();
  }

 private:
  bool tag() {
    if (z_.substr(i_).starts_with("<!--")) return kommentar();
    if (z_.substr(i_).starts_with("</")) return schliessend();
    ++i_;
    std::string_view name = name_lesen(false);
    if (name.empty()) return false;
    std::vector<std::string_view> attribute;
    while (true) {
      bool abstand = leer_ueberspringen();
      if (i_ >= z_.size()) return false;
      if (z_[i_] == '>') {
        ++i_;
        offen_.push_back(name);
        return true;
      }
      if (z_.substr(i_).starts_with("/>")) {
        i_ += 2;
        return true;
      }
      if (!abstand) return false;
      std::string_view attribut = name_lesen(true);
      if (attribut.empty() || std::ranges::find(attribute, attribut) != attribute.end()) return false;
      attribute.push_back(attribut);
      leer_ueberspringen();
      if (i_ >= z_.size() || z_[i_] != '=') return false;
      ++i_;
      leer_ueberspringen();
      if (!wert()) return false;
    }
  }

  bool schliessend() {
    i_ += 2;
    std::string_view name = name_lesen(false);
    leer_ueberspringen();
    if (name.empty() || i_ >= z_.size() || z_[i_] != '>' || offen_.empty() || offen_.back() != name) return false;
    ++i_;
    offen_.pop_back();
    return true;
  }

  bool kommentar() {
    std::size_t ende = z_.find("-->", i_ + 4);
    if (ende == std::string_view::npos) return false;
    if (z_.substr(i_ + 4, ende - i_ - 4).find("--") != std::string_view::npos) return false;
    i_ = ende + 3;
    return true;
  }

  bool wert() {
    if (i_ >= z_.size() || (z_[i_] != '"' && z_[i_] != '\'')) return false;
    const char zeichen = z_[i_++];
    while (i_ < z_.size() && z_[i_] != zeichen) {
      if (z_[i_] == '<') return false;
      if (z_[i_] == '&') {
        if (!entitaet()) return false;
      } else {
        ++i_;
      }
    }
    if (i_ >= z_.size()) return false;
    ++i_;
    return true;
  }

  bool entitaet() {
    std::size_t ende = z_.find(';', i_);
    if (ende == std::string_view::npos) return false;
    std::string_view name = z_.substr(i_ + 1, ende - i_ - 1);
    i_ = ende + 1;
    for (std::string_view bekannt : {"amp", "lt", "gt", "quot", "apos"}) {
      if (name == bekannt) return true;
    }
    if (name.starts_with("#x")) return name.size() > 2 && std::ranges::all_of(name.substr(2), hexziffer);
    if (name.starts_with('#')) return name.size() > 1 && std::ranges::all_of(name.substr(1), ziffer);
    return false;
  }

  // An element name, or an attribute name with the prefix xml: or epub:.
  std::string_view name_lesen(bool attribut) {
    const std::size_t anfang = i_;
    if (i_ >= z_.size() || !(buchstabe(z_[i_]) || z_[i_] == '_')) return {};
    while (i_ < z_.size() && (buchstabe(z_[i_]) || ziffer(z_[i_]) || z_[i_] == '-' || z_[i_] == '_' || z_[i_] == '.' ||
                              (attribut && z_[i_] == ':'))) {
      ++i_;
    }
    std::string_view name = z_.substr(anfang, i_ - anfang);
    std::size_t doppelpunkt = name.find(':');
    if (doppelpunkt == std::string_view::npos) return name;
    std::string_view praefix = name.substr(0, doppelpunkt);
    std::string_view rest = name.substr(doppelpunkt + 1);
    if ((praefix != "xml" && praefix != "epub") || rest.empty() || rest.find(':') != std::string_view::npos) return {};
    return name;
  }

  bool leer_ueberspringen() {
    const std::size_t anfang = i_;
    while (i_ < z_.size() && leer(z_[i_])) ++i_;
    return i_ > anfang;
  }

  std::string_view z_;
  std::size_t i_ = 0;
  std::vector<std::string_view> offen_;
};

}  // namespace

bool ist_titelei_html(std::string_view zeile) { return std::ranges::find(titelei_zeilen, zeile) != titelei_zeilen.end(); }

bool ist_html_zeile(std::string_view zeile) {
  if (ist_titelei_html(zeile)) return true;
  if (zeile.size() < 3 || zeile.front() != '<' || zeile.back() != '>') return false;
  if (zeile.starts_with("<!--")) return true;
  std::size_t i = zeile[1] == '/' ? 2 : 1;
  if (i >= zeile.size() || !buchstabe(zeile[i])) return false;
  while (i < zeile.size() && (buchstabe(zeile[i]) || ziffer(zeile[i]) || zeile[i] == '-')) ++i;
  return i < zeile.size() && (zeile[i] == '>' || zeile[i] == '/' || leer(zeile[i]));
}

bool html_wohlgeformt(std::string_view zeile) { return Pruefung(zeile).ganz(); }

}  // namespace satz
