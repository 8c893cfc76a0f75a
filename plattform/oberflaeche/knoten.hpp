#pragma once
// The untyped description of one widget, as the reconciler reads it. Messages travel as
// std::any here; Element<N> (element.hpp) puts the application's message type on top.

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "plattform/oberflaeche/optik.hpp"

namespace oberflaeche {

class Lebend;
struct Umgebung;

// A closure held by an element. Closures are not properties: two of them always compare equal,
// so a rebuild that only renews closures changes nothing on the live widget.
template <class Sig>
struct Rueckruf {
    std::function<Sig> fn;
    explicit operator bool() const { return static_cast<bool>(fn); }
    bool operator==(const Rueckruf&) const { return true; }
};

enum class Art : std::uint8_t {
    Spalte, Zeile, Umbruchzeile, Behaelter, Stapel, Text, Reichtext, Knopf, Textfeld, Kontrollkasten,
    Umschalter, Auswahl, Regler, Fortschritt, Tooltip, Mausbereich, Undurchlaessig, Rollbereich, Bild, Svg,
    Platz, Eigenes
};

struct Laenge {
    enum class Art : std::uint8_t { Schrumpfen, Fuellen, Fest } art = Art::Schrumpfen;
    float wert = 0;  // the fill portion, or the fixed size
    bool operator==(const Laenge&) const = default;
};

inline Laenge fuellen() { return {Laenge::Art::Fuellen, 1}; }
inline Laenge anteil(int n) { return {Laenge::Art::Fuellen, static_cast<float>(n)}; }
inline Laenge schrumpfen() { return {Laenge::Art::Schrumpfen, 0}; }
inline Laenge fest(float px) { return {Laenge::Art::Fest, px}; }

// Padding: one value for all sides, two for above/below and left/right, or all four.
struct Innenabstand {
    float oben = 0, rechts = 0, unten = 0, links = 0;
    Innenabstand() = default;
    Innenabstand(float alle) : oben(alle), rechts(alle), unten(alle), links(alle) {}
    Innenabstand(float senkrecht, float waagrecht)
        : oben(senkrecht), rechts(waagrecht), unten(senkrecht), links(waagrecht) {}
    Innenabstand(float o, float r, float u, float l) : oben(o), rechts(r), unten(u), links(l) {}
    bool operator==(const Innenabstand&) const = default;
};

enum class Ausrichtung : std::uint8_t { Anfang, Mitte, Ende };

// What every element has: its size in its parent, padding, spacing, alignment of its content.
struct Masse {
    Laenge breite, hoehe;
    float max_breite = std::numeric_limits<float>::infinity();
    float max_hoehe = std::numeric_limits<float>::infinity();
    Innenabstand innenabstand;
    float abstand = 0;
    Ausrichtung ausrichtung_x = Ausrichtung::Anfang;
    Ausrichtung ausrichtung_y = Ausrichtung::Anfang;
    bool beschneiden = false;
    bool operator==(const Masse&) const = default;
};

struct Schrift {
    enum class Familie : std::uint8_t { Standard, Benannt, Sans, Serif, Mono } familie = Familie::Standard;
    std::string name = {};  // for Benannt
    std::vector<std::string> weitere = {};  // for Benannt: tried after name, in order
    int gewicht = 400;  // 400 normal, 600 semibold, 700 bold
    bool kursiv = false;
    int dehnung = 100;  // percent
    bool operator==(const Schrift&) const = default;
};

enum class Umbruch : std::uint8_t { Wort, Keiner };

struct TextDaten {
    std::string text;
    float groesse = 16;
    float zeilenhoehe = 1.3f;
    Schrift schrift = {};
    std::optional<Farbe> farbe = {};
    Umbruch umbruch = Umbruch::Wort;
    bool operator==(const TextDaten&) const = default;
};

struct Hervorhebung {
    Farbe farbe;
    Innenabstand innenabstand;
    bool operator==(const Hervorhebung&) const = default;
};

struct Lauf {
    std::string text;
    Schrift schrift = {};
    std::optional<float> groesse = {};
    std::optional<Farbe> farbe = {};
    std::optional<Hervorhebung> hervorhebung = {};
    bool unterstrichen = false;
    bool durchgestrichen = false;
    bool operator==(const Lauf&) const = default;
};

struct ReichtextDaten {
    std::vector<Lauf> laeufe;
    float groesse = 16;
    float zeilenhoehe = 1.5f;
    std::optional<Farbe> farbe = {};
    bool operator==(const ReichtextDaten&) const = default;
};

struct BehaelterDaten {
    Rueckruf<BehaelterOptik(const Thema&)> optik;
    bool operator==(const BehaelterDaten&) const = default;
};

struct KnopfDaten {
    std::optional<std::any> bei_druck;  // none: disabled
    Rueckruf<KnopfOptik(const Thema&, KnopfStatus)> optik;
    bool operator==(const KnopfDaten& o) const { return bei_druck.has_value() == o.bei_druck.has_value(); }
};

struct TextfeldDaten {
    std::string platzhalter, wert;
    float groesse = 16;
    Schrift schrift = {};
    bool geheim = false;
    Rueckruf<std::any(std::string)> bei_eingabe = {};  // none: read only
    std::optional<std::any> bei_absenden = {};
    Rueckruf<EditorOptik(const Thema&, EditorStatus)> optik = {};
    bool operator==(const TextfeldDaten& o) const {
        return platzhalter == o.platzhalter && wert == o.wert && groesse == o.groesse && schrift == o.schrift &&
               geheim == o.geheim && static_cast<bool>(bei_eingabe) == static_cast<bool>(o.bei_eingabe);
    }
};

struct KontrollkastenDaten {
    std::optional<std::string> beschriftung;
    bool angekreuzt = false;
    float textgroesse = 16;
    float kastengroesse = 16;
    float abstand = 8;
    Rueckruf<std::any(bool)> bei_umschalten = {};  // none: disabled
    Rueckruf<KastenOptik(const Thema&, KastenStatus, bool)> optik = {};
    bool operator==(const KontrollkastenDaten& o) const {
        return beschriftung == o.beschriftung && angekreuzt == o.angekreuzt && textgroesse == o.textgroesse &&
               kastengroesse == o.kastengroesse && abstand == o.abstand &&
               static_cast<bool>(bei_umschalten) == static_cast<bool>(o.bei_umschalten);
    }
};

struct UmschalterDaten {
    std::optional<std::string> beschriftung;
    bool an = false;
    float textgroesse = 16;
    float groesse = 20;
    float abstand = 8;
    Rueckruf<std::any(bool)> bei_umschalten = {};
    Rueckruf<UmschalterOptik(const Thema&, KastenStatus, bool)> optik = {};
    bool operator==(const UmschalterDaten& o) const {
        return beschriftung == o.beschriftung && an == o.an && textgroesse == o.textgroesse && groesse == o.groesse &&
               abstand == o.abstand && static_cast<bool>(bei_umschalten) == static_cast<bool>(o.bei_umschalten);
    }
};

struct AuswahlDaten {
    std::vector<std::string> eintraege;  // display texts
    std::optional<std::size_t> gewaehlt;
    std::string platzhalter;
    float textgroesse = 16;
    Rueckruf<std::any(std::size_t)> bei_wahl;
    Rueckruf<AuswahlOptik(const Thema&, AuswahlStatus)> optik;
    Rueckruf<AuswahlListeOptik(const Thema&)> listen_optik;
    bool operator==(const AuswahlDaten&) const = default;
};

struct ReglerDaten {
    double von = 0, bis = 100, schritt = 1, wert = 0;
    Rueckruf<std::any(double)> bei_aenderung = {};
    std::optional<std::any> bei_loslassen = {};
    Rueckruf<ReglerOptik(const Thema&, ReglerStatus)> optik = {};
    bool operator==(const ReglerDaten& o) const {
        return von == o.von && bis == o.bis && schritt == o.schritt && wert == o.wert;
    }
};

struct FortschrittDaten {
    float von = 0, bis = 100, wert = 0;
    Rueckruf<FortschrittOptik(const Thema&)> optik = {};
    bool operator==(const FortschrittDaten&) const = default;
};

enum class TooltipLage : std::uint8_t { UntenMitte, Rechts };

struct TooltipDaten {  // children: the content, then the tip
    TooltipLage lage = TooltipLage::UntenMitte;
    float luecke = 4;
    float innenabstand = 5;
    Rueckruf<BehaelterOptik(const Thema&)> optik = {};
    bool operator==(const TooltipDaten&) const = default;
};

struct Punkt {
    float x = 0, y = 0;
    bool operator==(const Punkt&) const = default;
};

enum class Zeiger : std::uint8_t { Standard, Hand, Text, GroesseWaagrecht, GroesseSenkrecht, Verboten };

struct MausbereichDaten {
    std::optional<std::any> bei_links, bei_rechts, bei_eintritt, bei_austritt, bei_loslassen;
    Rueckruf<std::any(Punkt)> bei_rechts_an;  // a right press with its position in the window
    std::optional<Zeiger> zeiger;
    bool operator==(const MausbereichDaten& o) const { return zeiger == o.zeiger; }
};

enum class Richtung : std::uint8_t { Senkrecht, Waagrecht };

struct RollbereichDaten {
    Richtung richtung = Richtung::Senkrecht;
    float balken_breite = 10, rand = 0, schieber_breite = 10;
    bool am_ende = false;  // stays at the end while the content grows, as a live log does
    Rueckruf<RollbalkenOptik(const Thema&, RollStatus)> optik;
    bool operator==(const RollbereichDaten&) const = default;
};

using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

struct Raster {  // 8-bit RGBA rows, no padding
    int breite = 0, hoehe = 0;
    Bytes pixel;
    bool operator==(const Raster&) const = default;
};

struct BildDaten {
    std::variant<Bytes, std::filesystem::path, Raster> quelle;  // encoded bytes (PNG …), a file, a raster
    bool vorhanden = true;  // a file that was missing when the view was built shows nothing
    bool operator==(const BildDaten&) const = default;
};

struct SvgDaten {
    Bytes bytes;
    // Equal bytes, wherever they are kept: a view that builds its element again from the same
    // SVG leaves the drawn picture as it is.
    bool operator==(const SvgDaten& o) const { return bytes == o.bytes || (bytes && o.bytes && *bytes == *o.bytes); }
};

// A widget of the application's own: a QWidget subclass of EigenesWidget (eigenes.hpp).
struct EigenesDaten {
    std::type_index typ = typeid(void);
    std::function<Lebend*(Umgebung&)> erzeugen;
    std::any daten;  // handed to the live widget at every rebuild
    bool operator==(const EigenesDaten& o) const { return typ == o.typ; }
};

using Daten = std::variant<std::monostate, TextDaten, ReichtextDaten, BehaelterDaten, KnopfDaten, TextfeldDaten,
                           KontrollkastenDaten, UmschalterDaten, AuswahlDaten, ReglerDaten, FortschrittDaten,
                           TooltipDaten, MausbereichDaten, RollbereichDaten, BildDaten, SvgDaten, EigenesDaten>;

struct Knoten;

// The children of a node, shared by its copies until one of them is changed: a view that hands
// out a subtree it kept costs the copy of one node, not of the whole subtree.
class Kinder {
public:
    using Liste = std::vector<Knoten>;

    std::size_t size() const { return liste_ ? liste_->size() : 0; }
    bool empty() const { return size() == 0; }
    const Knoten& operator[](std::size_t i) const { return (*liste_)[i]; }
    const Knoten& at(std::size_t i) const { return lesen().at(i); }
    Liste::const_iterator begin() const { return lesen().begin(); }
    Liste::const_iterator end() const { return lesen().end(); }
    const Knoten* data() const { return lesen().data(); }
    const Knoten& front() const { return lesen().front(); }
    const Knoten& back() const { return lesen().back(); }

    Knoten& operator[](std::size_t i) { return eigene()[i]; }
    Knoten& at(std::size_t i) { return eigene().at(i); }
    Liste::iterator begin() { return eigene().begin(); }
    Liste::iterator end() { return eigene().end(); }
    void reserve(std::size_t n) { eigene().reserve(n); }
    void push_back(Knoten k);

private:
    const Liste& lesen() const;
    Liste& eigene();  // this node's own list, copied first when another node shares it

    std::shared_ptr<Liste> liste_;
};

struct Knoten {
    Art art = Art::Platz;
    Masse masse;
    Daten daten;
    std::string id;
    Kinder kinder;
    // A number that changes whenever this element or anything inside it does; 0 for none. A live
    // widget last built from an element with the same number stays as it is, with everything
    // inside it: the reconciler walks neither.
    std::uint64_t fassung = 0;
};

inline void Kinder::push_back(Knoten k) { eigene().push_back(std::move(k)); }

inline const Kinder::Liste& Kinder::lesen() const {
    static const Liste leer;
    return liste_ ? *liste_ : leer;
}

inline Kinder::Liste& Kinder::eigene() {
    if (!liste_) liste_ = std::make_shared<Liste>();
    else if (liste_.use_count() > 1) liste_ = std::make_shared<Liste>(*liste_);
    return *liste_;
}

}  // namespace oberflaeche
