// The highlighting benchmark's anchor: shiki's grammars tokenising the listings line by line in
// Node itself, one parse state per listing, and each piece's class taken from its innermost
// scope that starts with one of the class beginnings, remembered per scope name: the service's
// work without the request around it. Reads from the file named second the class beginnings,
// the listings of a first pass and those of each run; then runs, for every number read from
// standard input, the listings of that run and answers with one line of its milliseconds.
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import { pathToFileURL } from 'node:url';

const dienstordner = process.argv[2];
const { klassen, vorlauf, laeufe } = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
const shiki = await import(pathToFileURL(path.join(dienstordner, 'node_modules', 'shiki', 'dist', 'index.mjs')).href);
const h = await shiki.createHighlighter({ themes: [], langs: [...new Set(vorlauf.map((l) => l.sprache))] });
const je_bereich = new Map();
const bereichsklasse = (bereich) => {
  let k = je_bereich.get(bereich);
  if (k === undefined) je_bereich.set(bereich, (k = klassen.findIndex((a) => bereich.startsWith(a))));
  return k;
};
const zerlegen = (listings) =>
  listings.map((l) => {
    const g = h.getLanguage(l.sprache);
    const zahlen = [];
    let zustand = null;
    for (const zeile of l.code.split('\n')) {
      const r = g.tokenizeLine(zeile, zustand, 500);
      zustand = r.ruleStack;
      for (const t of r.tokens) {
        let k = -1;
        for (let i = t.scopes.length - 1; i >= 0 && k < 0; i--) k = bereichsklasse(t.scopes[i]);
        zahlen.push(Math.min(t.endIndex, zeile.length), k);
      }
    }
    return Int32Array.from(zahlen);
  });
zerlegen(vorlauf);
for await (const zeile of readline.createInterface({ input: process.stdin })) {
  const listings = laeufe[Number(zeile)];
  const start = performance.now();
  zerlegen(listings ?? []);
  process.stdout.write(`${performance.now() - start}\n`);
}
