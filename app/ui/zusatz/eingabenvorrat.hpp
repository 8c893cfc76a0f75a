#pragma once
// A view part kept with everything it shows: the inputs are gathered as one tuple of references
// into the state, and the part is handed out again while they compare equal to the values kept
// from its last build. A field the part starts to read belongs in its inputs, or it shows stale.
#include <memory>
#include <tuple>
#include <type_traits>

namespace app {

template <class... T>
std::tuple<std::decay_t<T>...> festhalten(const std::tuple<T...>& eingaben) {
  return std::apply([](const auto&... wert) { return std::tuple<std::decay_t<T>...>(wert...); }, eingaben);
}

// `Vorrat` holds `schluessel` (the kept inputs) and `teil` (the part built from them).
template <class Vorrat, class Eingaben, class Bauen>
auto behalten_oder_bauen(std::shared_ptr<Vorrat>& vorrat, const Eingaben& eingaben, Bauen bauen) {
  if (!vorrat || vorrat->schluessel != eingaben) vorrat = std::make_shared<Vorrat>(festhalten(eingaben), bauen());
  return vorrat->teil;
}

}  // namespace app
