#include "satz/buchbau/md/roh_html.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <ranges>
#include <string>
#include <vector>

namespace satz {

namespace {

constexpr std::array<std::string_view, 5> titelei_zeilen = {
    "</div>", R"(<div class="imprint">)", R"(<div class="half-title">)", R"(<div class="title-page">)",
    R"(<div class="page-break"></div>)"};

// The elements that may interrupt a paragraph, as Markdown readers know them.
constexpr std::string_view blockelemente[] = {
    "address", "article", "aside",    "base",     "basefont", "blockquote", "body",     "caption",  "center",
    "col",     "colgroup", "dd",      "details",  "dialog",   "dir",        "div",      "dl",       "dt",
    "fieldset", "figcaption", "figure", "footer", "form",     "frame",      "frameset", "h1",       "h2",
    "h3",      "h4",       "h5",      "h6",       "head",     "header",     "hr",       "html",     "iframe",
    "legend",  "li",       "link",    "main",     "menu",     "menuitem",   "nav",      "noframes", "ol",
    "optgroup", "option",  "p",       "param",    "pre",      "script",     "search",   "section",  "style",
    "summary", "table",    "tbody",   "td",       "textarea", "tfoot",      "th",       "thead",    "title",
    "tr",      "track",    "ul"};

bool buchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool namenszeichen(char c) { return buchstabe(c) || (c >= '0' && c <= '9') || c == '-'; }
bool leer(char c) { return c == ' ' || c == '\t'; }

std::string klein_ascii(std::string_view text) {
  std::string aus(text);
  for (char& c : aus) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return aus;
}

// One line read leniently, tag by tag: whether any text stands outside the elements it closes,
// and the name of its first tag. An element never closed holds no text for this count.
class Zeilenleser {
 public:
  explicit Zeilenleser(std::string_view z) : z_(z) {}

  // False as soon as text stands outside every element.
  bool nur_elemente() {
    while (i_ < z_.size()) {
      if (z_[i_] == '<' && tag()) continue;
      if (!leer(z_[i_])) {
        if (offen_.empty()) return false;
        offen_.back().mit_text = true;
      }
      ++i_;
    }
    return std::ranges::none_of(offen_, [](const Offen& o) { return o.mit_text; });
  }

  const std::string& erster_name() const { return erster_name_; }
  bool beginnt_mit_kommentar() const { return erster_kommentar_; }

 private:
  struct Offen {
    std::string name;
    bool mit_text = false;
  };

  // Reads a tag at the position; false (nothing read) when the "<" opens none.
  bool tag() {
    std::string_view rest = z_.substr(i_);
    if (rest.starts_with("<!--")) {
      std::size_t ende = z_.find("-->", i_ + 4);
      i_ = ende == std::string_view::npos ? z_.size() : ende + 3;
      if (!gelesen_) erster_kommentar_ = true;
      gelesen_ = true;
      return true;
    }
    const bool schliessend = rest.starts_with("</");
    std::size_t anfang = i_ + (schliessend ? 2 : 1);
    if (anfang >= z_.size() || !buchstabe(z_[anfang])) return false;
    std::size_t ende_name = anfang;
    while (ende_name < z_.size() && namenszeichen(z_[ende_name])) ++ende_name;
    if (ende_name >= z_.size() || !(z_[ende_name] == '>' || z_[ende_name] == '/' || leer(z_[ende_name]))) return false;
    std::size_t schluss = tagende(ende_name);
    if (schluss == std::string_view::npos) return false;
    std::string name = klein_ascii(z_.substr(anfang, ende_name - anfang));
    if (!gelesen_) erster_name_ = name;
    gelesen_ = true;
    if (schliessend) {
      schliessen(name);
    } else if (z_[schluss - 1] != '/') {
      offen_.push_back({std::move(name), false});
    }
    i_ = schluss + 1;
    return true;
  }

  // The ">" that ends the tag, outside quoted values.
  std::size_t tagende(std::size_t i) const {
    char anfuehrung = 0;
    for (; i < z_.size(); ++i) {
      char c = z_[i];
      if (anfuehrung != 0) {
        if (c == anfuehrung) anfuehrung = 0;
      } else if (c == '"' || c == '\'') {
        anfuehrung = c;
      } else if (c == '>') {
        return i;
      }
    }
    return std::string_view::npos;
  }

  // An end tag closes the innermost open element of its name and whatever is open inside it;
  // the text of all of them then stands inside an element.
  void schliessen(const std::string& name) {
    auto treffer = std::ranges::find(offen_ | std::views::reverse, name, &Offen::name);
    if (treffer == offen_.rend()) return;
    offen_.erase(std::prev(treffer.base()), offen_.end());
  }

  std::string_view z_;
  std::size_t i_ = 0;
  std::vector<Offen> offen_;
  std::string erster_name_;
  bool erster_kommentar_ = false;
  bool gelesen_ = false;
};

}  // namespace

bool ist_titelei_html(std::string_view zeile) { return std::ranges::find(titelei_zeilen, zeile) != titelei_zeilen.end(); }

bool ist_html_zeile(std::string_view zeile, bool absatz_offen) {
  if (ist_titelei_html(zeile)) return true;
  if (zeile.size() < 3 || zeile.front() != '<' || zeile.back() != '>') return false;
  Zeilenleser leser(zeile);
  if (!leser.nur_elemente()) return false;
  if (!absatz_offen || leser.beginnt_mit_kommentar()) return true;
  return std::ranges::find(blockelemente, leser.erster_name()) != std::end(blockelemente);
}

}  // namespace satz
