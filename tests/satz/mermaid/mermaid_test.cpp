// Mermaid in the real browser: seven kinds of diagram in colour and grey, the cache and its
// limit, directives that try to lower the security, and a browser killed under a diagram.
#include "satz/mermaid/mermaid.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <future>
#include <regex>
#include <thread>

#include "gemeinsam/lokaler_server.hpp"
#include "plattform/typst_dienst/mermaid.hpp"
#include "satz/mermaid/diagrammname.hpp"
#include "satz/mermaid/nachbearbeitung.hpp"
#include "satz/mermaid/platzhalter.hpp"

namespace {

using namespace satz;
namespace fs = std::filesystem;

// One source per kind of diagram. The first, a flowchart, also serves below as the example that
// must have colour.
const std::vector<std::string> sieben = {
    "graph LR\n  A[Besitz] --> B{Ausleihe?}\n  B -->|ja| C[Referenz]\n  B -->|nein| D[Move]",
    "sequenceDiagram\n  Autor->>Werkbank: Buch setzen\n  Werkbank-->>Autor: PDF",
    "classDiagram\n  Tier <|-- Hund\n  Tier : +String name",
    "stateDiagram-v2\n  [*] --> Entwurf\n  Entwurf --> Satz\n  Satz --> [*]",
    "erDiagram\n  KUNDE ||--o{ AUFTRAG : gibt",
    "pie title Anteile\n  \"Rust\" : 60\n  \"Dart\" : 40",
    "gantt\n  title Plan\n  dateFormat YYYY-MM-DD\n  section Satz\n  Kapitel : a1, 2024-01-01, 3d\n  Korrektur : crit, after a1, 2d",
};

// True if the six-digit hex values and the rgb functions in the drawing have three equal channels.
// An hsl function counts as colour whatever its values, because the grey form is expected to have
// turned it into rgb.
bool nur_grau(const std::string& svg) {
  static const std::regex hex("#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})\\b");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), hex); it != std::sregex_iterator(); ++it) {
    // Compares text, not numbers: "4C" and "4c" would count as different, which suits the
    // upper-case digits the grey conversion writes.
    if (!((*it)[1] == (*it)[2] && (*it)[2] == (*it)[3])) return false;
  }
  static const std::regex funktion("(rgba?|hsla?)\\(([^)]*)\\)");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), funktion); it != std::sregex_iterator(); ++it) {
    // The match below points into this string, so it needs a named copy that lives as long as the
    // match is read.
    std::string innen = (*it)[2];
    std::smatch drei;
    if ((*it)[1].str().starts_with("hsl")) return false;
    // The pattern is tied to the start only, so an opacity may follow: "150, 150, 150, 0.5" passes
    // as grey. Any other notation, such as values separated by blanks, counts as not converted.
    if (!std::regex_search(innen, drei, std::regex("^(\\d+), (\\d+), (\\d+)")) || drei[1] != drei[2] || drei[2] != drei[3])
      return false;
  }
  return true;
}

TEST(Mermaid, SevenKindsInColourAndGrey) {
  for (const std::string& quelle : sieben) {
    for (bool grau : {false, true}) {
      auto svg = mermaid_svg(quelle, grau);
      ASSERT_TRUE(svg) << quelle << ": " << svg.error();
      // The first star opens the result, the second the shared handle to the cached text.
      const std::string& text = **svg;
      EXPECT_TRUE(text.starts_with("<svg")) << quelle;
      // Labels must be plain SVG text; HTML labels would show up as foreignObject.
      EXPECT_EQ(text.find("<foreignObject"), std::string::npos) << quelle;
      EXPECT_EQ(text.find("trebuchet ms"), std::string::npos) << quelle;
      EXPECT_NE(text.find("Liberation Sans"), std::string::npos) << quelle;
      if (grau) {
        EXPECT_TRUE(nur_grau(text)) << quelle;
      }
    }
  }
  // The counter-check: if nur_grau accepted everything, the grey half of the loop would prove
  // nothing.
  auto farbig = mermaid_svg(sieben[0], false);
  ASSERT_TRUE(farbig);
  EXPECT_FALSE(nur_grau(**farbig));
}

TEST(Mermaid, ErrorsAndNames) {
  // A blank source is answered with its own message, without the prefix that errors from Mermaid
  // carry.
  EXPECT_EQ(mermaid_svg(" \n\t ", false).error(), "Das Diagramm ist leer.");
  auto kaputt = mermaid_svg("graph LR\n  A -->", false);
  ASSERT_FALSE(kaputt);
  EXPECT_TRUE(kaputt.error().starts_with("Mermaid: ")) << kaputt.error();
  // Blanks around the source do not change the name, so the same diagram keeps its file name.
  EXPECT_EQ(mermaid_dateiname("  graph LR\n A-->B\n"), mermaid_dateiname("graph LR\n A-->B"));
  EXPECT_EQ(mermaid_dateiname("graph LR\n A-->B"), "mermaid-" + diagramm_name("graph LR\n A-->B") + ".svg");
  auto a = mermaid_svg("graph TD\n  X-->Y", false);
  auto b = mermaid_svg("graph TD\n  X-->Y", false);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->get(), b->get());  // the cached text itself
}

TEST(Mermaid, NoDirectiveLowersTheSecurity) {
  // In turn: a loose security level with a script call and a javascript link, HTML labels with an
  // error handler, a sanitiser told to let script through, and a plain click link without any
  // directive.
  const std::vector<std::string> feindlich = {
      "%%{init: {\"securityLevel\": \"loose\"}}%%\ngraph LR\n  A-->B\n  click A call alert(\"x\")\n  click B href \"javascript:alert(1)\"",
      "%%{init: {\"securityLevel\": \"loose\", \"htmlLabels\": true, \"flowchart\": {\"htmlLabels\": true}}}%%\n"
      "graph LR\n  A[\"<b>fett</b><img src=x onerror=alert(1)>\"]-->B",
      "%%{init: {\"dompurifyConfig\": {\"ADD_TAGS\": [\"script\"]}}}%%\ngraph LR\n  A[\"<script>alert(1)</script>\"]-->B",
      "graph LR\n  A-->B\n  click A \"https://example.org\" \"Tipp\"",
  };
  for (const std::string& quelle : feindlich) {
    auto svg = mermaid_svg(quelle, false);
    // Refusing the diagram is as good an outcome as drawing it without the active parts. The
    // prefix is tested without a colon, so a message that starts with "Mermaid-Renderer" fits too.
    if (!svg) {
      EXPECT_TRUE(svg.error().starts_with("Mermaid")) << svg.error();
      continue;
    }
    const std::string& text = **svg;
    EXPECT_EQ(text.find("<script"), std::string::npos) << quelle;
    EXPECT_EQ(text.find("javascript:"), std::string::npos) << quelle;
    EXPECT_EQ(text.find("onerror"), std::string::npos) << quelle;
    EXPECT_EQ(text.find("onclick"), std::string::npos) << quelle;
    EXPECT_EQ(text.find("<foreignObject"), std::string::npos) << quelle;
  }
}

// Nothing a diagram names is fetched: an image node pointing at a local server draws without
// the server ever being asked.
TEST(Mermaid, ThePageFetchesNothing) {
  testhilfe::LokalerServer server;
  // Atomic because the server's handler runs on another thread than the test.
  std::atomic<int> anfragen = 0;
  // The pattern matches every path, so a request for something unexpected is counted too. The
  // handler is in place before the server starts.
  server.server().Get(".*", [&](const httplib::Request&, httplib::Response& antwort) {
    ++anfragen;
    antwort.set_content("x", "image/png");
  });
  server.starten();
  const std::string adresse = server.adresse();
  // Three ways to name an address: an image node, a fill in a style line, and an import and a
  // background in the theme's CSS. Doubled braces are how fmt writes single ones.
  for (const std::string& quelle :
       {fmt::format("graph LR\n  A@{{ img: \"{}/bild.png\", label: \"Bild\", pos: \"t\", w: 60, h: 60 }}\n  A-->B", adresse),
        fmt::format("graph LR\n  A-->B\n  style A fill:url({}/muster.png)", adresse),
        fmt::format("%%{{init: {{\"themeCSS\": \"@import url({}/stil.css); .node {{ background: url({}/b.png) }}\"}}}}%%\n"
                    "graph LR\n  A-->B",
                    adresse, adresse)}) {
    auto svg = mermaid_svg(quelle, false);
    // Either a drawing or an error will do here; what matters is the request count below.
    EXPECT_TRUE(svg || svg.error().starts_with("Mermaid: ")) << svg.error();
  }
  // Gives a request that is still on its way time to arrive before the count is read.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(anfragen.load(), 0);
}

// The loop runs until the size is reached instead of a fixed number of times, because earlier
// tests may have left entries. Its lengths stay far below the 1000 blanks used afterwards, so that
// source is certain to be new.
TEST(Mermaid, TheCacheIsEmptiedAt257) {
  // Blank sources of different lengths are distinct keys whose results need no browser.
  for (int n = 1; mermaid_zwischenspeicher_groesse() < 257; ++n) mermaid_svg(std::string(n, ' '), n % 2 == 0);
  EXPECT_EQ(mermaid_zwischenspeicher_groesse(), 257u);
  // A new key that meets a full cache empties it first and is then stored itself, which leaves one
  // entry, not none.
  mermaid_svg(std::string(1000, ' '), false);
  EXPECT_EQ(mermaid_zwischenspeicher_groesse(), 1u);
  // The same key again is a hit and adds nothing.
  mermaid_svg(std::string(1000, ' '), false);
  EXPECT_EQ(mermaid_zwischenspeicher_groesse(), 1u);
  // Colour and grey are stored apart, and so are sources that differ only in a final line feed,
  // although mermaid_dateiname gives such sources one name. One entry plus these two makes three.
  mermaid_svg(std::string(1000, ' '), true);
  mermaid_svg(std::string(1000, ' ') + "\n", false);
  EXPECT_EQ(mermaid_zwischenspeicher_groesse(), 3u);
}

// A flowchart large enough that the browser is still drawing it when it is killed.
std::string gross(int n) {
  std::string q = "graph TD\n";
  // The factor 7 scatters the targets, so the edges cross the graph instead of forming a chain:
  // with n = 300, node 0 points to 3 and node 100 to 103, since 703 mod 300 is 103.
  for (int i = 0; i < n; ++i) q += fmt::format("  K{} --> K{}[Knoten {}]\n", i, (i * 7 + 3) % n, i);
  return q;
}

// The browser that draws now; right after a kill the first answer may still be the crash.
pid_t laufender_browser() {
  std::string grund;
  // Asks up to three times and keeps the last reason for the failure message.
  for (int versuch = 0; versuch < 3; ++versuch) {
    auto z = typst_dienst::diagramm_zeichnen(typst_dienst::dienst(), "graph LR\n  Q-->R");
    // The order of the conditions matters, as each one opens what the one before has checked. The
    // id must be above 1 because the caller passes it to kill.
    if (z && z->svg && z->browser && *z->browser > 1) return *z->browser;
    // Two kinds of failure: the service answered with an error of its own, or there was no answer
    // to read.
    grund = z ? z->fehler : z.error();
  }
  // ASSERT cannot be used in a function that returns a value, so the failure is noted and -1 is
  // returned, which the callers' check for an id above 1 stops.
  ADD_FAILURE() << grund;
  return -1;
}

// Finds the browser's profile by the process id of the Mermaid service in its name. The service
// must already be running, because its id is read without a check; the test therefore draws a
// diagram first. Returns an empty string if there is no such folder.
std::string profilordner() {
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
    if (e.path().filename().string().starts_with(fmt::format("zandorel-mermaid-{}-",
                                                             *typst_dienst::dienst().prozesskennung(typst_dienst::Bahn::Mermaid))))
      return e.path().string();
  }
  return {};
}

// A process id that is free: a child that has ended and been reaped.
pid_t freie_kennung() {
  pid_t kind = ::fork();
  // _exit skips the exit handlers and output buffers that the child has copied from the test
  // process.
  if (kind == 0) ::_exit(0);
  ::waitpid(kind, nullptr, 0);
  return kind;
}

TEST(Mermaid, AKilledBrowserIsStartedAnew) {
  // Has to come first: it starts the service and its browser, so that there is a process to kill
  // and a profile to find.
  pid_t browser = laufender_browser();
  ASSERT_GT(browser, 1);
  const std::string profil = profilordner();
  EXPECT_FALSE(profil.empty());
  // A profile left by a service process that was killed before it could remove it.
  const fs::path liegen_geblieben = fs::temp_directory_path() / fmt::format("zandorel-mermaid-{}-alt", freie_kennung());
  // The inner folder makes the leftover profile non-empty, so deleting it has to go into
  // subfolders.
  fs::create_directories(liegen_geblieben / "Default");
  std::string ergebnis;
  // The signal may arrive too early or too late to hit the drawing, so up to three rounds are
  // allowed until the crash is reported.
  for (int versuch = 0; versuch < 3 && ergebnis != "Mermaid-Renderer ist abgestürzt."; ++versuch) {
    // After a failed round the old id may belong to a browser that is already gone.
    if (versuch > 0) browser = laufender_browser();
    ASSERT_GT(browser, 1);  // never a signal to a process group or to every process
    auto laeuft = std::async(std::launch::async, [&] {
      // The size changes with every round, since a source that was drawn before would come from
      // the cache without touching the browser.
      auto r = mermaid_svg(gross(300 + versuch), false);
      return r ? std::string("gezeichnet") : r.error();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ::kill(browser, SIGKILL);
    // Waits for the drawing thread, so the references it holds to this round's variables stay
    // valid.
    ergebnis = laeuft.get();
  }
  EXPECT_EQ(ergebnis, "Mermaid-Renderer ist abgestürzt.");
  auto danach = mermaid_svg("graph LR\n  Neu-->Start", false);
  ASSERT_TRUE(danach) << danach.error();
  // A different process id proves that a new browser has taken over.
  EXPECT_NE(laufender_browser(), browser);
  // Both profiles must be gone: the killed browser's, and the one whose service process no longer
  // exists.
  EXPECT_FALSE(fs::exists(profil)) << profil;
  EXPECT_FALSE(fs::exists(liegen_geblieben)) << liegen_geblieben;
}

TEST(Mermaid, ADiagramOverTheTimeLimitClosesItsPage) {
  // One millisecond is far too short for 200 nodes, so the limit is sure to strike.
  auto z = typst_dienst::diagramm_zeichnen(typst_dienst::dienst(), gross(200), std::chrono::milliseconds(1));
  // The call itself succeeds; the time limit is reported inside the answer, without a drawing.
  ASSERT_TRUE(z);
  EXPECT_FALSE(z->svg);
  // The limit is shown in whole seconds, so 1 ms reads as 0.
  EXPECT_EQ(z->fehler, "Das Diagramm wurde nicht in 0 s gezeichnet.");
  // The service must go on drawing after the timeout.
  auto danach = typst_dienst::diagramm_zeichnen(typst_dienst::dienst(), "graph LR\n  U-->V");
  ASSERT_TRUE(danach);
  EXPECT_TRUE(danach->svg);
}

TEST(MermaidNachbearbeitung, FontsAndGreys) {
  struct Fall {
    std::string ein, aus;
  };
  // The replacement takes over the quotes it finds, here the escaped ones of an attribute; plain
  // double and single quotes follow further down.
  const std::string vier = "&quot;Liberation Sans&quot;, &quot;Arial&quot;, &quot;Noto Sans&quot;, &quot;DejaVu Sans&quot;";
  // Grey is the weighted sum 0.299 R + 0.587 G + 0.114 B, rounded. Red gives 76.2, so 76 or 4C;
  // green gives 149.7, so 150 or 96. A short form is widened first: #abc is AA BB CC, which gives
  // 183.9 and so B8. What is not a complete colour stays as it is: five or eight digits, a letter
  // right after the digits, a reference such as url(#id-1), and colour names.
  for (const Fall& f : {Fall{"fill:#ff0000;", "fill:#4C4C4C;"}, Fall{"#00ff00", "#969696"}, Fall{"#1E3A8A", "#3B3B3B"},
                        Fall{"#abc;", "#B8B8B8;"}, Fall{"#ABC", "#B8B8B8"}, Fall{"#fff", "#FFFFFF"},
                        Fall{"#abcde", "#abcde"}, Fall{"#11223344", "#11223344"}, Fall{"#abcg", "#abcg"},
                        Fall{"#ff0000ä", "#ff0000ä"}, Fall{"url(#id-1)", "url(#id-1)"},
                        Fall{"rgb(255, 0, 0)", "rgb(76, 76, 76)"}, Fall{"rgba(0,255,0,0.5)", "rgba(150, 150, 150, 0.5)"},
                        Fall{"hsl(0, 100%, 50%)", "rgb(76, 76, 76)"}, Fall{"rgb(0 0 0 / 0.4)", "rgba(0, 0, 0, 0.4)"},
                        Fall{"rgb(oops)", "rgb(oops)"}, Fall{"red", "red"}}) {
    EXPECT_EQ(mermaid_nachbearbeiten(f.ein, true), f.aus) << f.ein;
  }
  // Without the grey flag colours stay untouched; only the fonts are replaced.
  EXPECT_EQ(mermaid_nachbearbeiten("#ff0000", false), "#ff0000");
  EXPECT_EQ(mermaid_nachbearbeiten("font-family:&quot;trebuchet ms&quot;,verdana", false), "font-family:" + vier + ",verdana");
  EXPECT_EQ(mermaid_nachbearbeiten("f=\"'trebuchet ms', x\"", false),
            "f=\"'Liberation Sans', 'Arial', 'Noto Sans', 'DejaVu Sans', x\"");
  EXPECT_EQ(mermaid_nachbearbeiten("\"trebuchet ms\"", false),
            "\"Liberation Sans\", \"Arial\", \"Noto Sans\", \"DejaVu Sans\"");
  // The font name is matched with its case, so this spelling stays.
  EXPECT_EQ(mermaid_nachbearbeiten("'Trebuchet MS'", false), "'Trebuchet MS'");
}

TEST(MermaidPlatzhalter, CutAndEscaped) {
  // Longer than the message limit on its own, so the text is sure to be cut.
  std::string lang(150, 'x');
  std::string svg = diagramm_platzhalter("<a & b> \"q\" " + lang);
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"64\" viewBox=\"0 0 640 64\">"
                              "<rect x=\"1\" y=\"1\" width=\"638\" height=\"62\" fill=\"#FFFFFF\" stroke=\"#888888\" "
                              "stroke-dasharray=\"6 4\"/>"));
  EXPECT_NE(svg.find(">Diagramm fehlerhaft</text>"), std::string::npos);
  // The message is cut to 110 characters before it is escaped, so "&lt;" counts as one. The
  // beginning up to the x's takes 12, which leaves 98 of them. Double quotes may stay, because the
  // message stands in text and not in an attribute.
  EXPECT_NE(svg.find(">&lt;a &amp; b&gt; \"q\" " + std::string(110 - 12, 'x') + "</text></svg>"), std::string::npos);
  EXPECT_EQ(svg.find('\n'), std::string::npos);
  // Characters of several bytes come through unchanged.
  EXPECT_NE(diagramm_platzhalter("Umläute äöü").find("Umläute äöü"), std::string::npos);
}

}  // namespace
