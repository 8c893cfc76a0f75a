/*
 * Turns calls such as a row of children or a button around a text into Element<N> values, each
 * holding a Knoten with a kind, measures and kind-specific data. Builders that take child elements
 * pass through mit_kindern, some by way of huelle, and the others through blatt; a few then
 * overwrite measures on the finished element. Callbacks that take a value are wrapped so that they
 * return a std::any holding an N, which lets nodes stay independent of the message type. No widget
 * is created here: eigenes merely stores a factory in the node for later use.
 */
#pragma once
// The builders of every element kind, for the message type N.

#include <filesystem>
#include <system_error>
#include <typeindex>

#include "plattform/oberflaeche/element.hpp"

namespace oberflaeche {

// A pointer and a reference are enough here. The conversion from W* to Lebend* in eigenes is
// compiled at the call with a concrete W, so the full types are needed there and not in this
// header.
class Lebend;
struct Umgebung;

template <class N>
struct Bausteine {
    using El = Element<N>;

    // An element that holds children fills an axis in which one of them fills, until its own
    // length is set: a row with a filling space in it spans its parent.
    static El mit_kindern(Art art, std::vector<El> kinder, Daten daten = {}) {
        // The measures start at their defaults, and the loop below only ever switches an axis to
        // filling. With an empty list both axes keep the default.
        Knoten k{art, {}, std::move(daten), {}, {}};
        k.kinder.reserve(kinder.size());
        // A tooltip with two children is sized by its content alone, since the tip floats and must
        // not stretch it. A filling tip beside content that does not fill therefore leaves the
        // tooltip's measures untouched.
        const bool huelle = art != Art::Tooltip || kinder.size() < 2;
        for (std::size_t i = 0; i < kinder.size(); ++i) {
            if (huelle || i == 0) {
                // Each axis is judged separately, and one filling child is enough. Children with
                // the widths fest(80) and fuellen() make the parent's width fill, while its height
                // stays at the default if neither child fills that axis. The checks read the
                // child's node and so must come before the move below.
                if (kinder[i].k.masse.breite.art == Laenge::Art::Fuellen) k.masse.breite = fuellen();
                if (kinder[i].k.masse.hoehe.art == Laenge::Art::Fuellen) k.masse.hoehe = fuellen();
            }
            // The node is moved out of its element, so a deep subtree changes hands without being
            // copied.
            k.kinder.push_back(std::move(kinder[i].k));
        }
        // Measures that a builder or caller sets on the returned element replace what was derived
        // here, because nothing in this function runs again.
        return El(std::move(k));
    }
    // One child, moved in: a braced list would copy the child's whole subtree.
    static El huelle(Art art, El inhalt, Daten daten = {}) {
        // The elements of an initializer list are const and can only be copied, hence the
        // push_back.
        std::vector<El> kinder;
        kinder.push_back(std::move(inhalt));
        return mit_kindern(art, std::move(kinder), std::move(daten));
    }
    // A leaf has no children to derive a length from, so builders whose element should fill set
    // that on the result.
    static El blatt(Art art, Daten daten) { return El(Knoten{art, {}, std::move(daten), {}, {}}); }

    static El spalte(std::vector<El> kinder) { return mit_kindern(Art::Spalte, std::move(kinder)); }
    static El zeile(std::vector<El> kinder) { return mit_kindern(Art::Zeile, std::move(kinder)); }
    static El umbruchzeile(std::vector<El> kinder) { return mit_kindern(Art::Umbruchzeile, std::move(kinder)); }
    // The layers lie over each other; where an upper layer is empty, the pointer reaches the one below.
    static El stapel(std::vector<El> ebenen) { return mit_kindern(Art::Stapel, std::move(ebenen)); }
    // BehaelterDaten{} selects the matching alternative of the data, where the row and column
    // builders leave the default one.
    static El behaelter(El inhalt) { return huelle(Art::Behaelter, std::move(inhalt), BehaelterDaten{}); }

    static El text(std::string t) { return blatt(Art::Text, TextDaten{.text = std::move(t)}); }
    static El reichtext(std::vector<Lauf> laeufe) {
        return blatt(Art::Reichtext, ReichtextDaten{.laeufe = std::move(laeufe)});
    }

    // Filling content makes the button fill as well, through huelle; only the padding is preset
    // here.
    static El knopf(El inhalt) {
        auto e = huelle(Art::Knopf, std::move(inhalt), KnopfDaten{});
        e.k.masse.innenabstand = Innenabstand(5, 10);
        return e;
    }
    // No bei_eingabe is set here. As long as it is empty, the live Textfeld is read-only and
    // reports the status Deaktiviert.
    static El textfeld(std::string platzhalter, std::string wert) {
        auto e = blatt(Art::Textfeld, TextfeldDaten{.platzhalter = std::move(platzhalter), .wert = std::move(wert)});
        e.k.masse.breite = fuellen();
        e.k.masse.innenabstand = Innenabstand(5);
        return e;
    }
    // Without a label only the box is drawn. While bei_umschalten is empty, the live Schalter
    // shows itself as disabled and a click sends nothing.
    static El kontrollkasten(std::optional<std::string> beschriftung, bool angekreuzt) {
        return blatt(Art::Kontrollkasten,
                     KontrollkastenDaten{.beschriftung = std::move(beschriftung), .angekreuzt = angekreuzt});
    }
    static El umschalter(std::optional<std::string> beschriftung, bool an) {
        return blatt(Art::Umschalter, UmschalterDaten{.beschriftung = std::move(beschriftung), .an = an});
    }

    // A pick list over values compared with ==; text gives each entry's display text.
    template <class T, class Text, class F>
    static El auswahl(std::vector<T> eintraege, const std::optional<T>& gewaehlt, Text text, F bei_wahl) {
        // T is deduced from both the list and the optional, so the two must agree exactly.
        AuswahlDaten d;
        d.eintraege.reserve(eintraege.size());
        for (std::size_t i = 0; i < eintraege.size(); ++i) {
            // text runs once per entry, and its result is copied into a string. This has to happen
            // before the values move into the callback below.
            d.eintraege.push_back(std::string(text(eintraege[i])));
            // The first equal entry wins: with the entries 3, 7, 7 and 7 chosen, the index is 1. A
            // chosen value that is not in the list leaves d.gewaehlt empty.
            if (gewaehlt && !d.gewaehlt && eintraege[i] == *gewaehlt) d.gewaehlt = i;
        }
        // The callback takes over the values, so the node needs only strings and an index, and
        // eintraege must not be used after this line. The lambda is not mutable, so f has to be
        // callable as const. An index beyond the list throws through at().
        d.bei_wahl.fn = [werte = std::move(eintraege), f = std::move(bei_wahl)](std::size_t i) -> std::any {
            // The explicit N(...) fixes the type inside the std::any. Without it the any would
            // hold whatever f returns, and an any_cast to N would fail.
            return std::any(N(f(werte.at(i))));
        };
        auto e = blatt(Art::Auswahl, std::move(d));
        e.k.masse.innenabstand = Innenabstand(5, 10);
        return e;
    }
    // Strings serve as their own display text. Neither string parameter is deduced here, so a
    // plain std::string or std::nullopt also converts to the chosen value.
    template <class F>
    static El auswahl(std::vector<std::string> eintraege, const std::optional<std::string>& gewaehlt, F bei_wahl) {
        return auswahl(std::move(eintraege), gewaehlt, [](const std::string& s) { return s; }, std::move(bei_wahl));
    }

    template <class F>
    static El regler(double von, double bis, double wert, F bei_aenderung) {
        // The bounds and the value are stored as given, with no ordering or clamping at this
        // point.
        ReglerDaten d{.von = von, .bis = bis, .wert = wert};
        // Wraps the result in N for the same reason as in auswahl: the std::any must hold exactly
        // the message type.
        d.bei_aenderung.fn = [f = std::move(bei_aenderung)](double w) -> std::any { return std::any(N(f(w))); };
        auto e = blatt(Art::Regler, std::move(d));
        e.k.masse.breite = fuellen();
        e.k.masse.hoehe = fest(22);
        return e;
    }
    // Takes no callback, as it only displays. The width fills and the height is fixed at 6.
    static El fortschritt(float von, float bis, float wert) {
        auto e = blatt(Art::Fortschritt, FortschrittDaten{.von = von, .bis = bis, .wert = wert});
        e.k.masse.breite = fuellen();
        e.k.masse.hoehe = fest(6);
        return e;
    }

    static El tooltip(El inhalt, El tipp, TooltipLage lage = TooltipLage::UntenMitte) {
        std::vector<El> kinder;
        // The order matters: mit_kindern takes the first child as the content that decides the
        // size, and the second as the tip.
        kinder.push_back(std::move(inhalt));
        kinder.push_back(std::move(tipp));
        return mit_kindern(Art::Tooltip, std::move(kinder),
                           TooltipDaten{.lage = lage, .luecke = lage == TooltipLage::Rechts ? 0.0f : 4.0f});
    }
    static El mausbereich(El inhalt) { return huelle(Art::Mausbereich, std::move(inhalt), MausbereichDaten{}); }
    // Takes every mouse press over its area, so nothing beneath it sees one.
    static El undurchlaessig(El inhalt) { return huelle(Art::Undurchlaessig, std::move(inhalt)); }
    static El rollbereich(El inhalt) {
        // huelle may already have derived filling axes from the content, but both are set below in
        // any case, so the area takes the room it is given however small its content is.
        auto e = huelle(Art::Rollbereich, std::move(inhalt), RollbereichDaten{});
        e.k.masse.breite = fuellen();
        e.k.masse.hoehe = fuellen();
        return e;
    }

    static El bild(Bytes kodiert) { return blatt(Art::Bild, BildDaten{.quelle = std::move(kodiert)}); }
    static El bild_datei(std::filesystem::path pfad) {
        std::error_code fehler;
        // The error_code overload returns false instead of throwing when the query fails.
        // Bild::laden then loads nothing for this node. The path is asked about before it is moved
        // away.
        const bool da = std::filesystem::is_regular_file(pfad, fehler);
        return blatt(Art::Bild, BildDaten{.quelle = std::move(pfad), .vorhanden = da});
    }
    // The pixel count is not checked here; Bild::laden compares it with the width and height
    // before using the data.
    static El bild_raster(Raster r) { return blatt(Art::Bild, BildDaten{.quelle = std::move(r)}); }
    // Unlike the bitmap builders, this one fills the width; Bild then works out the height from
    // the drawing's proportions.
    static El svg(Bytes bytes) {
        auto e = blatt(Art::Svg, SvgDaten{std::move(bytes)});
        e.k.masse.breite = fuellen();
        return e;
    }

    // Has neither content nor data, so its effect comes entirely from the lengths put on it, as
    // the three builders below do for one axis.
    static El platz() { return blatt(Art::Platz, {}); }
    // Space that takes the free width of a row (platz_hoehe(fuellen()) takes a column's height).
    static El platz_fuellen() { return platz().breite(fuellen()); }
    static El platz_breite(Laenge l) { return platz().breite(l); }
    static El platz_hoehe(Laenge l) { return platz().hoehe(l); }

    // W: a subclass of EigenesWidget constructed from the Umgebung; daten reaches it at every rebuild.
    template <class W>
    static El eigenes(std::any daten, std::vector<El> kinder = {}) {
        // Custom widgets all share Art::Eigenes, so the type_index is what names the concrete W in
        // the node. The factory captures nothing and runs only when it is called with an Umgebung.
        // Filling children make the widget fill too, and an empty list leaves its measures at
        // their defaults.
        return mit_kindern(Art::Eigenes, std::move(kinder),
                           EigenesDaten{std::type_index(typeid(W)), [](Umgebung& u) -> Lebend* { return new W(u); },
                                        std::move(daten)});
    }
};

}  // namespace oberflaeche

// Makes the builders free functions of the namespace where it is used, for the message type N,
// with El as the element type: spalte({...}), text("…"), knopf(text("Speichern")).
#define OBERFLAECHE_BAUSTEINE(N)                                                                            \
    using El = ::oberflaeche::Element<N>;                                                                   \
    using ::oberflaeche::fuellen, ::oberflaeche::anteil, ::oberflaeche::schrumpfen, ::oberflaeche::fest;    \
    inline El spalte(std::vector<El> k) { return ::oberflaeche::Bausteine<N>::spalte(std::move(k)); }       \
    inline El zeile(std::vector<El> k) { return ::oberflaeche::Bausteine<N>::zeile(std::move(k)); }         \
    inline El umbruchzeile(std::vector<El> k) { return ::oberflaeche::Bausteine<N>::umbruchzeile(std::move(k)); } \
    inline El stapel(std::vector<El> k) { return ::oberflaeche::Bausteine<N>::stapel(std::move(k)); }       \
    inline El behaelter(El e) { return ::oberflaeche::Bausteine<N>::behaelter(std::move(e)); }              \
    inline El text(std::string t) { return ::oberflaeche::Bausteine<N>::text(std::move(t)); }               \
    inline El reichtext(std::vector<::oberflaeche::Lauf> l) { return ::oberflaeche::Bausteine<N>::reichtext(std::move(l)); } \
    inline El knopf(El e) { return ::oberflaeche::Bausteine<N>::knopf(std::move(e)); }                      \
    inline El textfeld(std::string p, std::string w) { return ::oberflaeche::Bausteine<N>::textfeld(std::move(p), std::move(w)); } \
    inline El kontrollkasten(std::optional<std::string> b, bool a) { return ::oberflaeche::Bausteine<N>::kontrollkasten(std::move(b), a); } \
    inline El umschalter(std::optional<std::string> b, bool a) { return ::oberflaeche::Bausteine<N>::umschalter(std::move(b), a); } \
    template <class... A> El auswahl(A&&... a) { return ::oberflaeche::Bausteine<N>::auswahl(std::forward<A>(a)...); } \
    template <class F> El regler(double v, double b, double w, F f) { return ::oberflaeche::Bausteine<N>::regler(v, b, w, std::move(f)); } \
    inline El fortschritt(float v, float b, float w) { return ::oberflaeche::Bausteine<N>::fortschritt(v, b, w); } \
    inline El tooltip(El i, El t, ::oberflaeche::TooltipLage l = ::oberflaeche::TooltipLage::UntenMitte) { \
        return ::oberflaeche::Bausteine<N>::tooltip(std::move(i), std::move(t), l);                       \
    }                                                                                                       \
    inline El mausbereich(El e) { return ::oberflaeche::Bausteine<N>::mausbereich(std::move(e)); }          \
    inline El undurchlaessig(El e) { return ::oberflaeche::Bausteine<N>::undurchlaessig(std::move(e)); }    \
    inline El rollbereich(El e) { return ::oberflaeche::Bausteine<N>::rollbereich(std::move(e)); }          \
    inline El bild(::oberflaeche::Bytes b) { return ::oberflaeche::Bausteine<N>::bild(std::move(b)); }      \
    inline El bild_datei(std::filesystem::path p) { return ::oberflaeche::Bausteine<N>::bild_datei(std::move(p)); } \
    inline El bild_raster(::oberflaeche::Raster r) { return ::oberflaeche::Bausteine<N>::bild_raster(std::move(r)); } \
    inline El svg(::oberflaeche::Bytes b) { return ::oberflaeche::Bausteine<N>::svg(std::move(b)); }        \
    inline El platz() { return ::oberflaeche::Bausteine<N>::platz(); }                                      \
    inline El platz_fuellen() { return ::oberflaeche::Bausteine<N>::platz_fuellen(); }                      \
    inline El platz_breite(::oberflaeche::Laenge l) { return ::oberflaeche::Bausteine<N>::platz_breite(l); } \
    inline El platz_hoehe(::oberflaeche::Laenge l) { return ::oberflaeche::Bausteine<N>::platz_hoehe(l); }  \
    template <class W> El eigenes(std::any d, std::vector<El> k = {}) {                                     \
        return ::oberflaeche::Bausteine<N>::template eigenes<W>(std::move(d), std::move(k));                \
    }
