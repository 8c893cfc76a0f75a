/*
 * Puts a typed, chainable layer over Knoten: an Element<N> owns one node, and its setters write
 * into the node's measures or into the variant that holds the data of its kind. Messages of type N
 * and closures returning them become std::any on the way in, so whoever reads the node needs no N.
 * The node must hold the data of its kind before a setter for that kind runs, because no setter
 * creates it.
 */
#pragma once
// Element<N>: the value a view returns for one widget, with N the application's message type.
// Builders chain and read like a description of the window:
//   spalte({text("Titel").groesse(20), knopf(text("Speichern")).bei_druck(Nachricht{Speichern{}})})
//       .abstand(8)
// The builders are the static members of Bausteine<N>; OBERFLAECHE_BAUSTEINE(N) (bausteine.hpp)
// makes them free functions of the application's namespace.

#include <cassert>
#include <concepts>
#include <utility>

#include "plattform/oberflaeche/knoten.hpp"

namespace oberflaeche {

namespace detail {

// D must be the alternative the node already holds: schritt() on a text element asks for
// ReglerDaten while TextDaten is stored and stops at the assertion.
template <class D>
D& daten(Knoten& k) {
    assert(std::holds_alternative<D>(k.daten) && "Eigenschaft passt nicht zur Art des Elements");
    // With NDEBUG the assertion is gone and std::get throws std::bad_variant_access for the same
    // mistake.
    return std::get<D>(k.daten);
}

}  // namespace detail

// Both forms of a chained setter: on a temporary (moves) and on a named element (changes it).
#define OBERFLAECHE_SETZER(name, parameter, ...) \
    Element& name parameter& {                   \
        __VA_ARGS__;                             \
        return *this;                            \
    }                                            \
    Element name parameter&& {                   \
        __VA_ARGS__;                             \
        return std::move(*this);                 \
    }
// The same pair as member templates: F is deduced, so a closure arrives with its own type and
// optik_setzen can inspect its signature. The && form returns by value here too, so a chain begun
// on a temporary does not end in a dangling reference.
#define OBERFLAECHE_SETZER_F(name, parameter, ...) \
    template <class F>                             \
    Element& name parameter& {                     \
        __VA_ARGS__;                               \
        return *this;                              \
    }                                              \
    template <class F>                             \
    Element name parameter&& {                     \
        __VA_ARGS__;                               \
        return std::move(*this);                   \
    }

// N must be copyable for std::any to store it. The setters never change k.art or exchange the
// alternative in k.daten, so the two have to match from construction on.
template <class N>
class Element {
public:
    Knoten k;

    Element() = default;
    explicit Element(Knoten knoten) : k(std::move(knoten)) {}

    // Size in the parent, padding, spacing, alignment, clipping, widget id.
    OBERFLAECHE_SETZER(breite, (Laenge l), k.masse.breite = l)
    OBERFLAECHE_SETZER(hoehe, (Laenge l), k.masse.hoehe = l)
    OBERFLAECHE_SETZER(max_breite, (float px), k.masse.max_breite = px)
    OBERFLAECHE_SETZER(max_hoehe, (float px), k.masse.max_hoehe = px)
    OBERFLAECHE_SETZER(innenabstand, (Innenabstand i), k.masse.innenabstand = i)
    OBERFLAECHE_SETZER(abstand, (float px), abstand_setzen(px))
    OBERFLAECHE_SETZER(ausrichtung_x, (Ausrichtung a), k.masse.ausrichtung_x = a)
    OBERFLAECHE_SETZER(ausrichtung_y, (Ausrichtung a), k.masse.ausrichtung_y = a)
    OBERFLAECHE_SETZER(zentriert, (), k.masse.ausrichtung_x = k.masse.ausrichtung_y = Ausrichtung::Mitte)
    OBERFLAECHE_SETZER(beschneiden, (bool ja = true), k.masse.beschneiden = ja)
    OBERFLAECHE_SETZER(id, (std::string kennung), k.id = std::move(kennung))
    // A number that changes whenever the element or anything inside it does (knoten.hpp).
    OBERFLAECHE_SETZER(fassung, (std::uint64_t n), k.fassung = n)

    // Text and rich text.
    OBERFLAECHE_SETZER(groesse, (float px), groesse_setzen(px))
    OBERFLAECHE_SETZER(zeilenhoehe, (float faktor), zeilenhoehe_setzen(faktor))
    OBERFLAECHE_SETZER(schrift, (Schrift s), detail::daten<TextDaten>(k).schrift = std::move(s))
    OBERFLAECHE_SETZER(familie, (std::string name), familie_setzen(Schrift::Familie::Benannt, std::move(name)))
    OBERFLAECHE_SETZER(sans, (), familie_setzen(Schrift::Familie::Sans, {}))
    OBERFLAECHE_SETZER(serif, (), familie_setzen(Schrift::Familie::Serif, {}))
    OBERFLAECHE_SETZER(mono, (), familie_setzen(Schrift::Familie::Mono, {}))
    OBERFLAECHE_SETZER(halbfett, (), detail::daten<TextDaten>(k).schrift.gewicht = 600)
    OBERFLAECHE_SETZER(farbe, (Farbe f), farbe_setzen(f))
    OBERFLAECHE_SETZER(ohne_umbruch, (), detail::daten<TextDaten>(k).umbruch = Umbruch::Keiner)

    // Buttons: no press message means disabled.
    OBERFLAECHE_SETZER(bei_druck, (N n), detail::daten<KnopfDaten>(k).bei_druck = std::any(std::move(n)))
    OBERFLAECHE_SETZER(bei_druck_vielleicht, (std::optional<N> n), druck_setzen(std::move(n)))

    // Text input.
    OBERFLAECHE_SETZER(bei_absenden, (N n), detail::daten<TextfeldDaten>(k).bei_absenden = std::any(std::move(n)))
    OBERFLAECHE_SETZER(geheim, (), detail::daten<TextfeldDaten>(k).geheim = true)
    OBERFLAECHE_SETZER_F(bei_eingabe, (F f), detail::daten<TextfeldDaten>(k).bei_eingabe.fn = zu_nachricht<std::string>(std::move(f)))

    // Check box and toggler.
    OBERFLAECHE_SETZER_F(bei_umschalten, (F f), umschalten_setzen(zu_nachricht<bool>(std::move(f))))
    OBERFLAECHE_SETZER(textgroesse, (float px), textgroesse_setzen(px))
    OBERFLAECHE_SETZER(kastengroesse, (float px), detail::daten<KontrollkastenDaten>(k).kastengroesse = px)

    // Pick list.
    OBERFLAECHE_SETZER(platzhalter, (std::string p), platzhalter_setzen(std::move(p)))

    // Slider.
    OBERFLAECHE_SETZER(schritt, (double s), detail::daten<ReglerDaten>(k).schritt = s)
    OBERFLAECHE_SETZER(bei_loslassen, (N n), loslassen_setzen(std::any(std::move(n))))

    // Scroll area.
    OBERFLAECHE_SETZER(waagrecht, (), detail::daten<RollbereichDaten>(k).richtung = Richtung::Waagrecht)
    OBERFLAECHE_SETZER(balken, (float balken, float rand, float schieber), balken_setzen(balken, rand, schieber))
    OBERFLAECHE_SETZER(am_ende_verankert, (), detail::daten<RollbereichDaten>(k).am_ende = true)

    // Tooltip.
    OBERFLAECHE_SETZER(luecke, (float px), detail::daten<TooltipDaten>(k).luecke = px)
    OBERFLAECHE_SETZER(tipp_innenabstand, (float px), detail::daten<TooltipDaten>(k).innenabstand = px)

    // Mouse area.
    OBERFLAECHE_SETZER(bei_links, (N n), detail::daten<MausbereichDaten>(k).bei_links = std::any(std::move(n)))
    OBERFLAECHE_SETZER(bei_rechts, (N n), detail::daten<MausbereichDaten>(k).bei_rechts = std::any(std::move(n)))
    OBERFLAECHE_SETZER(bei_eintritt, (N n), detail::daten<MausbereichDaten>(k).bei_eintritt = std::any(std::move(n)))
    OBERFLAECHE_SETZER(bei_austritt, (N n), detail::daten<MausbereichDaten>(k).bei_austritt = std::any(std::move(n)))
    OBERFLAECHE_SETZER(bei_maus_los, (N n), detail::daten<MausbereichDaten>(k).bei_loslassen = std::any(std::move(n)))
    OBERFLAECHE_SETZER_F(bei_rechts_an, (F f), detail::daten<MausbereichDaten>(k).bei_rechts_an.fn = zu_nachricht<Punkt>(std::move(f)))
    OBERFLAECHE_SETZER(zeiger, (Zeiger z), detail::daten<MausbereichDaten>(k).zeiger = z)

    // The look: a function of the theme (and the status, for widgets that have one).
    OBERFLAECHE_SETZER_F(optik, (F f), optik_setzen(std::move(f)))
    OBERFLAECHE_SETZER_F(listen_optik, (F f), detail::daten<AuswahlDaten>(k).listen_optik.fn = std::move(f))

private:
    // Converts f's result to N before storing it: if N is a variant and f returns one of its
    // alternatives, the std::any still holds N. f is called as a const object, so a mutable lambda
    // does not compile. The wrapper is never empty, even around an empty std::function, so a
    // control meant to be disabled must not have the setter called.
    template <class E, class F>
    static std::function<std::any(E)> zu_nachricht(F f) {
        return [f = std::move(f)](E e) -> std::any { return std::any(N(f(std::move(e)))); };
    }

    // abstand(12) on a toggler changes UmschalterDaten::abstand from 8 to 12 and leaves
    // k.masse.abstand at 0. Kinds other than check box and toggler, even a node without data, take
    // the value into their measures.
    void abstand_setzen(float px) {
        if (auto* d = std::get_if<KontrollkastenDaten>(&k.daten)) d->abstand = px;
        else if (auto* u = std::get_if<UmschalterDaten>(&k.daten)) u->abstand = px;
        else k.masse.abstand = px;
    }
    // On a toggler this is separate from textgroesse. A kind without such a field trips the
    // assertion; with NDEBUG the call then does nothing, whereas helpers built on detail::daten
    // throw.
    void groesse_setzen(float px) {
        if (auto* t = std::get_if<TextDaten>(&k.daten)) t->groesse = px;
        else if (auto* r = std::get_if<ReichtextDaten>(&k.daten)) r->groesse = px;
        else if (auto* f = std::get_if<TextfeldDaten>(&k.daten)) f->groesse = px;
        else if (auto* u = std::get_if<UmschalterDaten>(&k.daten)) u->groesse = px;
        else assert(false && "groesse gilt nur für Texte, Textfelder und Umschalter");
    }
    void zeilenhoehe_setzen(float f) {
        if (auto* t = std::get_if<TextDaten>(&k.daten)) t->zeilenhoehe = f;
        else detail::daten<ReichtextDaten>(k).zeilenhoehe = f;
    }
    // Replaces only family and name, so halbfett().mono() and mono().halbfett() give the same
    // font. sans(), serif() and mono() pass an empty name, which clears one set by familie().
    // schrift() overwrites the whole font and so belongs earlier in a chain.
    void familie_setzen(Schrift::Familie f, std::string name) {
        Schrift* s = std::get_if<TextDaten>(&k.daten) ? &std::get<TextDaten>(k.daten).schrift
                                                      : &detail::daten<TextfeldDaten>(k).schrift;
        s->familie = f;
        s->name = std::move(name);
    }
    void farbe_setzen(Farbe f) {
        if (auto* t = std::get_if<TextDaten>(&k.daten)) t->farbe = f;
        else detail::daten<ReichtextDaten>(k).farbe = f;
    }
    // The optional is unpacked first: stored whole in the std::any, even an empty n would give
    // bei_druck a value and leave the button enabled. An empty n also removes a message set
    // earlier.
    void druck_setzen(std::optional<N> n) {
        auto& d = detail::daten<KnopfDaten>(k);
        if (n) d.bei_druck = std::any(std::move(*n));
        else d.bei_druck.reset();
    }
    void umschalten_setzen(std::function<std::any(bool)> fn) {
        if (auto* d = std::get_if<KontrollkastenDaten>(&k.daten)) d->bei_umschalten.fn = std::move(fn);
        else detail::daten<UmschalterDaten>(k).bei_umschalten.fn = std::move(fn);
    }
    void textgroesse_setzen(float px) {
        if (auto* d = std::get_if<KontrollkastenDaten>(&k.daten)) d->textgroesse = px;
        else if (auto* u = std::get_if<UmschalterDaten>(&k.daten)) u->textgroesse = px;
        else detail::daten<AuswahlDaten>(k).textgroesse = px;
    }
    void platzhalter_setzen(std::string p) {
        if (auto* f = std::get_if<TextfeldDaten>(&k.daten)) f->platzhalter = std::move(p);
        else detail::daten<AuswahlDaten>(k).platzhalter = std::move(p);
    }
    void loslassen_setzen(std::any n) { detail::daten<ReglerDaten>(k).bei_loslassen = std::move(n); }
    // The three values are plain floats, so their order matters: balken(12, 2, 8) gives
    // balken_breite 12, rand 2 and schieber_breite 8.
    void balken_setzen(float balken, float rand, float schieber) {
        auto& d = detail::daten<RollbereichDaten>(k);
        d.balken_breite = balken;
        d.rand = rand;
        d.schieber_breite = schieber;
    }
    // The signature of f picks the target at compile time, then detail::daten checks at run time
    // that the node is of that kind: a closure from const Thema& and KnopfStatus to KnopfOptik
    // compiles on a slider but asserts. If no branch fits, the static_assert ends the build; its
    // condition depends on F, so it fires only for such a call.
    template <class F>
    void optik_setzen(F f) {
        // The first match wins, which matters for generic lambdas. Check box and toggler take the
        // same arguments, as do progress bar and box, so the return type alone separates them.
        if constexpr (std::is_invocable_r_v<KnopfOptik, F, const Thema&, KnopfStatus>)
            detail::daten<KnopfDaten>(k).optik.fn = std::move(f);
        else if constexpr (std::is_invocable_r_v<EditorOptik, F, const Thema&, EditorStatus>)
            detail::daten<TextfeldDaten>(k).optik.fn = std::move(f);
        else if constexpr (std::is_invocable_r_v<AuswahlOptik, F, const Thema&, AuswahlStatus>)
            detail::daten<AuswahlDaten>(k).optik.fn = std::move(f);
        else if constexpr (std::is_invocable_r_v<ReglerOptik, F, const Thema&, ReglerStatus>)
            detail::daten<ReglerDaten>(k).optik.fn = std::move(f);
        else if constexpr (std::is_invocable_r_v<KastenOptik, F, const Thema&, KastenStatus, bool>)
            detail::daten<KontrollkastenDaten>(k).optik.fn = std::move(f);
        else if constexpr (std::is_invocable_r_v<UmschalterOptik, F, const Thema&, KastenStatus, bool>)
            detail::daten<UmschalterDaten>(k).optik.fn = std::move(f);
        else if constexpr (std::is_invocable_r_v<RollbalkenOptik, F, const Thema&, RollStatus>)
            detail::daten<RollbereichDaten>(k).optik.fn = std::move(f);
        else if constexpr (std::is_invocable_r_v<FortschrittOptik, F, const Thema&>)
            detail::daten<FortschrittDaten>(k).optik.fn = std::move(f);
        else if constexpr (std::is_invocable_r_v<BehaelterOptik, F, const Thema&>) {
            // Box and tooltip looks have the same function type, so only the node's kind can tell
            // them apart. Any art other than Tooltip must hold BehaelterDaten.
            if (k.art == Art::Tooltip) detail::daten<TooltipDaten>(k).optik.fn = std::move(f);
            else detail::daten<BehaelterDaten>(k).optik.fn = std::move(f);
        }
        else
            static_assert(sizeof(F) == 0, "keine Optik dieser Form");
    }
};

#undef OBERFLAECHE_SETZER
#undef OBERFLAECHE_SETZER_F

}  // namespace oberflaeche
