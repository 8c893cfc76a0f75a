// The benchmark's anchor: the same compile as the typesetting service's, run in Node itself.
// Reads frames (4-byte big-endian length, JSON header with "text") from a file and answers each
// with one line: the milliseconds of compile and PDF export, and the PDF's size.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const dienstordner = process.argv[2];
const paket = path.join(dienstordner, 'node_modules', '@myriaddreamin', 'typst-ts-node-compiler', 'index.js');
const engine = await import(pathToFileURL(paket).href);
const fira = ['400Regular', '400Regular_Italic', '700Bold', '700Bold_Italic'].map((s) =>
  fs.readFileSync(path.join(dienstordner, 'node_modules', '@expo-google-fonts', 'fira-sans', s, `FiraSans_${s}.ttf`)));
const wurzel = fs.mkdtempSync(path.join(os.tmpdir(), 'zandorel-bench-'));
process.on('exit', () => fs.rmSync(wurzel, { recursive: true, force: true }));
const compiler = (engine.NodeCompiler ?? engine.default.NodeCompiler).create({ workspace: wurzel, fontArgs: [{ fontBlobs: fira }] });

// The frames lie in the file named third; each answers with its own line.
let puffer = fs.readFileSync(process.argv[3]);
while (puffer.length >= 4) {
  const laenge = puffer.readUInt32BE(0);
  const kopf = JSON.parse(puffer.subarray(4, 4 + laenge).toString('utf8'));
  puffer = puffer.subarray(4 + laenge);
  const start = performance.now();
  compiler.resetShadow();
  compiler.mapShadow(path.join(wurzel, 'buch.typ'), Buffer.from(kopf.text, 'utf8'));
  const ergebnis = compiler.compile({ mainFilePath: path.join(wurzel, 'buch.typ'), resetRead: true });
  ergebnis.takeWarnings();
  const pdf = compiler.pdf(ergebnis.result, { pdfTags: false });
  process.stdout.write(`${performance.now() - start} ${pdf.length}\n`);
}
