/*
 * Checks how a chapter that ends inside an unclosed block is detected, and how that keeps chapters
 * from being moved. The first test gives Markdown and Typst text straight to offener_block and
 * compares the line number, counted from 1, and the text of the opening line. The second builds
 * small books in memory, without files, and expects kapitel_verschieben to refuse with a message
 * and leave the book as it was.
 */
#include "kern/speicher/offener_block.hpp"

#include <gtest/gtest.h>

#include "kern/speicher/struktur.hpp"

using namespace kern;

namespace {

TEST(OffenerBlock, ZeileDesOffenenBlocks) {
  struct Fall {
    const char* text;
    bool typst;
    std::optional<std::size_t> zeile;
    const char* zeilentext;
  } const faelle[] = {
      {"## Bus\n\nText.\n", false, std::nullopt, ""},
      {"## Bus\n\n```bash\ni2cdetect -y 1\n", false, 3, "```bash"},
      {"## Bus\n\n```c\nx\n```\n\n~~~~\ny\n", false, 7, "~~~~"},
      {"## Bus\n\n```bash\nls\n```\n", false, std::nullopt, ""},
      {"== Lesen\n\n$ x +\ny\n", true, 3, "$ x +"},
      {"== Lesen\n\n```rust\nfn main() {}\n", true, 3, "```rust"},
      {"== Lesen\n\n$ x $ und `a`.\n", true, std::nullopt, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    const auto block = offener_block(f.text, f.typst);
    ASSERT_EQ(block.has_value(), f.zeile.has_value());
    // Both sides are empty here: had only one held a value, the ASSERT would have ended the test.
    if (!block) continue;
    EXPECT_EQ(block->zeile, *f.zeile);
    EXPECT_EQ(block->text, f.zeilentext);
  }
}

Buch buch_mit(std::string datei, std::vector<std::pair<const char*, std::string>> kapitel) {
  Buch buch;
  Teil teil{.id = "teil-1", .titel = "Teil", .vorspann = "", .datei = datei, .kapitel = {}};
  for (auto& [id, text] : kapitel) teil.kapitel.push_back(kapitel_neu(id, id, datei, text));
  buch.teile.push_back(std::move(teil));
  return buch;
}

// A chapter that ends inside an open block neither moves nor gets a chapter moved behind it; the
// message names the chapter and the line.
TEST(OffenerBlock, VerschiebenWirdAbgelehnt) {
  const Buch md = buch_mit("teil-1.md", {{"a", "## A\n\nx\n"}, {"bus", "## Bus\n\n```bash\ni2cdetect -y 1\n"}, {"c", "## C\n"}});
  struct Fall {
    const char* id;
    std::int32_t richtung;
    bool erlaubt;
  } const faelle[] = {{"bus", -1, false}, {"bus", 1, false}, {"a", 1, false}, {"c", -1, true}, {"a", -1, true}};
  // The order is a, bus, c. Moving a down would put it right behind bus, so it is refused; moving
  // c up takes it out from behind bus and passes. a is already first, and moving it up still
  // counts as success.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.id) + (f.richtung < 0 ? " hoch" : " runter"));
    Buch buch = md;
    const auto r = kapitel_verschieben(buch, f.id, f.richtung);
    EXPECT_EQ(r.has_value(), f.erlaubt);
    if (f.erlaubt) continue;
    EXPECT_EQ(r.error(), "„bus“ endet in einem offenen Block (Zeile 3: „```bash“) und nähme das Kapitel dahinter auf; "
                         "es bleibt, wo es ist.");
    EXPECT_EQ(buch, md);
  }
  // Moving lesen up would put A behind the unclosed formula, so the rule holds for Typst too.
  Buch typ = buch_mit("teil-1.typ", {{"a", "== A\n"}, {"lesen", "== Lesen\n\n$ x +\n"}});
  const auto r = kapitel_verschieben(typ, "lesen", -1);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("(Zeile 3: „$ x +“)"), std::string::npos);
}

}  // namespace
