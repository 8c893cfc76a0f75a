#include "app/befehle/taste_als_kuerzel.hpp"

#include <memory>
#include <unordered_map>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QtGui/qguiapplication_platform.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace app {
namespace {

// Key codes as X11 and Wayland deliver them: the evdev code plus 8.
constexpr quint32 KOMMA_TASTENCODE = 51 + 8;

std::optional<std::string_view> w3c_name(int taste) {
  static const std::unordered_map<int, std::string_view> namen = {
      {Qt::Key_Return, "Enter"},       {Qt::Key_Enter, "Enter"},         {Qt::Key_Tab, "Tab"},
      {Qt::Key_Backtab, "Tab"},        {Qt::Key_Space, "Space"},         {Qt::Key_Escape, "Escape"},
      {Qt::Key_Backspace, "Backspace"}, {Qt::Key_Delete, "Delete"},      {Qt::Key_Insert, "Insert"},
      {Qt::Key_Home, "Home"},          {Qt::Key_End, "End"},             {Qt::Key_PageUp, "PageUp"},
      {Qt::Key_PageDown, "PageDown"},  {Qt::Key_Up, "ArrowUp"},          {Qt::Key_Down, "ArrowDown"},
      {Qt::Key_Left, "ArrowLeft"},     {Qt::Key_Right, "ArrowRight"},    {Qt::Key_NumLock, "NumLock"},
      {Qt::Key_ScrollLock, "ScrollLock"}, {Qt::Key_CapsLock, "CapsLock"}, {Qt::Key_Pause, "Pause"},
      {Qt::Key_Print, "PrintScreen"},  {Qt::Key_Menu, "ContextMenu"},    {Qt::Key_Clear, "Clear"},
      {Qt::Key_Help, "Help"},          {Qt::Key_Shift, "Shift"},         {Qt::Key_Control, "Control"},
      {Qt::Key_Alt, "Alt"},            {Qt::Key_AltGr, "AltGraph"},      {Qt::Key_Meta, "Meta"},
      {Qt::Key_Super_L, "Super"},      {Qt::Key_Super_R, "Super"},       {Qt::Key_Hyper_L, "Hyper"},
      {Qt::Key_Hyper_R, "Hyper"},      {Qt::Key_Mode_switch, "ModeChange"}, {Qt::Key_Cancel, "Cancel"},
      {Qt::Key_Execute, "Execute"},    {Qt::Key_Select, "Select"},       {Qt::Key_Play, "Play"},
      {Qt::Key_Sleep, "Sleep"},        {Qt::Key_PowerOff, "Power"},      {Qt::Key_WakeUp, "WakeUp"},
      {Qt::Key_Eject, "Eject"},        {Qt::Key_MediaPlay, "MediaPlay"}, {Qt::Key_MediaPause, "MediaPause"},
      {Qt::Key_MediaTogglePlayPause, "MediaPlayPause"}, {Qt::Key_MediaStop, "MediaStop"},
      {Qt::Key_MediaNext, "MediaTrackNext"}, {Qt::Key_MediaPrevious, "MediaTrackPrevious"},
      {Qt::Key_VolumeUp, "AudioVolumeUp"}, {Qt::Key_VolumeDown, "AudioVolumeDown"},
      {Qt::Key_VolumeMute, "AudioVolumeMute"}, {Qt::Key_Back, "BrowserBack"},
      {Qt::Key_Forward, "BrowserForward"}, {Qt::Key_Refresh, "BrowserRefresh"},
      {Qt::Key_HomePage, "BrowserHome"}, {Qt::Key_Search, "BrowserSearch"},
      {Qt::Key_Favorites, "BrowserFavorites"}, {Qt::Key_Copy, "Copy"}, {Qt::Key_Cut, "Cut"},
      {Qt::Key_Paste, "Paste"},        {Qt::Key_Undo, "Undo"},           {Qt::Key_Redo, "Redo"},
      {Qt::Key_Find, "Find"},          {Qt::Key_Open, "Open"},           {Qt::Key_Save, "Save"},
      {Qt::Key_Close, "Close"},        {Qt::Key_Printer, "Print"},       {Qt::Key_LaunchMail, "LaunchMail"},
      {Qt::Key_Calculator, "LaunchCalculator"}, {Qt::Key_Dead_Grave, "Dead"}, {Qt::Key_Dead_Acute, "Dead"},
      {Qt::Key_Dead_Circumflex, "Dead"}, {Qt::Key_Dead_Tilde, "Dead"}, {Qt::Key_Dead_Diaeresis, "Dead"},
  };
  if (auto it = namen.find(taste); it != namen.end()) return it->second;
  return std::nullopt;
}

struct XkbFreigabe {
  void operator()(xkb_context* c) const { xkb_context_unref(c); }
  void operator()(xkb_keymap* k) const { xkb_keymap_unref(k); }
  void operator()(xkb_state* s) const { xkb_state_unref(s); }
};

// The keyboard map: the X server's current one, else the default of the system's keyboard
// rules (Wayland hands its map only to the toolkit). Made once, on the window thread.
struct Tastaturbelegung {
  std::unique_ptr<xkb_context, XkbFreigabe> kontext{xkb_context_new(XKB_CONTEXT_NO_FLAGS)};
  std::unique_ptr<xkb_keymap, XkbFreigabe> belegung;
  xcb_connection_t* verbindung = nullptr;
  std::int32_t geraet = -1;

  Tastaturbelegung() {
    if (!kontext) return;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection() &&
        xkb_x11_setup_xkb_extension(x11->connection(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
      verbindung = x11->connection();
      geraet = xkb_x11_get_core_keyboard_device_id(verbindung);
      if (geraet >= 0)
        belegung.reset(xkb_x11_keymap_new_from_device(kontext.get(), verbindung, geraet, XKB_KEYMAP_COMPILE_NO_FLAGS));
    }
    if (!belegung) belegung.reset(xkb_keymap_new_from_names(kontext.get(), nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS));
  }

  // The active layout group: the X server's, else the first.
  xkb_layout_index_t gruppe() const {
    if (!verbindung || geraet < 0) return 0;
    std::unique_ptr<xkb_state, XkbFreigabe> zustand(xkb_x11_state_new_from_device(belegung.get(), verbindung, geraet));
    return zustand ? xkb_state_serialize_layout(zustand.get(), XKB_STATE_LAYOUT_EFFECTIVE) : 0;
  }

  // The character of the key's first level, without any modifier.
  std::string zeichen(xkb_keycode_t code) const {
    if (!belegung || code == 0) return {};
    const xkb_keysym_t* symbole = nullptr;
    int anzahl = xkb_keymap_key_get_syms_by_level(belegung.get(), code, gruppe(), 0, &symbole);
    if (anzahl < 1) return {};
    char puffer[16];
    int laenge = xkb_keysym_to_utf8(symbole[0], puffer, sizeof puffer);
    // Control characters (a keypad key, for example) are no character of their own.
    if (laenge <= 1 || static_cast<unsigned char>(puffer[0]) < 0x20 || puffer[0] == 0x7f) return {};
    return std::string(puffer, static_cast<std::size_t>(laenge - 1));
  }
};

const Tastaturbelegung& tastaturbelegung() {
  static const Tastaturbelegung belegung;
  return belegung;
}

// Without the map: the toolkit's key code, which for character keys is the character itself.
std::string zeichen_aus_tastencode(int taste) {
  if (taste <= 0x20 || taste >= Qt::Key_Escape) return {};
  const char32_t zeichen = static_cast<char32_t>(taste);
  return QString::fromUcs4(&zeichen, 1).toStdString();
}

}  // namespace

Tastendruck tastendruck_aus(const QKeyEvent& ereignis) {
  Tastendruck druck;
  auto umschalter = ereignis.modifiers();
  druck.strg = umschalter.testFlag(Qt::ControlModifier);
  druck.alt = umschalter.testFlag(Qt::AltModifier);
  druck.umschalt = umschalter.testFlag(Qt::ShiftModifier);
  int taste = ereignis.key();
  if (taste >= Qt::Key_F1 && taste <= Qt::Key_F35) {
    druck.art = Tastendruck::Art::Benannt;
    druck.taste = "F" + std::to_string(taste - Qt::Key_F1 + 1);
    return druck;
  }
  if (auto name = w3c_name(taste)) {
    druck.art = Tastendruck::Art::Benannt;
    druck.taste = std::string(*name);
    return druck;
  }
  druck.komma_taste = ereignis.nativeScanCode() == KOMMA_TASTENCODE;
  druck.taste = tastaturbelegung().zeichen(ereignis.nativeScanCode());
  if (druck.taste.empty()) druck.taste = zeichen_aus_tastencode(taste);
  druck.art = druck.taste.empty() && !druck.komma_taste ? Tastendruck::Art::Unbekannt : Tastendruck::Art::Zeichen;
  return druck;
}

std::optional<std::string> taste_als_kuerzel(const QKeyEvent& ereignis) {
  return kuerzel_aus_tastendruck(tastendruck_aus(ereignis));
}

}  // namespace app
