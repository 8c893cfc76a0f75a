/*
 * Assembles a small book from texts compiled into the program, without touching the disk.
 * demo_buch takes the book data from demo_metadaten, makes each part with demo_teil and fills it
 * with chapters from demo_kapitel. Titles and ids stand apart from the chapter texts that repeat
 * or refer to them, so a change to one has to be carried over to the other.
 */
#include "kern/lib/demo.hpp"

#include <string_view>

namespace kern {

namespace {

// The text starts right behind the opening delimiter, so the heading is its very first line. The
// reference to kap-02 relies on the id that demo_buch gives the second chapter.
constexpr std::string_view kapitel_1 = R"(# Kapitel 1: Werkzeugkiste aufklappen

Willkommen in der Werkstatt! In diesem Band lernst du Rust so, wie man ein Handwerk lernt:
Stück für Stück, mit dem Werkzeug in der Hand. Du schreibst kleine Programme, liest, was der
Compiler dir sagt, und baust am Ende eigene Werkzeuge für die Kommandozeile.

### Ran an die Tastatur

Lege eine Datei `main.rs` an und tippe das erste Programm ab:

```rust
fn main() {
    println!("Hallo, Werkstatt!");
}
```

### Was passiert hier?

`fn main()` ist der Einstieg jedes Programms. Das Ausrufezeichen in `println!` zeigt, dass es
kein gewöhnlicher Funktionsaufruf ist, sondern ein Makro: Es setzt den Text zusammen und gibt
ihn mit einem Zeilenumbruch aus. Wie du Werte in diesen Text einsetzt, zeigt @kap:kap-02.

### Bughunter

Lösche das Semikolon am Ende der Zeile mit `println!` und übersetze das Programm noch einmal.
Was passiert? Überlege, warum der Compiler hier nichts vermisst, und was geschieht, wenn du
danach eine zweite Zeile mit `println!` anfügst.
)";

// A raw literal, so quotes, braces and backticks of the sample code need no escaping. It refers to
// kap-03, which lies in the other part, so ids have to be unique across the book and not just
// within a part.
constexpr std::string_view kapitel_2 = R"(# Kapitel 2: Variablen und Bindungen

In Rust bindest du einen Wert mit `let` an einen Namen. Eine solche Bindung ist unveränderlich:
Was einmal gebunden ist, bleibt so, bis der Name seinen Gültigkeitsbereich verlässt. Das klingt
streng, erspart dir aber eine ganze Klasse von Fehlern, bei denen sich ein Wert hinter deinem
Rücken ändert.

### Ran an die Tastatur

```rust
fn main() {
    let bretter = 12;
    println!("Auf der Bank liegen {} Bretter.", bretter);
}
```

Die geschweiften Klammern im Text sind ein Platzhalter: `println!` setzt dort den Wert von
`bretter` ein. Versuchst du danach `bretter = 13;`, lehnt der Compiler das ab, denn die Bindung
ist unveränderlich. Erst mit dem Schlüsselwort `mut` wird sie veränderlich. Was mit einem Wert
geschieht, den du an einen anderen Namen weitergibst, erklärt @kap:kap-03.
)";

// The raw literal ends at the first closing parenthesis followed directly by a double quote.
// Sample code with that pair would cut the text short unless the literal gets a longer delimiter.
constexpr std::string_view kapitel_3 = R"(# Kapitel 3: Ownership und Borrowing

Jeder Wert in Rust hat genau einen Besitzer. Verlässt der Besitzer seinen Gültigkeitsbereich,
räumt Rust den Wert auf. Du musst den Speicher nie selbst mit `free()` freigeben, wie es die
C-Bibliothek verlangt, und du kannst ihn auch nicht versehentlich zweimal freigeben.

### Ran an die Tastatur

```rust
fn main() {
    let werkstueck = String::from("Eichenbrett");
    let geselle = werkstueck;
    // println!("{}", werkstueck);
    println!("Jetzt hält der Geselle das {}.", geselle);
}
```

Mit der zweiten Zeile wandert das Werkstück zum Gesellen: Der Wert wird verschoben, und
`werkstueck` ist danach nicht mehr gültig. Nimm die Kommentarzeichen vor der dritten Zeile weg,
und der Compiler erklärt dir genau, wo der Wert hingewandert ist. Willst du ein Werkstück nur
kurz zeigen, ohne es herzugeben, leihst du es aus: Das ist Borrowing.
)";

}  // namespace

BandMetadaten demo_metadaten() {
  BandMetadaten daten;
  daten.titel = "Rust für Einsteiger";
  daten.untertitel = "Programmieren lernen in der Werkstatt";
  daten.band_bezeichnung = "Band 1";
  daten.autor = "Mira Hobel";
  daten.jahr = "2026";
  daten.isbn_print = "978-3-16-148410-0";
  return daten;
}

Teil demo_teil(std::string id, std::string titel) {
  Teil teil;
  // The file name is built before id is moved from: "teil-1" gives "teil-1.md". In the other order
  // it would be made from a moved-from string.
  teil.datei = id + ".md";
  teil.id = std::move(id);
  teil.titel = std::move(titel);
  return teil;
}

Kapitel demo_kapitel(std::string id, std::string titel, std::string datei, std::string text) {
  // Word target, status and notes are not passed, so they keep the defaults of Kapitel: 2000
  // words, InArbeit and no notes.
  return kapitel_neu(std::move(id), std::move(titel), std::move(datei), std::move(text));
}

Buch demo_buch() {
  // ordner stays empty, which is what marks this as the demo book.
  Buch buch;
  buch.metadaten = demo_metadaten();
  Teil erster = demo_teil("teil-1", "Teil 1: An der Hobelbank");
  // The literal is copied into a string of its own, so editing the chapter leaves the constant
  // alone and the next call starts from the same text. The order of the push_back calls is the
  // book order.
  erster.kapitel.push_back(
      demo_kapitel("kap-01", "Kapitel 1: Werkzeugkiste aufklappen", "teil-1/kapitel-1.md", std::string(kapitel_1)));
  erster.kapitel.push_back(
      demo_kapitel("kap-02", "Kapitel 2: Variablen und Bindungen", "teil-1/kapitel-2.md", std::string(kapitel_2)));
  Teil zweiter = demo_teil("teil-2", "Teil 2: Das Kernholz verstehen");
  zweiter.kapitel.push_back(
      demo_kapitel("kap-03", "Kapitel 3: Ownership und Borrowing", "teil-2/kapitel-3.md", std::string(kapitel_3)));
  // The parts are moved in only after their chapters are complete; erster and zweiter are not used
  // again.
  buch.teile.push_back(std::move(erster));
  buch.teile.push_back(std::move(zweiter));
  return buch;
}

}  // namespace kern
