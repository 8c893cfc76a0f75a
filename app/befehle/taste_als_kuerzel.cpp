#include "app/befehle/taste_als_kuerzel.hpp"

#include <memory>
#include <unordered_map>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace app {
namespace {

// Key codes as X11 and Wayland deliver them: the evdev code plus 8.
constexpr quint32 KOMMA_TASTENCODE = 51 + 8;

// The XKB notices of a new keyboard, a changed map and a changed state (modifiers, layout group),
// by their numbers in the protocol (xcb's xkb.h does not compile as C++).
constexpr std::uint8_t XKB_NEUE_TASTATUR = 0, XKB_NEUE_BELEGUNG = 1, XKB_NEUER_ZUSTAND = 2;

// The toolkit's names for the keys that carry a name in the W3C list of key values.
std::optional<std::string> w3c_name(int taste) {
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
      {Qt::Key_Sleep, "Sleep"},        {Qt::Key_PowerOff, "Power"},      {Qt::Key_PowerDown, "Power"},
      {Qt::Key_WakeUp, "WakeUp"},      {Qt::Key_Eject, "Eject"},         {Qt::Key_Standby, "Standby"},
      {Qt::Key_Suspend, "Standby"},    {Qt::Key_Hibernate, "Hibernate"}, {Qt::Key_LogOff, "LogOff"},
      {Qt::Key_MonBrightnessUp, "BrightnessUp"}, {Qt::Key_MonBrightnessDown, "BrightnessDown"},
      {Qt::Key_Zoom, "ZoomToggle"},    {Qt::Key_ZoomIn, "ZoomIn"},       {Qt::Key_ZoomOut, "ZoomOut"},
      {Qt::Key_MediaPlay, "MediaPlay"}, {Qt::Key_MediaPause, "MediaPause"},
      {Qt::Key_MediaTogglePlayPause, "MediaPlayPause"}, {Qt::Key_MediaStop, "MediaStop"},
      {Qt::Key_MediaNext, "MediaTrackNext"}, {Qt::Key_MediaPrevious, "MediaTrackPrevious"},
      {Qt::Key_MediaRecord, "MediaRecord"}, {Qt::Key_AudioRewind, "MediaRewind"},
      {Qt::Key_AudioForward, "MediaFastForward"}, {Qt::Key_VolumeUp, "AudioVolumeUp"},
      {Qt::Key_VolumeDown, "AudioVolumeDown"}, {Qt::Key_VolumeMute, "AudioVolumeMute"},
      {Qt::Key_MicMute, "MicrophoneVolumeMute"}, {Qt::Key_Back, "BrowserBack"},
      {Qt::Key_Forward, "BrowserForward"}, {Qt::Key_Refresh, "BrowserRefresh"}, {Qt::Key_Stop, "BrowserStop"},
      {Qt::Key_HomePage, "BrowserHome"}, {Qt::Key_Search, "BrowserSearch"},
      {Qt::Key_Favorites, "BrowserFavorites"}, {Qt::Key_Copy, "Copy"}, {Qt::Key_Cut, "Cut"},
      {Qt::Key_Paste, "Paste"},        {Qt::Key_Undo, "Undo"},           {Qt::Key_Redo, "Redo"},
      {Qt::Key_Find, "Find"},          {Qt::Key_Open, "Open"},           {Qt::Key_Save, "Save"},
      {Qt::Key_Close, "Close"},        {Qt::Key_New, "New"},             {Qt::Key_Printer, "Print"},
      {Qt::Key_Reply, "MailReply"},    {Qt::Key_MailForward, "MailForward"}, {Qt::Key_Send, "MailSend"},
      {Qt::Key_LaunchMail, "LaunchMail"}, {Qt::Key_Calculator, "LaunchCalculator"},
      {Qt::Key_Calendar, "LaunchCalendar"}, {Qt::Key_LaunchMedia, "LaunchMediaPlayer"},
      {Qt::Key_Music, "LaunchMusicPlayer"}, {Qt::Key_WWW, "LaunchWebBrowser"},
      {Qt::Key_ScreenSaver, "LaunchScreenSaver"}, {Qt::Key_Phone, "LaunchPhone"},
      {Qt::Key_WebCam, "LaunchWebCam"}, {Qt::Key_Word, "LaunchWordProcessor"}, {Qt::Key_Kanji, "KanjiMode"},
      {Qt::Key_Hiragana, "Hiragana"},  {Qt::Key_Katakana, "Katakana"},
      {Qt::Key_Hiragana_Katakana, "HiraganaKatakana"}, {Qt::Key_Zenkaku_Hankaku, "ZenkakuHankaku"},
      {Qt::Key_Zenkaku, "Zenkaku"},    {Qt::Key_Hankaku, "Hankaku"},     {Qt::Key_Romaji, "Romaji"},
      {Qt::Key_Eisu_toggle, "Alphanumeric"}, {Qt::Key_Henkan, "Convert"}, {Qt::Key_Muhenkan, "NonConvert"},
      {Qt::Key_Hangul, "HangulMode"},  {Qt::Key_Hangul_Hanja, "HanjaMode"}, {Qt::Key_Codeinput, "CodeInput"},
      {Qt::Key_SingleCandidate, "SingleCandidate"}, {Qt::Key_MultipleCandidate, "AllCandidates"},
      {Qt::Key_PreviousCandidate, "PreviousCandidate"},
  };
  if (taste >= Qt::Key_F1 && taste <= Qt::Key_F35) return "F" + std::to_string(taste - Qt::Key_F1 + 1);
  // A dead key types nothing by itself; the list names all of them alike.
  if (taste >= Qt::Key_Dead_Grave && taste <= Qt::Key_Dead_Longsolidusoverlay) return "Dead";
  if (auto it = namen.find(taste); it != namen.end()) return std::string(it->second);
  return std::nullopt;
}

struct XkbFreigabe {
  void operator()(xkb_context* c) const { xkb_context_unref(c); }
  void operator()(xkb_keymap* k) const { xkb_keymap_unref(k); }
  void operator()(xkb_state* s) const { xkb_state_unref(s); }
};

// The keyboard map: the X server's current one, else the default of the system's keyboard
// rules (Wayland hands its map only to the toolkit). Used on the window thread only. A new
// layout (setxkbmap, the desktop's layout switch) reaches the toolkit's connection as an XKB
// notice, which the toolkit reads for its own map; the same notice makes this map be read anew.
// The active group is asked of the server only after a notice of a changed state, so plain
// typing costs no round trip.
class Tastaturbelegung : public QAbstractNativeEventFilter {
 public:
  Tastaturbelegung() {
    if (!kontext_) return;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    std::uint8_t erstes_ereignis = 0;
    if (x11 && x11->connection() &&
        xkb_x11_setup_xkb_extension(x11->connection(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &erstes_ereignis,
                                    nullptr)) {
      verbindung_ = x11->connection();
      geraet_ = xkb_x11_get_core_keyboard_device_id(verbindung_);
      xkb_ereignis_ = erstes_ereignis;
      qGuiApp->installNativeEventFilter(this);
    }
    laden();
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

  // The character of the key's first level, without any modifier.
  std::string zeichen(xkb_keycode_t code) {
    if (veraltet_) laden();
    if (!belegung_ || code == 0) return {};
    const xkb_keysym_t* symbole = nullptr;
    int anzahl = xkb_keymap_key_get_syms_by_level(belegung_.get(), code, gruppe(), 0, &symbole);
    if (anzahl < 1) return {};
    char puffer[16];
    int laenge = xkb_keysym_to_utf8(symbole[0], puffer, sizeof puffer);
    // Control characters (a keypad key, for example) are no character of their own.
    if (laenge <= 1 || static_cast<unsigned char>(puffer[0]) < 0x20 || puffer[0] == 0x7f) return {};
    return std::string(puffer, static_cast<std::size_t>(laenge - 1));
  }

 private:
  std::unique_ptr<xkb_context, XkbFreigabe> kontext_{xkb_context_new(XKB_CONTEXT_NO_FLAGS)};
  std::unique_ptr<xkb_keymap, XkbFreigabe> belegung_;
  xcb_connection_t* verbindung_ = nullptr;
  std::int32_t geraet_ = -1;
  std::uint8_t xkb_ereignis_ = 0;
  bool veraltet_ = false;
  std::optional<xkb_layout_index_t> gruppe_;

  void laden() {
    veraltet_ = false;
    gruppe_.reset();
    belegung_.reset();
    if (!kontext_) return;
    if (verbindung_ && geraet_ >= 0)
      belegung_.reset(xkb_x11_keymap_new_from_device(kontext_.get(), verbindung_, geraet_, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!belegung_) belegung_.reset(xkb_keymap_new_from_names(kontext_.get(), nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS));
  }

  // The active layout group: the X server's, else the first.
  xkb_layout_index_t gruppe() {
    if (!verbindung_ || geraet_ < 0) return 0;
    if (!gruppe_) {
      std::unique_ptr<xkb_state, XkbFreigabe> zustand(xkb_x11_state_new_from_device(belegung_.get(), verbindung_, geraet_));
      gruppe_ = zustand ? xkb_state_serialize_layout(zustand.get(), XKB_STATE_LAYOUT_EFFECTIVE) : 0;
    }
    return *gruppe_;
  }
};

Tastaturbelegung& tastaturbelegung() {
  static Tastaturbelegung belegung;
  return belegung;
}

// Without the map: the toolkit's key code, which for character keys is the character itself.
std::string zeichen_aus_tastencode(int taste) {
  if (taste <= 0x20 || taste >= Qt::Key_Escape) return {};
  const char32_t zeichen = static_cast<char32_t>(taste);
  return QString::fromUcs4(&zeichen, 1).toStdString();
}

}  // namespace

Kuerzeltaste kuerzeltaste_aus(const oberflaeche::Tastendruck& t) {
  Kuerzeltaste taste;
  taste.strg = t.strg;
  taste.alt = t.alt;
  taste.umschalt = t.umschalt;
  if (auto name = w3c_name(t.taste)) {
    taste.art = Kuerzeltaste::Art::Benannt;
    taste.taste = std::move(*name);
    return taste;
  }
  taste.komma_taste = t.tastencode == KOMMA_TASTENCODE;
  taste.taste = tastaturbelegung().zeichen(t.tastencode);
  if (taste.taste.empty()) taste.taste = zeichen_aus_tastencode(t.taste);
  taste.art = taste.taste.empty() && !taste.komma_taste ? Kuerzeltaste::Art::Unbekannt : Kuerzeltaste::Art::Zeichen;
  return taste;
}

std::optional<std::string> taste_als_kuerzel(const oberflaeche::Tastendruck& t) {
  return kuerzel_aus_taste(kuerzeltaste_aus(t));
}

}  // namespace app
