#pragma once
// Looking into an element tree without a display: find an element by its text or id, and get the
// message a press, an input or a choice would send.

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "plattform/oberflaeche/element.hpp"

namespace oberflaeche {

// A found element with the path from the root to it (the last entry is the element itself).
// A search handed a temporary tree keeps that tree in the find, so the path never dangles.
template <class N>
struct Fund {
    std::vector<const Knoten*> pfad;
    std::shared_ptr<const Knoten> baum = {};
    const Knoten& knoten() const { return *pfad.back(); }
};

// The text of a text element, or the joined runs of a rich text; empty for other kinds.
std::string knoten_text(const Knoten& k);

// Every text of the tree in order, joined by line breaks: what a reader sees.
std::string alle_texte(const Knoten& k);

namespace detail {

template <class Pred>
bool suchen(const Knoten& k, std::vector<const Knoten*>& pfad, const Pred& passt) {
    pfad.push_back(&k);
    if (passt(k)) return true;
    for (const auto& kind : k.kinder)
        if (suchen(kind, pfad, passt)) return true;
    pfad.pop_back();
    return false;
}

template <class N, class Pred>
std::optional<Fund<N>> finde(const Element<N>& wurzel, const Pred& passt) {
    Fund<N> f;
    if (suchen(wurzel.k, f.pfad, passt)) return f;
    return std::nullopt;
}

template <class N, class Pred>
std::optional<Fund<N>> finde(Element<N>&& wurzel, const Pred& passt) {
    Fund<N> f;
    f.baum = std::make_shared<const Knoten>(std::move(wurzel.k));
    if (suchen(*f.baum, f.pfad, passt)) return f;
    return std::nullopt;
}

template <class N>
std::optional<N> als_nachricht(const std::any& a) {
    if (const N* n = std::any_cast<N>(&a)) return *n;
    return std::nullopt;
}

}  // namespace detail

// The first element (depth first) whose own text is exactly t.
template <class E>
auto finde_text(E&& wurzel, std::string_view t) {
    return detail::finde(std::forward<E>(wurzel), [&](const Knoten& k) {
        return (k.art == Art::Text || k.art == Art::Reichtext) && knoten_text(k) == t;
    });
}

// The first element whose own text contains t.
template <class E>
auto finde_text_teil(E&& wurzel, std::string_view t) {
    return detail::finde(std::forward<E>(wurzel), [&](const Knoten& k) {
        return (k.art == Art::Text || k.art == Art::Reichtext) && knoten_text(k).find(t) != std::string::npos;
    });
}

template <class E>
auto finde_id(E&& wurzel, std::string_view id) {
    return detail::finde(std::forward<E>(wurzel), [&](const Knoten& k) { return k.id == id; });
}

template <class E>
auto finde_art(E&& wurzel, Art art) {
    return detail::finde(std::forward<E>(wurzel), [&](const Knoten& k) { return k.art == art; });
}

// The message of the nearest button or mouse area (left press) around the found element;
// none when it is disabled or there is none.
template <class N>
std::optional<N> druecke(const Fund<N>& f) {
    for (auto it = f.pfad.rbegin(); it != f.pfad.rend(); ++it) {
        if (const auto* kd = std::get_if<KnopfDaten>(&(*it)->daten))
            return kd->bei_druck ? detail::als_nachricht<N>(*kd->bei_druck) : std::nullopt;
        if (const auto* md = std::get_if<MausbereichDaten>(&(*it)->daten); md && md->bei_links)
            return detail::als_nachricht<N>(*md->bei_links);
    }
    return std::nullopt;
}

// The message of the nearest mouse area's right press at a window position.
template <class N>
std::optional<N> rechts_druecke(const Fund<N>& f, Punkt p = {}) {
    for (auto it = f.pfad.rbegin(); it != f.pfad.rend(); ++it) {
        if (const auto* md = std::get_if<MausbereichDaten>(&(*it)->daten)) {
            if (md->bei_rechts_an) return detail::als_nachricht<N>(md->bei_rechts_an.fn(p));
            if (md->bei_rechts) return detail::als_nachricht<N>(*md->bei_rechts);
        }
    }
    return std::nullopt;
}

// What a text input sends when its text becomes t, and when Enter is pressed.
template <class N>
std::optional<N> eingeben(const Fund<N>& f, std::string t) {
    const auto* d = std::get_if<TextfeldDaten>(&f.knoten().daten);
    if (!d || !d->bei_eingabe) return std::nullopt;
    return detail::als_nachricht<N>(d->bei_eingabe.fn(std::move(t)));
}

template <class N>
std::optional<N> absenden(const Fund<N>& f) {
    const auto* d = std::get_if<TextfeldDaten>(&f.knoten().daten);
    if (!d || !d->bei_absenden) return std::nullopt;
    return detail::als_nachricht<N>(*d->bei_absenden);
}

// What a check box or toggler sends when clicked.
template <class N>
std::optional<N> umschalten(const Fund<N>& f) {
    if (const auto* d = std::get_if<KontrollkastenDaten>(&f.knoten().daten); d && d->bei_umschalten)
        return detail::als_nachricht<N>(d->bei_umschalten.fn(!d->angekreuzt));
    if (const auto* d = std::get_if<UmschalterDaten>(&f.knoten().daten); d && d->bei_umschalten)
        return detail::als_nachricht<N>(d->bei_umschalten.fn(!d->an));
    return std::nullopt;
}

// What a pick list sends when its entry i is chosen.
template <class N>
std::optional<N> waehle(const Fund<N>& f, std::size_t i) {
    const auto* d = std::get_if<AuswahlDaten>(&f.knoten().daten);
    if (!d || !d->bei_wahl || i >= d->eintraege.size()) return std::nullopt;
    return detail::als_nachricht<N>(d->bei_wahl.fn(i));
}

// What a slider sends when moved to w.
template <class N>
std::optional<N> schiebe(const Fund<N>& f, double w) {
    const auto* d = std::get_if<ReglerDaten>(&f.knoten().daten);
    if (!d || !d->bei_aenderung) return std::nullopt;
    return detail::als_nachricht<N>(d->bei_aenderung.fn(w));
}

}  // namespace oberflaeche
