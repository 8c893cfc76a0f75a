/*
 * Checks how an id in square brackets is read from a heading, and that ordinary brackets in a
 * title are left alone. On success the words before and after the id come back separately.
 */
#include "kern/markdown/kopfkennung.hpp"

#include <gtest/gtest.h>

using namespace kern;

TEST(Kopfkennung, NurDieGelehrtenFormenMitEinerKennung) {
  struct Fall {
    const char* text;
    const char* kennung;  // nullptr: no id, every word is the title
    const char* vorne;
    const char* hinten;
  };
  // The id may follow the expected word and its number, stand first, or end the title after a
  // blank. In "a[i]" that blank is missing, and "[intro]" has text on both sides without being in
  // such a place.
  for (const Fall& f : {Fall{"Kapitel [id]: Titel", "id", "Kapitel", "Titel"},
                        Fall{"Kapitel 7 [id]: Titel", "id", "Kapitel 7", "Titel"},
                        Fall{"[id]: Titel", "id", "", "Titel"},
                        Fall{"[ id ] Titel", "id", "", "Titel"},
                        Fall{"Titel [id]", "id", "Titel", ""},
                        Fall{"[x]", "x", "", ""},
                        Fall{"Teil 3 [grund_lagen-1]: Grundlagen", "grund_lagen-1", "Teil 3", "Grundlagen"},
                        Fall{"Arrays mit a[i] lesen", nullptr, "", ""},
                        Fall{"Der Operator [] in C++", nullptr, "", ""},
                        Fall{"Listen [1, 2, 3] in Python", nullptr, "", ""},
                        Fall{"Zugriff auf a[i]", nullptr, "", ""},
                        Fall{"Einleitung [intro] und mehr", nullptr, "", ""},
                        Fall{"[a b]: Titel", nullptr, "", ""}}) {
    // Only texts starting with "Te" are read with "Teil" as the expected word; "Titel [id]" keeps
    // "Kapitel".
    const auto k = kopfkennung_lesen(f.text, f.text[0] == 'T' && f.text[1] == 'e' ? "Teil" : "Kapitel");
    if (f.kennung == nullptr) {
      EXPECT_FALSE(k) << f.text;
      continue;
    }
    ASSERT_TRUE(k) << f.text;
    EXPECT_EQ(k->kennung, f.kennung) << f.text;
    EXPECT_EQ(k->vorne, f.vorne) << f.text;
    EXPECT_EQ(k->hinten, f.hinten) << f.text;
  }
}
