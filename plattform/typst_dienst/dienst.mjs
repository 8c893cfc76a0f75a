// The typesetting service: runs the Typst engine, the syntax highlighter (shiki) and the
// Mermaid renderer (in Chromium) for the workbench's C++ client.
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

import { anfaenge_setzen, hervorheber_holen, ist_bekannt, sprachen_laden, sprachliste } from './hervorheber.mjs';
import { helfer_vorbereiten, verteilt_zerlegen } from './hervorheber_verteilen.mjs';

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

async function sprachen() {
  helfer_vorbereiten();
  return [{ ok: true, sprachen: await sprachliste() }];
}

// A book is built again and again with most listings unchanged: each listing's integers are kept
// by language and text (dropped with the class beginnings they were counted against), the oldest
// going first once the store is full.
const ZERLEGT_HOECHSTENS = 20000;
const zerlegt_vorrat = new Map();
const vorratsschluessel = (l) => l.sprache + '\0' + l.code;

// The listings the store does not hold, each once, counted and kept.
async function fehlende_zerlegen(listings, anfaenge) {
  const fehlend = new Map();
  for (const l of listings) {
    const s = vorratsschluessel(l);
    if (ist_bekannt(l.sprache) && !zerlegt_vorrat.has(s) && !fehlend.has(s)) fehlend.set(s, l);
  }
  if (!fehlend.size) return;
  const neu = [...fehlend.values()];
  await sprachen_laden(neu.map((l) => l.sprache));
  const zerlegt = await verteilt_zerlegen(neu, anfaenge);
  neu.forEach((l, i) => {
    if (zerlegt_vorrat.size >= ZERLEGT_HOECHSTENS) zerlegt_vorrat.delete(zerlegt_vorrat.keys().next().value);
    zerlegt_vorrat.set(vorratsschluessel(l), zerlegt[i]);
  });
}

// Per listing the integers of listing_zerlegen, or the line count -1 for a listing without a
// grammar; all of them as one attachment of 32-bit little-endian integers.
async function hervorheben(kopf) {
  await hervorheber_holen();
  const anfaenge = kopf.klassen;
  if (anfaenge_setzen(anfaenge)) zerlegt_vorrat.clear();
  await fehlende_zerlegen(kopf.listings, anfaenge);
  const teile = kopf.listings.map((l) => (ist_bekannt(l.sprache) ? zerlegt_vorrat.get(vorratsschluessel(l)) : OHNE_GRAMMATIK));
  return [{ ok: true }, [Buffer.concat(teile.map(als_bytes))]];
}

const OHNE_GRAMMATIK = Int32Array.of(-1);

// An Int32Array's bytes in little-endian order: its own memory where the machine keeps that
// order, else written out integer by integer.
function als_bytes(zahlen) {
  if (os.endianness() === 'LE') return Buffer.from(zahlen.buffer, zahlen.byteOffset, zahlen.byteLength);
  const bytes = Buffer.alloc(zahlen.length * 4);
  zahlen.forEach((z, i) => bytes.writeInt32LE(z, i * 4));
  return bytes;
}

// Mermaid in Debian's Chromium, one headless browser per service process, started on the first
// diagram and started anew after it died. Its profile lives in a private temporary folder that
// goes with the process; every network request of the page is refused.
const MERMAID_PROFIL_PRAEFIX = `zandorel-mermaid-`;
const CHROMIUM_KANDIDATEN = ['/usr/bin/chromium', '/usr/bin/chromium-browser'];
let puppeteer;
let browser = null;
let browser_start = null;
let mermaid_seite = null;
let profilordner = null;
let render_nummer = 0;

// A browser that cannot be had for want of Chromium or the packages: said as it is, not as a crash.
class Einrichtungsfehler extends Error {}

// A folder that cannot be removed yet (its browser may still be writing as it ends) is left
// for the next sweep.
function ordner_entfernen(pfad) {
  try {
    fs.rmSync(pfad, { recursive: true, force: true });
  } catch {
    // Removed by a later sweep.
  }
}

// Profile folders of service processes that were killed before they could remove them, and
// this process's own earlier ones.
function alte_profile_entfernen() {
  for (const name of fs.readdirSync(os.tmpdir())) {
    const treffer = name.startsWith(MERMAID_PROFIL_PRAEFIX) && /^zandorel-mermaid-(\d+)-/.exec(name);
    if (!treffer) continue;
    const pfad = path.join(os.tmpdir(), name);
    const pid = Number(treffer[1]);
    if (pid === process.pid) {
      if (pfad !== profilordner) ordner_entfernen(pfad);
      continue;
    }
    try {
      process.kill(pid, 0);
    } catch (e) {
      if (e.code === 'ESRCH') ordner_entfernen(pfad);
    }
  }
}

function chromium_finden() {
  for (const k of CHROMIUM_KANDIDATEN) if (fs.existsSync(k)) return k;
  for (const ordner of (process.env.PATH || '').split(':')) {
    const k = path.join(ordner, 'chromium');
    if (ordner && fs.existsSync(k)) return k;
  }
  return null;
}

function browser_beenden() {
  try {
    browser?.process()?.kill('SIGKILL');
  } catch {
    // Already gone.
  }
  browser = null;
  mermaid_seite = null;
  if (profilordner) ordner_entfernen(profilordner);
  profilordner = null;
}

async function browser_holen() {
  if (browser && browser.connected) return browser;
  if (browser_start) return browser_start;
  browser_start = (async () => {
    browser_beenden();
    try {
      puppeteer ??= (await import('puppeteer-core')).default;
    } catch (e) {
      throw new Einrichtungsfehler(`Die npm-Pakete des Satzdienstes fehlen in ${ordner} (${e.code || e.message}). ` +
        'Bitte dort „npm ci“ ausführen oder tools/setup starten.');
    }
    const chromium = chromium_finden();
    if (!chromium) throw new Einrichtungsfehler('Chromium wurde nicht gefunden. Installieren mit „sudo apt-get install chromium“.');
    alte_profile_entfernen();
    profilordner = fs.mkdtempSync(path.join(os.tmpdir(), `${MERMAID_PROFIL_PRAEFIX}${process.pid}-`));
    const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'];
    // The sandbox needs user namespaces that root (in CI) does not get.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const neu = await puppeteer.launch({
      executablePath: chromium, headless: true, pipe: true, userDataDir: profilordner, args,
      handleSIGINT: false, handleSIGTERM: false, handleSIGHUP: false,
    });
    neu.on('disconnected', () => {
      if (browser === neu) browser = null;
    });
    browser = neu;
    return neu;
  })();
  try {
    return await browser_start;
  } finally {
    browser_start = null;
  }
}

async function seite_holen() {
  const b = await browser_holen();
  if (mermaid_seite && !mermaid_seite.isClosed()) return mermaid_seite;
  const seite = await b.newPage();
  await seite.setRequestInterception(true);
  seite.on('request', (anfrage) => anfrage.abort().catch(() => {}));
  await seite.setContent('<!DOCTYPE html><html><head><meta charset="utf-8"></head><body></body></html>');
  const skript = fs.readFileSync(path.join(ordner, 'node_modules', 'mermaid', 'dist', 'mermaid.min.js'), 'utf8');
  await seite.addScriptTag({ content: skript });
  await seite.evaluate(() => {
    const geschuetzt = ['secure', 'securityLevel', 'startOnLoad', 'maxTextSize', 'suppressErrorRendering', 'maxEdges',
      'htmlLabels', 'dompurifyConfig'];
    window.mermaid.initialize({
      startOnLoad: false, securityLevel: 'strict', htmlLabels: false, flowchart: { htmlLabels: false },
      secure: geschuetzt,
    });
  });
  mermaid_seite = seite;
  return seite;
}

function zeichnen_in_seite(seite, quelle, id) {
  return seite.evaluate(async (quelle, id) => {
    try {
      const { svg } = await window.mermaid.render(id, quelle);
      return { svg };
    } catch (e) {
      return { fehler: String(e && e.message ? e.message : e) };
    } finally {
      document.body.replaceChildren();
    }
  }, quelle, id);
}

async function mermaid(kopf) {
  const frist = Number.isFinite(kopf.frist_ms) ? kopf.frist_ms : 30000;
  let seite;
  try {
    seite = await seite_holen();
  } catch (e) {
    const einrichtung = e instanceof Einrichtungsfehler;
    if (!einrichtung) browser_beenden();
    return [{ ok: true, fehler: String(e && e.message ? e.message : e), abgestuerzt: !einrichtung }];
  }
  const kennung = browser?.process()?.pid ?? null;
  let zeitgeber;
  const ablauf = new Promise((fertig) => {
    zeitgeber = setTimeout(() => fertig({ abgelaufen: true }), frist);
  });
  let ergebnis;
  try {
    ergebnis = await Promise.race([zeichnen_in_seite(seite, kopf.quelle, `zandorel-${++render_nummer}`), ablauf]);
  } catch (e) {
    ergebnis = { ausfall: String(e && e.message ? e.message : e) };
  } finally {
    clearTimeout(zeitgeber);
  }
  if (ergebnis.abgelaufen) {
    mermaid_seite = null;
    seite.close().catch(() => {});
    return [{ ok: true, fehler: `Das Diagramm wurde nicht in ${Math.round(frist / 1000)} s gezeichnet.`, browser: kennung }];
  }
  // The page or the whole browser ended under the diagram: the next one starts a new browser.
  if (ergebnis.ausfall !== undefined) {
    browser_beenden();
    return [{ ok: true, fehler: ergebnis.ausfall, abgestuerzt: true, browser: kennung }];
  }
  return [{ ok: true, ...ergebnis, browser: kennung }];
}

// The browser and its profile go with the process, also when it is asked to end.
process.on('exit', browser_beenden);
process.on('SIGTERM', () => process.exit(0));

const behandler = { kompilieren: kompilieren_und_aufraeumen, sprachen, hervorheben, mermaid };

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
