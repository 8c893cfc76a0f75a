#pragma once
// The sentences of the benchmarks' sample books: inline code, a link, emphasis and characters
// that every writer must escape.
#include <array>
#include <string_view>

namespace bank {

inline constexpr std::array<std::string_view, 5> probesaetze = {
    "Ein Compiler liest den Quelltext und prüft jede **Regel** der Sprache, bevor er Code erzeugt.",
    "Die Funktion `speichern()` schreibt die Datei über eine temporäre Datei und benennt sie um.",
    "Wer mehr wissen will, findet die Einzelheiten in der [Dokumentation](https://doc.rust-lang.org/book/).",
    "Dabei ist *Ausdauer* wichtiger als Tempo, und jeder Schritt wird durch Tests abgesichert.",
    "Ein Zeiger auf ein Objekt & seine Lebensdauer hängen eng zusammen, wie das Beispiel <unten> zeigt.",
};

}  // namespace bank
