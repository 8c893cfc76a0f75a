// The syntax highlighter: shiki's grammars cutting listings into classed pieces. The service's
// main thread and its helper threads each hold one, loaded on first use, with the grammars a
// request names loaded on demand. Typst and Mermaid listings are left without highlighting.

const AUSGELASSEN = new Set(['typst', 'mermaid']);
let shiki;
let hervorheber;
let bekannte;
const geladene = new Set();

export async function hervorheber_holen() {
  shiki ??= await import('shiki');
  hervorheber ??= await shiki.createHighlighter({ themes: [], langs: [] });
  bekannte ??= new Set(shiki.bundledLanguagesInfo.map((s) => s.id).filter((id) => !AUSGELASSEN.has(id)));
  return hervorheber;
}

// The grammars listings may name: id, display name and the names they answer to.
export async function sprachliste() {
  await hervorheber_holen();
  return shiki.bundledLanguagesInfo
    .filter((s) => !AUSGELASSEN.has(s.id))
    .map((s) => ({ id: s.id, name: s.name, aliase: s.aliases || [] }));
}

export function ist_bekannt(id) {
  return bekannte.has(id);
}

// Loads the grammars of the ids that are known and not loaded yet.
export async function sprachen_laden(ids) {
  const h = await hervorheber_holen();
  const benoetigt = [...new Set(ids)].filter((id) => bekannte.has(id) && !geladene.has(id));
  if (!benoetigt.length) return;
  await h.loadLanguage(...benoetigt);
  for (const id of benoetigt) geladene.add(id);
}

// The class of a scope name: the index of the first given beginning it starts with, else -1.
// Names recur across tokens, so each is tested once per set of beginnings.
let klassen_anfaenge = null;
let klassen_je_bereich = new Map();
function bereichsklasse(bereich, anfaenge) {
  let k = klassen_je_bereich.get(bereich);
  if (k === undefined) {
    k = anfaenge.findIndex((a) => bereich.startsWith(a));
    klassen_je_bereich.set(bereich, k);
  }
  return k;
}

// A token's class comes from its innermost scope that has one.
function klasse(bereiche, anfaenge) {
  for (let i = bereiche.length - 1; i >= 0; i--) {
    const k = bereichsklasse(bereiche[i], anfaenge);
    if (k >= 0) return k;
  }
  return -1;
}

// Classes counted against other beginnings than these are forgotten; true when they were.
export function anfaenge_setzen(anfaenge) {
  const text = JSON.stringify(anfaenge);
  if (text === klassen_anfaenge) return false;
  klassen_anfaenge = text;
  klassen_je_bereich = new Map();
  return true;
}

// One listing of a loaded grammar, line by line with one parse state, as 32-bit integers: the
// line count, then per line the number of pieces (-1 when the grammar gave up on the line; it
// then keeps the state it had) and per piece its end offset (in UTF-16 code units, as
// JavaScript counts) and its class index.
const ZEILENFRIST_MS = 500;
export function listing_zerlegen(sprache, code, anfaenge) {
  const grammatik = hervorheber.getLanguage(sprache);
  const zahlen = [];
  let zustand = null;
  const zeilen = code.split('\n');
  zahlen.push(zeilen.length);
  for (const zeile of zeilen) {
    let ergebnis;
    try {
      ergebnis = grammatik.tokenizeLine(zeile, zustand, ZEILENFRIST_MS);
    } catch {
      ergebnis = null;
    }
    if (!ergebnis || ergebnis.stoppedEarly) {
      zahlen.push(-1);
      continue;
    }
    zustand = ergebnis.ruleStack;
    const anzahl = zahlen.length;
    zahlen.push(0);
    for (const t of ergebnis.tokens) {
      const ende = Math.min(t.endIndex, zeile.length);
      if (ende <= t.startIndex) continue;
      zahlen.push(ende, klasse(t.scopes, anfaenge));
      zahlen[anzahl] += 1;
    }
  }
  return Int32Array.from(zahlen);
}
