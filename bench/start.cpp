// From process start to the mapped window, as an author waits: the real program is started as a
// process with a volume of 300,000 words as its last folder, and the clock stops when the X
// server maps its window. Anchor, in turns with it: a bare Qt window of the same size, started
// and watched the same way (this program started again with --leeres-fenster). The resident
// memory of the workbench at its mapped window is reported as "rss_mb".
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <QApplication>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "gemeinsam/temp_ordner.hpp"
#include "im_wechsel.hpp"
#include "zeitenbericht.hpp"

namespace {

constexpr const char* leeres_fenster = "--leeres-fenster";

// 12 parts of 10 chapters of 2,500 words each.
const testhilfe::TempOrdner& band() {
  static testhilfe::TempOrdner t;
  static const bool angelegt = [] {
    const std::string satz = "Der Compiler prüft jede Zeile des Programms und meldet Fehler sehr früh. ";
    std::string absatz;
    for (int i = 0; i < 25; ++i) absatz += satz;  // 300 words
    for (int teil = 1; teil <= 12; ++teil) {
      std::string text = fmt::format("# Teil {}\n\n", teil);
      for (int kapitel = 1; kapitel <= 10; ++kapitel) {
        text += fmt::format("## Kapitel {}.{}\n\n", teil, kapitel);
        for (int a = 0; a < 8; ++a) text += absatz + "\n\n";
        text += absatz.substr(0, absatz.size() * 1 / 3) + "\n\n";
      }
      testhilfe::datei_schreiben(t / "Grosser_Band" / fmt::format("teil-{}.md", teil), text);
    }
    testhilfe::datei_schreiben(t / "konfig/zandorel/letzter-ordner", (t / "Grosser_Band").string());
    return true;
  }();
  (void)angelegt;
  return t;
}

double rss_mb(pid_t kennung) {
  std::ifstream status(fmt::format("/proc/{}/status", kennung));
  std::string zeile;
  while (std::getline(status, zeile))
    if (zeile.starts_with("VmRSS:")) return std::stod(zeile.substr(6)) / 1024.0;
  return 0;
}

// The process that owns a window, as the toolkit records it in _NET_WM_PID.
std::optional<pid_t> fensterprozess(Display* x, Window fenster) {
  const Atom pid_atom = XInternAtom(x, "_NET_WM_PID", False);
  Atom art = None;
  int format = 0;
  unsigned long anzahl = 0, rest = 0;
  unsigned char* daten = nullptr;
  std::optional<pid_t> kennung;
  if (XGetWindowProperty(x, fenster, pid_atom, 0, 1, False, XA_CARDINAL, &art, &format, &anzahl, &rest, &daten) == Success &&
      daten && format == 32 && anzahl == 1)
    kennung = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(daten));
  if (daten) XFree(daten);
  return kennung;
}

// Ends the started program and everything it started, by its process group.
void beenden(pid_t kennung) {
  ::kill(-kennung, SIGTERM);
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (::waitpid(kennung, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > frist) {
      ::kill(-kennung, SIGKILL);
      ::waitpid(kennung, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

struct Start {
  double ms = 0;
  double rss_mb = 0;
};

// Starts the program in a process group of its own and waits, at most 30 s, until the X server
// maps a top-level window of that process.
std::optional<Start> starten_bis_fenster(Display* x, const char* programm, const char* argument) {
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
  XSync(x, True);
  const auto beginn = std::chrono::steady_clock::now();
  const pid_t kennung = ::fork();
  if (kennung == 0) {
    ::setpgid(0, 0);
    ::execl(programm, programm, argument, nullptr);
    ::_exit(127);
  }
  if (kennung < 0) return std::nullopt;
  ::setpgid(kennung, kennung);
  std::optional<Start> start;
  const auto frist = beginn + std::chrono::seconds(30);
  while (!start && std::chrono::steady_clock::now() < frist) {
    if (!XPending(x)) {
      pollfd warten{ConnectionNumber(x), POLLIN, 0};
      ::poll(&warten, 1, 100);
      continue;
    }
    XEvent ereignis;
    XNextEvent(x, &ereignis);
    if (ereignis.type != MapNotify || ereignis.xmap.override_redirect) continue;
    if (fensterprozess(x, ereignis.xmap.window) != kennung) continue;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - beginn).count();
    start = Start{ms, rss_mb(kennung)};
  }
  XSelectInput(x, DefaultRootWindow(x), NoEventMask);
  beenden(kennung);
  return start;
}

std::string eigenes_programm() {
  char pfad[4096];
  const ssize_t laenge = ::readlink("/proc/self/exe", pfad, sizeof pfad - 1);
  return laenge > 0 ? std::string(pfad, std::size_t(laenge)) : std::string();
}

std::vector<double> werkbank_ms, leer_ms;

// Each round starts the workbench and the bare window; who goes first changes every round.
void BM_Start_im_Wechsel(benchmark::State& state) {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return state.SkipWithError("keine Anzeige (DISPLAY)");
  ::setenv("XDG_CONFIG_HOME", (band() / "konfig").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (band() / "daten").c_str(), 1);
  const std::string selbst = eigenes_programm();
  // Once each before the rounds, so that both meet warm file caches.
  starten_bis_fenster(x, ZANDOREL_PROGRAMM, nullptr);
  starten_bis_fenster(x, selbst.c_str(), leeres_fenster);
  int runde = 0;
  double rss = 0;
  for (auto _ : state) {
    std::optional<Start> werkbank, leer;
    if (runde % 2 == 1) leer = starten_bis_fenster(x, selbst.c_str(), leeres_fenster);
    werkbank = starten_bis_fenster(x, ZANDOREL_PROGRAMM, nullptr);
    if (runde % 2 == 0) leer = starten_bis_fenster(x, selbst.c_str(), leeres_fenster);
    if (!werkbank || !leer) {
      state.SkipWithError("kein Fenster binnen 30 s");
      break;
    }
    werkbank_ms.push_back(werkbank->ms);
    leer_ms.push_back(leer->ms);
    rss = werkbank->rss_mb;
    state.SetIterationTime(werkbank->ms / 1000.0);
    ++runde;
  }
  state.counters["rss_mb"] = rss;
  XCloseDisplay(x);
}

BENCHMARK(BM_Start_im_Wechsel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// The anchor's program: a bare window of the workbench's size.
int leeres_fenster_zeigen(int argc, char** argv) {
  QApplication qt(argc, argv);
  QWidget fenster;
  fenster.resize(1380, 880);
  fenster.show();
  return qt.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], leeres_fenster) == 0) return leeres_fenster_zeigen(argc, argv);
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten&) {
    const double werkbank = bank::median(werkbank_ms), leer = bank::median(leer_ms);
    if (leer <= 0) return;
    const auto [kleinste, groesste] = std::ranges::minmax(werkbank_ms);
    fmt::print("Start bis zum gezeigten Fenster: {:.1f} ms (Median; {:.1f} bis {:.1f} ms), leeres Qt-Fenster {:.1f} ms, "
               "Verhältnis {:.2f}; Ziel unter 400 ms\n",
               werkbank, kleinste, groesste, leer, werkbank / leer);
  });
}
