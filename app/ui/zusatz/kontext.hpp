#pragma once
// The right-click wrapper: a right press inside the wrapped element sends the message made from
// the cursor's window position (a row's context menu); every other event reaches the element
// as before, and it lays out and draws exactly as the element.
#include <utility>

#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

template <class N, class F>
oberflaeche::Element<N> kontextbereich(oberflaeche::Element<N> inhalt, F bei_rechtsklick) {
  return oberflaeche::Bausteine<N>::mausbereich(std::move(inhalt)).bei_rechts_an(std::move(bei_rechtsklick));
}

}  // namespace app
