#include "app/sitzungsende.hpp"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <semaphore>
#include <unistd.h>

namespace app {

namespace {

// What the pipe carries to the window thread: a signal, or the display lost on another thread.
constexpr char SIGNAL_KAM = 's', ANZEIGE_WEG = 'a';

// A lost display leaves the toolkit's reading thread only this message before that thread ends
// the process; how long it waits for the window thread to have saved.
constexpr auto WARTEN_AUF_SICHERUNG = std::chrono::seconds(10);

// The process-wide parts: a signal handler and a message handler reach no object. Set once by
// sitzungsende_beobachten, before any handler is installed.
struct Beobachtung {
  int rohr[2] = {-1, -1};
  std::function<void()> enden;
  bool geendet = false;  // window thread only
  QtMessageHandler vorheriger = nullptr;
  std::binary_semaphore gesichert{0};
};

Beobachtung& beobachtung() {
  static Beobachtung b;
  return b;
}

// Only what is safe in a signal handler: one byte into the pipe.
void signal_empfangen(int) {
  const int fehler = errno;
  const char z = SIGNAL_KAM;
  (void)!::write(beobachtung().rohr[1], &z, 1);
  errno = fehler;
}

void einmal_enden() {
  auto& b = beobachtung();
  if (b.geendet) return;
  b.geendet = true;
  b.enden();
}

// What was unsaved is on disk. The toolkit would end the process with exit() next, whose static
// destructors tear down what the worker threads and the toolkit's own threads still use; the
// process ends at once instead, with the status the toolkit gives a lost display.
[[noreturn]] void nach_verlorener_anzeige_enden() {
  std::fflush(nullptr);
  std::_Exit(1);
}

// The toolkit's own words for a display connection that broke; it ends the process right after
// them (X11 on the window thread with exit, Wayland on its reading thread with _exit).
bool anzeige_verloren(QtMsgType art, const QString& text) {
  return art == QtWarningMsg &&
         (text.startsWith("The X11 connection broke") || text.startsWith("The Wayland connection broke") ||
          text.startsWith("The Wayland connection experienced a fatal error"));
}

void meldung(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
  auto& b = beobachtung();
  if (b.vorheriger) b.vorheriger(art, ort, text);
  if (!anzeige_verloren(art, text)) return;
  if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
    einmal_enden();
    nach_verlorener_anzeige_enden();
  }
  const char z = ANZEIGE_WEG;
  if (::write(b.rohr[1], &z, 1) == 1) (void)b.gesichert.try_acquire_for(WARTEN_AUF_SICHERUNG);
}

void rohr_lesen() {
  auto& b = beobachtung();
  char zeichen[16];
  bool anzeige_weg = false;
  for (ssize_t n; (n = ::read(b.rohr[0], zeichen, sizeof zeichen)) > 0;)
    for (ssize_t i = 0; i < n; ++i) anzeige_weg = anzeige_weg || zeichen[i] == ANZEIGE_WEG;
  einmal_enden();
  if (!anzeige_weg) return;
  b.gesichert.release();
  nach_verlorener_anzeige_enden();
}

}  // namespace

void sitzungsende_beobachten(std::function<void()> enden) {
  auto& b = beobachtung();
  if (::pipe2(b.rohr, O_CLOEXEC | O_NONBLOCK) != 0) return;
  b.enden = std::move(enden);
  auto* melder = new QSocketNotifier(b.rohr[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(melder, &QSocketNotifier::activated, melder, [] { rohr_lesen(); });
  struct sigaction aktion {};
  aktion.sa_handler = signal_empfangen;
  sigemptyset(&aktion.sa_mask);
  aktion.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &aktion, nullptr);
  ::sigaction(SIGHUP, &aktion, nullptr);
  b.vorheriger = qInstallMessageHandler(meldung);
}

}  // namespace app
