/*
 * Turns what the user picks or types into messages for the application. Pick lists report the
 * chosen option's label, so the lookup functions compare that label as a whole with small tables
 * and return the key behind it, or a fallback for a label they do not hold. The message functions
 * then wrap the key, or the label itself, for sending.
 */
#include "app/fokus_hilfe.hpp"

#include <array>
#include <utility>

#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/ki/nachrichten.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "app/shell/stil/nachrichten.hpp"

namespace app {

namespace {

namespace n = nachrichten;

// Both are views, so the tables must be filled from string literals or other text that outlives
// them.
struct Eintrag {
  std::string_view beschriftung, schluessel;
};

// Feeds both the picker's labels and the lookup, so the two cannot drift apart. A size larger than
// the number of entries would put blank labels at the end of the list.
constexpr std::array<Eintrag, 19> absatzformat_tabelle{{
    {"Fließtext", "text"},
    {"Teil-Überschrift (H1)", "h1"},
    {"Kapitelüberschrift (H2)", "h2"},
    {"Abschnitt (H3)", "h3"},
    {"Unterabschnitt (H4)", "h4"},
    {"Rubrik (H3 mit Balken, z. B. „Bughunter“)", "rubrik"},
    {"Zitat (> …)", "zitat"},
    {"Codeblock (``` …)", "codeblock"},
    {"Code im Text (`…`)", "code"},
    {"Tabelle", "tabelle"},
    {"Abbildung (![…](…))", "abbildung"},
    {"Kasten: info", "info"},
    {"Kasten: hinweis", "hinweis"},
    {"Kasten: tipp", "tipp"},
    {"Kasten: merke", "merke"},
    {"Kasten: wichtig", "wichtig"},
    {"Kasten: warnung", "warnung"},
    {"Kasten: beispiel", "beispiel"},
    {"Alle Kästen: Form", "kaesten"},
}};

// The key of a label in a table, or the fallback for any other label.
template <std::size_t N>
std::string schluessel_in(const std::array<Eintrag, N>& tabelle, std::string_view beschriftung,
                          std::string_view sonst) {
  // The comparison is exact: one changed character in an option's label leads to the fallback,
  // without an error.
  for (const auto& e : tabelle)
    if (e.beschriftung == beschriftung) return std::string(e.schluessel);
  return std::string(sonst);
}

}  // namespace

oberflaeche::Element<Nachricht> fokus_eingabe_zeile(std::string beschriftung, std::string platzhalter, std::string text,
                                                    std::uint8_t feld) {
  using B = oberflaeche::Bausteine<Nachricht>;
  // feld is captured by value because the handler runs after this function has returned; it tells
  // the receiver which field the text belongs to.
  auto eingabe = B::textfeld(std::move(platzhalter), std::move(text))
                     .groesse(13)
                     .innenabstand(oberflaeche::Innenabstand(7, 10))
                     .bei_eingabe([feld](std::string t) { return n::BuchdatenFeldSetzen{std::move(t), feld}; });
  return B::spalte({detail::zeilen_beschriftung<Nachricht>(std::move(beschriftung), aktuelle_farben().text_leise),
                    std::move(eingabe)})
      .abstand(4);
}

// "Rechtschreibung" opens all three labels, yet only the full text matches: "Rechtschreibung und
// Grammatik" gives "grammatik". A label outside the table gives "eigen".
std::string ki_vorlage_schluessel(std::string_view beschriftung) {
  static constexpr std::array<Eintrag, 3> tabelle{{{"Rechtschreibung", "rechtschreibung"},
                                                   {"Rechtschreibung und Grammatik", "grammatik"},
                                                   {"Rechtschreibung, Grammatik und Stil", "stil"}}};
  return schluessel_in(tabelle, beschriftung, "eigen");
}

std::string design_schluessel(std::string_view beschriftung) {
  static constexpr std::array<Eintrag, 4> tabelle{{{"Automatisch (wie der Desktop)", "auto"},
                                                   {"Zandorel", "zandorel"},
                                                   {"Breeze (KDE Plasma)", "breeze"},
                                                   {"Fluent (Windows 11)", "fluent"}}};
  return schluessel_in(tabelle, beschriftung, "auto");
}

// "serif" has no entry: its label gets there through the fallback, like any unknown one.
std::string schriftart_schluessel(std::string_view beschriftung) {
  static constexpr std::array<Eintrag, 2> tabelle{{{"Monospace", "mono"}, {"Sans (System)", "sans"}}};
  return schluessel_in(tabelle, beschriftung, "serif");
}

std::string bildbereich_schluessel(std::string_view beschriftung) {
  return beschriftung == "Nur auf der Vorderseite" ? "vorderseite" : "umschlag";
}

// Apart from "Standard" the value is the label itself, so no table is needed.
std::string formatfeld_wert(std::string_view beschriftung) {
  return beschriftung == "Standard" ? std::string() : std::string(beschriftung);
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<std::string>& absatzformate() {
  static const std::vector<std::string> liste = [] {
    std::vector<std::string> l;
    for (const auto& e : absatzformat_tabelle) l.emplace_back(e.beschriftung);
    return l;
  }();
  return liste;
}

std::string absatzformat_schluessel(std::string_view beschriftung) {
  return schluessel_in(absatzformat_tabelle, beschriftung, "text");
}

Nachricht ki_vorlage_nachricht(const std::string& beschriftung) {
  return n::KiVorlageSetzen{ki_vorlage_schluessel(beschriftung)};
}
Nachricht design_nachricht(const std::string& beschriftung) { return n::DesignSetzen{design_schluessel(beschriftung)}; }
Nachricht schriftart_nachricht(const std::string& beschriftung) {
  return n::SchriftartSetzen{schriftart_schluessel(beschriftung)};
}
// The label travels unchanged, so the options of this picker must already be the values wanted.
Nachricht sprache_nachricht(const std::string& beschriftung) { return n::SpracheSetzen{beschriftung}; }
Nachricht voreinstellung_nachricht(const std::string& beschriftung) { return n::VoreinstellungWaehlen{beschriftung}; }
Nachricht absatzformat_nachricht(const std::string& beschriftung) {
  return n::StilElementWaehlen{absatzformat_schluessel(beschriftung)};
}
Nachricht stilhelfer_nachricht(std::uint8_t helfer) { return n::StilhelferUmschalten{helfer}; }

}  // namespace app
