// The highlighting benchmark's anchor: shiki's grammars tokenising the listings line by line in
// Node itself, one parse state per listing, as the typesetting service does. Reads from the file
// named second the listings of a first pass and those of each timed run; prints one line of
// milliseconds per run.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const dienstordner = process.argv[2];
const { vorlauf, laeufe } = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
const shiki = await import(pathToFileURL(path.join(dienstordner, 'node_modules', 'shiki', 'dist', 'index.mjs')).href);
const h = await shiki.createHighlighter({ themes: [], langs: [...new Set(vorlauf.map((l) => l.sprache))] });
const zerlegen = (listings) => {
  let stuecke = 0;
  for (const l of listings) {
    const g = h.getLanguage(l.sprache);
    let zustand = null;
    for (const zeile of l.code.split('\n')) {
      const r = g.tokenizeLine(zeile, zustand, 500);
      zustand = r.ruleStack;
      stuecke += r.tokens.length;
    }
  }
  return stuecke;
};
zerlegen(vorlauf);
for (const listings of laeufe) {
  const start = performance.now();
  zerlegen(listings);
  process.stdout.write(`${performance.now() - start}\n`);
}
