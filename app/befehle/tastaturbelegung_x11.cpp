// The X server's keyboard map. A new layout (setxkbmap, the desktop's layout switch) reaches the
// toolkit's connection as an XKB notice, which the toolkit reads for its own map; the same notice
// makes this map be read anew. The active group is asked of the server only after a notice of a
// changed state, so plain typing costs no round trip.
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <optional>
#include <xkbcommon/xkbcommon-x11.h>

#include "app/befehle/tastaturbelegung.hpp"

namespace app {

namespace {

// The XKB notices of a new keyboard, a changed map and a changed state (modifiers, layout group),
// by their numbers in the protocol (xcb's xkb.h does not compile as C++).
constexpr std::uint8_t XKB_NEUE_TASTATUR = 0, XKB_NEUE_BELEGUNG = 1, XKB_NEUER_ZUSTAND = 2;

class X11Belegung final : public Tastaturbelegung, public QAbstractNativeEventFilter {
 public:
  X11Belegung(xcb_connection_t* verbindung, std::uint8_t xkb_ereignis)
      : verbindung_(verbindung), geraet_(xkb_x11_get_core_keyboard_device_id(verbindung)), xkb_ereignis_(xkb_ereignis) {
    qGuiApp->installNativeEventFilter(this);
    laden();
  }
  ~X11Belegung() override {
    if (qGuiApp) qGuiApp->removeNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override {
    if (art != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(nachricht);
    // XKB's events share one event code; the second byte tells them apart.
    if ((e->response_type & 0x7f) != xkb_ereignis_) return false;
    const auto xkb_art = reinterpret_cast<const std::uint8_t*>(e)[1];
    if (xkb_art == XKB_NEUE_TASTATUR || xkb_art == XKB_NEUE_BELEGUNG) veraltet_ = true;
    if (xkb_art == XKB_NEUER_ZUSTAND) gruppe_.reset();
    return false;
  }

  std::string zeichen(xkb_keycode_t code) override {
    if (veraltet_) laden();
    return erstes_zeichen(belegung_.get(), code, gruppe());
  }

 private:
  XkbKontext kontext_{xkb_context_new(XKB_CONTEXT_NO_FLAGS)};
  XkbKarte belegung_;
  xcb_connection_t* verbindung_;
  std::int32_t geraet_;
  std::uint8_t xkb_ereignis_;
  bool veraltet_ = false;
  std::optional<xkb_layout_index_t> gruppe_;

  void laden() {
    veraltet_ = false;
    gruppe_.reset();
    belegung_.reset();
    if (kontext_ && geraet_ >= 0)
      belegung_.reset(xkb_x11_keymap_new_from_device(kontext_.get(), verbindung_, geraet_, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!belegung_ && kontext_)
      belegung_.reset(xkb_keymap_new_from_names(kontext_.get(), nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS));
  }

  // The active layout group: the X server's.
  xkb_layout_index_t gruppe() {
    if (!belegung_ || geraet_ < 0) return 0;
    if (!gruppe_) {
      XkbZustand zustand(xkb_x11_state_new_from_device(belegung_.get(), verbindung_, geraet_));
      gruppe_ = zustand ? xkb_state_serialize_layout(zustand.get(), XKB_STATE_LAYOUT_EFFECTIVE) : 0;
    }
    return *gruppe_;
  }
};

}  // namespace

std::unique_ptr<Tastaturbelegung> x11_belegung() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return nullptr;
  std::uint8_t erstes_ereignis = 0;
  if (!xkb_x11_setup_xkb_extension(x11->connection(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                   XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &erstes_ereignis, nullptr))
    return nullptr;
  return std::make_unique<X11Belegung>(x11->connection(), erstes_ereignis);
}

}  // namespace app
