#include "kern/speicher/aufraeumen.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/sichern.hpp"
#include "kern/speicher/versionen.hpp"

using namespace kern;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;

namespace {

class AufraeumenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datei_schreiben(ordner / "teil-1.md", "## A\n");
    datei_schreiben(ordner / "teil-2.md", "## B\n");
  }
  // A backup of the part whose time lies the given days (and hours) back.
  fs::path sicherung(int teil, std::uint32_t nummer, std::chrono::hours alter) {
    const fs::path pfad = ordner / ".zandorel" / "backups" / fmt::format("teil-{}", teil) /
                          fmt::format("teil-{}-{:04}.md", teil, nummer);
    datei_schreiben(pfad, std::string(nummer, 'x'));
    fs::last_write_time(pfad, als_dateizeit(mittag - alter));
    sicherungszeit_eintragen(pfad.parent_path(), pfad.filename().string(), mittag - alter);
    return pfad;
  }
  Buch buch() {
    auto b = buch_laden(ordner.pfad());
    EXPECT_TRUE(b);
    return *b;
  }
  testhilfe::TempOrdner ordner;
  // Noon today keeps "n days back" on the n-th calendar day back.
  Zeitpunkt mittag = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()) + 12h;
};

constexpr std::chrono::hours tage(int n) { return std::chrono::hours(24 * n); }

}  // namespace

TEST_F(AufraeumenTest, JuengereBleibenAeltereJeTag) {
  for (std::uint32_t n = 1; n <= 5; ++n) sicherung(1, n, tage(1) + std::chrono::hours(n));
  EXPECT_EQ(aufraeumen_planen(buch()).loeschen.size(), 0u);
  const fs::path a = sicherung(2, 1, tage(10) + 3h);
  const fs::path b = sicherung(2, 2, tage(10) + 2h);
  const fs::path c = sicherung(2, 3, tage(10) + 1h);
  const AufraeumPlan plan = aufraeumen_planen(buch());
  EXPECT_EQ(plan.loeschen, (std::vector<fs::path>{b, a}));
  EXPECT_EQ(plan.bytes, 3u);
  EXPECT_EQ(plan.behalten, 6u);
  EXPECT_EQ(aufraeumen(buch(), plan.loeschen), 2u);
  EXPECT_TRUE(fs::exists(c));
  EXPECT_EQ(aufraeumen(buch(), plan.loeschen), 0u);
}

TEST_F(AufraeumenTest, BenannteBleibenAuchNachDemPlan) {
  const fs::path a = sicherung(1, 1, tage(10) + 2h);
  const fs::path b = sicherung(1, 2, tage(10) + 1h);
  const fs::path c = sicherung(1, 3, tage(10));
  ASSERT_TRUE(stand_benennen(c, "Wichtig"));
  const AufraeumPlan plan = aufraeumen_planen(buch());
  EXPECT_EQ(plan.loeschen, std::vector<fs::path>{a});  // b takes the day, c has a name
  ASSERT_TRUE(stand_benennen(a, "Doch wichtig"));
  EXPECT_EQ(aufraeumen(buch(), plan.loeschen), 0u);
  EXPECT_TRUE(fs::exists(a));
  EXPECT_EQ(index_laden(a.parent_path()).namen.at("teil-1-0001.md"), "Doch wichtig");
}

TEST_F(AufraeumenTest, BehalteneZeigenIhreZeitWeiter) {
  const fs::path a = sicherung(1, 1, tage(20));
  const fs::path b = sicherung(1, 2, tage(10));
  datei_schreiben(a.parent_path() / "index.json", "{}");  // b shows a's time
  const AufraeumPlan plan{.loeschen = {a}};
  const Zeitpunkt vorher = staende_eines_teils(buch(), buch().teile[0]).at(0).zeit;
  EXPECT_EQ(aufraeumen(buch(), plan.loeschen), 1u);
  const auto danach = staende_eines_teils(buch(), buch().teile[0]);
  ASSERT_EQ(danach.size(), 1u);
  EXPECT_EQ(danach[0].pfad, b);
  EXPECT_EQ(danach[0].zeit, vorher);
}

TEST_F(AufraeumenTest, WochenfaecherAbNeunzigTagen) {
  // Day numbers from 1 January of year 1: a multiple of 7 plus 0 is a Sunday.
  const long heute = lokaler_tag(mittag);
  const long sonntag = (heute - 100) / 7 * 7;
  const auto vor = [&](long tag) { return tage(static_cast<int>(heute - tag)); };
  sicherung(1, 1, vor(sonntag - 1));  // Saturday before
  sicherung(1, 2, vor(sonntag));
  sicherung(1, 3, vor(sonntag + 6));  // Saturday after: same week as the Sunday
  sicherung(1, 4, tage(89));
  sicherung(1, 5, tage(90));
  const AufraeumPlan plan = aufraeumen_planen(buch());
  ASSERT_EQ(plan.loeschen.size(), 1u);
  EXPECT_EQ(plan.loeschen[0].filename(), "teil-1-0002.md");
  EXPECT_EQ(plan.behalten, 4u);
}

// A damaged index.json: which versions carry names is unknown, so neither the plan nor a plan
// made earlier deletes anything of that part; a save leaves the damaged file as it is, and
// naming a version is refused with a German message: rewritten with the new name only, the
// index would let the clean-up delete the versions named before.
TEST_F(AufraeumenTest, UnlesbarerIndexSchuetztDieStaendeSeinesOrdners) {
  const fs::path a = sicherung(1, 1, tage(10) + 3h);
  const fs::path b = sicherung(1, 2, tage(10) + 2h);
  ASSERT_TRUE(stand_benennen(a, "Abgabe"));
  const fs::path c = sicherung(2, 1, tage(10) + 3h);
  const fs::path d = sicherung(2, 2, tage(10) + 2h);
  const fs::path index = a.parent_path() / "index.json";
  const std::string kaputt = datei_lesen(index).substr(0, 20);
  datei_schreiben(index, kaputt);

  const AufraeumPlan plan = aufraeumen_planen(buch());
  EXPECT_EQ(plan.loeschen, std::vector<fs::path>{c});
  EXPECT_EQ(plan.behalten, 3u);
  EXPECT_EQ(aufraeumen(buch(), {a, b, c}), 1u);
  EXPECT_TRUE(fs::exists(a));
  EXPECT_TRUE(fs::exists(b));
  EXPECT_FALSE(fs::exists(c));

  Buch geaendert = buch();
  geaendert.teile[0].kapitel[0].text = "## A neu\n";
  ASSERT_TRUE(teil_sichern(geaendert, geaendert.teile[0].id));
  EXPECT_EQ(datei_lesen(index), kaputt);

  const fs::path neu = sicherung(1, 3, tage(10) + 1h);
  const auto benannt = stand_benennen(neu, "Dritte");
  ASSERT_FALSE(benannt);
  EXPECT_EQ(benannt.error(), fmt::format("Die Versionsliste {} ist nicht lesbar; der Name wird erst gespeichert, wenn "
                                         "sie wieder lesbar ist oder entfernt wurde.",
                                         index.string()));
  EXPECT_EQ(datei_lesen(index), kaputt);
  const AufraeumPlan danach = aufraeumen_planen(buch());
  EXPECT_TRUE(std::ranges::none_of(danach.loeschen, [&](const fs::path& p) { return p.parent_path() == a.parent_path(); }));
  EXPECT_EQ(aufraeumen(buch(), {a, b}), 0u);
  EXPECT_TRUE(fs::exists(a));
}
