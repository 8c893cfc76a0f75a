#include "app/shell/pruefzahlen.hpp"

#include "kern/codepruefung/codeblock.hpp"
#include "kern/markdown/code.hpp"
#include "kern/markdown/kapitel.hpp"

namespace app {

const Pruefzahl& Pruefzahlen::zahlen(const kern::Kapitel& kapitel, std::uint64_t grenze) {
  Pruefzahl& z = je_kapitel_[kapitel.id];
  const bool gleich = z.text.size() == kapitel.text.size() && z.text == kapitel.text && !z.text.empty();
  if (gleich && z.grenze == grenze) return z;
  if (!gleich) {
    z.text = kapitel.text;
    z.verweise = kern::kapitel_verweise(kapitel);
    z.rust = kern::kapitel_rust_bloecke(kapitel);
    z.dart = kern::kapitel_dart_bloecke(kapitel);
    z.skripte = kern::kapitel_shell_bloecke(kapitel);
    z.offener_zaun = kern::offener_codezaun(kapitel.text);
  }
  const auto lang = kern::lange_codezeilen(kapitel.text, grenze);
  z.grenze = grenze;
  z.lange_zeilen = lang.size();
  z.erste_lange_zeile = lang.empty() ? 0 : lang.front().first;
  return z;
}

}  // namespace app
