#pragma once
// What every EPUB of the workbench must be, checked from outside: "mimetype" stored without an
// extra field, every other entry deflated, all dated 1980-01-01 00:00, and every XML document
// in it well-formed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gemeinsam/pruefwerkzeuge.hpp"
#include "gemeinsam/zip_lesen.hpp"

namespace testhilfe {

// The entry names in the order of the archive.
inline std::vector<std::string> epub_container_pruefen(const std::filesystem::path& epub) {
  std::vector<std::string> namen;
  for (const auto& e : zip_eintraege(epub)) {
    namen.push_back(e.name);
    EXPECT_EQ(e.methode, e.name == "mimetype" ? 0 : 8) << e.name;
    EXPECT_EQ(e.zeit, 0) << e.name;
    EXPECT_EQ(e.datum, 0x21) << e.name;
    if (e.name == "mimetype") {
      EXPECT_EQ(e.zusatz_lokal + e.zusatz_zentral, 0);
    }
  }
  EXPECT_EQ(datei_lesen(epub).substr(30, 28), "mimetypeapplication/epub+zip");
  for (const auto& [name, inhalt] : zip_inhalte(epub)) {
    for (const char* endung : {".xhtml", ".opf", ".ncx", ".svg", ".xml"}) {
      if (name.ends_with(endung)) {
        EXPECT_EQ(xmllint(inhalt), "") << name;
      }
    }
  }
  return namen;
}

}  // namespace testhilfe
