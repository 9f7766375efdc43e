// Releases and springs against their closed-form solutions: each structure run by the built
// program in the legacy mode, the large mode on the band and on CHOLMOD, its full-precision
// results read from the --csv files and held to the formula of the case, the report to its
// released forces and spring reactions; a released mechanism ends with the pivot message.
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/child_run.hpp"
#include "support/deck.hpp"
#include "support/workspace.hpp"

using testing_support::Deck;
using testing_support::report_text;
using testing_support::run_binary;
using testing_support::Workspace;

namespace {

constexpr double E = 21000.0, A = 10.0, I = 8000.0;  // the plane beams' section
constexpr double P = 100.0;                          // the load

const std::vector<std::vector<std::string>> MODES{
    {}, {"--ohne-grenzen", "--loeser=band"}, {"--ohne-grenzen", "--loeser=cholmod"}};

std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    std::vector<std::string> row;
    std::istringstream fields(line);
    for (std::string f; std::getline(fields, f, ',');) row.push_back(f);
    rows.push_back(row);
  }
  return rows;
}

// The results of load case 1, as the --csv files hold them, and the run.
struct Results {
  testing_support::ProgramRun run;
  std::string report;
  std::vector<std::string> names;
  std::map<int, std::vector<double>> u;                       // node: its displacements
  std::map<std::tuple<int, int, std::string>, double> force;  // element, node, name
  std::map<std::pair<int, std::string>, double> reaction;     // node, freedom

  double displacement(int node, const std::string& name) const {
    for (std::size_t k = 0; k < names.size(); ++k)
      if (names[k] == name) return u.at(node).at(k);
    ADD_FAILURE() << "no freedom " << name;
    return 0.0;
  }
};

Results run_deck(const Deck& d, const std::vector<std::string>& mode) {
  Workspace ws;
  ws.write("B", d.command_file("NNJJJJ"));
  ws.write("S", d.structure_file());
  std::vector<std::string> args = mode;
  args.insert(args.end(), {"--csv=x", "B", "S"});
  Results r;
  r.run = run_binary(TRAGWERK_BINARY, args);
  r.report = report_text(ws.read("LPT1"));
  r.names = d.names;
  for (const auto& row : csv_rows(ws.read("x-verschiebungen.csv"))) {
    if (row.at(0) != "1") continue;
    std::vector<double> v;
    for (std::size_t k = 2; k < row.size(); ++k) v.push_back(std::stod(row[k]));
    r.u[std::stoi(row.at(1))] = v;
  }
  for (const auto& row : csv_rows(ws.read("x-elemente.csv")))
    if (row.at(0) == "1")
      r.force[{std::stoi(row.at(1)), row.at(3).empty() ? 0 : std::stoi(row.at(3)), row.at(4)}] =
          std::stod(row.at(5));
  for (const auto& row : csv_rows(ws.read("x-reaktionen.csv")))
    if (row.at(0) == "1") r.reaction[{std::stoi(row.at(1)), row.at(2)}] = std::stod(row.at(3));
  return r;
}

// A value against its formula, relative to the size the case sets.
void expect_close(double expected, double actual, double scale, const char* what) {
  EXPECT_NEAR(expected, actual, 1e-9 * scale) << what;
}

Deck plane_frame() {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9.0};
  d.names = {"UX", "UY", "RZ"};
  d.references = {{1, {9, E, A, I, 0, 0, 0}}};
  return d;
}

struct ClosedForm {
  const char* name;
  std::function<Deck()> deck;
  std::function<void(const Results&)> check;
};

class ReleasedStructure : public ::testing::TestWithParam<ClosedForm> {};

TEST_P(ReleasedStructure, MatchesItsClosedFormInEveryMode) {
  const Deck d = GetParam().deck();
  for (const auto& mode : MODES) {
    SCOPED_TRACE(mode.empty() ? "legacy" : mode.back());
    const Results r = run_deck(d, mode);
    ASSERT_EQ(0, r.run.status) << r.run.err << r.report;
    EXPECT_EQ("", r.run.err);
    EXPECT_EQ(std::string::npos, r.report.find("GLEICHGEWICHT")) << r.report;
    GetParam().check(r);
  }
}

// Two beams hinged at both ends, meeting at node 3 (its rotation held): a two-bar truss.
ClosedForm beams_as_bars() {
  static constexpr double a = 300.0, h = 400.0;
  return {"BeamsReleasedAtBothEndsActAsBars",
          [] {
            Deck d = plane_frame();
            d.nodes = {{1, {0, 0, 0}}, {2, {2 * a, 0, 0}}, {3, {a, h, 0}}};
            d.elements = {{1, 1, {1, 3}}, {2, 1, {2, 3}}};
            d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}},
                          {2, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}},
                          {3, {{"RZ", 0.0}}}};
            d.loads = {{3, 1, {0, -P, 0}}};
            for (int e = 1; e <= 2; ++e)
              for (int end = 1; end <= 2; ++end) d.releases.push_back({e, end, {{"MZ", 0.0}}});
            return d;
          },
          [](const Results& r) {
            const double L = std::hypot(a, h), sin = h / L;
            const double N = -P / (2.0 * sin);  // each bar, compression
            for (int e = 1; e <= 2; ++e) {
              const int far = e;  // the supported node of the bar
              expect_close(N, r.force.at({e, 3, "FLAENGS"}), P, "axial force at node 3");
              expect_close(-N, r.force.at({e, far, "FLAENGS"}), P, "axial force at the support");
              EXPECT_EQ(0.0, r.force.at({e, far, "MBZ"}));
              EXPECT_EQ(0.0, r.force.at({e, 3, "MBZ"}));
              EXPECT_NEAR(0.0, r.force.at({e, 3, "FQUER"}), 1e-9 * P);
            }
            const double v3 = -P * L / (2.0 * E * A * sin * sin);
            expect_close(v3, r.displacement(3, "UY"), std::abs(v3), "v3");
            EXPECT_NEAR(0.0, r.displacement(3, "UX"), 1e-9 * std::abs(v3));
          }};
}

// A cantilever 1-2 hinged at 2 to a span 2-3 on a roller: the load at the hinge is the
// cantilever's alone, the roller carries nothing.
ClosedForm cantilever_with_hinged_span() {
  static constexpr double a = 300.0, b = 200.0;
  return {"PropedCantileverWithAHinge",
          [] {
            Deck d = plane_frame();
            d.nodes = {{1, {0, 0, 0}}, {2, {a, 0, 0}}, {3, {a + b, 0, 0}}};
            d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}};
            d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}, {3, {{"UY", 0.0}}}};
            d.loads = {{2, 1, {0, -P, 0}}};
            d.releases = {{1, 2, {{"MZ", 0.0}}}};
            return d;
          },
          [](const Results& r) {
            const double v2 = -P * a * a * a / (3.0 * E * I);
            expect_close(v2, r.displacement(2, "UY"), std::abs(v2), "v2");
            expect_close(P, r.reaction.at({1, "UY"}), P, "R1");
            expect_close(P * a, r.reaction.at({1, "RZ"}), P * a, "M1");
            EXPECT_NEAR(0.0, r.reaction.at({3, "UY"}), 1e-9 * P);
            expect_close(P * a, r.force.at({1, 1, "MBZ"}), P * a, "moment at the fixed end");
            EXPECT_EQ(0.0, r.force.at({1, 2, "MBZ"}));
            // The span turns about the roller; the cantilever's end turns with its slope.
            const double span = -v2 / b, end = -P * a * a / (2.0 * E * I);
            expect_close(span, r.displacement(2, "RZ"), std::abs(span), "rotation at 2");
            const std::regex relative(R"(GELENK AM KNOTEN    2:  DMZ= *(\S+))");
            std::smatch m;
            ASSERT_TRUE(std::regex_search(r.report, m, relative)) << r.report;
            EXPECT_NEAR(end - span, std::stod(m[1].str()), 1e-4 * std::abs(end - span));
            expect_close(end - span, r.force.at({1, 2, "DMZ"}), std::abs(end - span), "in the CSV");
          }};
}

// Two spans on three supports with a hinge at c into the second span, loaded in the middle of
// the hinged part: statically determinate.
ClosedForm gerber_beam() {
  static constexpr double L = 600.0, c = 150.0;
  return {"TwoSpanGerberBeam",
          [] {
            Deck d = plane_frame();
            d.nodes = {{1, {0, 0, 0}},
                       {2, {L, 0, 0}},
                       {3, {L + c, 0, 0}},
                       {4, {L + c + (L - c) / 2, 0, 0}},
                       {5, {2 * L, 0, 0}}};
            d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}, {3, 1, {3, 4}}, {4, 1, {4, 5}}};
            d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {2, {{"UY", 0.0}}}, {5, {{"UY", 0.0}}}};
            d.loads = {{4, 1, {0, -P, 0}}};
            d.releases = {{2, 2, {{"MZ", 0.0}}}};
            return d;
          },
          [](const Results& r) {
            expect_close(-P * c / (2 * L), r.reaction.at({1, "UY"}), P, "R1");
            expect_close(P * (L + c) / (2 * L), r.reaction.at({2, "UY"}), P, "R2");
            expect_close(P / 2, r.reaction.at({5, "UY"}), P, "R5");
            EXPECT_EQ(0.0, r.force.at({2, 3, "MBZ"}));
            // The overhang 2-3 a cantilever from 2 under the hinge force P/2: the moment that holds it.
            expect_close(P * c / 2, r.force.at({2, 2, "MBZ"}), P * c, "moment over support 2");
            expect_close(P / 2 * (L - c) / 2, std::abs(r.force.at({3, 4, "MBZ"})), P * L,
                         "moment under the load");
          }};
}

// A portal frame, its beam pinned at both ends: two cantilever columns linked by a bar.
ClosedForm portal_frame() {
  static constexpr double h = 400.0, L = 600.0, H = 20.0;
  return {"PortalFrameWithPinnedBeamEnds",
          [] {
            Deck d = plane_frame();
            d.nodes = {{1, {0, 0, 0}}, {2, {0, h, 0}}, {3, {L, h, 0}}, {4, {L, 0, 0}}};
            d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}, {3, 1, {4, 3}}};
            d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}},
                          {4, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}};
            d.loads = {{2, 1, {H, 0, 0}}};
            d.releases = {{2, 1, {{"MZ", 0.0}}}, {2, 2, {{"MZ", 0.0}}}};
            return d;
          },
          [](const Results& r) {
            const double kc = 3.0 * E * I / (h * h * h), kb = E * A / L;
            const double u2 = H / (kc + kb * kc / (kc + kb)), u3 = kb * u2 / (kc + kb);
            expect_close(u2, r.displacement(2, "UX"), u2, "u2");
            expect_close(u3, r.displacement(3, "UX"), u2, "u3");
            expect_close(kc * u2 * h, r.reaction.at({1, "RZ"}), H * h, "M1");
            expect_close(kc * u3 * h, r.reaction.at({4, "RZ"}), H * h, "M4");
            expect_close(-kc * u2, r.reaction.at({1, "UX"}), H, "H1");
            for (int end : {2, 3}) EXPECT_EQ(0.0, r.force.at({2, end, "MBZ"}));
          }};
}

// A beam on a roller at 2, its end 1 held by a rotational spring k to a fixed node, turned by a
// moment at 2: the stiffness at 2 lies between the pinned 3EI/L and the fixed 4EI/L.
ClosedForm partial_fixity(const char* name, double factor) {
  static constexpr double L = 400.0, M0 = 5000.0;
  return {name,
          [factor] {
            Deck d = plane_frame();
            d.nodes = {{1, {0, 0, 0}}, {2, {L, 0, 0}}};
            d.elements = {{1, 1, {1, 2}}};
            d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}, {2, {{"UY", 0.0}}}};
            d.loads = {{2, 1, {0, 0, M0}}};
            d.releases = {{1, 1, {{"MZ", factor * E * I / L}}}};
            return d;
          },
          [factor](const Results& r) {
            const double k = factor * E * I / L;
            const double S =
                4 * E * I / L - (2 * E * I / L) * (2 * E * I / L) / (4 * E * I / L + k);
            const double theta = M0 / S;
            expect_close(theta, r.displacement(2, "RZ"), theta, "rotation at 2");
            // The limits: pinned below, fixed above.
            const double pinned = M0 * L / (3 * E * I), fixed = M0 * L / (4 * E * I);
            EXPECT_LE(theta, pinned * (1 + 1e-12));
            EXPECT_GE(theta, fixed * (1 - 1e-12));
            if (factor == 0.0) {
              EXPECT_EQ(0.0, r.force.at({1, 1, "MBZ"}));
              expect_close(pinned, theta, pinned, "k = 0 is pinned");
            }
            if (factor > 1e8) { EXPECT_NEAR(fixed, r.displacement(2, "RZ"), 1e-8 * fixed); }
          }};
}

// A bar on a spring at its free end: u = F/(k + EA/L).
ClosedForm bar_on_spring(const char* name, double factor) {
  static constexpr double L = 200.0, F = 50.0;
  return {name,
          [factor] {
            Deck d;
            d.nodes = {{1, {0, 0, 0}}, {2, {L, 0, 0}}};
            d.elements = {{1, 1, {1, 2}}};
            d.references = {{1, {4, E, A, 0, 0, 0, 0}}};
            d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {2, {{"UY", 0.0}}}};
            d.springs = {{2, {{"UX", factor * E * A / L}}}};
            d.loads = {{2, 1, {F, 0}}};
            return d;
          },
          [factor](const Results& r) {
            const double k = factor * E * A / L, u = F / (k + E * A / L);
            expect_close(u, r.displacement(2, "UX"), u, "u");
            expect_close(E * A / L * u, r.force.at({1, 0, "F"}), F, "bar force");
            expect_close(-E * A / L * u, r.reaction.at({1, "UX"}), F, "rigid reaction");
            expect_close(-k * u, r.reaction.at({2, "UX-FEDER"}), F, "spring force");
            const std::regex spring(R"( +2 +UX-FEDER: +(\S+))");
            std::smatch m;
            ASSERT_TRUE(std::regex_search(r.report, m, spring)) << r.report;
            // Printed to three digits (E12.3): half a unit of the third.
            const double digit = std::pow(10.0, std::floor(std::log10(std::abs(k * u))) - 2);
            EXPECT_NEAR(-k * u, std::stod(m[1].str()), 0.5 * digit * (1 + 1e-9));
          }};
}

// A beam on two vertical springs, held in UX at 1 only, loaded in its middle.
ClosedForm beam_on_two_springs() {
  static constexpr double L = 600.0, k1 = 40.0, k2 = 90.0;
  return {"BeamOnTwoSprings",
          [] {
            Deck d = plane_frame();
            d.nodes = {{1, {0, 0, 0}}, {2, {L / 2, 0, 0}}, {3, {L, 0, 0}}};
            d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}};
            d.supports = {{1, {{"UX", 0.0}}}};
            d.springs = {{1, {{"UY", k1}}}, {3, {{"UY", k2}}}};
            d.loads = {{2, 1, {0, -P, 0}}};
            return d;
          },
          [](const Results& r) {
            const double v1 = -P / (2 * k1), v3 = -P / (2 * k2);
            const double v2 = (v1 + v3) / 2 - P * L * L * L / (48 * E * I);
            expect_close(v1, r.displacement(1, "UY"), std::abs(v2), "v1");
            expect_close(v3, r.displacement(3, "UY"), std::abs(v2), "v3");
            expect_close(v2, r.displacement(2, "UY"), std::abs(v2), "v2");
            expect_close(P * L / 4, std::abs(r.force.at({1, 2, "MBZ"})), P * L, "moment");
          }};
}

// A space L: beam 1-2 along X fixed at 1, beam 2-3 along Y, loaded in Z at 3; the torsion of
// 1-2 at 2 released into a spring k_t in series with the beam's own GJ/a.
ClosedForm space_torsion_release() {
  static constexpr double a = 300.0, b = 200.0, nu = 0.3, Is = 5000.0, J = 9000.0, kt = 2.0e6;
  return {
      "SpaceBeamWithATorsionSpring",
      [] {
        Deck d;
        d.ndim = 3;
        d.nfg = 6;
        d.type_codes = {9.0};
        d.names = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
        d.references = {{1, {9, E, A, nu, Is, Is, J}}};
        d.nodes = {{1, {0, 0, 0}}, {2, {a, 0, 0}}, {3, {a, b, 0}}};
        d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}};
        d.supports = {
            {1, {{"UX", 0.0}, {"UY", 0.0}, {"UZ", 0.0}, {"RX", 0.0}, {"RY", 0.0}, {"RZ", 0.0}}}};
        d.loads = {{3, 1, {0, 0, -P, 0, 0, 0}}};
        d.releases = {{1, 2, {{"MX", kt}}}};
        return d;
      },
      [](const Results& r) {
        const double G = E / (2 * (1 + nu));
        const double w3 = -P * (a * a * a / (3 * E * Is) + b * b * b / (3 * E * Is) +
                                b * b * (a / (G * J) + 1 / kt));
        expect_close(w3, r.displacement(3, "UZ"), std::abs(w3), "w3");
        expect_close(P * b, std::abs(r.force.at({1, 2, "MTORS"})), P * b, "torque");
      }};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReleasedStructure,
    ::testing::Values(
        beams_as_bars(), cantilever_with_hinged_span(), gerber_beam(), portal_frame(),
        partial_fixity("PartialFixityFullRelease", 0.0),
        partial_fixity("PartialFixityWeakSpring", 1e-6), partial_fixity("PartialFixityHalf", 0.5),
        partial_fixity("PartialFixityStiff", 10.0), partial_fixity("PartialFixityRigidLimit", 1e9),
        bar_on_spring("BarOnASoftSpring", 0.1), bar_on_spring("BarOnASpring", 1.0),
        bar_on_spring("BarOnAStiffSpring", 100.0), beam_on_two_springs(), space_torsion_release()),
    [](const ::testing::TestParamInfo<ClosedForm>& info) { return std::string(info.param.name); });

// A released structure that can move: the pivot rule stops it, naming node and freedom.
struct Mechanism {
  const char* name;
  std::function<void(Deck&)> make;
  std::string where;  // the stderr's naming of node and freedom; empty: any
};

class ReleasedMechanism : public ::testing::TestWithParam<Mechanism> {};

TEST_P(ReleasedMechanism, EndsWithThePivotMessageAndNoNumbers) {
  Deck d = plane_frame();
  d.nodes = {{1, {0, 0, 0}}, {2, {300, 0, 0}}, {3, {600, 0, 0}}};
  d.elements = {{1, 1, {1, 2}}, {2, 1, {2, 3}}};
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}}};
  d.loads = {{2, 1, {0, -P, 0}}};
  GetParam().make(d);
  for (const auto& mode : MODES) {
    SCOPED_TRACE(mode.empty() ? "legacy" : mode.back());
    const Results r = run_deck(d, mode);
    EXPECT_EQ(1, r.run.status) << r.run.err;
    EXPECT_NE(std::string::npos, r.run.err.find("Gleichungssystem ist singulaer")) << r.run.err;
    EXPECT_NE(std::string::npos, r.run.err.find(GetParam().where)) << r.run.err;
    EXPECT_NE(std::string::npos, r.run.err.find(", Freiheitsgrad ")) << r.run.err;
    EXPECT_EQ(std::string::npos, r.report.find("VERSCHIEBUNGEN DER STRUKTUR")) << r.report;
    EXPECT_TRUE(r.u.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReleasedMechanism,
    ::testing::Values(
        // Both ends at node 2 hinged: nothing turns node 2.
        Mechanism{"HingesOnBothSidesOfANode",
                  [](Deck& d) {
                    d.supports.push_back({3, {{"UY", 0.0}}});
                    d.releases = {{1, 2, {{"MZ", 0.0}}}, {2, 1, {{"MZ", 0.0}}}};
                  },
                  "Knoten 2, Freiheitsgrad RZ"},
        // A hinge at 2 of a cantilever 1-2-3: the arm 2-3 falls.
        Mechanism{"HingeInACantilever",
                  [](Deck& d) {
                    d.releases = {{2, 1, {{"MZ", 0.0}}}};
                  },
                  "Knoten "},
        // The axial force released at 2 of a cantilever: the arm slides along its axis.
        Mechanism{"AxialReleaseInACantilever",
                  [](Deck& d) {
                    d.releases = {{2, 1, {{"NX", 0.0}}}};
                  },
                  "Knoten "}),
    [](const ::testing::TestParamInfo<Mechanism>& info) { return std::string(info.param.name); });

}  // namespace
