/*
 * Translates a key press of the toolkit into a Kuerzeltaste, from which kuerzel_aus_taste forms
 * the text of a shortcut. A key is first looked for among the named keys; only if it has no name
 * is the keyboard map asked for its character, and the toolkit's own key code fills in where the
 * map gives none. The modifiers travel beside the key as flags, so they do not alter the character
 * found.
 */
#include "app/befehle/taste_als_kuerzel.hpp"

#include <QString>
#include <QtCore/qnamespace.h>
#include <unordered_map>

#include "app/befehle/tastaturbelegung.hpp"

namespace app {
namespace {

// Key codes as X11 and Wayland deliver them: the evdev code plus 8.
constexpr quint32 KOMMA_TASTENCODE = 51 + 8;

// The toolkit's names for the keys that carry a name in the W3C list of key values.
std::optional<std::string> w3c_name(int taste) {
  // Several keys share a name on purpose of matching: Return and the keypad's Enter both give
  // "Enter", and Backtab, which the toolkit reports for Shift+Tab, gives "Tab" while the shift
  // stays in its own flag. The table is built at the first call; its views point to literals and
  // stay valid.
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
  // The toolkit numbers the function keys consecutively, so the number is the distance from F1
  // plus one: Key_F12 lies 11 above and gives "F12".
  if (taste >= Qt::Key_F1 && taste <= Qt::Key_F35) return "F" + std::to_string(taste - Qt::Key_F1 + 1);
  // A dead key types nothing by itself; the list names all of them alike.
  if (taste >= Qt::Key_Dead_Grave && taste <= Qt::Key_Dead_Longsolidusoverlay) return "Dead";
  // Letters, digits and punctuation are missing from the table; the empty result sends them on to
  // the keyboard map.
  if (auto it = namen.find(taste); it != namen.end()) return std::string(it->second);
  return std::nullopt;
}

// Without the map: the toolkit's key code, which for character keys is the character itself.
std::string zeichen_aus_tastencode(int taste) {
  // Codes from Key_Escape upwards are the toolkit's special keys and no characters; 0x20 and below
  // are the space, which has a name already, and control codes.
  if (taste <= 0x20 || taste >= Qt::Key_Escape) return {};
  const char32_t zeichen = static_cast<char32_t>(taste);
  // The result is UTF-8 and can be longer than one byte: 0xC4 becomes the two bytes of "Ä". Letter
  // codes stand for capitals, so the A key gives "A" here even without shift.
  return QString::fromUcs4(&zeichen, 1).toStdString();
}

}  // namespace

// May ask the keyboard map, so it is bound to the window thread like the map itself.
Kuerzeltaste kuerzeltaste_aus(const oberflaeche::Tastendruck& t) {
  Kuerzeltaste taste;
  taste.strg = t.strg;
  taste.alt = t.alt;
  taste.umschalt = t.umschalt;
  // Names have to come before characters: the map would answer a plain blank for the space bar,
  // where the shortcut needs "Space".
  if (auto name = w3c_name(t.taste)) {
    taste.art = Kuerzeltaste::Art::Benannt;
    taste.taste = std::move(*name);
    return taste;
  }
  // Tells the physical key by its position, whatever character the layout puts there.
  taste.komma_taste = t.tastencode == KOMMA_TASTENCODE;
  // The toolkit's code can change with the modifiers, the map's answer does not: on a German
  // layout Shift+7 arrives as a slash, while the map still says "7".
  taste.taste = tastaturbelegung().zeichen(t.tastencode);
  // Catches a press without a key code, and keypad digits: the first level of the keypad's 5 is no
  // character, but with NumLock on the toolkit's code is that of "5".
  if (taste.taste.empty()) taste.taste = zeichen_aus_tastencode(t.taste);
  // The comma key counts as a character key even when no character was found, so a Zeichen may
  // come with an empty taste. Only a key with neither text nor that position is Unbekannt.
  taste.art = taste.taste.empty() && !taste.komma_taste ? Kuerzeltaste::Art::Unbekannt : Kuerzeltaste::Art::Zeichen;
  return taste;
}

std::optional<std::string> taste_als_kuerzel(const oberflaeche::Tastendruck& t) {
  return kuerzel_aus_taste(kuerzeltaste_aus(t));
}

}  // namespace app
