/*
 * Checks the framing of messages to and from the typesetting service: a JSON header with binary
 * attachments is encoded, fed to a reader and taken out again. The reader gives an error for a
 * damaged stream, and an empty result while a frame is still incomplete.
 */
#include "plattform/typst_dienst/rahmen.hpp"

#include <gtest/gtest.h>

namespace {

using typst_dienst::Bytes;
using typst_dienst::Json;
using typst_dienst::RahmenLeser;

TEST(Rahmen, HinUndZurueckAuchInKleinenStuecken) {
  Bytes pdf = {'%', 'P', 'D', 'F', 0, 255, '\n'};
  Bytes leer;
  std::vector<std::span<const std::uint8_t>> anhaenge = {pdf, leer};
  std::string kodiert = typst_dienst::rahmen_kodieren(Json{{"art", "kompilieren"}, {"text", "Grüße"}}, anhaenge);
  // Two frames back to back show that the reader finds where one ends and the next begins.
  std::string zwei = kodiert + kodiert;

  RahmenLeser leser;
  std::vector<typst_dienst::Rahmen> gelesen;
  for (char c : zwei) {
    leser.hinzufuegen(std::string_view(&c, 1));
    // One byte can complete at most one frame, so a single call per byte is enough.
    auto rahmen = leser.naechster();
    ASSERT_TRUE(rahmen) << rahmen.error();
    if (*rahmen) gelesen.push_back(std::move(**rahmen));
  }
  ASSERT_EQ(gelesen.size(), 2u);
  for (const auto& r : gelesen) {
    EXPECT_EQ(r.kopf["text"], "Grüße");
    ASSERT_EQ(r.anhaenge.size(), 2u);
    EXPECT_EQ(r.anhaenge[0], pdf);
    EXPECT_TRUE(r.anhaenge[1].empty());
  }
}

TEST(Rahmen, BeschaedigterStromIstEinFehler) {
  struct Fall {
    std::string bytes;
  };
  // The first four bytes give the header length, highest byte first: 0, 0, 0, 3 announces the
  // three bytes "abc". The explicit sizes are needed because the strings contain zero bytes.
  const Fall faelle[] = {
      {std::string("\x7f\xff\xff\xff", 4)},                 // header far too large
      {std::string("\0\0\0\3abc", 7)},                       // header is no JSON
      {std::string("\0\0\0\x10{\"anhaenge\":[-1]}", 20)},    // negative length
      {std::string("\0\0\0\x0e{\"anhaenge\":7}", 18)},       // lengths are no list
  };
  for (const auto& fall : faelle) {
    RahmenLeser leser;
    leser.hinzufuegen(fall.bytes);
    EXPECT_FALSE(leser.naechster()) << fall.bytes;
  }
}

}  // namespace
