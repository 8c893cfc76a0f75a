/*
 * Compiles a search text into a PCRE2 pattern and walks a text with it, collecting the non-empty
 * matches and their replacements. suchmuster_bauen escapes plain text, compiles, checks the size
 * and hands the code to a Suchmaschine, which owns it and is shared read-only by copies of a
 * Suchmuster. funde asks suchen for one match at a time and moves its offset behind each. Failures
 * come back as German text in std::expected, and hits collected before one are dropped.
 */
#include "kern/suche/suchmuster.hpp"

// Must stand before the include: pcre2.h maps its generic names to the 8-bit functions by this
// value.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <fmt/format.h>

#include "kern/text/unicode.hpp"

namespace kern::suche {

namespace {

bool ist_ascii_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Every ASCII character but letters, digits and white space gets a backslash, so that it
// stands for itself.
std::string maskieren(std::string_view text) {
  std::string aus;
  aus.reserve(text.size() * 2);
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // "a.b c" becomes "a\.b c". Letters and digits stay bare because a backslash would turn them
    // into escapes such as \d; bytes from 0x80 on stay bare so that UTF-8 sequences remain whole.
    // Control characters pass unchanged.
    if (b < 0x80 && !ist_ascii_alnum(c) && c != ' ' && c != '\n' && c != '\t' && b >= 0x20) aus.push_back('\\');
    aus.push_back(c);
  }
  return aus;
}

// The engine's message reduced to its last line, without a leading "error:".
std::string meldung_kuerzen(std::string_view meldung) {
  if (const std::size_t umbruch = meldung.rfind('\n'); umbruch != std::string_view::npos)
    meldung.remove_prefix(umbruch + 1);
  meldung = trimmen(meldung);
  while (meldung.starts_with("error:")) meldung.remove_prefix(6);
  return std::string(trimmen(meldung));
}

std::string engine_meldung(int fehler) {
  PCRE2_UCHAR puffer[256];
  // A negative length means an unknown error code or a message too long for the buffer.
  const int laenge = pcre2_get_error_message(fehler, puffer, sizeof puffer);
  return laenge < 0 ? "unbekannter Fehler" : std::string(reinterpret_cast<const char*>(puffer), static_cast<std::size_t>(laenge));
}

std::string_view gruppe(std::string_view text, const PCRE2_SIZE* ovector, std::uint32_t paare, std::uint32_t nummer) {
  // A group that exists but took no part in the match has PCRE2_UNSET as its offsets, which must
  // not reach substr.
  if (nummer >= paare || ovector[2 * nummer] == PCRE2_UNSET) return {};
  return text.substr(ovector[2 * nummer], ovector[2 * nummer + 1] - ovector[2 * nummer]);
}

bool namenszeichen(char c) { return ist_ascii_alnum(c) || c == '_'; }

// "$$" is a dollar, "$name" takes the longest run of name characters, "${name}" the braces'
// content; a name of digits is a group number; an unknown or unset group gives nothing.
void ersatz_anhaengen(std::string& aus, std::string_view vorlage, pcre2_code* code, std::string_view text,
                      const PCRE2_SIZE* ovector, std::uint32_t paare) {
  const auto gruppe_nach_name = [&](std::string_view name) {
    std::uint32_t nummer = 0;
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos) {
      // Stops growing once above 100000, so a long run of digits cannot overflow; such a number is
      // beyond the pairs and gives nothing.
      for (char c : name) nummer = nummer > 100000 ? nummer : nummer * 10 + static_cast<std::uint32_t>(c - '0');
    } else {
      // The lookup needs a terminated string, which a view does not promise; the temporary lives
      // until the call returns.
      const int n = pcre2_substring_number_from_name(code, reinterpret_cast<PCRE2_SPTR>(std::string(name).c_str()));
      if (n < 0) return;
      nummer = static_cast<std::uint32_t>(n);
    }
    aus.append(gruppe(text, ovector, paare, nummer));
  };
  for (std::size_t i = 0; i < vorlage.size();) {
    if (vorlage[i] != '$' || i + 1 >= vorlage.size()) {
      aus.push_back(vorlage[i++]);
    } else if (vorlage[i + 1] == '$') {
      aus.push_back('$');
      i += 2;
    } else if (vorlage[i + 1] == '{' && vorlage.find('}', i + 2) != std::string_view::npos) {
      // An unclosed "${" does not get here and is copied literally by the last branch.
      const std::size_t ende = vorlage.find('}', i + 2);
      gruppe_nach_name(vorlage.substr(i + 2, ende - i - 2));
      i = ende + 1;
    } else if (namenszeichen(vorlage[i + 1])) {
      // "$1a" asks for a group named "1a", not for group 1 followed by "a"; that is written
      // "${1}a".
      std::size_t ende = i + 1;
      while (ende < vorlage.size() && namenszeichen(vorlage[ende])) ++ende;
      gruppe_nach_name(vorlage.substr(i + 1, ende - i - 1));
      i = ende;
    } else {
      aus.push_back(vorlage[i++]);
    }
  }
}

// The engine's limits. JIT counts its steps coarsely, so a pattern that backtracks over long
// runs gets a small budget there and is matched again by the interpreter, whose count of
// steps bounds the time of one attempt (a million steps take some 15 ms).
constexpr std::uint32_t jit_schritte_hoechstens = 10'000;
constexpr std::uint32_t schritte_hoechstens = 1'000'000;
constexpr std::uint32_t tiefe_hoechstens = 100'000;

const char* const abgebrochen_grenze =
    "Suche abgebrochen: Der Ausdruck ist für diesen Text zu aufwendig, die Trefferliste wäre unvollständig.";
const char* const abgebrochen_frist =
    "Suche abgebrochen: Sie hat länger als eine Sekunde gedauert, die Trefferliste wäre unvollständig.";

// Decides two things: after JIT that the interpreter tries again, and after the interpreter that
// the search fails.
bool an_grenze(int rc) {
  return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
         rc == PCRE2_ERROR_JIT_STACKLIMIT;
}

}  // namespace

// Owns the compiled code and one match context for each way of matching. Copying is deleted
// because two owners would free the same pointers.
struct Suchmaschine {
  pcre2_code* code = nullptr;
  pcre2_match_context* jit = nullptr;
  pcre2_match_context* interpreter = nullptr;
  bool mit_jit = false;

  explicit Suchmaschine(pcre2_code* c) : code(c), jit(pcre2_match_context_create(nullptr)),
                                         interpreter(pcre2_match_context_create(nullptr)) {
    pcre2_set_match_limit(jit, jit_schritte_hoechstens);
    pcre2_set_match_limit(interpreter, schritte_hoechstens);
    pcre2_set_depth_limit(interpreter, tiefe_hoechstens);
    std::size_t jit_groesse = 0;
    // Where JIT is unavailable or refuses the pattern, mit_jit stays false and suchen goes
    // straight to the interpreter.
    mit_jit = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0 &&
              pcre2_pattern_info(code, PCRE2_INFO_JITSIZE, &jit_groesse) == 0 && jit_groesse > 0;
  }
  Suchmaschine(const Suchmaschine&) = delete;
  Suchmaschine& operator=(const Suchmaschine&) = delete;
  ~Suchmaschine() {
    pcre2_match_context_free(interpreter);
    pcre2_match_context_free(jit);
    pcre2_code_free(code);
  }

  // One match from the offset: JIT first, the interpreter where JIT reached its budget.
  int suchen(std::string_view text, std::size_t ab, pcre2_match_data* daten) const {
    const auto* subjekt = reinterpret_cast<PCRE2_SPTR>(text.data());
    if (mit_jit) {
      const int rc = pcre2_match(code, subjekt, text.size(), ab, 0, daten, jit);
      // Other results stand, "no match" included; only an exhausted limit says nothing about the
      // text.
      if (!an_grenze(rc)) return rc;
    }
    // Without PCRE2_NO_JIT, pcre2_match would run the JIT code again.
    return pcre2_match(code, subjekt, text.size(), ab, PCRE2_NO_JIT, daten, interpreter);
  }
};

Suchmuster::Suchmuster(std::shared_ptr<const Suchmaschine> maschine, bool regex)
    : maschine_(std::move(maschine)), regex_(regex) {}

std::expected<std::vector<Fund>, std::string> Suchmuster::funde(std::string_view text, std::string_view ersatz,
                                                                const Suchfrist& frist) const {
  std::vector<Fund> funde;
  pcre2_code* code = maschine_->code;
  // Created for each call, so that the shared Suchmaschine stays unchanged by matching.
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> daten(
      pcre2_match_data_create_from_pattern(code, nullptr), &pcre2_match_data_free);
  for (std::size_t ab = 0; ab <= text.size();) {
    // Checked between attempts only: one long attempt can overrun the deadline and is bounded by
    // the step limits instead.
    if (frist.abgelaufen()) return std::unexpected(abgebrochen_frist);
    const int rc = maschine_->suchen(text, ab, daten.get());
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (an_grenze(rc)) return std::unexpected(abgebrochen_grenze);
    if (rc < 0) return std::unexpected(fmt::format("Suche abgebrochen: {}", engine_meldung(rc)));
    // Points into daten, which the next attempt overwrites, so the replacement is built before
    // searching on.
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(daten.get());
    const std::size_t start = ovector[0], ende = ovector[1];
    // An empty match is no hit, but the offset must still move or the loop would not end. "a*"
    // over "baa" matches empty at 0, moves to 1, finds "aa" there and stops at the empty match at
    // 3: one hit, start 1, length 2.
    if (ende == start) {
      if (start >= text.size()) break;
      ab = start + zeichen_lesen(text, start).laenge;
      continue;
    }
    Fund fund{start, ende - start, {}};
    if (regex_)
      ersatz_anhaengen(fund.ersatz, ersatz, code, text, ovector, pcre2_get_ovector_count(daten.get()));
    else
      fund.ersatz = std::string(ersatz);
    funde.push_back(std::move(fund));
    ab = ende;
  }
  return funde;
}

std::expected<Suchmuster, std::string> suchmuster_bauen(std::string_view text, const Suchoptionen& optionen) {
  std::string p = optionen.regex ? std::string(text) : maskieren(text);
  // The group makes both boundaries apply to the whole of "a|b"; without it the pattern would read
  // "\ba" or "b\b". It captures nothing, so "$1" keeps its number.
  if (optionen.ganze_woerter) p = fmt::format("\\b(?:{})\\b", p);
  // PCRE2_MATCH_INVALID_UTF lets a text with broken UTF-8 be searched instead of failing;
  // PCRE2_MULTILINE makes "^" and "$" match at each line.
  std::uint32_t schalter = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_MULTILINE;
  if (!optionen.gross_klein) schalter |= PCRE2_CASELESS;
  int fehler = 0;
  PCRE2_SIZE stelle = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(p.data()), p.size(), schalter, &fehler, &stelle, nullptr);
  if (!code) return std::unexpected(fmt::format("Ungültiger Ausdruck: {}", meldung_kuerzen(engine_meldung(fehler))));
  std::size_t groesse = 0;
  pcre2_pattern_info(code, PCRE2_INFO_SIZE, &groesse);
  // Measures the compiled pattern, not its text, since a short expression with large repeat counts
  // can grow huge.
  if (groesse > muster_bytes_hoechstens) {
    // No Suchmaschine owns the code yet, so it is freed by hand here.
    pcre2_code_free(code);
    return std::unexpected(
        fmt::format("Ungültiger Ausdruck: Compiled regex exceeds size limit of {} bytes.", muster_bytes_hoechstens));
  }
  return Suchmuster(std::make_shared<const Suchmaschine>(code), optionen.regex);
}

}  // namespace kern::suche
