#pragma once
// Building an EditorFeld element for the message type N: the plain editor over a content, and
// setters that replace one field each. mit_markierung turns it into the chapter editor's form
// with the highlighter.
//   editor_feld<Nachricht>(inhalt).platzhalter("…").hoehe(fest(110)).bei_aenderung(f).element()
#include <QFont>
#include <QMarginsF>
#include <any>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "app/editor/feld.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

template <class N>
class EditorFeldBau {
 public:
  explicit EditorFeldBau(EditorInhalt& inhalt) { d_.inhalt = &inhalt; }

  EditorFeldBau&& id(std::string kennung) && { return setzen(id_, std::move(kennung)); }
  EditorFeldBau&& platzhalter(std::string text) && { return setzen(d_.platzhalter, std::move(text)); }
  // Keeps a text size set before: the font only chooses the face.
  EditorFeldBau&& schrift(QFont schrift) && {
    if (d_.schrift.pixelSize() > 0) schrift.setPixelSize(d_.schrift.pixelSize());
    return setzen(d_.schrift, std::move(schrift));
  }
  EditorFeldBau&& schriftgroesse(float px) && {
    d_.schrift.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    return std::move(*this);
  }
  // Relative: times the text size.
  EditorFeldBau&& zeilenhoehe(float faktor) && {
    d_.zeilenhoehe_px.reset();
    return setzen(d_.zeilenhoehe, faktor);
  }
  EditorFeldBau&& zeilenhoehe_px(float px) && { return setzen(d_.zeilenhoehe_px, px); }
  EditorFeldBau&& breite(oberflaeche::Laenge l) && { return setzen(breite_, l); }
  EditorFeldBau&& hoehe(oberflaeche::Laenge l) && {
    d_.schrumpfen = l.art == oberflaeche::Laenge::Art::Schrumpfen;
    return setzen(hoehe_, l);
  }
  EditorFeldBau&& min_hoehe(float px) && { return setzen(d_.min_hoehe, px); }
  EditorFeldBau&& max_hoehe(float px) && { return setzen(d_.max_hoehe, px); }
  EditorFeldBau&& innenabstand(QMarginsF rand) && { return setzen(d_.innenabstand, rand); }
  EditorFeldBau&& umbruch(texteditor::Umbruch u) && { return setzen(d_.umbruch, u); }
  // A look of the window's text inputs (theme, status), or one of the editor's own (status).
  template <class F>
  EditorFeldBau&& optik(F f) && {
    if constexpr (std::is_invocable_r_v<oberflaeche::EditorOptik, F, const oberflaeche::Thema&,
                                        oberflaeche::EditorStatus>) {
      d_.optik = {};
      d_.eingabe_optik = std::move(f);
    } else {
      d_.eingabe_optik = {};
      d_.optik = std::move(f);
    }
    return std::move(*this);
  }
  // f: (editor action) → N. Without it the editor is read-only.
  template <class F>
  EditorFeldBau&& bei_aenderung(F f) && {
    d_.bei_aenderung = [f = std::move(f)](const texteditor::EditorHandlung& h) { return std::any(N(f(h))); };
    return std::move(*this);
  }
  // The messages that undo and redo send.
  EditorFeldBau&& bei_verlauf(N rueckgaengig, N wiederholen) && {
    d_.bei_rueckgaengig = std::any(std::move(rueckgaengig));
    d_.bei_wiederholen = std::any(std::move(wiederholen));
    return std::move(*this);
  }
  EditorFeldBau&& eigene_tastenbelegung(std::function<std::optional<Bindung>(const TastenDruck&)> f) && {
    return setzen(d_.eigene_tastenbelegung, std::move(f));
  }
  EditorFeldBau&& zeilen_marken(std::shared_ptr<ZeilenMarken> m) && { return setzen(d_.zeilen_marken, std::move(m)); }
  EditorFeldBau&& stil_marken(std::shared_ptr<StilMarken> m) && { return setzen(d_.stil_marken, std::move(m)); }
  // f: (Rechtsklick) → optional N.
  template <class F>
  EditorFeldBau&& bei_rechtsklick(F f) && {
    d_.bei_rechtsklick = [f = std::move(f)](const Rechtsklick& r) -> std::optional<std::any> {
      std::optional<N> n = f(r);
      if (!n) return std::nullopt;
      return std::any(std::move(*n));
    };
    return std::move(*this);
  }
  EditorFeldBau&& schreibmaschine(bool an) && { return setzen(d_.schreibmaschine, an); }
  // f: (line, span text, finding or not, start byte) → optional hover text.
  template <class F>
  EditorFeldBau&& mit_hinweistext(F f) && {
    d_.hinweis = [f = std::move(f)](std::size_t zeile, std::string_view text, bool befund, std::size_t von) {
      return std::optional<std::string>(f(zeile, text, befund, von));
    };
    return std::move(*this);
  }
  EditorFeldBau&& mit_markierung(MarkiererEinstellungen einstellungen, Textformat (*format)(MarkenArt)) && {
    d_.markierer_einstellungen = std::move(einstellungen);
    return setzen(d_.format, format);
  }

  oberflaeche::Element<N> element() && {
    auto e = oberflaeche::Bausteine<N>::template eigenes<EditorFeld>(std::move(d_)).breite(breite_).hoehe(hoehe_);
    if (id_) e.id(std::move(*id_));
    return e;
  }
  const EditorFeldDaten& daten() const { return d_; }

 private:
  template <class T, class W>
  EditorFeldBau&& setzen(T& feld, W&& wert) {
    feld = std::forward<W>(wert);
    return std::move(*this);
  }

  EditorFeldDaten d_;
  std::optional<std::string> id_;
  oberflaeche::Laenge breite_ = oberflaeche::fuellen();
  oberflaeche::Laenge hoehe_ = oberflaeche::fuellen();
};

// The plain editor over a content: no id, no placeholder, the default font, word wrapping,
// the look optik_textfeld, read-only until bei_aenderung is set, filling its place.
template <class N>
EditorFeldBau<N> editor_feld(EditorInhalt& inhalt) {
  return EditorFeldBau<N>(inhalt);
}

}  // namespace app
