#pragma once
// The worker of "Buch setzen": the book build on the stream's own thread, then, when the
// setting asks for it, the PDF/X-3 copy of the greyscale print. It reports each step and ends
// with exactly one result.
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "app/hintergrund/satzauftrag.hpp"
#include "app/hintergrund/strom.hpp"
#include "satz/buchbau/setzen.hpp"

namespace app {

using Satzergebnis = std::expected<satz::SatzErgebnis, std::string>;

// A step text, or the result that ends the run.
using Satzmeldung = std::variant<std::string, Satzergebnis>;

// Blocks for the whole build: five step texts, a sixth for the PDF/X copy. A failed PDF/X copy
// is the warning "PDF/X-3 nicht erzeugt: {}" and leaves the build a success.
Satzergebnis satzauftrag_ausfuehren(Satzauftrag auftrag, const satz::SatzFortschritt& fortschritt);

// The thread body: every step and the result go into the stream, a failed send is dropped.
void buch_setzen_faden(Satzauftrag auftrag, StromSender<Satzmeldung> sender);

// The book build stream (capacity 16). A worker that dies ends the run with an error, so the
// window's running flag is cleared.
template <class N>
oberflaeche::Aufgabe<N> setzen_strom(Satzauftrag auftrag, std::function<N(std::string)> fortschritt,
                                      std::function<N(Satzergebnis)> fertig) {
  return faden_strom<N, Satzmeldung>(
      16,
      [auftrag = std::move(auftrag)](StromSender<Satzmeldung> sender) { buch_setzen_faden(auftrag, std::move(sender)); },
      Weiterleitung<N, Satzmeldung>{
          .nachricht = [fortschritt, fertig](Satzmeldung m) {
            if (auto* schritt = std::get_if<std::string>(&m)) return fortschritt(std::move(*schritt));
            return fertig(std::move(std::get<Satzergebnis>(m)));
          },
          .ist_ende = [](const Satzmeldung& m) { return std::holds_alternative<Satzergebnis>(m); },
          .ersatz_ende = fertig(std::unexpected(std::string("Der Satz wurde unerwartet abgebrochen.")))});
}

}  // namespace app
