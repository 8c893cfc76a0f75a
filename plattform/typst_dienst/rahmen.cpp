/*
 * Turns a header and its attachments into one byte string and cuts such strings back out of a
 * stream. On the way out, the attachment sizes go into the header before it is dumped, since its
 * byte length comes first. On the way in, hinzufuegen appends stream bytes to puffer_ and
 * naechster reads from anfang_ on. anfang_ moves only once a frame is complete, so naechster can
 * be called again after more bytes arrive.
 */
#include "plattform/typst_dienst/rahmen.hpp"

#include <fmt/format.h>

namespace typst_dienst {

namespace {

void laenge_anhaengen(std::string& ziel, std::uint32_t laenge) {
  // Highest byte first: 300 is 0x0000012C and becomes 00 00 01 2C.
  for (int verschiebung = 24; verschiebung >= 0; verschiebung -= 8) {
    ziel.push_back(static_cast<char>((laenge >> verschiebung) & 0xff));
  }
}

std::uint32_t laenge_lesen(std::string_view vier) {
  std::uint32_t laenge = 0;
  for (char c : vier) laenge = (laenge << 8) | static_cast<unsigned char>(c);
  return laenge;
}

std::expected<std::vector<std::size_t>, std::string> anhangslaengen(const Json& kopf) {
  std::vector<std::size_t> laengen;
  auto eintrag = kopf.find("anhaenge");
  if (eintrag == kopf.end()) return laengen;
  if (!eintrag->is_array()) return std::unexpected("„anhaenge“ ist keine Liste");
  for (const auto& l : *eintrag) {
    // Negative numbers and fractions are not unsigned JSON numbers and end here, before the value
    // is used as a size.
    if (!l.is_number_unsigned() || l.get<std::size_t>() > HOECHSTER_ANHANG) {
      return std::unexpected("ungültige Anhangslänge");
    }
    laengen.push_back(l.get<std::size_t>());
  }
  return laengen;
}

}  // namespace

std::string rahmen_kodieren(Json kopf, std::span<const std::span<const std::uint8_t>> anhaenge) {
  Json laengen = Json::array();
  std::size_t summe = 0;
  for (auto anhang : anhaenge) {
    laengen.push_back(anhang.size());
    summe += anhang.size();
  }
  kopf["anhaenge"] = std::move(laengen);
  // With replace, invalid UTF-8 in a header string becomes the replacement character; the strict
  // handler would throw.
  std::string json = kopf.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::string rahmen;
  rahmen.reserve(4 + json.size() + summe);
  laenge_anhaengen(rahmen, static_cast<std::uint32_t>(json.size()));
  rahmen += json;
  for (auto anhang : anhaenge) rahmen.append(reinterpret_cast<const char*>(anhang.data()), anhang.size());
  return rahmen;
}

void RahmenLeser::hinzufuegen(std::string_view stueck) {
  // Drops the consumed front only when it is more than half the buffer, so an erase moves fewer
  // bytes than it frees: with 600 of 1000 consumed, 400 move.
  if (anfang_ > 0 && anfang_ * 2 > puffer_.size()) {
    puffer_.erase(0, anfang_);
    anfang_ = 0;
  }
  puffer_ += stueck;
}

std::expected<std::optional<Rahmen>, std::string> RahmenLeser::naechster() {
  std::string_view rest = std::string_view(puffer_).substr(anfang_);
  if (rest.size() < 4) return std::nullopt;
  std::size_t kopflaenge = laenge_lesen(rest.substr(0, 4));
  if (kopflaenge > HOECHSTER_KOPF) return std::unexpected(fmt::format("Rahmenkopf von {} Bytes", kopflaenge));
  if (rest.size() < 4 + kopflaenge) return std::nullopt;
  Rahmen rahmen;
  rahmen.kopf = Json::parse(rest.substr(4, kopflaenge), nullptr, false);
  if (rahmen.kopf.is_discarded() || !rahmen.kopf.is_object()) return std::unexpected("Rahmenkopf ist kein JSON-Objekt");
  auto laengen = anhangslaengen(rahmen.kopf);
  if (!laengen) return std::unexpected(laengen.error());
  std::size_t stelle = 4 + kopflaenge;
  for (std::size_t l : *laengen) {
    // stelle never exceeds rest.size() here, so the subtraction cannot wrap. All lengths are
    // checked before any attachment is copied: a 20-byte header with lengths 3 and 5 needs 32
    // bytes.
    if (rest.size() - stelle < l) return std::nullopt;
    stelle += l;
  }
  stelle = 4 + kopflaenge;
  for (std::size_t l : *laengen) {
    auto* anfang = reinterpret_cast<const std::uint8_t*>(rest.data() + stelle);
    rahmen.anhaenge.emplace_back(anfang, anfang + l);
    stelle += l;
  }
  anfang_ += stelle;
  return rahmen;
}

}  // namespace typst_dienst
