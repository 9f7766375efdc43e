// Shear-deformable beams end to end: plane and space beams with the shear values of REFE's
// continuation run by the built program in the legacy mode, the large mode on the band solver
// and on CHOLMOD; tip deflections, end moments and reactions held to Timoshenko's closed forms,
// the fixed-end forces of element loads to the same beam loaded at a node, the slender limit to
// the Bernoulli beam and a zero shear area to the Bernoulli beam's very numbers.
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "e2e/exported_values.hpp"
#include "support/deck.hpp"
#include "support/workspace.hpp"

using testing_support::Deck;
using testing_support::report_text;
using testing_support::run_binary;
using testing_support::Workspace;

namespace {

constexpr double E = 21000.0, NU = 0.3, G = E / (2.0 * (1.0 + NU));
constexpr double L = 600.0;
// A stubby rectangle 10 x 150 (L/h = 4), its shear area 5/6 of A.
constexpr double B = 10.0, H = 150.0, A = B * H, I = B * H * H * H / 12.0, AQ = A * 5.0 / 6.0;
// The space beam's second plane: a rectangle 150 x 10 about its other axis, and its torsion.
constexpr double IY = I / 4.0, AQZ = AQ / 2.0, J = 1.0e5;

// The exported values of a run, and its element and displacement tables whole.
struct Results : e2e::ExportedValues {
  std::string elements_csv, displacements_csv;
};

Results parse(const std::map<std::string, std::string>& files) {
  return {e2e::exported_values(files), files.at("x-elemente.csv"),
          files.at("x-verschiebungen.csv")};
}

using Held = std::vector<std::vector<std::string>>;
const std::vector<std::string> FIXED = {"UX", "UY", "RZ"};
const std::vector<std::string> SPACE_FIXED = {"UX", "UY", "UZ", "RX", "RY", "RZ"};

// n plane beams along x over L at the nodes' positions x (n + 1 of them), the stubby section
// with its shear area (aq = 0: without the continuation).
Deck plane_beams(const std::vector<double>& x, double aq, const Held& held) {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9.0};
  d.names = {"UX", "UY", "RZ"};
  for (std::size_t k = 0; k < x.size(); ++k)
    d.nodes.push_back({static_cast<int>(k) + 1, {x[k], 0, 0}});
  for (int k = 1; k < static_cast<int>(x.size()); ++k) d.elements.push_back({k, 1, {k, k + 1}});
  d.references = {{1, {9, E, A, I, 0, 0, 0}}};
  if (aq > 0.0) d.shear[1] = {aq, NU};
  for (std::size_t k = 0; k < held.size(); ++k) {
    if (held[k].empty()) continue;
    testing_support::DeckSupport s{static_cast<int>(k) + 1, {}};
    for (const auto& name : held[k]) s.slots.push_back({name, 0.0});
    d.supports.push_back(s);
  }
  d.loads = {{1, 1, {0, 0, 0}}};
  return d;
}

Deck space_beams(const std::vector<double>& x, double aqy, double aqz, const Held& held) {
  Deck d = plane_beams(x, 0.0, {});
  d.ndim = 3;
  d.nfg = 6;
  d.names = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
  d.references = {{1, {9, E, A, NU, I, IY, J}}};
  d.shear[1] = {aqy, aqz};
  for (std::size_t k = 0; k < held.size(); ++k) {
    if (held[k].empty()) continue;
    testing_support::DeckSupport s{static_cast<int>(k) + 1, {}};
    for (const auto& name : held[k]) s.slots.push_back({name, 0.0});
    d.supports.push_back(s);
  }
  d.loads = {{1, 1, {0, 0, 0, 0, 0, 0}}};
  return d;
}

const std::vector<std::vector<std::string>> MODES = {
    {}, {"--ohne-grenzen", "--loeser=band"}, {"--ohne-grenzen", "--loeser=cholmod"}};
const char* const MODE_NAMES[] = {"Legacy", "Band", "Cholmod"};

// The run of a deck in a fresh folder: its status, silence and files checked, its values.
Results run(const Deck& d, std::size_t mode) {
  Workspace ws;
  ws.write("B", d.command_file("NNJJJN"));
  ws.write("S", d.structure_file());
  std::vector<std::string> args = MODES[mode];
  args.insert(args.end(), {"--csv", "x", "B", "S"});
  const auto r = run_binary(TRAGWERK_BINARY, args);
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);  // the equilibrium check silent
  const auto files = e2e::folder_map(ws.path());
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  std::vector<std::string> expected = {"B",
                                       "LPT1",
                                       "S",
                                       "x-elemente.csv",
                                       "x-knoten.csv",
                                       "x-lasten.csv",
                                       "x-reaktionen.csv",
                                       "x-verschiebungen.csv"};
  if (!d.element_loads.empty())  // the loads on elements and the section forces along them
    expected = {"B",
                "LPT1",
                "S",
                "x-elemente.csv",
                "x-elementlasten.csv",
                "x-ersatzlasten.csv",
                "x-knoten.csv",
                "x-lasten.csv",
                "x-reaktionen.csv",
                "x-schnittgroessen.csv",
                "x-verschiebungen.csv"};
  EXPECT_EQ(expected, names);
  if (names != expected) return {};
  return parse(files);
}

void near(double expected, double actual, const std::string& what, double part = 1e-9) {
  EXPECT_NEAR(expected, actual, part * std::fabs(expected)) << what;
}

// The shear ratio phi = 12EI/(G A_Q L^2) of a beam of length l.
double phi(double EI, double GA, double l) { return 12.0 * EI / (GA * l * l); }

struct ClosedForm {
  const char* name;
  std::function<void(std::size_t mode)> check;
};

const double P = -10.0;

const ClosedForm CASES[] = {
    {"CantileverTipForceOneAndThreeElements",
     [](std::size_t mode) {
       for (const auto& x : {std::vector<double>{0, L}, std::vector<double>{0, 150, 400, L}}) {
         Deck d = plane_beams(x, AQ, {FIXED});
         d.loads = {{static_cast<int>(x.size()), 1, {0, P, 0}}};
         const Results r = run(d, mode);
         const auto& tip = r.u.at({1, static_cast<int>(x.size())});
         near(P * L * L * L / (3 * E * I) + P * L / (G * AQ), tip[1], "tip deflection");
         near(P * L * L / (2 * E * I), tip[2], "tip rotation of the section");
         near(-P * L, r.reactions.at({1, "RZ"}), "support moment");
       }
     }},
    {"FixedFixedCentralForce",
     [](std::size_t mode) {
       Deck d = plane_beams({0, L / 2, L}, AQ, {FIXED, {}, FIXED});
       d.loads = {{2, 1, {0, P, 0}}};
       const Results r = run(d, mode);
       near(P * L * L * L / (192 * E * I) + P * L / (4 * G * AQ), r.u.at({1, 2})[1], "centre");
       near(-P * L / 8, r.reactions.at({1, "RZ"}), "end moment");
     }},
    {"FixedFixedSingleForceAsAtANode",  // the force on one element, then at a node of two
     [](std::size_t mode) {
       const double a = 200, b = L - a, f = phi(E * I, G * AQ, L);
       Deck one = plane_beams({0, L}, AQ, {FIXED, FIXED});
       one.element_loads = {{1, 1, "EF", "LY", {P, a}}};
       Deck two = plane_beams({0, a, L}, AQ, {FIXED, {}, FIXED});
       two.loads = {{2, 1, {0, P, 0}}};
       const Results r1 = run(one, mode), r2 = run(two, mode);
       const double M1 = -P * a * b * (b + f * L / 2) / (L * L * (1 + f));
       const double M2 = P * a * b * (a + f * L / 2) / (L * L * (1 + f));
       near(M1, r1.ends.at({1, 1, "MBZ"}), "M1");
       near(M2, r1.ends.at({1, 2, "MBZ"}), "M2");
       for (const auto& key : {std::pair<int, std::string>{1, "UY"}, {1, "RZ"}, {3, "RZ"}})
         near(r2.reactions.at(key), r1.reactions.at({key.first == 3 ? 2 : 1, key.second}),
              "reaction " + key.second);
       // Without its shear the force would give the Bernoulli moment, 4 % off here.
       EXPECT_GT(std::fabs(r1.ends.at({1, 1, "MBZ"}) + P * a * b * b / (L * L)), 1e-3 * -P * a);
     }},
    {"FixedFixedSingleMomentAsAtANode",
     [](std::size_t mode) {
       const double a = 200, M0 = 900;
       Deck one = plane_beams({0, L}, AQ, {FIXED, FIXED});
       one.element_loads = {{1, 1, "EM", "GZ", {M0, a}}};
       Deck two = plane_beams({0, a, L}, AQ, {FIXED, {}, FIXED});
       two.loads = {{2, 1, {0, 0, M0}}};
       const Results r1 = run(one, mode), r2 = run(two, mode);
       near(r2.reactions.at({1, "RZ"}), r1.reactions.at({1, "RZ"}), "M1");
       near(r2.reactions.at({3, "RZ"}), r1.reactions.at({2, "RZ"}), "M2");
       near(r2.reactions.at({1, "UY"}), r1.reactions.at({1, "UY"}), "V1");
     }},
    {"FixedFixedTriangleInOneAndInFourElements",
     [](std::size_t mode) {
       const double q = -0.5, f = phi(E * I, G * AQ, L);
       Deck one = plane_beams({0, L}, AQ, {FIXED, FIXED});
       one.element_loads = {{1, 1, "TR", "LY", {0, q}}};
       Deck four = plane_beams({0, L / 4, L / 2, 3 * L / 4, L}, AQ, {FIXED, {}, {}, {}, FIXED});
       for (int e = 1; e <= 4; ++e)
         four.element_loads.push_back({e, 1, "TR", "LY", {q * (e - 1) / 4, q * e / 4}});
       const Results r1 = run(one, mode), r4 = run(four, mode);
       near(-q * L * L * (1.0 / 30 + f / 24) / (1 + f), r1.ends.at({1, 1, "MBZ"}), "M1");
       near(q * L * L * (1.0 / 20 + f / 24) / (1 + f), r1.ends.at({1, 2, "MBZ"}), "M2");
       near(r4.reactions.at({1, "RZ"}), r1.reactions.at({1, "RZ"}), "support moment 1");
       near(r4.reactions.at({5, "RZ"}), r1.reactions.at({2, "RZ"}), "support moment 2");
     }},
    {"FixedFixedUniformAndGradientAsBernoulli",  // qL^2/12 and EI*kappa for every shear ratio
     [](std::size_t mode) {
       const double q = -0.5, kappa = 1.2e-5 * 20 / 30;
       Deck d = plane_beams({0, L}, AQ, {FIXED, FIXED});
       d.element_loads = {{1, 1, "GL", "LY", {q}}, {1, 1, "TE", "LY", {1.2e-5, 0, 20, 30}}};
       const Results r = run(d, mode);
       near(-q * L * L / 12 - E * I * kappa, r.ends.at({1, 1, "MBZ"}), "M1");
       near(q * L * L / 12 + E * I * kappa, r.ends.at({1, 2, "MBZ"}), "M2");
     }},
    {"StubbyCantileverDiffersByItsShear",  // L/h = 4: about 5 % more than Bernoulli
     [](std::size_t mode) {
       Deck t = plane_beams({0, L}, AQ, {FIXED});
       Deck b = plane_beams({0, L}, 0.0, {FIXED});
       t.loads = b.loads = {{2, 1, {0, P, 0}}};
       const double ratio = run(t, mode).u.at({1, 2})[1] / run(b, mode).u.at({1, 2})[1];
       near(1.0 + 3 * E * I / (G * AQ * L * L), ratio, "ratio");
       EXPECT_GT(ratio, 1.04);
       EXPECT_LT(ratio, 1.06);
     }},
    {"SlenderBeamIsBernoulli",  // L/h = 4000: phi = 1e-7
     [](std::size_t mode) {
       Deck t = plane_beams({0, 4000 * H}, AQ, {FIXED});
       Deck b = plane_beams({0, 4000 * H}, 0.0, {FIXED});
       t.loads = b.loads = {{2, 1, {0, P, 0}}};
       const double wt = run(t, mode).u.at({1, 2})[1], wb = run(b, mode).u.at({1, 2})[1];
       near(wb, wt, "tip", 1e-6);
       EXPECT_NE(wb, wt);  // but it is not the Bernoulli beam itself
     }},
    {"ZeroShearAreaIsTheBernoulliBeamExactly",
     [](std::size_t mode) {
       Deck t = plane_beams({0, 200, L}, 0.0, {FIXED});
       t.shear[1] = {0.0, NU};
       Deck b = plane_beams({0, 200, L}, 0.0, {FIXED});
       t.loads = b.loads = {{3, 1, {1, P, 300}}};
       t.element_loads = b.element_loads = {{1, 1, "EF", "LY", {P, 50}}};
       const Results rt = run(t, mode), rb = run(b, mode);
       EXPECT_EQ(rb.elements_csv, rt.elements_csv);
       EXPECT_EQ(rb.displacements_csv, rt.displacements_csv);
     }},
    {"SpaceCantileverInBothPlanes",
     [](std::size_t mode) {
       Deck d = space_beams({0, L}, AQ, AQZ, {SPACE_FIXED});
       d.loads = {{2, 1, {0, P, 2 * P, 0, 0, 0}}};
       const Results r = run(d, mode);
       const auto& tip = r.u.at({1, 2});
       near(P * L * L * L / (3 * E * I) + P * L / (G * AQ), tip[1], "v");
       near(2 * P * L * L * L / (3 * E * IY) + 2 * P * L / (G * AQZ), tip[2], "w");
       near(-2 * P * L * L / (2 * E * IY), tip[4], "rotation about y");
       near(P * L * L / (2 * E * I), tip[5], "rotation about z");
     }},
    {"SpaceFixedFixedForcesAsAtANode",  // each plane with its own shear ratio
     [](std::size_t mode) {
       const double a = 200;
       Deck one = space_beams({0, L}, AQ, AQZ, {SPACE_FIXED, SPACE_FIXED});
       one.element_loads = {{1, 1, "EF", "GY", {P, a}}, {1, 1, "EF", "GZ", {3 * P, a}}};
       Deck two = space_beams({0, a, L}, AQ, AQZ, {SPACE_FIXED, {}, SPACE_FIXED});
       two.loads = {{2, 1, {0, P, 3 * P, 0, 0, 0}}};
       const Results r1 = run(one, mode), r2 = run(two, mode);
       for (const char* name : {"UY", "UZ", "RY", "RZ"}) {
         near(r2.reactions.at({1, name}), r1.reactions.at({1, name}), std::string("1 ") + name);
         near(r2.reactions.at({3, name}), r1.reactions.at({2, name}), std::string("2 ") + name);
       }
     }},
};

class ShearBeam : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(ShearBeam, AgreesWithTheClosedForm) {
  CASES[std::get<0>(GetParam())].check(std::get<1>(GetParam()));
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& info) {
  return std::string(CASES[std::get<0>(info.param)].name) + "_" +
         MODE_NAMES[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Timoshenko, ShearBeam,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(CASES)),
                                            ::testing::Range<std::size_t>(0, 3)),
                         case_name);

// The report's echo of the shear values under their reference and the size report's count, in
// the fixed columns and, in the large mode, free-field with the same results.
TEST(ShearBeamReport, EchoesAndCountsTheShearValues) {
  Deck plane = plane_beams({0, 200, L}, AQ, {FIXED});
  plane.loads = {{3, 1, {0, P, 0}}};
  Deck space = space_beams({0, L}, AQ, AQZ, {SPACE_FIXED});
  space.loads = {{2, 1, {0, P, P, 0, 0, 0}}};
  const std::pair<Deck, std::string> decks[] = {
      {plane, "      SCHUBFLAECHE AQ =  0.125E+04,  QUERDEHNZAHL =  0.300"},
      {space, "      SCHUBFLAECHEN AQY =  0.125E+04,  AQZ =  0.625E+03"}};
  for (const auto& [deck, echo] : decks) {
    for (const bool free : {false, true}) {
      Deck d = deck;
      d.free_references = free;
      Workspace ws;
      ws.write("B", d.command_file("NJJJJN"));
      ws.write("S", d.structure_file());
      const auto r = run_binary(TRAGWERK_BINARY, {"--ohne-grenzen", "--csv", "x", "B", "S"});
      ASSERT_EQ(0, r.status) << r.err;
      EXPECT_EQ("", r.err);
      const std::string report = report_text(ws.read("LPT1"));
      const std::string count = "SCHUBWEICHE BALKEN =     " + std::to_string(d.elements.size()) +
                                ", IHRE REFERENZEN =     1";
      EXPECT_NE(std::string::npos, report.find(echo + "\n")) << report;
      EXPECT_NE(std::string::npos, report.find(count)) << report;
      // Right below the reference's own line.
      const std::size_t line = report.find(echo);
      ASSERT_NE(std::string::npos, line) << report;
      const std::size_t above = report.rfind('\n', line - 2) + 1;
      EXPECT_EQ("     1      9.00  21000.00   1500.00", report.substr(above, 36)) << report;
      if (free) { EXPECT_EQ(std::string::npos, report.find("FEHLER")) << report; }
    }
  }
}

// Both layouts give the same numbers.
TEST(ShearBeamReport, FreeFieldReferencesGiveTheFixedRecordsResults) {
  Deck d = space_beams({0, 200, L}, AQ, AQZ, {SPACE_FIXED});
  d.loads = {{3, 1, {0, P, P, 0, 0, 0}}};
  d.element_loads = {{1, 1, "EF", "GZ", {P, 50}}};
  std::string csv[2];
  for (const bool free : {false, true}) {
    d.free_references = free;
    Workspace ws;
    ws.write("B", d.command_file("NNJJJN"));
    ws.write("S", d.structure_file());
    EXPECT_EQ(free, d.structure_file().find("REFE FREI") != std::string::npos);
    const auto r = run_binary(TRAGWERK_BINARY, {"--ohne-grenzen", "--csv", "x", "B", "S"});
    ASSERT_EQ(0, r.status) << r.err;
    csv[free ? 1 : 0] = ws.read("x-verschiebungen.csv") + ws.read("x-elemente.csv");
  }
  EXPECT_EQ(csv[0], csv[1]);
  EXPECT_NE(std::string::npos, csv[0].find("MBY"));
}

}  // namespace
