#include <gtest/gtest.h>

#include <cstdio>

#include "gemeinsam/code_ausgabe.hpp"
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

// Edition 2024 is stable from rustc 1.85; Debian's rustc is older.
bool kennt_edition_2024(const std::string& version) {
  int haupt = 0, neben = 0;
  return std::sscanf(version.c_str(), "%d.%d", &haupt, &neben) == 2 && (haupt > 1 || (haupt == 1 && neben >= 85));
}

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
  const std::string version = rustc_version().value_or("unbekannt");
  if (!kennt_edition_2024(version))
    GTEST_SKIP() << "rustc " << version << " kennt die Edition 2024 nicht (erst ab 1.85); "
                 << "die Werkzeugkette von rustup bringt sie mit";
  EXPECT_EQ(rust_pruefen(rust("let gen = 1;\n"), "2021", ordner.pfad(), 60s), CodeErgebnis::bestanden());
  const auto ergebnis = rust_pruefen(rust("let gen = 1;\n"), "2024", ordner.pfad(), 60s);
  EXPECT_NE(ergebnis.status, CodeStatus::Bestanden);
  EXPECT_NE(ergebnis.text.find("reserved keyword `gen`"), std::string::npos) << ergebnis.text;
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
