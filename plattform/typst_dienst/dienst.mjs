// The typesetting service: runs the Typst engine for the workbench's C++ client.
//
// Frames in both directions over standard input and output: a 4-byte big-endian length of
// the header, the header as UTF-8 JSON, then the header's attachments back to back; the
// header's "anhaenge" lists their byte lengths (no base64 for PDF or image bytes).
// Every request carries "id" and "art"; the answer repeats the id and has "ok". Requests
// are handled one after the other: the client keeps one process per kind of caller, so a
// preview never waits for a book build in another process.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ordner = path.dirname(fileURLToPath(import.meta.url));
const HOECHSTER_KOPF = 64 * 1024 * 1024;
const HOECHSTER_ANHANG = 1024 * 1024 * 1024;

function rahmen_schreiben(kopf, anhaenge = []) {
  const json = Buffer.from(JSON.stringify({ ...kopf, anhaenge: anhaenge.map((a) => a.length) }), 'utf8');
  const laenge = Buffer.alloc(4);
  laenge.writeUInt32BE(json.length, 0);
  process.stdout.write(Buffer.concat([laenge, json, ...anhaenge]));
}

function fehler_melden(text) {
  rahmen_schreiben({ art: 'bereit', ok: false, fehler: text });
  process.exitCode = 1;
}

let engine;
try {
  engine = await import('@myriaddreamin/typst-ts-node-compiler');
} catch (e) {
  fehler_melden(`Die npm-Pakete des Satzdienstes fehlen in ${ordner} (${e.code || e.message}). ` +
    'Bitte dort „npm ci“ ausführen oder tools/setup starten.');
}

// Fira Sans in four faces, after the system fonts and the engine's own.
const FIRA_SCHNITTE = ['400Regular', '400Regular_Italic', '700Bold', '700Bold_Italic'];
function fira_lesen() {
  const basis = path.join(ordner, 'node_modules', '@expo-google-fonts', 'fira-sans');
  const blobs = [];
  for (const schnitt of FIRA_SCHNITTE) {
    try {
      blobs.push(fs.readFileSync(path.join(basis, schnitt, `FiraSans_${schnitt}.ttf`)));
    } catch {
      // A missing face is left out; the engine falls back by its own rules.
    }
  }
  return blobs;
}

// Without a root folder the compile sees only its virtual files: an empty folder of its own.
const leerer_ordner = fs.mkdtempSync(path.join(os.tmpdir(), 'zandorel-satz-'));
process.on('exit', () => fs.rmSync(leerer_ordner, { recursive: true, force: true }));

// One warm compiler per root folder (the engine memoizes across compiles); a few at most.
const HOECHSTENS_COMPILER = 4;
const compiler_je_wurzel = new Map();
let fira;
function compiler_fuer(wurzel) {
  const vorhanden = compiler_je_wurzel.get(wurzel);
  if (vorhanden) {
    compiler_je_wurzel.delete(wurzel);
    compiler_je_wurzel.set(wurzel, vorhanden);
    return vorhanden;
  }
  fira ??= fira_lesen();
  const neu = engine.NodeCompiler.create({ workspace: wurzel, fontArgs: [{ fontBlobs: fira }] });
  compiler_je_wurzel.set(wurzel, neu);
  if (compiler_je_wurzel.size > HOECHSTENS_COMPILER) {
    compiler_je_wurzel.delete(compiler_je_wurzel.keys().next().value);
  }
  return neu;
}

function wurzel_aufloesen(wurzel) {
  if (wurzel === null || wurzel === undefined) return leerer_ordner;
  return fs.realpathSync(wurzel);
}

function diagnosen(compiler, fehler, wurzel) {
  if (!fehler) return [];
  let liste;
  try {
    liste = compiler.fetchDiagnostics(fehler);
  } catch {
    liste = fehler.shortDiagnostics;
  }
  return liste.map((d) => ({
    // The engine's hints and trace stay out of the message.
    nachricht: String(d.message).split(', hints: ')[0],
    schwere: d.severity === 1 ? 'fehler' : 'warnung',
    datei: d.path ? path.relative(wurzel, d.path) : 'buch.typ',
    zeile: d.range ? d.range.start.line + 1 : null,
  }));
}

function fremdfehler(e) {
  return [{ nachricht: String(e && e.message ? e.message : e), schwere: 'fehler', datei: 'buch.typ', zeile: null }];
}

function abfragen(compiler, dokument, label) {
  const elemente = compiler.query(dokument, { selector: `<${label}>` });
  return elemente
    .filter((e) => e.func === 'metadata' && e.value !== null && typeof e.value === 'object' && !Array.isArray(e.value))
    .map((e) => e.value);
}

function schatten_setzen(compiler, wurzel, kopf, anhaenge) {
  compiler.resetShadow();
  (kopf.dateien || []).forEach((schluessel, i) => {
    compiler.mapShadow(path.join(wurzel, schluessel), anhaenge[i]);
    // A path written with backslashes finds the key written with slashes.
    if (schluessel.includes('/')) compiler.mapShadow(path.join(wurzel, schluessel.replaceAll('/', '\\')), anhaenge[i]);
  });
  compiler.mapShadow(path.join(wurzel, 'buch.typ'), Buffer.from(kopf.text, 'utf8'));
}

function kompilieren(kopf, anhaenge) {
  let wurzel;
  try {
    wurzel = wurzel_aufloesen(kopf.wurzel);
  } catch (e) {
    return [{ ok: true, erfolg: false, fehler: fremdfehler(`Stammordner ${kopf.wurzel}: ${e.code || e.message}`), warnungen: [], seiten: 0 }];
  }
  const compiler = compiler_fuer(wurzel);
  schatten_setzen(compiler, wurzel, kopf, anhaenge);
  const ergebnis = compiler.compile({ mainFilePath: path.join(wurzel, 'buch.typ'), resetRead: true });
  const warnungen = diagnosen(compiler, ergebnis.takeWarnings(), wurzel);
  const dokument = ergebnis.result;
  if (ergebnis.hasError() || !dokument) {
    return [{ ok: true, erfolg: false, fehler: diagnosen(compiler, ergebnis.takeError(), wurzel), warnungen, seiten: 0 }];
  }
  const antwort = { ok: true, erfolg: true, fehler: [], warnungen, seiten: dokument.numOfPages };
  const beilagen = [];
  try {
    if (kopf.abfrage) antwort.werte = abfragen(compiler, dokument, kopf.abfrage);
    // Untagged like the 0.13 engine; no creation time stamp unless the document asks.
    if (kopf.pdf) beilagen.push(compiler.pdf(dokument, { pdfTags: false }));
  } catch (e) {
    return [{ ok: true, erfolg: false, fehler: fremdfehler(e), warnungen, seiten: antwort.seiten }];
  }
  return [antwort, beilagen];
}

// Memoized results unused for this many compiles are dropped, so a long-lived process stays small.
const CACHE_ALTER = 30;
function kompilieren_und_aufraeumen(kopf, anhaenge) {
  try {
    return kompilieren(kopf, anhaenge);
  } finally {
    // The engine's cache is one for the whole process: one eviction per compile.
    compiler_je_wurzel.values().next().value?.evictCache(CACHE_ALTER);
  }
}

// The syntax highlighter: shiki's grammars, loaded on first use; Typst and Mermaid listings are
// left without highlighting.
const AUSGELASSEN = new Set(['typst', 'mermaid']);
let shiki;
let hervorheber;
async function hervorheber_holen() {
  shiki ??= await import('shiki');
  hervorheber ??= await shiki.createHighlighter({ themes: [], langs: [] });
  return hervorheber;
}

async function sprachen() {
  await hervorheber_holen();
  const liste = shiki.bundledLanguagesInfo
    .filter((s) => !AUSGELASSEN.has(s.id))
    .map((s) => ({ id: s.id, name: s.name, aliase: s.aliases || [] }));
  return [{ ok: true, sprachen: liste }];
}

// The class of a token: its scopes from the innermost out, each tested against the given
// beginnings in order; the index of the first that matches, else -1.
function klasse(bereiche, anfaenge) {
  for (let i = bereiche.length - 1; i >= 0; i--) {
    const k = anfaenge.findIndex((a) => bereiche[i].startsWith(a));
    if (k >= 0) return k;
  }
  return -1;
}

// Each listing line by line with one parse state; a line is its pieces as text and class
// index, or null when the grammar gave up on it (it then keeps the state it had).
const ZEILENFRIST_MS = 500;
function listing_zerlegen(grammatik, code, anfaenge) {
  let zustand = null;
  return code.split('\n').map((zeile) => {
    let ergebnis;
    try {
      ergebnis = grammatik.tokenizeLine(zeile, zustand, ZEILENFRIST_MS);
    } catch {
      return null;
    }
    if (ergebnis.stoppedEarly) return null;
    zustand = ergebnis.ruleStack;
    const stuecke = [];
    for (const t of ergebnis.tokens) {
      const ende = Math.min(t.endIndex, zeile.length);
      if (ende > t.startIndex) stuecke.push(zeile.slice(t.startIndex, ende), klasse(t.scopes, anfaenge));
    }
    return stuecke;
  });
}

async function hervorheben(kopf) {
  const h = await hervorheber_holen();
  const bekannt = new Set(shiki.bundledLanguagesInfo.map((s) => s.id));
  const benoetigt = [...new Set(kopf.listings.map((l) => l.sprache))].filter(
    (id) => bekannt.has(id) && !AUSGELASSEN.has(id) && !h.getLoadedLanguages().includes(id));
  if (benoetigt.length) await h.loadLanguage(...benoetigt);
  const listings = kopf.listings.map((l) => {
    if (!bekannt.has(l.sprache) || AUSGELASSEN.has(l.sprache)) return null;
    return listing_zerlegen(h.getLanguage(l.sprache), l.code, kopf.klassen);
  });
  return [{ ok: true, listings }];
}

const behandler = { kompilieren: kompilieren_und_aufraeumen, sprachen, hervorheben };

// Requests are answered in the order they came, also those that wait for a module or a browser.
let warteschlange = Promise.resolve();
function bearbeiten(kopf, anhaenge) {
  warteschlange = warteschlange.then(async () => {
    const handler = behandler[kopf.art];
    if (!handler) return rahmen_schreiben({ id: kopf.id, ok: false, fehler: `Unbekannte Anfrage „${kopf.art}“` });
    try {
      const [antwort, beilagen = []] = await handler(kopf, anhaenge);
      rahmen_schreiben({ id: kopf.id, ...antwort }, beilagen);
    } catch (e) {
      rahmen_schreiben({ id: kopf.id, ok: false, fehler: String(e && e.message ? e.message : e) });
    }
  });
}

// Incoming pieces are joined only once a whole frame (or its header) is there.
let teile = [];
let menge = 0;
let benoetigt = 4;

function zusammenfuegen() {
  const puffer = teile.length === 1 ? teile[0] : Buffer.concat(teile, menge);
  teile = [puffer];
  return puffer;
}

function rahmen_auslesen() {
  for (;;) {
    if (menge < 4) return void (benoetigt = 4);
    let puffer = zusammenfuegen();
    const kopflaenge = puffer.readUInt32BE(0);
    if (kopflaenge > HOECHSTER_KOPF) throw new Error('Rahmenkopf zu groß');
    if (menge < 4 + kopflaenge) return void (benoetigt = 4 + kopflaenge);
    const kopf = JSON.parse(puffer.subarray(4, 4 + kopflaenge).toString('utf8'));
    const laengen = kopf.anhaenge || [];
    if (laengen.some((l) => !(Number.isInteger(l) && l >= 0 && l <= HOECHSTER_ANHANG))) throw new Error('Anhang zu groß');
    const gesamt = 4 + kopflaenge + laengen.reduce((a, b) => a + b, 0);
    if (menge < gesamt) return void (benoetigt = gesamt);
    const anhaenge = [];
    let stelle = 4 + kopflaenge;
    for (const l of laengen) {
      anhaenge.push(puffer.subarray(stelle, stelle + l));
      stelle += l;
    }
    puffer = puffer.subarray(gesamt);
    teile = puffer.length ? [puffer] : [];
    menge = puffer.length;
    bearbeiten(kopf, anhaenge);
  }
}

if (engine) {
  process.stdin.on('data', (stueck) => {
    teile.push(stueck);
    menge += stueck.length;
    if (menge >= benoetigt) rahmen_auslesen();
  });
  process.stdin.on('end', () => process.exit(0));
  rahmen_schreiben({ art: 'bereit', ok: true, node: process.version });
}
