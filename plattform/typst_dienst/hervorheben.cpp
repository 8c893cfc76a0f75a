/*
 * Asks the service for its grammars and for listings cut into classed pieces. The pieces come back
 * as one attachment of 32-bit integers: for each listing a line count, for each line a piece
 * count, then an end position and a class per piece. Zahlenleser hands these out strictly in
 * order, while the text itself is cut from the caller's own code. Positions count UTF-16 units and
 * are converted to byte offsets on the way.
 */
#include "plattform/typst_dienst/hervorheben.hpp"

#include <algorithm>

namespace typst_dienst {

namespace {

// The byte offset in UTF-8 text where a count of UTF-16 code units ends; characters beyond
// the Basic Multilingual Plane count two.
std::size_t utf8_stelle(std::string_view zeile, std::size_t von, std::size_t& utf16, std::size_t bis_utf16) {
  // Continues from the caller's position and running count, so a line is walked once for all its
  // pieces. In "a😀", 3 units end at byte 5: one byte for the letter, four for the emoji.
  std::size_t stelle = von;
  while (stelle < zeile.size() && utf16 < bis_utf16) {
    const auto b = static_cast<unsigned char>(zeile[stelle]);
    std::size_t laenge = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    utf16 += laenge == 4 ? 2 : 1;
    // The clamp keeps a sequence cut off at the line's end from pointing past the text.
    stelle = std::min(zeile.size(), stelle + laenge);
  }
  return stelle;
}

// The attachment's integers in order; a short read gives -1, which ends every reading.
class Zahlenleser {
 public:
  explicit Zahlenleser(const Bytes& bytes) : bytes_(bytes) {}
  std::int32_t naechste() {
    if (stelle_ + 4 > bytes_.size()) return -1;
    std::uint32_t wert = 0;
    // The lowest byte comes first: 01 02 00 00 is read as 0x0201, which is 513.
    for (int i = 3; i >= 0; --i) wert = (wert << 8) | bytes_[stelle_ + std::size_t(i)];
    stelle_ += 4;
    return static_cast<std::int32_t>(wert);
  }

 private:
  // Only a reference, so the attachment must outlive the reader.
  const Bytes& bytes_;
  std::size_t stelle_ = 0;
};

Zeilenstuecke zeile_lesen(Zahlenleser& zahlen, std::string_view text) {
  std::int32_t anzahl = zahlen.naechste();
  // A negative count stands for a line without pieces, and a short read looks the same.
  if (anzahl < 0) return std::nullopt;
  std::vector<Stueck> stuecke;
  stuecke.reserve(std::size_t(anzahl));
  std::size_t stelle = 0, utf16 = 0;
  for (std::int32_t i = 0; i < anzahl; ++i) {
    std::int32_t ende16 = zahlen.naechste();
    std::int32_t klasse = zahlen.naechste();
    // Only the end is tested, because -1 is a valid class.
    if (ende16 < 0) return std::nullopt;
    // Ends count from the start of the line: for "ä=1", ends 1 and 3 give the bytes 0 to 2 and 2
    // to 4.
    std::size_t ende = utf8_stelle(text, stelle, utf16, std::size_t(ende16));
    stuecke.push_back({std::string(text.substr(stelle, ende - stelle)), klasse});
    stelle = ende;
  }
  return stuecke;
}


}  // namespace

std::vector<std::string_view> listing_zeilen(std::string_view code) {
  std::vector<std::string_view> teile;
  while (true) {
    auto lf = code.find('\n');
    // Without a line feed, substr takes all that is left; "a\n" gives "a" and then "".
    teile.push_back(code.substr(0, lf));
    if (lf == std::string_view::npos) return teile;
    code.remove_prefix(lf + 1);
  }
}

std::expected<std::vector<Grammatik>, std::string> grammatiken_abfragen(Dienst& dienst) {
  auto antwort = dienst.anfragen(Bahn::Hervorhebung, Json{{"art", "sprachen"}});
  if (!antwort) return std::unexpected(antwort.error());
  std::vector<Grammatik> liste;
  for (const auto& s : antwort->kopf.value("sprachen", Json::array())) {
    Grammatik g{s.value("id", ""), s.value("name", ""), {}};
    for (const auto& a : s.value("aliase", Json::array()))
      if (a.is_string()) g.aliase.push_back(a.get<std::string>());
    liste.push_back(std::move(g));
  }
  return liste;
}

std::expected<std::vector<std::vector<Zeilenstuecke>>, std::string> listings_zerlegen(
    Dienst& dienst, std::span<const Listingauftrag> listings, std::span<const std::string_view> anfaenge) {
  Json kopf = {{"art", "hervorheben"}, {"klassen", Json::array()}, {"listings", Json::array()}};
  // The order matters: the classes in the answer are indexes into this list.
  for (auto a : anfaenge) kopf["klassen"].push_back(std::string(a));
  for (const auto& l : listings) kopf["listings"].push_back({{"code", std::string(l.code)}, {"sprache", std::string(l.grammatik)}});
  auto antwort = dienst.anfragen(Bahn::Hervorhebung, std::move(kopf));
  if (!antwort) return std::unexpected(antwort.error());
  if (antwort->anhaenge.empty()) return std::unexpected("Der Satzdienst hat keine Hervorhebung geschickt.");
  Zahlenleser zahlen(antwort->anhaenge.front());
  std::vector<std::vector<Zeilenstuecke>> alle(listings.size());
  for (std::size_t i = 0; i < listings.size(); ++i) {
    std::int32_t zeilenzahl = zahlen.naechste();
    const auto texte = listing_zeilen(listings[i].code);
    for (std::int32_t z = 0; z < zeilenzahl; ++z) {
      // Every announced line is read even if the code has no such line, so that the next numbers
      // stay in step. A negative line count skips the loop and leaves the listing without lines.
      Zeilenstuecke stuecke = zeile_lesen(zahlen, std::size_t(z) < texte.size() ? texte[z] : std::string_view());
      alle[i].push_back(std::move(stuecke));
    }
  }
  return alle;
}

}  // namespace typst_dienst
