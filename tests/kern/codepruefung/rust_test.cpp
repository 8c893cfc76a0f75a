#include <gtest/gtest.h>

#include "gemeinsam/code_ausgabe.hpp"
#include "gemeinsam/rustc_stand.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/codepruefung/rust.hpp"

using namespace kern;
using namespace std::chrono_literals;

namespace {

Codeblock rust(std::string code, std::string info = "rust") { return {"kap-01", "K", "rust", info, std::move(code), 3}; }

class RustPruefung : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!rustc_finden()) GTEST_SKIP() << "rustc fehlt";
  }
  CodeErgebnis pruefen(const Codeblock& b, std::chrono::nanoseconds limit = 60s) {
    return rust_pruefen(b, "2021", ordner.pfad(), limit);
  }
  testhilfe::TempOrdner ordner;
};

}  // namespace

TEST(RustQuelltext, VersteckteZeilenUndMain) {
  EXPECT_EQ(rust_quelltext("let x = 1;\n"), "#![allow(unused)]\nfn main() {\nlet x = 1;\n}\n");
  EXPECT_EQ(rust_quelltext("    # use std::fmt;\n#\n#[derive(Debug)]\nstruct A;\nfn main() {}\n"),
            "#![allow(unused)]\nuse std::fmt;\n\n#[derive(Debug)]\nstruct A;\nfn main() {}\n");
}

TEST(RustMeldung, NimmtDenFehlerblockBisZurLeerzeile) {
  EXPECT_EQ(rustc_meldung("warning: x\nerror: eins\n zwei\n\ndanach"), "error: eins\n zwei");
  EXPECT_EQ(rustc_meldung("a\nb\nc\nd\ne\nf\ng"), "a\nb\nc\nd\ne\nf");
  EXPECT_EQ(rustc_meldung(std::string(800, 'e')).size(), 700u);
}

TEST_F(RustPruefung, Urteile) {
  EXPECT_EQ(pruefen(rust("let x = 1;\n")), CodeErgebnis::bestanden());
  EXPECT_EQ(pruefen(rust("fn helfer() -> u8 { 1 }\nfn main() { helfer(); }\n")), CodeErgebnis::bestanden());
  EXPECT_EQ(pruefen(rust("use serde::Serialize;\n")), CodeErgebnis::nicht_geprueft("braucht externe Crates"));
  EXPECT_EQ(pruefen(rust("let x: u8 = 1;\n", "rust,ignore")), CodeErgebnis::nicht_geprueft("als „ignore“ markiert"));

  auto syntax = pruefen(rust("fn f() {\n"));
  EXPECT_EQ(syntax.status, CodeStatus::Syntaxfehler);
  EXPECT_TRUE(syntax.text.starts_with("error: ")) << syntax.text;

  auto typ = pruefen(rust("let x: u8 = \"text\";\n"));
  EXPECT_EQ(typ.status, CodeStatus::Fehler);
  EXPECT_TRUE(typ.text.starts_with("error[E0308]")) << typ.text;

  EXPECT_EQ(pruefen(rust("let x: u8 = \"text\";\n", "rust,compile_fail")), CodeErgebnis::bestanden());
  EXPECT_EQ(pruefen(rust("let x = 1;\n", "rust,compile_fail")).status, CodeStatus::Fehler);
  EXPECT_TRUE(std::filesystem::is_empty(ordner.pfad()));
}

TEST_F(RustPruefung, ZeitlimitUndEdition) {
  auto kurz = pruefen(rust("let x = 1;\n"), 1ns);
  EXPECT_EQ(kurz, CodeErgebnis::nicht_geprueft("Zeitüberschreitung nach 0 s"));
  EXPECT_EQ(rust_pruefen(rust("let x = 1;\n"), "2021 -o /tmp/x", ordner.pfad(), 60s).status, CodeStatus::NichtGeprueft);
}

// "gen" is a reserved word from edition 2024 on: the edition of the book reaches rustc.
TEST_F(RustPruefung, Edition2024) {
  if (const auto grund = testhilfe::ohne_edition_2024()) GTEST_SKIP() << *grund;
  EXPECT_EQ(rust_pruefen(rust("let gen = 1;\n"), "2021", ordner.pfad(), 60s), CodeErgebnis::bestanden());
  const auto ergebnis = rust_pruefen(rust("let gen = 1;\n"), "2024", ordner.pfad(), 60s);
  EXPECT_NE(ergebnis.status, CodeStatus::Bestanden);
  EXPECT_NE(ergebnis.text.find("reserved keyword `gen`"), std::string::npos) << ergebnis.text;
}

// A tool chain that cannot run says so on its own; the listing stays unjudged, whatever it holds.
TEST(RustWerkzeug, DasNichtLaufenKannPrueftNicht) {
  testhilfe::TempOrdner ordner;
  const std::string pfad = std::getenv("PATH");
  ::setenv("PATH", ordner.pfad().c_str(), 1);
  const struct {
    const char* rustc;
    const char* meldung;
  } faelle[] = {
      {"echo \"error: rustup could not choose a version of rustc to run, because one wasn't specified explicitly, and no "
       "default is configured.\" >&2\n"
       "echo \"help: run 'rustup default stable' to download the latest stable release of Rust.\" >&2\nexit 1\n",
       "error: rustup could not choose a version of rustc to run, because one wasn't specified explicitly, and no default is "
       "configured.\nhelp: run 'rustup default stable' to download the latest stable release of Rust."},
      {"kill -SEGV $$\n", "rustc wurde durch ein Signal beendet, ohne Meldung"},
      {"exit 1\n", "rustc endete mit Exit-Code 1, ohne Meldung"},
  };
  for (const auto& fall : faelle) {
    testhilfe::datei_schreiben(ordner / "rustc", std::string("#!/bin/sh\n") + fall.rustc);
    std::filesystem::permissions(ordner / "rustc", std::filesystem::perms::owner_all);
    for (const char* info : {"rust", "rust,compile_fail"})
      EXPECT_EQ(rust_pruefen(rust("println!(\"hallo\");\n", info), "2021", ordner.pfad(), 60s),
                CodeErgebnis::nicht_geprueft(fall.meldung))
          << fall.rustc << info;
  }
  ::setenv("PATH", pfad.c_str(), 1);
}

TEST(RustFinden, OhneRustcNirgends) {
  testhilfe::TempOrdner leer;
  const std::string pfad = std::getenv("PATH"), home = std::getenv("HOME");
  ::setenv("PATH", leer.pfad().c_str(), 1);
  ::setenv("HOME", leer.pfad().c_str(), 1);
  ::unsetenv("CARGO_HOME");
  EXPECT_EQ(rust_pruefen(rust("let x = 1;\n"), "2021", leer.pfad(), 60s),
            CodeErgebnis::nicht_geprueft("rustc nicht gefunden (Rust über rustup installieren)"));
  ::setenv("PATH", pfad.c_str(), 1);
  ::setenv("HOME", home.c_str(), 1);
}
