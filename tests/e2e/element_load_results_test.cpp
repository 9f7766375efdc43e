// Loads on elements end to end: closed-form beams and bars (plane and space, local and global
// directions) run by the built program in the legacy mode, the large mode on the band solver
// and on CHOLMOD; the exported end forces, displacements and reactions held to the formulas,
// the report's span moments to their printed digits, the equilibrium check silent.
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
#include "e2e/exported_values.hpp"
#include "support/deck.hpp"
#include "support/workspace.hpp"

using testing_support::Deck;
using testing_support::DeckElementLoad;
using testing_support::DeckRelease;
using testing_support::report_text;
using testing_support::run_binary;
using testing_support::Workspace;

namespace {

constexpr double E = 21000.0, A = 53.8, I = 8356.0;            // plane beams
// IZ equals the plane I, while IY is about fourteen times smaller, so a mix-up of the two bending
// planes cannot go unnoticed.
constexpr double IZ = 8356.0, IY = 604.0, J = 20.1, NU = 0.3;  // space beams
constexpr double L = 600.0;

// The results of a run: the exported values and the report's span moments.
struct Results : e2e::ExportedValues {
  // Each moment has four numbers: maximum, its position, minimum, its position. A plane beam has
  // one such group; a space beam has MBY at 0 to 3 and MBZ at 4 to 7.
  std::vector<std::vector<double>> span;  // per loaded beam, the numbers
};

Results parse(const std::map<std::string, std::string>& files) {
  // The exported values fill the base part, and the span list starts empty.
  Results r{e2e::exported_values(files), {}};
  std::string line;
  const std::string report = report_text(files.at("LPT1"));
  // A decimal point and an exponent are both required, so 0.225E+05 is taken while plain integers
  // on the line, such as an element number, are passed over.
  const std::regex number(R"([-+]?\d*\.\d+E[-+]\d+|-?\.\d+E[-+]\d+)");
  std::stringstream lines(report);
  while (std::getline(lines, line)) {
    // Only the lines with the span moments count; they are kept in the order of the report, so
    // index 0 is the first loaded beam.
    if (line.find("IM FELD:") == std::string::npos) continue;
    std::vector<double> v;
    for (auto m = std::sregex_iterator(line.begin(), line.end(), number);
         m != std::sregex_iterator(); ++m)
      v.push_back(std::stod(m->str()));
    r.span.push_back(v);
  }
  return r;
}

// Beams of length L along the direction (cx, cy) in the plane, n elements, the nodes' supports.
Deck plane_beam(int n, double cx, double cy, std::vector<std::vector<std::string>> held) {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9.0};
  d.names = {"UX", "UY", "RZ"};
  // n elements need n + 1 nodes, numbered from 1. The product k * L is formed first and is a
  // double, so no integer division occurs: n = 2 gives 0, 300 and 600. The direction must have
  // length 1, or the beam would not be L long.
  for (int k = 0; k <= n; ++k) d.nodes.push_back({k + 1, {k * L / n * cx, k * L / n * cy, 0}});
  for (int k = 1; k <= n; ++k) d.elements.push_back({k, 1, {k, k + 1}});
  d.references = {{1, {9, E, A, I, 0, 0, 0}}};
  // Entry k belongs to node k + 1. An empty entry, or a list that ends early, leaves the node
  // free, and no support record is written for it.
  for (std::size_t k = 0; k < held.size(); ++k) {
    if (held[k].empty()) continue;
    testing_support::DeckSupport s{static_cast<int>(k) + 1, {}};
    for (const auto& name : held[k]) s.slots.push_back({name, 0.0});
    d.supports.push_back(s);
  }
  // A nodal load of zero brings load case 1 into the run, which the element loads need, without
  // adding anything to the results.
  d.loads = {{1, 1, {0, 0, 0}}};
  return d;
}

// Builds on the plane beam for numbering and element chain, then replaces whatever depends on the
// dimension: freedoms, coordinates, properties, supports and the length of the nodal load.
Deck space_beam(int n, std::array<double, 3> c, std::vector<std::vector<std::string>> held) {
  Deck d = plane_beam(n, 1, 0, {});
  d.ndim = 3;
  d.nfg = 6;
  d.names = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
  for (int k = 0; k <= n; ++k)
    d.nodes[static_cast<std::size_t>(k)].x = {k * L / n * c[0], k * L / n * c[1], k * L / n * c[2]};
  // The same type code has another layout in space: the Poisson ratio comes after the area,
  // followed by the two moments of inertia and the torsion constant.
  d.references = {{1, {9, E, A, NU, IZ, IY, J}}};
  d.supports.clear();
  for (std::size_t k = 0; k < held.size(); ++k) {
    if (held[k].empty()) continue;
    testing_support::DeckSupport s{static_cast<int>(k) + 1, {}};
    for (const auto& name : held[k]) s.slots.push_back({name, 0.0});
    d.supports.push_back(s);
  }
  d.loads = {{1, 1, {0, 0, 0, 0, 0, 0}}};
  return d;
}

const std::vector<std::string> PIN = {"UX", "UY"}, ROLLER = {"UY"}, FIXED = {"UX", "UY", "RZ"};
// The pin also holds RX, since otherwise the beam could spin about its own axis and the system
// would have no unique solution. With the roller this makes six held freedoms, just enough for a
// beam along X.
const std::vector<std::string> SPACE_PIN = {"UX", "UY", "UZ", "RX"}, SPACE_ROLLER = {"UY", "UZ"};
const std::vector<std::string> SPACE_FIXED = {"UX", "UY", "UZ", "RX", "RY", "RZ"};

// Near within a part in 1e9 of the scale (the exported values), or 1e-4 for the report's digits.
void near(double expected, double actual, double scale, const std::string& what,
          double part = 1e-9) {
  // The tolerance hangs on the scale and not on the expected value, so an expected zero can be
  // checked too. The absolute value is needed because many callers pass a scale with the negative
  // q in it: q * L * L = -180000 allows 1.8e-4 for exported values and 18 for printed ones.
  EXPECT_NEAR(expected, actual, part * std::fabs(scale)) << what;
}

struct ClosedForm {
  // Becomes part of the test's name, so letters and digits only, and no name twice across both
  // tables.
  const char* name;
  std::function<Deck()> deck;
  // Holds the expectations themselves; a failed ASSERT inside leaves this function only.
  std::function<void(const Results&)> check;
};

// Because q is negative, the formulas below carry a minus wherever the result is positive: -q * L
// * L / 8 is 22500.
const double q = -0.5;  // a line load, along -y where it acts across

const ClosedForm CASES[] = {
    {"SimplySupportedUniformLocal",
     [] {
       // Two elements put a node at midspan, so deflection and moment there can be read from the
       // exported values.
       Deck d = plane_beam(2, 1, 0, {PIN, {}, ROLLER});
       d.element_loads = {{1, 1, "GL", "LY", {q}}, {2, 1, "GL", "LY", {q}}};
       return d;
     },
     [](const Results& r) {
       // About -4.81, hence the scale of 5.
       near(5 * q * std::pow(L, 4) / (384 * E * I), r.u.at({1, 2})[1], 5, "w mid");
       near(-q * L * L / 8, r.ends.at({1, 2, "MBZ"}), q * L * L, "M mid");
       near(-q * L / 2, r.reactions.at({1, "UY"}), q * L, "R1");
       // Both elements are loaded and each has its own span line; the assertion guards the
       // indexing that follows.
       ASSERT_EQ(2u, r.span.size());
       near(-q * L * L / 8, r.span[0][0], q * L * L, "span max", 1e-4);
       // Positions count from the start of the element: the first one is 300 long and has its
       // maximum at its far end.
       near(L / 2, r.span[0][1], L, "at", 1e-4);
     }},
    {"InclinedPinnedUniformGlobal",  // along (3, 4), the load given by its global components
     [] {
       const double c = 0.6, s = 0.8;
       // Pinned at both ends, because a roller that holds UY alone would push along the inclined
       // axis and spoil the zero axial force.
       Deck d = plane_beam(2, c, s, {PIN, {}, PIN});
       for (int e = 1; e <= 2; ++e) {
         // The local y axis is (-s, c), so a load q across the beam has the global parts -s * q =
         // 0.4 and c * q = -0.3. Along the axis they cancel: 0.6 * 0.4 - 0.8 * 0.3 = 0.
         d.element_loads.push_back({e, 1, "GL", "GX", {-s * q}});
         d.element_loads.push_back({e, 1, "GL", "GY", {c * q}});
       }
       return d;
     },
     [](const Results& r) {
       const double c = 0.6, s = 0.8;
       const auto& u = r.u.at({1, 2});
       // The product with (-s, c) turns the global components back into the deflection across the
       // beam.
       near(5 * q * std::pow(L, 4) / (384 * E * I), -s * u[0] + c * u[1], 5, "w mid");
       near(-q * L * L / 8, r.ends.at({1, 2, "MBZ"}), q * L * L, "M mid");
       near(0.0, r.ends.at({1, 1, "FLAENGS"}), q * L, "no axial force");
     }},
    {"FixedFixedUniform",
     [] {
       Deck d = plane_beam(1, 1, 0, {FIXED, FIXED});
       d.element_loads = {{1, 1, "GL", "GY", {q}}};
       return d;
     },
     [](const Results& r) {
       // End values are forces on the element's end, span values are section moments. At end 1 the
       // two have opposite signs, at end 2 the same: here +15000 and -15000 for a section moment
       // of -15000 at both walls.
       near(-q * L * L / 12, r.ends.at({1, 1, "MBZ"}), q * L * L, "M1");
       near(q * L * L / 12, r.ends.at({1, 2, "MBZ"}), q * L * L, "M2");
       near(-q * L / 2, r.ends.at({1, 1, "FQUER"}), q * L, "V1");
       near(-q * L / 2, r.reactions.at({2, "UY"}), q * L, "R2");
       near(-q * L * L / 12, r.reactions.at({1, "RZ"}), q * L * L, "support moment");
       // The field moment is 22500 - 15000 = 7500.
       near(-q * L * L / 24, r.span[0][0], q * L * L, "field", 1e-4);
     }},
    {"ProppedCantileverUniform",
     [] {
       Deck d = plane_beam(1, 1, 0, {FIXED, ROLLER});
       d.element_loads = {{1, 1, "GL", "LY", {q}}};
       return d;
     },
     [](const Results& r) {
       near(-3 * q * L / 8, r.reactions.at({2, "UY"}), q * L, "R prop");
       near(-q * L * L / 8, r.ends.at({1, 1, "MBZ"}), q * L * L, "M fixed");
       // 12656.25 at 375 from the wall, where the shear passes through zero; the minimum of -22500
       // is the wall moment with the sign of a section moment.
       near(-9 * q * L * L / 128, r.span[0][0], q * L * L, "field max", 1e-4);
       near(5 * L / 8, r.span[0][1], L, "at", 1e-4);
       near(q * L * L / 8, r.span[0][2], q * L * L, "min at the wall", 1e-4);
     }},
    {"FixedFixedSingleForce",
     [] {
       Deck d = plane_beam(1, 1, 0, {FIXED, FIXED});
       // The values of a single load are its size and its distance from the element's first node.
       d.element_loads = {{1, 1, "EF", "LY", {-10, 200}}};
       return d;
     },
     [](const Results& r) {
       const double P = -10, a = 200, b = L - a;
       // With a = 200 and b = 400 the end moments are 888.9 and -444.4; the wall nearer to the
       // force takes the larger one.
       near(-P * a * b * b / (L * L), r.ends.at({1, 1, "MBZ"}), 1e4, "M1");
       near(P * a * a * b / (L * L), r.ends.at({1, 2, "MBZ"}), 1e4, "M2");
       near(-P * b * b * (3 * a + b) / (L * L * L), r.ends.at({1, 1, "FQUER"}), 10, "V1");
     }},
    {"SimplySupportedSingleForce",
     [] {
       Deck d = plane_beam(1, 1, 0, {PIN, ROLLER});
       d.element_loads = {{1, 1, "EF", "GY", {-10, 200}}};
       return d;
     },
     [](const Results& r) {
       const double P = -10, a = 200, b = L - a;
       near(-P * b / L, r.reactions.at({1, "UY"}), 10, "R1");
       // 10 * 200 * 400 / 600 = 1333.3; the moment line has its peak under the force.
       near(-P * a * b / L, r.span[0][0], 1e4, "M at the force", 1e-4);
       near(a, r.span[0][1], L, "at", 1e-4);
     }},
    {"SimplySupportedSingleMoment",
     [] {
       Deck d = plane_beam(1, 1, 0, {PIN, ROLLER});
       d.element_loads = {{1, 1, "EM", "GZ", {900, 200}}};
       return d;
     },
     [](const Results& r) {
       const double M0 = 900, a = 200, b = L - a;
       near(M0 / L, r.reactions.at({1, "UY"}), 1, "R1");
       near(-M0 / L, r.reactions.at({2, "UY"}), 1, "R2");
       // The moment line jumps by 900 at the load: 300 just before it and -600 just after. Maximum
       // and minimum therefore belong to the same position, 200.
       near(M0 * a / L, r.span[0][0], M0, "before the moment", 1e-4);
       near(-M0 * b / L, r.span[0][2], M0, "after it", 1e-4);
       near(a, r.span[0][3], L, "at", 1e-4);
     }},
    {"FixedFixedTriangle",
     [] {
       Deck d = plane_beam(1, 1, 0, {FIXED, FIXED});
       // The two values are the intensities at the start and the end; with the positions left out
       // the load covers the whole element.
       d.element_loads = {{1, 1, "TR", "LY", {0, q}}};
       return d;
     },
     [](const Results& r) {
       near(-q * L * L / 30, r.ends.at({1, 1, "MBZ"}), q * L * L, "M at the zero end");
       near(q * L * L / 20, r.ends.at({1, 2, "MBZ"}), q * L * L, "M at the full end");
       near(-3 * q * L / 20, r.ends.at({1, 1, "FQUER"}), q * L, "V1");
     }},
    {"SimplySupportedPartialUniform",
     [] {
       Deck d = plane_beam(1, 1, 0, {PIN, ROLLER});
       d.element_loads = {{1, 1, "GL", "LY", {q, 100, 400}}};
       return d;
     },
     [](const Results& r) {
       const double a = 100, b = 400, W = q * (b - a), xbar = (a + b) / 2;
       // The load of 150 has its centre at 250, so the first support takes 150 * 350 / 600 = 87.5.
       const double R1 = -W * (L - xbar) / L;
       near(R1, r.reactions.at({1, "UY"}), q * L, "R1");
       // The shear falls by 0.5 per unit length from the start of the load, so it vanishes at 100
       // + 87.5 / 0.5 = 275. The maximum there is 87.5 * 275 - 0.5 * 175 * 175 / 2 = 16406.25.
       const double x0 = a + R1 / -q;  // zero shear
       near(R1 * x0 + q * (x0 - a) * (x0 - a) / 2, r.span[0][0], q * L * L, "max", 1e-4);
       near(x0, r.span[0][1], L, "at", 1e-4);
     }},
    {"FixedFixedUniformTemperature",
     [] {
       Deck d = plane_beam(1, 1, 0, {FIXED, FIXED});
       d.element_loads = {{1, 1, "TE", "", {1.2e-5, 30}}};
       return d;
     },
     [](const Results& r) {
       // The prevented strain 1.2e-5 * 30 times EA gives about 406.7. Both ends are pushed
       // inwards, hence the opposite signs below.
       const double N = E * A * 1.2e-5 * 30;
       near(N, r.ends.at({1, 1, "FLAENGS"}), N, "pushed at end 1");
       near(-N, r.ends.at({1, 2, "FLAENGS"}), N, "and at end 2");
       near(0.0, r.ends.at({1, 1, "MBZ"}), N, "no moment");
     }},
    {"FixedFixedGradient",
     [] {
       Deck d = plane_beam(1, 1, 0, {FIXED, FIXED});
       // For a gradient the values are the expansion coefficient, the uniform part (here none),
       // the temperature difference and the depth it acts over.
       d.element_loads = {{1, 1, "TE", "LY", {1.2e-5, 0, 20, 30}}};
       return d;
     },
     [](const Results& r) {
       const double Mt = E * I * 1.2e-5 * 20 / 30;
       near(-Mt, r.ends.at({1, 1, "MBZ"}), Mt, "M1");
       near(Mt, r.ends.at({1, 2, "MBZ"}), Mt, "M2");
       // The moment is the same along the whole beam, so maximum and minimum must both give it.
       near(Mt, r.span[0][0], Mt, "constant along", 1e-4);
       near(Mt, r.span[0][2], Mt, "everywhere", 1e-4);
     }},
    {"CantileverTipUnderAGradient",
     [] {
       Deck d = plane_beam(1, 1, 0, {FIXED, {}});
       d.element_loads = {{1, 1, "TE", "LY", {1.2e-5, 0, 20, 30}}};
       return d;
     },
     [](const Results& r) {
       const double kappa = 1.2e-5 * 20 / 30;
       // The free beam bends with the curvature 8e-6, which gives -1.44 at the tip. It is
       // statically determinate, so no moment arises.
       near(-kappa * L * L / 2, r.u.at({1, 2})[1], kappa * L * L, "tip deflection");
       near(-kappa * L, r.u.at({1, 2})[2], kappa * L, "tip rotation");
       near(0.0, r.ends.at({1, 1, "MBZ"}), E * I * kappa, "no moment");
     }},
    {"FixedFixedBarTemperature",
     [] {
       Deck d;
       d.nodes = {{1, {0, 0, 0}}, {2, {L * 0.6, L * 0.8, 0}}};
       // A bar has no bending stiffness and only translations, so this deck is built directly and
       // not from the beam helper. The direction (0.6, 0.8) keeps the length at L.
       d.elements = {{1, 1, {1, 2}}};
       d.references = {{1, {4, E, A, 0, 0, 0, 0}}};
       d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {2, {{"UX", 0.0}, {"UY", 0.0}}}};
       d.loads = {{1, 1, {0, 0}}};
       d.element_loads = {{1, 1, "TE", "", {1.2e-5, 30}}};
       return d;
     },
     [](const Results& r) {
       const double N = E * A * 1.2e-5 * 30;
       // A bar has one force for the whole element, filed under 0 in place of an end.
       near(-N, r.ends.at({1, 0, "F"}), N, "compression");
       near(-0.6 * N, r.reactions.at({2, "UX"}), N, "support pushes back");
     }},
    {"SpaceSimplySupportedGlobalZAndY",
     [] {
       Deck d = space_beam(2, {1, 0, 0}, {SPACE_PIN, {}, SPACE_ROLLER});
       for (int e = 1; e <= 2; ++e) {
         // The two bending planes carry different loads, q and 2 * q, so swapped axes or mixed-up
         // results would show.
         d.element_loads.push_back({e, 1, "GL", "GZ", {q}});
         d.element_loads.push_back({e, 1, "GL", "LY", {2 * q}});
       }
       return d;
     },
     [](const Results& r) {
       const auto& u = r.u.at({1, 2});
       near(5 * q * std::pow(L, 4) / (384 * E * IY), u[2], 50, "w mid");
       near(5 * 2 * q * std::pow(L, 4) / (384 * E * IZ), u[1], 50, "v mid");
       // MBY has the opposite sign to MBZ for a load along the negative axis: it is -22500 at
       // midspan, where MBZ is +45000.
       near(-q * L * L / 8, -r.ends.at({1, 2, "MBY"}), q * L * L, "My mid");
       near(-2 * q * L * L / 8, r.ends.at({1, 2, "MBZ"}), q * L * L, "Mz mid");
       ASSERT_EQ(2u, r.span.size());
       // For the same reason the extreme of MBY is its minimum, at index 2, while that of MBZ is
       // its maximum, at index 4.
       near(q * L * L / 8, r.span[0][2], q * L * L, "MBY extreme", 1e-4);
       near(-2 * q * L * L / 8, r.span[0][4], q * L * L, "MBZ extreme", 1e-4);
     }},
    {"SpaceVerticalColumnGlobalX",  // along Y: local y is -X
     [] {
       Deck d = space_beam(1, {0, 1, 0}, {SPACE_FIXED, SPACE_FIXED});
       d.element_loads = {{1, 1, "GL", "GX", {q}}};
       return d;
     },
     [](const Results& r) {
       // The load of -0.5 along X is +0.5 along local y, so shear and moment change sign against
       // the horizontal beam, while the reaction in X stays positive at 150.
       near(q * L / 2, r.ends.at({1, 1, "FQUERY"}), q * L, "Vy1 (local y = -X)");
       near(q * L * L / 12, r.ends.at({1, 1, "MBZ"}), q * L * L, "Mz1");
       near(-q * L / 2, r.reactions.at({1, "UX"}), q * L, "R1 in X");
     }},
    {"SpaceFixedFixedTorque",
     [] {
       Deck d = space_beam(1, {1, 0, 0}, {SPACE_FIXED, SPACE_FIXED});
       d.element_loads = {{1, 1, "EM", "LX", {500, 200}}};
       return d;
     },
     [](const Results& r) {
       // The torque is shared in inverse proportion to the distance: 333.3 at the near wall and
       // 166.7 at the far one, 500 together.
       near(-500 * (L - 200) / L, r.ends.at({1, 1, "MTORS"}), 500, "T1");
       near(-500 * 200 / L, r.ends.at({1, 2, "MTORS"}), 500, "T2");
     }},
    {"SpaceFixedFixedGradientAcrossZ",
     [] {
       Deck d = space_beam(1, {1, 0, 0}, {SPACE_FIXED, SPACE_FIXED});
       d.element_loads = {{1, 1, "TE", "LZ", {1.2e-5, 0, 20, 30}}};
       return d;
     },
     [](const Results& r) {
       const double Mt = E * IY * 1.2e-5 * 20 / 30;
       // The signs are the reverse of those for a gradient across y, as for the other moments
       // about y.
       near(Mt, r.ends.at({1, 1, "MBY"}), Mt, "My1");
       near(-Mt, r.ends.at({1, 2, "MBY"}), Mt, "My2");
     }},
    {"SpaceCantileverTipUnderAGradientAcrossY",
     [] {
       Deck d = space_beam(1, {1, 0, 0}, {SPACE_FIXED, {}});
       d.element_loads = {{1, 1, "TE", "LY", {1.2e-5, 0, 20, 30}}};
       return d;
     },
     [](const Results& r) {
       const double kappa = 1.2e-5 * 20 / 30;
       // Index 1 is UY and index 5 is RZ in the order of the names of the space beam; a gradient
       // across y must bend the beam in the plane of these two.
       near(-kappa * L * L / 2, r.u.at({1, 2})[1], kappa * L * L, "tip v");
       near(-kappa * L, r.u.at({1, 2})[5], kappa * L, "tip rotation about z");
     }},
};

// Loads on beams with end releases: a beam fixed at both nodes whose releases make it a propped
// cantilever, a simply supported beam, a beam on rotational or axial springs; the released end
// forces exactly 0, the relative rotations across the releases those of the beam theory.
// The span line of the one loaded beam (zeros, and a failure, when the report has not one).
std::vector<double> span_of(const Results& r) {
  EXPECT_EQ(1u, r.span.size()) << "one span line";
  // Two groups of four numbers, so every index used for a space beam stays valid after the failure
  // is noted.
  return r.span.size() == 1 ? r.span[0] : std::vector<double>(8, 0.0);
}

// A release names element, end, freedom and spring stiffness; a stiffness of zero is a full hinge.
const std::vector<DeckRelease> HINGE_2 = {{1, 2, {{"MZ", 0.0}}}};
const std::vector<DeckRelease> HINGES = {{1, 1, {{"MZ", 0.0}}}, {1, 2, {{"MZ", 0.0}}}};

// Both nodes are held completely, so any movement of the beam's ends comes from the releases
// alone.
Deck released_beam(std::vector<DeckRelease> releases, DeckElementLoad load) {
  Deck d = plane_beam(1, 1, 0, {FIXED, FIXED});
  d.releases = std::move(releases);
  d.element_loads = {std::move(load)};
  return d;
}

// Rotational springs k = factor * EI / L at both ends under a uniform load: the end moments
// qL^2/12 * kL / (2 EI + kL), between the pinned (k -> 0) and the fixed (k -> infinity) beam.
ClosedForm partial_fixity(const char* name, double factor) {
  // The spring stiffness is captured by value, because the functions returned here run long after
  // this call has ended. Very small and very large factors bring the result close to the hinged
  // and the fixed beam.
  const double k = factor * E * I / L;
  return {
      name,
      [k] {
        return released_beam({{1, 1, {{"MZ", k}}}, {1, 2, {{"MZ", k}}}}, {1, 1, "GL", "LY", {q}});
      },
      [k](const Results& r) {
        // A factor of 0.5 gives 0.5 / 2.5 = 0.2 of the fixed-end moment, 3000 in size; a factor of
        // 10 gives 10 / 12 of it, 12500.
        const double M_end = q * L * L / 12 * (k * L / (2 * E * I + k * L));
        near(-M_end, r.ends.at({1, 1, "MBZ"}), q * L * L, "M1");
        near(M_end, r.ends.at({1, 2, "MBZ"}), q * L * L, "M2");
        near(-q * L / 2, r.ends.at({1, 1, "FQUER"}), q * L, "V1");
        // The relative rotation in a spring is its moment divided by its stiffness. For k towards
        // zero this becomes q * L^3 / (24 EI), the end rotation of the simply supported beam.
        near(M_end / k, r.ends.at({1, 1, "DMZ"}), std::fabs(q * L * L / k), "spring turns");
        near(-M_end / k, r.ends.at({1, 2, "DMZ"}), std::fabs(q * L * L / k), "both ways");
        // Spring moments relieve the field: 22500 - 3000 = 19500 for a factor of 0.5.
        near(-q * L * L / 8 + M_end, span_of(r)[0], q * L * L, "field", 1e-4);
        near(L / 2, span_of(r)[1], L, "at", 1e-4);
        near(M_end, span_of(r)[2], q * L * L, "at the ends", 1e-4);
      }};
}

const ClosedForm RELEASED[] = {
    {"HingeAtTheSecondEndMakesAProppedCantilever",
     [] {
       return released_beam(HINGE_2, {1, 1, "GL", "LY", {q}});
     },
     [](const Results& r) {
       // Exact equality on purpose: the force at a released end has to be set to zero, not merely
       // come out small.
       EXPECT_EQ(0.0, r.ends.at({1, 2, "MBZ"}));
       near(-3 * q * L / 8, r.reactions.at({2, "UY"}), q * L, "R prop");
       // Node 2 is held against rotation, but the hinge lies between it and the beam, so nothing
       // reaches the support.
       near(0.0, r.reactions.at({2, "RZ"}), q * L * L, "the node holds no moment");
       near(-q * L * L / 8, r.ends.at({1, 1, "MBZ"}), q * L * L, "M fixed");
       near(-q * L * L / 8, r.reactions.at({1, "RZ"}), q * L * L, "support moment");
       near(-q * L * L * L / (48 * E * I), r.ends.at({1, 2, "DMZ"}), 1e-2, "end turns");
       near(-9 * q * L * L / 128, span_of(r)[0], q * L * L, "field max", 1e-4);
       near(5 * L / 8, span_of(r)[1], L, "at", 1e-4);
       near(q * L * L / 8, span_of(r)[2], q * L * L, "min at the wall", 1e-4);
     }},
    {"HingesAtBothEndsMakeASimplySupportedBeam",
     [] {
       return released_beam(HINGES, {1, 1, "GL", "GY", {q}});
     },
     [](const Results& r) {
       EXPECT_EQ(0.0, r.ends.at({1, 1, "MBZ"}));
       EXPECT_EQ(0.0, r.ends.at({1, 2, "MBZ"}));
       near(-q * L / 2, r.ends.at({1, 1, "FQUER"}), q * L, "V1");
       near(-q * L / 2, r.reactions.at({2, "UY"}), q * L, "R2");
       near(0.0, r.reactions.at({1, "RZ"}), q * L * L, "no support moment");
       // About -0.0256. The nodes do not turn, so the relative rotation is the whole end rotation
       // of the beam.
       const double turn = q * L * L * L / (24 * E * I);
       near(turn, r.ends.at({1, 1, "DMZ"}), turn, "end 1 turns down");
       near(-turn, r.ends.at({1, 2, "DMZ"}), turn, "end 2 up");
       near(-q * L * L / 8, span_of(r)[0], q * L * L, "field", 1e-4);
       near(L / 2, span_of(r)[1], L, "at", 1e-4);
       near(0.0, span_of(r)[2], q * L * L, "ends", 1e-4);
     }},
    partial_fixity("PartialFixityHalfTheBendingStiffness", 0.5),
    partial_fixity("PartialFixityTenTimesTheBendingStiffness", 10.0),
    partial_fixity("PartialFixityNearlyPinned", 1e-6),
    partial_fixity("PartialFixityNearlyFixed", 1e6),
    {"HingeAtTheFirstEndUnderASingleForce",  // fixed at node 2, propped at node 1
     [] {
       return released_beam({{1, 1, {{"MZ", 0.0}}}}, {1, 1, "EF", "LY", {-10, 200}});
     },
     [](const Results& r) {
       // The distances are taken from the fixed end at node 2, while the deck measures 200 from
       // node 1; so a is 400 and b is 200.
       const double P = -10, a = L - 200, b = 200;  // a from the fixed end
       EXPECT_EQ(0.0, r.ends.at({1, 1, "MBZ"}));
       near(P * a * b * (L + b) / (2 * L * L), r.ends.at({1, 2, "MBZ"}), 1e4, "M fixed");
       // The prop carries about 5.19, which gives 1037 under the force and 5.185 * 600 - 10 * 400
       // = -889 at the wall.
       const double R_prop = -P * a * a * (3 * L - a) / (2 * L * L * L);
       near(R_prop, r.reactions.at({1, "UY"}), 10, "R prop");
       near(R_prop * b, span_of(r)[0], 1e4, "M at the force", 1e-4);
       near(b, span_of(r)[1], L, "at", 1e-4);
     }},
    {"GradientOnABeamHingedAtBothEnds",  // free to bend: no moment, the ends turn by kappa L / 2
     [] {
       return released_beam(HINGES, {1, 1, "TE", "LY", {1.2e-5, 0, 20, 30}});
     },
     [](const Results& r) {
       const double kappa = 1.2e-5 * 20 / 30;
       EXPECT_EQ(0.0, r.ends.at({1, 1, "MBZ"}));
       EXPECT_EQ(0.0, r.ends.at({1, 2, "MBZ"}));
       // The expected value is zero, so the tolerance needs a scale of its own: the prevented
       // moment divided by the length.
       near(0.0, r.ends.at({1, 1, "FQUER"}), E * I * kappa / L, "no shear");
       near(kappa * L / 2, r.ends.at({1, 1, "DMZ"}), kappa * L, "end 1");
       near(-kappa * L / 2, r.ends.at({1, 2, "DMZ"}), kappa * L, "end 2");
       near(0.0, span_of(r)[0], E * I * kappa, "no moment along", 1e-4);
     }},
    {"UniformTemperatureAgainstAnAxialSpring",  // k = 3 EA / L in series with the bar
     [] {
       return released_beam({{1, 2, {{"NX", 3 * E * A / L}}}}, {1, 1, "TE", "", {1.2e-5, 30}});
     },
     [](const Results& r) {
       // The beam's EA / L and the spring's 3 EA / L in series have 3/4 of EA / L, so the force
       // drops from 406.7 to about 305.
       const double N = E * A * 1.2e-5 * 30 * 3 / 4;
       near(N, r.ends.at({1, 1, "FLAENGS"}), N, "pushed at end 1");
       near(-N, r.ends.at({1, 2, "FLAENGS"}), N, "and at end 2");
       // The force divided by the spring stiffness is a quarter of the free expansion: 0.216 / 4 =
       // 0.054.
       near(1.2e-5 * 30 * L / 4, r.ends.at({1, 2, "DNX"}), 1.2e-5 * 30 * L, "spring shortened");
     }},
    {"SpaceBeamHingedAtBothEnds",
     [] {
       Deck d = space_beam(1, {1, 0, 0}, {SPACE_FIXED, SPACE_FIXED});
       // Both bending moments are released at both ends, while torsion stays held, so the beam
       // cannot spin about its axis.
       d.releases = {{1, 1, {{"MY", 0.0}, {"MZ", 0.0}}}, {1, 2, {{"MY", 0.0}, {"MZ", 0.0}}}};
       d.element_loads = {{1, 1, "GL", "GZ", {q}}, {1, 1, "GL", "LY", {2 * q}}};
       return d;
     },
     [](const Results& r) {
       for (const int node : {1, 2})
         for (const char* m : {"MBY", "MBZ"}) EXPECT_EQ(0.0, r.ends.at({1, node, m})) << m;
       near(-q * L / 2, r.reactions.at({1, "UZ"}), q * L, "Rz");
       near(-2 * q * L / 2, r.reactions.at({2, "UY"}), q * L, "Ry");
       near(2 * q * L * L * L / (24 * E * IZ), r.ends.at({1, 1, "DMZ"}), 1e-2, "turns about z");
       // The weaker IY makes this rotation about seven times the one about z despite half the
       // load, and it has the opposite sign.
       near(-q * L * L * L / (24 * E * IY), r.ends.at({1, 1, "DMY"}), 1e-2, "turns about y");
       near(q * L * L / 8, span_of(r)[2], q * L * L, "MBY extreme", 1e-4);
       near(-2 * q * L * L / 8, span_of(r)[4], q * L * L, "MBZ extreme", 1e-4);
     }},
};

// Both tables in one list, the released beams after the others.
const std::vector<ClosedForm>& all_cases() {
  // Built once and kept for the whole program, so references into it stay valid. The number of
  // tests, their names and the tests themselves all index this one list.
  static const std::vector<ClosedForm> all = [] {
    std::vector<ClosedForm> v(std::begin(CASES), std::end(CASES));
    v.insert(v.end(), std::begin(RELEASED), std::end(RELEASED));
    return v;
  }();
  return all;
}

const std::vector<std::vector<std::string>> MODES = {
    {}, {"--ohne-grenzen", "--loeser=band"}, {"--ohne-grenzen", "--loeser=cholmod"}};

// The parameter pairs an index into the list of cases with an index into the modes.
class ElementLoadResults : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(ElementLoadResults, AgreeWithTheClosedForm) {
  const ClosedForm& c = all_cases()[std::get<0>(GetParam())];
  const Deck d = c.deck();
  Workspace ws;
  ws.write("B", d.command_file("NNJJJN"));
  ws.write("S", d.structure_file());
  std::vector<std::string> args = MODES[std::get<1>(GetParam())];
  // The prefix "x" goes in front of every exported table, which gives the file names expected
  // below.
  args.insert(args.end(), {"--csv", "x", "B", "S"});
  const auto run = run_binary(TRAGWERK_BINARY, args);
  // The checks below need the exported tables, so a failed run ends the test here and shows its
  // error text.
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_EQ("", run.err);  // the equilibrium check silent
  const auto files = e2e::folder_map(ws.path());
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  // The element loads' tables beside the five; the section forces where a beam carries them.
  std::vector<std::string> expected{"B",
                                    "LPT1",
                                    "S",
                                    "x-elemente.csv",
                                    "x-elementlasten.csv",
                                    "x-ersatzlasten.csv",
                                    "x-knoten.csv",
                                    "x-lasten.csv",
                                    "x-reaktionen.csv",
                                    "x-verschiebungen.csv"};
  // The first property value repeats the type code. For beams the section forces belong at index
  // 9, between x-reaktionen and x-verschiebungen, which keeps the list sorted.
  if (d.references.front().values[0] == 9.0)
    expected.insert(expected.begin() + 9, "x-schnittgroessen.csv");
  EXPECT_EQ(expected, names);
  // A message of the equilibrium check in the report would mean that loads and reactions do not
  // balance, even if the values compared below agreed.
  EXPECT_EQ(std::string::npos, files.at("LPT1").find("GLEICHGEWICHT")) << files.at("LPT1");
  c.check(parse(files));
}

// One name for each entry of the modes, in the same order; a new mode needs an entry in both and a
// larger range in the instantiation below.
const char* const MODE_NAMES[] = {"Legacy", "Band", "Cholmod"};
std::string case_name(const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& info) {
  // Joins case and mode, for example FixedFixedTriangle_Band, so a failure shows at once which
  // solver is concerned.
  return std::string(all_cases()[std::get<0>(info.param)].name) + "_" +
         MODE_NAMES[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Beams, ElementLoadResults,
                         ::testing::Combine(::testing::Range<std::size_t>(0, all_cases().size()),
                                            ::testing::Range<std::size_t>(0, 3)),
                         case_name);

}  // namespace
