#pragma once
// Every user action, dialog answer, timer tick and result of background work reaches the update
// step as one Nachricht. The kinds are grouped by the area of the update step that handles them:
// each area has its own message type, a variant of its kinds, in its folder beside its arms
// (app/shell/<area>/nachrichten.hpp), so a view or an arm includes only the kinds it sends or
// handles. Each kind owns its payload, so a message can wait in a button, a menu or a dialog and
// be sent later as a copy. The large results (dictionary, preview pages, sample pages, cover
// pixels) sit behind shared handles: a copy shares them instead of duplicating them.
#include <chrono>
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace app {

namespace nachrichten {

using Zeitpunkt = std::chrono::steady_clock::time_point;
template <class T>
using Ergebnis = std::expected<T, std::string>;

}  // namespace nachrichten

template <class... Ts>
struct Typliste {};

struct Dialognachricht;
struct Bandnachricht;
struct Navigationsnachricht;
struct Strukturnachricht;
struct Zeitleistennachricht;
struct Pruefnachricht;
struct Baunachricht;
struct Covernachricht;
struct Einstellungsnachricht;
struct Korrekturnachricht;
struct Sprachnachricht;
struct KiNachricht;
struct Bediennachricht;
struct Stilnachricht;
struct Installationsnachricht;

// The areas in the order of the update step's topics.
using Nachrichtenbereiche =
    Typliste<Dialognachricht, Bandnachricht, Navigationsnachricht, Strukturnachricht, Zeitleistennachricht,
             Pruefnachricht, Baunachricht, Covernachricht, Einstellungsnachricht, Korrekturnachricht, Sprachnachricht,
             KiNachricht, Bediennachricht, Stilnachricht, Installationsnachricht>;

namespace nachricht_intern {

template <class T, class... Ts>
constexpr std::size_t stelle_in(Typliste<Ts...>) {
  constexpr bool gleich[] = {std::is_same_v<T, Ts>...};
  for (std::size_t i = 0; i < sizeof...(Ts); ++i)
    if (gleich[i]) return i;
  return sizeof...(Ts);
}

template <class... Ts>
constexpr std::size_t anzahl(Typliste<Ts...>) {
  return sizeof...(Ts);
}

template <class T, class Variante>
struct in_variante;
template <class T, class... Ts>
struct in_variante<T, std::variant<Ts...>> {
  static constexpr std::size_t stelle = stelle_in<T>(Typliste<Ts...>{});
  static constexpr bool enthalten = stelle < sizeof...(Ts);
};

}  // namespace nachricht_intern

template <class T, class Liste>
inline constexpr bool in_liste = nachricht_intern::stelle_in<T>(Liste{}) < nachricht_intern::anzahl(Liste{});

template <class B>
inline constexpr std::size_t bereich_stelle = nachricht_intern::stelle_in<B>(Nachrichtenbereiche{});

template <class B>
concept Nachrichtenbereich = in_liste<B, Nachrichtenbereiche>;

// Whether T is one of the kinds of the area B; each area header declares with it which area its
// kinds belong to.
template <class T, class B>
concept art_von = nachricht_intern::in_variante<T, typename B::Arten>::enthalten;

// The area of a kind, found through the declaration in the kind's area header.
template <class T>
using bereich_der_art = decltype(bereich_von(std::type_identity<T>{}));

template <class T>
concept Nachrichtenart = requires { typename bereich_der_art<T>; };

// The bare name of a kind, as the compiler spells the type, for reports and tests.
template <class M>
constexpr std::string_view artname() {
  std::string_view s = __PRETTY_FUNCTION__;
  const auto von = s.find("M = ") + 4;
  s = s.substr(von, s.find_first_of(";]", von) - von);
  return s.substr(s.rfind("::") + 2);
}

// Which kind a message is: its area and its place among the area's kinds.
struct Artkennung {
  std::size_t bereich = 0, stelle = 0;
  bool operator==(const Artkennung&) const = default;
};

template <Nachrichtenart T>
inline constexpr Artkennung artkennung{bereich_stelle<bereich_der_art<T>>,
                                       nachricht_intern::in_variante<T, typename bereich_der_art<T>::Arten>::stelle};

// How a Nachricht copies and deletes one area's message and reads its kind. Defined once per area
// beside that area's dispatch, so that only that file compiles the copy of the area's variant.
struct Bereichsart {
  void* (*kopieren)(const void*);
  void (*loeschen)(void*);
  std::size_t (*stelle)(const void*);
};

template <Nachrichtenbereich B>
const Bereichsart& bereichsart();

// One message of one area, kept on the heap with its area. A variant of all kinds at once costs
// the compiler gigabytes in every file that copies one; this holder compiles only the
// construction of the kinds a file sends. Copies are deep.
class Nachricht {
 public:
  template <class T>
    requires Nachrichtenart<std::remove_cvref_t<T>>
  Nachricht(T&& art)
      : bereich_(bereich_stelle<bereich_der_art<std::remove_cvref_t<T>>>),
        wert_(new bereich_der_art<std::remove_cvref_t<T>>{typename bereich_der_art<std::remove_cvref_t<T>>::Arten(
            std::in_place_type<std::remove_cvref_t<T>>, std::forward<T>(art))}),
        art_(&bereichsart<bereich_der_art<std::remove_cvref_t<T>>>()) {}

  Nachricht(const Nachricht& andere)
      : bereich_(andere.bereich_),
        wert_(andere.wert_ ? andere.art_->kopieren(andere.wert_) : nullptr),
        art_(andere.art_) {}
  Nachricht(Nachricht&& andere) noexcept
      : bereich_(andere.bereich_), wert_(std::exchange(andere.wert_, nullptr)), art_(andere.art_) {}
  Nachricht& operator=(const Nachricht& andere) {
    if (this != &andere) *this = Nachricht(andere);
    return *this;
  }
  Nachricht& operator=(Nachricht&& andere) noexcept {
    std::swap(bereich_, andere.bereich_);
    std::swap(wert_, andere.wert_);
    std::swap(art_, andere.art_);
    return *this;
  }
  ~Nachricht() {
    if (wert_) art_->loeschen(wert_);
  }

  // The position of the message's area in Nachrichtenbereiche.
  std::size_t bereichsstelle() const { return bereich_; }

  // The area's message when the message is of that area (and not moved from), else null.
  template <Nachrichtenbereich B>
  B* bereich() {
    return bereich_ == bereich_stelle<B> ? static_cast<B*>(wert_) : nullptr;
  }

  // The payload when the message is of that kind (and not moved from), else null.
  template <Nachrichtenart T>
  T* als() {
    auto* b = bereich<bereich_der_art<T>>();
    return b ? std::get_if<T>(&b->art) : nullptr;
  }
  template <Nachrichtenart T>
  const T* als() const {
    return const_cast<Nachricht*>(this)->als<T>();
  }

  // The kind of a message that is not moved from.
  Artkennung art() const { return {bereich_, art_->stelle(wert_)}; }

 private:
  std::size_t bereich_;
  void* wert_;
  const Bereichsart* art_;
};

}  // namespace app
