// The compositor's keyboard map. Wayland hands the map to each keyboard object a client asks for,
// and each of them hears of a new map and of the modifiers and layout group whenever the
// client's window has the keyboard's focus. So the workbench asks for a keyboard of its own on
// the toolkit's connection, with an event queue of its own that only it dispatches: the
// toolkit's keyboard goes on as before, and this one's events wait in the queue until the next
// key is looked up, the toolkit's reading of the connection having put them there before the
// key's own event.
#include <QGuiApplication>
#include <algorithm>
#include <cstring>
#include <qpa/qplatformnativeinterface.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "app/befehle/tastaturbelegung.hpp"

namespace app {

namespace {

class WaylandBelegung final : public Tastaturbelegung {
 public:
  explicit WaylandBelegung(wl_display* anzeige) : anzeige_(anzeige), schlange_(wl_display_create_queue(anzeige)) {
    auto* huelle = static_cast<wl_display*>(wl_proxy_create_wrapper(anzeige_));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(huelle), schlange_);
    register_ = wl_display_get_registry(huelle);
    wl_proxy_wrapper_destroy(huelle);
    wl_registry_add_listener(register_, &register_hoerer, this);
    // The seat, then its keyboard, then the keyboard's map.
    for (int i = 0; i < 3; ++i) wl_display_roundtrip_queue(anzeige_, schlange_);
  }

  // The map lives as long as the process and is destroyed at exit, after the toolkit has closed
  // its connection: the keyboard, the seat and the queue go with that connection.
  ~WaylandBelegung() override = default;

  std::string zeichen(xkb_keycode_t code) override {
    wl_display_dispatch_queue_pending(anzeige_, schlange_);
    if (!karte_) return {};
    const xkb_layout_index_t layout = zustand_ ? xkb_state_key_get_layout(zustand_.get(), code) : 0;
    return erstes_zeichen(karte_.get(), code, layout == XKB_LAYOUT_INVALID ? 0 : layout);
  }

 private:
  wl_display* anzeige_;
  wl_event_queue* schlange_;
  wl_registry* register_ = nullptr;
  wl_seat* sitz_ = nullptr;
  wl_keyboard* tastatur_ = nullptr;
  XkbKontext kontext_{xkb_context_new(XKB_CONTEXT_NO_FLAGS)};
  XkbKarte karte_;
  XkbZustand zustand_;

  static WaylandBelegung& selbst(void* daten) { return *static_cast<WaylandBelegung*>(daten); }

  static void global(void* daten, wl_registry* r, std::uint32_t name, const char* schnittstelle, std::uint32_t version) {
    auto& b = selbst(daten);
    if (b.sitz_ || std::strcmp(schnittstelle, wl_seat_interface.name) != 0) return;
    b.sitz_ = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, std::min<std::uint32_t>(version, 5)));
    wl_seat_add_listener(b.sitz_, &sitz_hoerer, daten);
  }
  static void global_weg(void*, wl_registry*, std::uint32_t) {}
  static constexpr wl_registry_listener register_hoerer{global, global_weg};

  static void faehigkeiten(void* daten, wl_seat* sitz, std::uint32_t faehig) {
    auto& b = selbst(daten);
    const bool tastatur = faehig & WL_SEAT_CAPABILITY_KEYBOARD;
    if (tastatur && !b.tastatur_) {
      b.tastatur_ = wl_seat_get_keyboard(sitz);
      wl_keyboard_add_listener(b.tastatur_, &tastatur_hoerer, daten);
    } else if (!tastatur && b.tastatur_) {
      wl_keyboard_destroy(b.tastatur_);
      b.tastatur_ = nullptr;
    }
  }
  static void sitzname(void*, wl_seat*, const char*) {}
  static constexpr wl_seat_listener sitz_hoerer{faehigkeiten, sitzname};

  static void karte(void* daten, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t groesse) {
    auto& b = selbst(daten);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && b.kontext_) {
      void* text = ::mmap(nullptr, groesse, PROT_READ, MAP_PRIVATE, fd, 0);
      if (text != MAP_FAILED) {
        const auto* zeichen = static_cast<const char*>(text);
        XkbKarte neu(xkb_keymap_new_from_buffer(b.kontext_.get(), zeichen, ::strnlen(zeichen, groesse),
                                                XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
        ::munmap(text, groesse);
        if (neu) {
          b.zustand_.reset(xkb_state_new(neu.get()));
          b.karte_ = std::move(neu);
        }
      }
    }
    ::close(fd);
  }
  static void umschalter(void* daten, wl_keyboard*, std::uint32_t, std::uint32_t gedrueckt, std::uint32_t eingerastet,
                         std::uint32_t gesperrt, std::uint32_t gruppe) {
    auto& b = selbst(daten);
    if (b.zustand_) xkb_state_update_mask(b.zustand_.get(), gedrueckt, eingerastet, gesperrt, 0, 0, gruppe);
  }
  static void betreten(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
  static void verlassen(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
  static void taste(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
  static void wiederholung(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
  static constexpr wl_keyboard_listener tastatur_hoerer{karte, betreten, verlassen, taste, umschalter, wiederholung};
};

}  // namespace

std::unique_ptr<Tastaturbelegung> wayland_belegung() {
  if (!qGuiApp || !QGuiApplication::platformName().startsWith("wayland")) return nullptr;
  auto* schnittstelle = QGuiApplication::platformNativeInterface();
  auto* anzeige = schnittstelle ? static_cast<wl_display*>(schnittstelle->nativeResourceForIntegration("wl_display")) : nullptr;
  if (!anzeige) return nullptr;
  return std::make_unique<WaylandBelegung>(anzeige);
}

}  // namespace app
