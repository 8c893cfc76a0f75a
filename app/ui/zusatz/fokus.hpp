#pragma once
// The keyboard-focus wrapper: pick lists, sliders, buttons and togglers join the focus traversal
// of the text inputs through it. While it holds the focus it draws a frame around its child;
// Enter and Space click a wrapped button or toggler, and the arrow keys step a pick list or a
// slider through the key closure the builder attaches. Every other key reaches the child.
#include <QWidget>
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "plattform/oberflaeche/abo.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "plattform/oberflaeche/eigenes.hpp"
#include "plattform/oberflaeche/linksdruck.hpp"

namespace app {

// The wrapper's data, renewed at every rebuild: the key closure (a message, or none to let the
// key through) and whether Enter and Space act as a click on the child.
struct FokusDaten {
  std::function<std::optional<std::any>(const oberflaeche::Tastendruck&)> bei_taste;
  bool klick = false;
};

class Fokussierbar : public oberflaeche::EigenesWidget, private oberflaeche::Linksdruckhoerer {
 public:
  explicit Fokussierbar(oberflaeche::Umgebung& umgebung);
  ~Fokussierbar() override;
  void daten_setzen(const std::any& daten) override;
  void kinder_setzen(std::vector<oberflaeche::Lebend*> kinder) override;
  bool fokussiert() const { return hasFocus(); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void linksdruck(QWidget* ziel, QPointF global) override;

 private:
  void klicken();
  FokusDaten daten_;
  QWidget* rahmen_;
  bool weiterleiten_ = false;
};

// The step of a pick list's arrow key: the new index, clamped to the list (also when it does not
// move at either end); none for other keys or an empty list. Without a chosen option the list
// counts as standing at its first.
std::optional<std::size_t> auswahl_schritt(int taste, std::size_t anzahl, std::optional<std::size_t> aktuell);
// The new value of a slider's arrow key, kept between minimum and maximum; none for other keys.
std::optional<std::uint32_t> regler_schritt(int taste, std::uint32_t wert, std::uint32_t schritt, std::uint32_t minimum,
                                            std::uint32_t maximum);

// The pick list's key closure: the arrow keys choose the neighbouring option with the message
// that choosing it with the mouse sends.
inline auto auswahl_tasten(std::size_t anzahl, std::optional<std::size_t> aktuell,
                           std::function<std::any(std::size_t)> waehlen) {
  return [=](const oberflaeche::Tastendruck& t) -> std::optional<std::any> {
    if (auto i = auswahl_schritt(t.taste, anzahl, aktuell)) return waehlen(*i);
    return std::nullopt;
  };
}

// The slider's key closure: the arrow keys send the slider's own message for the new value.
inline auto regler_tasten(std::uint32_t wert, std::uint32_t schritt, std::uint32_t minimum, std::uint32_t maximum,
                          std::function<std::any(double)> setzen) {
  return [=](const oberflaeche::Tastendruck& t) -> std::optional<std::any> {
    if (auto w = regler_schritt(t.taste, wert, schritt, minimum, maximum)) return setzen(static_cast<double>(*w));
    return std::nullopt;
  };
}

template <class N>
oberflaeche::Element<N> fokussierbar(oberflaeche::Element<N> inhalt, FokusDaten daten) {
  std::vector<oberflaeche::Element<N>> kinder;
  kinder.push_back(std::move(inhalt));
  return oberflaeche::Bausteine<N>::template eigenes<Fokussierbar>(std::move(daten), std::move(kinder));
}

// A pick list over optionen with gewaehlt chosen (compared with ==), stepped by the arrow keys.
template <class N, class T>
oberflaeche::Element<N> fokus_auswahl(oberflaeche::Element<N> liste, const std::vector<T>& optionen,
                                      const std::optional<T>& gewaehlt) {
  std::optional<std::size_t> aktuell;
  for (std::size_t i = 0; gewaehlt && !aktuell && i < optionen.size(); ++i)
    if (optionen[i] == *gewaehlt) aktuell = i;
  auto waehlen = std::get<oberflaeche::AuswahlDaten>(liste.k.daten).bei_wahl.fn;
  return fokussierbar(std::move(liste), {auswahl_tasten(optionen.size(), aktuell, std::move(waehlen)), false});
}

template <class N>
oberflaeche::Element<N> fokus_regler(oberflaeche::Element<N> regler, std::uint32_t wert, std::uint32_t schritt,
                                     std::uint32_t minimum, std::uint32_t maximum) {
  auto setzen = std::get<oberflaeche::ReglerDaten>(regler.k.daten).bei_aenderung.fn;
  return fokussierbar(std::move(regler), {regler_tasten(wert, schritt, minimum, maximum, std::move(setzen)), false});
}

template <class N>
oberflaeche::Element<N> fokus_knopf(oberflaeche::Element<N> knopf) {
  return fokussierbar(std::move(knopf), {{}, true});
}

template <class N>
oberflaeche::Element<N> fokus_schalter(oberflaeche::Element<N> schalter) {
  return fokussierbar(std::move(schalter), {{}, true});
}

// For view tests: the first focus wrapper (depth first) at or below k, none when there is none.
inline const FokusDaten* fokus_daten(const oberflaeche::Knoten& k) {
  if (const auto* e = std::get_if<oberflaeche::EigenesDaten>(&k.daten); e && e->typ == typeid(Fokussierbar))
    return &std::any_cast<const FokusDaten&>(e->daten);
  for (const auto& kind : k.kinder)
    if (const auto* d = fokus_daten(kind)) return d;
  return nullptr;
}

// What that wrapper's key closure sends for a key (Qt::Key), without a display.
template <class N>
std::optional<N> fokus_taste(const oberflaeche::Knoten& k, int taste) {
  const auto* d = fokus_daten(k);
  if (!d || !d->bei_taste) return std::nullopt;
  auto n = d->bei_taste(oberflaeche::Tastendruck{.taste = taste});
  if (!n) return std::nullopt;
  return std::any_cast<N>(*n);
}

}  // namespace app
