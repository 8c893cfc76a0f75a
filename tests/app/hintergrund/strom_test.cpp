/*
 * Checks how background work reaches its listener as a stream of messages, and how both sides end.
 * The jobs here turn items from worker threads, a timer, a child process or a local HTTP server
 * into strings, which the tests collect and compare. Streams are played either to their end or
 * only up to a given number of messages, after which nobody listens and the source has to stop.
 * The last test covers a one-shot job whose worker dies.
 */
#include "app/hintergrund/strom.hpp"

#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "app/hintergrund/auftraege.hpp"
#include "app/hintergrund/buchpruefung.hpp"
#include "app/languagetool/im_hintergrund.hpp"
#include "gemeinsam/lokaler_server.hpp"
#include "gemeinsam/strom_empfaenger.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace {

using N = std::string;

// With the default limit the stream is played until it closes by itself; a smaller limit stops
// listening after that many messages.
std::vector<N> abspielen(oberflaeche::Aufgabe<N> aufgabe, std::size_t hoechstens = SIZE_MAX) {
  return testhilfe::strom_abspielen(std::move(aufgabe), hoechstens);
}

// Runs the one-shot work on the calling thread, so its result is there on return.
N einmal(oberflaeche::Aufgabe<N> aufgabe) {
  return std::any_cast<N>(std::get<oberflaeche::AufgabeKern::Einmal>(aufgabe.k.art).arbeit(std::stop_token()));
}

TEST(FadenStrom, DeadWorkerStillClosesTheStreamAndSaysWhy) {
  testing::internal::CaptureStderr();
  auto aufgabe = app::faden_strom<N, int>(
      4,
      [](app::StromSender<int> s) {
        s.senden(1);
        s.senden(2);
        // The worker dies before sending its end item 99. The stream therefore closes with
        // ersatz_ende, "fertig", after the two items already sent, and the exception's text goes
        // to stderr.
        throw std::runtime_error("kaputt");
      },
      app::Weiterleitung<N, int>{.nachricht = [](int i) { return std::to_string(i); },
                                 .ist_ende = [](const int& i) { return i == 99; },
                                 .ersatz_ende = N("fertig")});
  EXPECT_EQ(abspielen(std::move(aufgabe)), (std::vector<N>{"1", "2", "fertig"}));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("kaputt"), std::string::npos);
}

// The stream has what it needs once its end item is through; the worker is then told to stop
// and waited for, so it never runs on unowned.
TEST(FadenStrom, WorkerEndsWithItsStream) {
  // Shared between test and worker, so the flag stays valid however long the worker runs.
  auto beendet = std::make_shared<std::atomic<bool>>(false);
  auto aufgabe = app::faden_strom<N, int>(
      4,
      [beendet](app::StromSender<int> s) {
        s.senden(99);
        while (!s.stopp().stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        beendet->store(true);
      },
      app::Weiterleitung<N, int>{.nachricht = [](int i) { return std::to_string(i); },
                                 .ist_ende = [](const int& i) { return i == 99; }});
  EXPECT_EQ(abspielen(std::move(aufgabe)), (std::vector<N>{"99"}));
  // Read without waiting: this only holds if playing the stream to its end also waits for the
  // worker. The worker sets the flag only after it has seen the stop request.
  EXPECT_TRUE(beendet->load());
}

TEST(FadenStrom, ItemsAfterTheEndAreNotRead) {
  auto aufgabe = app::faden_strom<N, int>(
      4,
      [](app::StromSender<int> s) {
        // The end item 99 is itself delivered, and 3 is dropped. Since a real end arrived,
        // "fertig" must not follow it.
        for (int i : {1, 99, 3}) s.senden(i);
      },
      app::Weiterleitung<N, int>{.nachricht = [](int i) { return std::to_string(i); },
                                 .ist_ende = [](const int& i) { return i == 99; },
                                 .ersatz_ende = N("fertig")});
  EXPECT_EQ(abspielen(std::move(aufgabe)), (std::vector<N>{"1", "99"}));
}

TEST(Taktgeber, EndsWhenNobodyListens) {
  const auto anfang = std::chrono::steady_clock::now();
  // Three ticks have at least two intervals between them, 2 × 100 ms, so the lower bound of 200 ms
  // holds whether or not the first tick comes at once.
  const auto ticks = abspielen(app::taktgeber<N>(std::chrono::milliseconds(100), [] { return N("Takt"); }), 3);
  EXPECT_EQ(ticks, (std::vector<N>{"Takt", "Takt", "Takt"}));
  EXPECT_GE(std::chrono::steady_clock::now() - anfang, std::chrono::milliseconds(200));
}

// Nobody listens after the first line: the script is ended with its group instead of running on.
TEST(SkriptStrom, EndsWhenNobodyListens) {
  const auto anfang = std::chrono::steady_clock::now();
  auto aufgabe = app::skript_strom<N>(
      "sh", {"-c", "echo eins; sleep 30"}, {}, std::make_shared<std::atomic<bool>>(false),
      [](std::string z) { return "BauAusgabe " + z; }, [](std::optional<std::int32_t>) { return N("BauenFertig"); });
  EXPECT_EQ(abspielen(std::move(aufgabe), 1), (std::vector<N>{"BauAusgabe eins"}));
  // The script would sleep for 30 seconds; staying below 10 shows that it was ended and not waited
  // out.
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(10));
}

TEST(SkriptStrom, LinesThenExitCode) {
  testhilfe::TempOrdner ordner;
  testhilfe::datei_schreiben(ordner / "build.sh", "echo eins\necho zwei\nexit 3\n");
  // The script is named by a relative path, so it is only found if the process runs in the given
  // folder.
  auto aufgabe = app::skript_strom<N>(
      "bash", {"build.sh"}, ordner.pfad(), std::make_shared<std::atomic<bool>>(false),
      [](std::string z) { return "BauAusgabe " + z; },
      [](std::optional<std::int32_t> c) { return "BauenFertig " + (c ? std::to_string(*c) : std::string("-")); });
  auto nachrichten = abspielen(std::move(aufgabe));
  ASSERT_EQ(nachrichten.size(), 3u);
  // Sorts all but the last message: the test does not rely on the order of the two lines, only on
  // the exit code coming after them.
  std::sort(nachrichten.begin(), nachrichten.end() - 1);
  EXPECT_EQ(nachrichten, (std::vector<N>{"BauAusgabe eins", "BauAusgabe zwei", "BauenFertig 3"}));
}

TEST(CodepruefungStrom, NoListingsEndsAtOnce) {
  // Without listings there is no result to wait for, but the listener still needs the closing
  // message.
  auto aufgabe = app::codepruefung_strom<N>({}, "2021", [](kern::CodeBefund) { return N("Ergebnis"); }, N("Fertig"));
  EXPECT_EQ(abspielen(std::move(aufgabe)), (std::vector<N>{"Fertig"}));
}

TEST(SprachpruefungBuch, AFailingChapterIsReportedAndTheOthersAreStillChecked) {
  testhilfe::LokalerServer server;
  // Atomic because the handler runs on the server's threads while the test thread reads the count.
  std::atomic<int> anfragen = 0;
  server.server().Post("/v2/check", [&](const httplib::Request& anfrage, httplib::Response& antwort) {
    ++anfragen;
    if (anfrage.body.find("kaputt") != std::string::npos) {
      antwort.status = 500;
      return;
    }
    antwort.set_content(R"({"matches":[]})", "application/json");
  });
  server.starten();
  std::vector<app::PruefKapitel> kapitel;
  // Each text serves as the chapter's name and its content, so "kaputt" shows up in the request
  // body, where the server looks for it, and in the reported line.
  for (const char* text : {"Eins.", "Zwei.", "kaputt", "Vier.", "Fünf."}) kapitel.push_back({"Teil", text, text, false});
  auto aufgabe = app::sprachpruefung_buch_strom<N>(
      kapitel, server.adresse(), "de-DE", {},
      [](const app::KapitelBefund& b) { return b.kapitel + ": " + (b.anzahl.has_value() ? std::to_string(b.anzahl.value()) : "Fehler"); },
      N("BuchSprachpruefungFertig"));
  EXPECT_EQ(abspielen(std::move(aufgabe)),
            (std::vector<N>{"Eins.: 0", "Zwei.: 0", "kaputt: Fehler", "Vier.: 0", "Fünf.: 0", "BuchSprachpruefungFertig"}));
  // Five chapters, five requests: the failed one is neither repeated nor does it cut the run
  // short.
  EXPECT_EQ(anfragen, 5);
}

TEST(ImHintergrund, WorkerWithoutResultYieldsAbgebrochen) {
  // The worker throws instead of returning its expected, so the optional arrives empty.
  // oder_abgebrochen folds that case into the error branch, and the receiver handles a dead worker
  // like an ordinary failure.
  auto aufgabe = app::im_hintergrund<N>(
      []() -> std::expected<int, std::string> { throw std::runtime_error("intern"); },
      [](std::optional<std::expected<int, std::string>> e) {
        auto r = app::oder_abgebrochen(std::move(e));
        return r ? std::to_string(*r) : r.error();
      });
  EXPECT_EQ(einmal(std::move(aufgabe)), "Abgebrochen");
}

}  // namespace
