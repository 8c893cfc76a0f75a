/*
 * Holds the Typst source of the whole book in one string literal and gives out a view of it. The
 * slots are plain text here, so the source is valid Typst only after they are filled. Its order
 * matters: a Typst function sees only names bound before it, so colours, `grau` and the heading
 * styles come first, and `rubrik`, `verzeichnis` and the title pages build on them. Some slots
 * stand inside arithmetic, such as `@@CB_INNEN@@ * 0.8`, so their value has to be one term that
 * keeps its meaning there. Functions that depend on the space at hand measure their content inside
 * `layout` before they set it.
 */
#include "satz/buchbau/pdf/vorlage_text.hpp"

namespace satz {

namespace {

// The raw literal takes Typst's backslashes and quotes unescaped; only `)vorlage"` would end it
// early. In `codezeile`, an indent of 4 without line numbers gives a hanging indent of (4 + 2) *
// 0.6em = 3.6em, with the arrow at 2.4em. In `tabelle`, natural widths 100 and 300 with minimums
// 50 and 100 in a width of 300 leave 150 free and 250 wanted beyond the minimums, so the columns
// become 50 + 50 / 250 * 150 = 80 and 100 + 200 / 250 * 150 = 220. If the minimums alone exceed
// the width, they are kept and the table runs wider than its column.
constexpr std::string_view text = R"vorlage(
// Zandorel-Buchvorlage: Seite, Schrift und jede Satzfunktion der Kapitel; die Werte kommen aus Reihe und Satzstil.
#let serif = @@SERIFE@@
#let sans = @@SANSE@@
#let mono = @@MONOE@@
#let akzent1 = @@AKZENT1@@
#let akzent2 = @@AKZENT2@@
#let coderand = @@CODERAND@@
#let kopfgrund = @@KOPFGRUND@@
#let grau = @@GRAU@@
#let wahl(x, standard) = if x == auto { standard } else { x }

// Dokument und Seite: Innen- und Außenrand wechseln mit der Bindeseite.
#set document(title: @@TITEL@@, author: @@AUTOR@@)
#set page(
  width: @@BREITE@@,
  height: @@HOEHE@@,
  margin: (inside: @@INNEN@@, outside: @@AUSSEN@@, top: @@OBEN@@, bottom: @@UNTEN@@),
  footer: context align(center, text(font: sans, size: 9pt, fill: @@FUSS@@, counter(page).display())),
)
// Grundtext: eine Zeilenbox von 1 em, damit der Durchschuss die Zeilenhöhe 1,55 ergibt.
#set text(font: @@T_SCHRIFT@@, size: @@T_GROESSE@@, lang: @@SPRACHE@@, fill: @@TEXT@@, hyphenate: true, top-edge: 0.78em, bottom-edge: -0.22em)
#set par(justify: true, leading: 0.55em, spacing: 8pt)
#set list(indent: 6pt, body-indent: 7pt, spacing: 0.55em + 4pt)
#set enum(indent: 4pt, body-indent: 6pt, spacing: 0.55em + 4pt)
// Code: feste Größen statt der Verkleinerung auf 0,8 em.
#set raw(theme: "tessamund.tmTheme", tab-size: @@TABWEITE@@)
#show raw: set text(font: mono)
#show raw.where(block: true): set text(font: @@CB_SCHRIFT@@, size: @@CB_GROESSE@@)
#show raw.where(block: false): set text(font: @@C_SCHRIFT@@, size: @@C_GROESSE@@)
// Codezeilen: eine Zeile, die nicht in die Spalte passt, läuft unter ihrem eigenen Einzug weiter,
// jede Fortsetzung mit einem Pfeil davor; Nummern auf Wunsch. Hat ein Wort der Zeile auch in der
// Fortsetzung keinen Platz, bricht die Zeile an der Spaltenkante statt am Wortende.
#let zeilennummern = @@ZEILENNUMMERN@@
#let codezeichen = @@CODEZEICHEN@@
#let codezeile(l) = {
  let nummer = if zeilennummern { box(width: 1.8em, align(right, text(fill: luma(140), str(l.number)))) + h(0.8em) }
  let einzug = l.text.len() - l.text.trim(" ", at: start).len()
  let rest = (if zeilennummern { 2.6em } else { 0em }) + (einzug + 2) * 0.6em
  let platz = calc.max(1, codezeichen - einzug - 2)
  let zu-lang = l.text.split(regex("\\s")).any(w => w.clusters().len() > platz)
  let koerper = if zu-lang { show regex("\\S"): z => box(z); l.body } else { l.body }
  layout(g => {
    let zeile = block(width: g.width, par(hanging-indent: rest, nummer + koerper))
    let eine = measure(block(width: g.width, par[x])).height
    let schritt = measure(block(width: g.width, par[x \ x])).height - eine
    let folgen = int(calc.round((measure(zeile).height - eine) / schritt))
    block(width: g.width, {
      zeile
      for r in range(1, folgen + 1) { place(top + left, dx: rest - 1.2em, dy: r * schritt, text(fill: luma(140), "↪")) }
    })
  })
}
#show raw.where(block: true): it => {
  set par(leading: 0.42em, justify: false)
  stack(spacing: 0.42em, ..it.lines.map(codezeile))
}
// Überschriften: klebrig, also nie von ihrem Text getrennt, und im Flattersatz ohne weite Lücken.
#show heading: set par(justify: false)
#let h1text = @@H1@@
#let h2text = @@H2@@
#let h3text = @@H3@@
#let h4text = @@H4@@
#let h1kopf(inhalt) = block(sticky: true, width: 100%, stroke: @@H1_LINIE@@, inset: (bottom: 4.5pt), below: 13.4pt, h1text(inhalt))
#show heading.where(level: 1): it => {
  pagebreak(weak: true)
  v(28pt)
  h1kopf(it.body)
}
#show heading.where(level: 2): it => {
  pagebreak(weak: true)
  v(22pt)
  block(sticky: true, width: 100%, below: 12.45pt, h2text(it.body))
}
#let h3(inhalt) = block(sticky: true, above: 16pt, below: 12pt, h3text(inhalt))
#let h4(inhalt) = block(sticky: true, above: 12pt, below: 14pt, h4text(inhalt))
#let h5(inhalt) = block(sticky: true, above: 12pt, below: 17.5pt, h4text(inhalt))
// Rubriken: Grund, Balken und Schrift je Art; im Graudruck schwarz auf Hellgrau.
#let rubriken = @@RUBRIKEN@@
#let rubrik(art, inhalt) = {
  let (grund, balken, schrift) = rubriken.at(art, default: (rgb("#EFF6FF"), akzent1, akzent1))
  let farbe = if grau { wahl(@@R_SCHRIFT@@, black) } else { wahl(@@R_SCHRIFT@@, schrift) }
  let rahmen = if grau {
    (left: @@R_STAERKE@@ + wahl(@@R_RAND@@, black), top: 0.75pt + luma(187), bottom: 0.75pt + luma(187))
  } else {
    (left: @@R_STAERKE@@ + wahl(@@R_RAND@@, balken))
  }
  block(
    sticky: true, width: 100%, above: 16pt, below: 12pt, inset: (x: 9pt, y: 4.5pt),
    fill: if grau { wahl(@@R_GRUND@@, luma(242)) } else { wahl(@@R_GRUND@@, grund) },
    stroke: rahmen,
    radius: if grau { 0pt } else { (top-right: @@R_ECKEN@@, bottom-right: @@R_ECKEN@@) },
    { set par(justify: false); h3text(inhalt, farbe: farbe) },
  )
}
// Code im Text.
#let ic(code) = box(fill: @@C_GRUND@@, stroke: @@C_RAND@@, radius: @@C_ECKEN@@, inset: (x: 3pt, y: 0pt), outset: (y: 1.5pt), @@C_TEXT@@)
// Codeblöcke mit Kopfzeile; lange Listings brechen um, kurze bleiben beisammen, solange sie auf
// eine Seite passen. Nichts wird abgeschnitten.
#let satzhoehe = @@HOEHE@@ - @@OBEN@@ - @@UNTEN@@
#let codekasten(etikett, inhalt, teilbar) = block(
  width: 100%, above: 10pt, below: 12pt, breakable: teilbar,
  fill: @@CB_GRUND@@, stroke: @@CB_RAND@@, radius: @@CB_ECKEN@@,
  {
    if @@CB_KOPF@@ {
      block(
        width: 100%, below: 0pt, fill: @@CB_KOPFGRUND@@, stroke: (bottom: 0.75pt + @@CB_RANDFARBE@@),
        radius: (top-left: @@CB_ECKEN@@, top-right: @@CB_ECKEN@@),
        inset: (x: @@CB_INNEN@@, y: 2.25pt),
        text(font: sans, size: 7.5pt, weight: "bold", tracking: 0.05em, fill: @@CB_KOPFSCHRIFT@@,
          top-edge: "cap-height", bottom-edge: "baseline", etikett),
      )
    }
    block(width: 100%, above: 0pt, inset: (x: @@CB_INNEN@@, y: @@CB_INNEN@@ * 0.8), {
      set par(leading: 0.42em, justify: false)
      inhalt
    })
  },
)
#let codeblock(etikett, inhalt, teilbar: false) = layout(g => {
  let ganz = codekasten(etikett, inhalt, teilbar)
  if teilbar or measure(block(width: g.width, ganz)).height <= satzhoehe { ganz } else { codekasten(etikett, inhalt, true) }
})
// Verweise wie im Browser.
#let lk(ziel, inhalt) = link(ziel, underline(text(fill: @@LINK@@, inhalt)))
// Tabellen brechen über Seiten um, ihr Kopf steht auf jeder Seite wieder. Jede Spalte ist
// mindestens so breit wie ihr breitestes unteilbares Stück (Code im Text, das längste Wort), den
// übrigen Platz teilen die Spalten nach der Breite, die ihr längster Zelleninhalt in einer Zeile
// braucht.
#let th(inhalt) = text(font: sans, weight: "bold", inhalt)
#let tabelle(kopf, stuecke, ..zellen) = block(width: 100%, breakable: true, above: 12pt, below: 12pt, {
  set text(size: @@TB_GROESSE@@)
  set par(justify: false)
  let innen = @@TB_INNEN@@
  let koerper = zellen.pos()
  let n = kopf.len()
  layout(g => {
    let breite(c) = measure(c).width + 2 * innen + 1pt
    let summe(a) = a.fold(0pt, (x, y) => x + y)
    let mindest = range(n).map(s => calc.max(0pt, ..stuecke.at(s).map(breite)))
    let natur = range(n).map(s => calc.max(mindest.at(s), breite(th(kopf.at(s))),
      ..range(s, koerper.len(), step: n).map(i => breite(koerper.at(i)))))
    let spalten = if summe(natur) <= g.width {
      natur.map(b => b / summe(natur) * g.width)
    } else if summe(mindest) >= g.width {
      mindest
    } else {
      let frei = g.width - summe(mindest)
      let ueber = summe(natur.zip(mindest).map(((a, b)) => a - b))
      natur.zip(mindest).map(((a, b)) => b + (a - b) / ueber * frei)
    }
    table(
      columns: spalten, stroke: @@TB_RAND@@, inset: (x: innen, y: innen * 0.75),
      fill: (x, y) => if y == 0 { @@TB_KOPF@@ }, align: left + top,
      table.header(..kopf.map(th)), ..koerper,
    )
  })
})
// Abbildungen: höchstens 115 mm hoch, Diagramme in ihrer Graufassung im Graudruck. Eine leere
// Datei steht für eine fehlende Abbildung: an ihrer Stelle ein gestrichelter Rahmen mit dem
// Namen, wie ihn das Kapitel schreibt, grau und ohne Transparenz, an jeder Stelle umbrechbar.
#let abbildung-fehlt(name) = block(
  width: 100%, inset: 9pt, stroke: (paint: luma(136), thickness: 0.75pt, dash: "dashed"),
  align(center, {
    set par(justify: false)
    text(font: sans, size: 9pt, weight: "bold", fill: luma(68), @@ABB_FEHLT@@)
    linebreak()
    text(font: sans, size: 8.5pt, fill: luma(68), name.clusters().map(box).join())
  }),
)
#let figur(pfad, unterschrift, name: none) = block(width: 100%, breakable: false, above: 14pt, below: 14pt, layout(groesse => {
  if read(pfad, encoding: none).len() == 0 {
    abbildung-fehlt(if name == none { pfad } else { name })
  } else {
    let mass = measure(image(pfad))
    let breite = calc.min(groesse.width * @@A_BREITE@@, 115mm * (mass.width / mass.height))
    align(center, box(stroke: @@A_RAND@@, radius: @@A_ECKEN@@, clip: true, image(pfad, width: breite)))
  }
  if unterschrift != none {
    v(5pt, weak: true)
    align(center, text(font: sans, size: 8.5pt, style: "italic", fill: @@UNTERSCHRIFT@@, unterschrift))
  }
}))
#let diagramm(name, unterschrift) = block(width: 100%, breakable: false, above: 14pt, below: 14pt, layout(groesse => {
  let pfad = "mermaid/" + name + (if grau { "-grau" } else { "" }) + ".svg"
  let mass = measure(image(pfad))
  align(center, image(pfad, width: calc.min(groesse.width, mass.width * 0.6, 110mm * (mass.width / mass.height))))
  if unterschrift != none {
    v(5pt, weak: true)
    align(center, text(font: sans, size: 8.5pt, style: "italic", fill: @@UNTERSCHRIFT@@, unterschrift))
  }
}))
#let linie() = block(above: 18pt, below: 18pt, line(length: 100%, stroke: 0.75pt + coderand))
#let zitat(inhalt) = block(
  width: 100%, breakable: true, above: 10pt, below: 12pt, fill: @@Z_GRUND@@, stroke: @@Z_RAND@@,
  inset: (x: @@Z_INNEN@@, y: @@Z_INNEN@@ * 0.7), radius: @@Z_ECKEN@@, text(@@Z_TEXT@@, inhalt),
)
// Kästen: aus Markdown mit Art, Titel und Inhalt, aus Typst-Kapiteln auch nur mit Art und Inhalt.
#let kasten-arten = (
@@KAESTEN@@
)
#let kasten(art, ..args) = {
  let pos = args.pos()
  let (titel, inhalt) = if pos.len() >= 2 { (pos.at(0), pos.at(1)) } else { (none, pos.at(0, default: [])) }
  let art = if type(art) == str { art } else { repr(art) }
  let etikett = if art == "" { "" } else { upper(art.first()) + art.slice(art.first().len()) }
  let (etikett, grund, rand) = kasten-arten.at(art, default: (etikett, luma(245), luma(90)))
  block(width: 100%, breakable: true, above: 12pt, below: 12pt, inset: @@K_INNEN@@, radius: @@K_ECKEN@@, fill: grund, stroke: @@K_RAND@@, {
    text(font: sans, weight: "bold", size: 0.9em, fill: rand, if titel == none { etikett } else { titel })
    parbreak()
    inhalt
  })
}
// Titelei.
#let titelkopf(ebene, inhalt) = {
  let i = calc.clamp(ebene, 1, 5) - 1
  let setzen = (h1text, h2text, h3text, h4text, h4text).at(i)
  let unten = (13.4pt, 12.45pt, 12pt, 14pt, 17.5pt).at(i)
  block(width: 100%, above: if i == 0 { 13.4pt } else { 12pt }, below: unten,
    { set par(justify: false); align(center, setzen(inhalt)) })
}
#let schmutztitel(inhalt) = { v(60mm); align(center, inhalt) }
// Die Titelseite steht immer rechts.
#let titelseite(inhalt) = { pagebreak(weak: true, to: "odd"); v(45mm); align(center, inhalt) }
#let impressum(inhalt) = { v(20mm); set text(size: 9pt); set par(leading: 0.45em); inhalt }
// Inhaltsverzeichnis: feste Breite der Seitenzahl, damit der Umbruch stabil bleibt.
#let verzeichnis(eintraege) = {
  pagebreak(weak: true)
  v(28pt)
  h1kopf("Inhaltsverzeichnis")
  for (ebene, titel, ziel) in eintraege {
    let zeile = link(ziel, box(width: 100%, {
      titel
      box(width: 1fr, repeat(gap: 2.5pt)[.])
      box(width: 2.2em, align(right, context counter(page).at(ziel).first()))
    }))
    if ebene == 1 {
      block(above: 8pt + 0.55em, below: 0pt, text(font: sans, weight: "bold", zeile))
    } else {
      block(above: 3pt + 0.55em, below: 0pt, pad(left: 16pt, zeile))
    }
  }
  pagebreak(weak: true)
}
// Notizseite; der Graudruck füllt damit auf ein Vielfaches von vier Seiten auf.
#let notizseite() = {
  pagebreak()
  v(1fr)
  align(center, text(font: sans, size: 8.5pt, fill: @@NOTIZ@@, "Notizen / Eigene Zandorel-Skizzen"))
  v(8pt)
  rect(width: 100%, height: 150mm, radius: 3pt, stroke: (paint: @@NOTIZRAND@@, thickness: 0.75pt, dash: "dashed"))
  v(18mm)
}
)vorlage";

}  // namespace

// The literal starts with the line feed right after its opening delimiter. Cutting one character
// makes the view start at the template's first comment line; if the text were moved up to the
// delimiter, the cut would take a real character instead. The view points into static storage, so
// it stays valid for the whole run and a caller may keep it without a copy.
std::string_view buchvorlage() { return text.substr(1); }

}  // namespace satz
