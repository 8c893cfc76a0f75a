// The Mermaid benchmark's anchor: the same Chromium with the same flags and Mermaid settings as
// the typesetting service, drawing each run's diagrams one after the other in one page. Reads a
// JSON array of runs (each an array of sources) from the file named second and prints one line
// of milliseconds per run.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const dienstordner = process.argv[2];
const laeufe = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
const modul = path.join(dienstordner, 'node_modules', 'puppeteer-core', 'lib', 'esm', 'puppeteer', 'puppeteer-core.js');
const puppeteer = (await import(pathToFileURL(modul).href)).default;
const profil = fs.mkdtempSync(path.join(os.tmpdir(), 'zandorel-bench-mermaid-'));
const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
if (process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, pipe: true, userDataDir: profil, args });
const seite = await browser.newPage();
await seite.setRequestInterception(true);
seite.on('request', (a) => a.abort().catch(() => {}));
await seite.setContent('<!DOCTYPE html><html><head><meta charset="utf-8"></head><body></body></html>');
await seite.addScriptTag({ content: fs.readFileSync(path.join(dienstordner, 'node_modules', 'mermaid', 'dist', 'mermaid.min.js'), 'utf8') });
await seite.evaluate(() => window.mermaid.initialize({ startOnLoad: false, securityLevel: 'strict', htmlLabels: false, flowchart: { htmlLabels: false } }));
let n = 0;
const zeichnen = (quelle) => seite.evaluate(async (q, id) => {
  try {
    return (await window.mermaid.render(id, q)).svg.length;
  } finally {
    document.body.replaceChildren();
  }
}, quelle, `d${++n}`);
await zeichnen('graph LR\n  Aufwaermen-->Start');
for (const lauf of laeufe) {
  const start = performance.now();
  for (const quelle of lauf) await zeichnen(quelle);
  process.stdout.write(`${performance.now() - start}\n`);
}
await browser.close();
fs.rmSync(profil, { recursive: true, force: true });
