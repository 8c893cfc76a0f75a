// A helper thread of the highlighter: for each request it takes listings from the shared
// counter until none is left and sends back each one's integers as soon as they are counted.
// Until its own grammars are loaded it takes nothing, so the others never wait for it.
import { parentPort } from 'node:worker_threads';

import { anfaenge_setzen, hervorheber_holen, listing_zerlegen, sprachen_laden } from './hervorheber.mjs';

const bereit = hervorheber_holen();

parentPort.on('message', async ({ auftrag, listings, anfaenge, zaehler }) => {
  await bereit;
  await sprachen_laden(listings.map((l) => l.sprache));
  anfaenge_setzen(anfaenge);
  for (let i = Atomics.add(zaehler, 0, 1); i < listings.length; i = Atomics.add(zaehler, 0, 1)) {
    const zahlen = listing_zerlegen(listings[i].sprache, listings[i].code, anfaenge);
    parentPort.postMessage({ auftrag, i, zahlen }, [zahlen.buffer]);
  }
});
