// The listings of one request shared between the main thread and a few helper threads: each
// takes the next listing from a shared counter, so a helper still loading its grammars takes
// none and nobody waits for it. Listings are independent (one parse state each), so the result
// is the same however they are shared. A helper that dies leaves its listings to the main
// thread and is replaced at the next request.
import os from 'node:os';
import { Worker } from 'node:worker_threads';

import { listing_zerlegen } from './hervorheber.mjs';

const HELFER_HOECHSTENS = 3;
const helferzahl = Math.min(HELFER_HOECHSTENS, Math.max(0, (os.availableParallelism?.() ?? os.cpus().length) - 1));
const helfer = new Set();
const laufende = new Map();
let auftraege = 0;

function helfer_starten() {
  while (helfer.size < helferzahl) {
    const w = new Worker(new URL('./hervorheber_helfer.mjs', import.meta.url));
    w.unref();
    w.on('message', ({ auftrag, i, zahlen }) => laufende.get(auftrag)?.annehmen(i, zahlen));
    w.on('error', () => {});
    w.on('exit', () => {
      helfer.delete(w);
      for (const a of laufende.values()) a.helfer_weg();
    });
    helfer.add(w);
  }
}

// The helpers start ahead of the first listings, so they are ready by then.
export function helfer_vorbereiten() {
  helfer_starten();
}

// Each listing ({ code, sprache }, its grammar loaded here) as listing_zerlegen counts it.
export async function verteilt_zerlegen(listings, anfaenge) {
  const n = listings.length;
  const ergebnisse = new Array(n);
  if (n < 2 || helferzahl === 0) {
    listings.forEach((l, i) => (ergebnisse[i] = listing_zerlegen(l.sprache, l.code, anfaenge)));
    return ergebnisse;
  }
  helfer_starten();
  let offen = n;
  let wecken = () => {};
  let helfer_fehlt = false;
  const annehmen = (i, zahlen) => {
    if (ergebnisse[i] !== undefined) return;
    ergebnisse[i] = zahlen;
    if (--offen === 0) wecken();
  };
  const auftrag = ++auftraege;
  laufende.set(auftrag, { annehmen, helfer_weg: () => ((helfer_fehlt = true), wecken()) });
  try {
    const zaehler = new Int32Array(new SharedArrayBuffer(4));
    for (const w of helfer) w.postMessage({ auftrag, listings, anfaenge, zaehler });
    for (let i = Atomics.add(zaehler, 0, 1); i < n; i = Atomics.add(zaehler, 0, 1)) {
      annehmen(i, listing_zerlegen(listings[i].sprache, listings[i].code, anfaenge));
    }
    while (offen > 0) {
      if (helfer_fehlt) {
        for (let i = 0; i < n; i++) {
          if (ergebnisse[i] === undefined) annehmen(i, listing_zerlegen(listings[i].sprache, listings[i].code, anfaenge));
        }
        break;
      }
      await new Promise((r) => (wecken = r));
    }
  } finally {
    laufende.delete(auftrag);
  }
  return ergebnisse;
}
