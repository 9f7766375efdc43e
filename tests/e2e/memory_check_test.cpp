// The memory of the factorization checked before it is spent: under an address-space limit
// that the input and the assembly fit but the factor does not, tragwerk --ohne-grenzen on
// CHOLMOD ends after the analysis with status 2 and one line naming what the factorization
// needs and what there is, the report and the console as far as they went (E left, as after
// every early stop), nothing else touched; with the missing memory added the same deck runs
// through to the whole run's files.
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "e2e/tower_deck.hpp"
#include "support/workspace.hpp"

using testing_support::Workspace;

namespace {

constexpr long long MIB = 1024 * 1024;

struct LimitedRun {
  e2e::Finished run;
  std::map<std::string, std::string> files;
};

LimitedRun run_limited(const std::string& commands, const std::string& structure, long long limit) {
  Workspace ws;
  ws.write("B", commands);
  ws.write("S", structure);
  LimitedRun r;
  r.run = e2e::run({{"--ohne-grenzen", "--loeser=cholmod", "--faeden=1", "B", "S"}, "", -1, limit});
  r.files = e2e::folder_map(ws.path());
  return r;
}

TEST(MemoryCheck, AFactorBeyondTheAddressSpaceLimitIsRefusedWithItsNeedAndTheRoom) {
  if (e2e::ADDRESS_SANITIZER)
    GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
  const std::string commands = e2e::tower_commands();
  const std::string structure = e2e::tower_deck(12);
  const LimitedRun whole = run_limited(commands, structure, -1);
  ASSERT_EQ(0, whole.run.status) << whole.run.err;

  const long long limit = 200 * MIB;
  const LimitedRun refused = run_limited(commands, structure, limit);
  EXPECT_EQ(2, refused.run.status);
  static const std::regex line(
      "tragwerk: Abbruch: Loeser CHOLMOD: die Zerlegung braucht (\\d+) MiB Arbeitsspeicher, "
      "vorhanden sind (\\d+) MiB \\(Adressraum-Grenze des Prozesses\\); weniger braucht der "
      "iterative Loeser: --loeser=petsc\n");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(refused.run.err, m, line)) << refused.run.err;
  const long long need = std::stoll(m[1]), room = std::stoll(m[2]);
  EXPECT_GT(need, room);
  EXPECT_LT(room, limit / MIB);
  // The console up to the factorization, the report up to its size report, E left.
  const std::string words = " EINGAB\r\n GESAMT\r\n RAND\r\n CHOLBA\r\n";
  EXPECT_EQ(0u, whole.run.out.find(refused.run.out)) << refused.run.out;
  EXPECT_NE(std::string::npos, refused.run.out.find(words)) << refused.run.out;
  std::map<std::string, std::string> files = refused.files;
  ASSERT_EQ(1u, files.count("LPT1"));
  EXPECT_EQ(0u, whole.files.at("LPT1").find(files.at("LPT1")));
  EXPECT_NE(std::string::npos, files.at("LPT1").find("DUENN BESETZTE CHOLESKY-ZERLEGUNG"));
  EXPECT_EQ(1u, files.erase("E"));
  files.erase("LPT1");
  EXPECT_EQ((std::map<std::string, std::string>{{"B", commands}, {"S", structure}}), files);

  // The room the line names is what the run lacks: with the missing memory added it runs through.
  const LimitedRun enough = run_limited(commands, structure, limit + (need - room + 16) * MIB);
  EXPECT_EQ(0, enough.run.status) << enough.run.err;
  EXPECT_EQ("", enough.run.err);
  EXPECT_EQ(whole.run.out, enough.run.out);
  EXPECT_EQ(whole.files, enough.files);
}

}  // namespace
