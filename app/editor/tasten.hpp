#pragma once
// The editor's default key mapping and how a binding is carried out.
#include <Qt>
#include <any>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "plattform/texteditor/puffer.hpp"

namespace app {

struct EditorStatus {
  enum class Art : std::uint8_t { Aktiv, Schwebend, Fokussiert };
  Art art = Art::Aktiv;
  bool schwebend = false;  // with Fokussiert: the mouse is over the widget
  bool operator==(const EditorStatus&) const = default;
};

struct TastenDruck {
  int taste = 0;  // the key with the modifiers applied
  int taste_roh = 0;  // the key without them
  quint32 physisch = 0;
  Qt::KeyboardModifiers modifikatoren;
  std::optional<std::string> text;
  EditorStatus status;
};

struct Bindung;

namespace bindung {
struct FokusAbgeben {};
struct Kopieren {};
struct Ausschneiden {};
struct Einsetzen {};
struct Bewegen { texteditor::Bewegung bewegung; };
struct Erweitern { texteditor::Bewegung bewegung; };
struct WortWaehlen {};
struct ZeileWaehlen {};
struct AllesWaehlen {};
struct Tippen { char32_t zeichen; };
struct Umbruch {};
struct Ruecktaste {};
struct Entfernen {};
struct Rueckgaengig {};
struct Wiederholen {};
struct Folge { std::vector<Bindung> liste; };
struct Eigene { std::any nachricht; };
}  // namespace bindung

struct Bindung {
  std::variant<bindung::FokusAbgeben, bindung::Kopieren, bindung::Ausschneiden, bindung::Einsetzen,
               bindung::Bewegen, bindung::Erweitern, bindung::WortWaehlen, bindung::ZeileWaehlen,
               bindung::AllesWaehlen, bindung::Tippen, bindung::Umbruch, bindung::Ruecktaste,
               bindung::Entfernen, bindung::Rueckgaengig, bindung::Wiederholen, bindung::Folge, bindung::Eigene>
      art;
};

std::optional<Bindung> tastenbelegung(const TastenDruck& druck);

}  // namespace app
