// Generated structures of every element kind, solved by the program and by an independent
// dense solve: displacements and reactions to 1e-9 in-process, and the printed report (element
// results, reactions, file P) to its printed digits when the built program runs the same deck.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/driver.hpp"
#include "model/model.hpp"
#include "driver/stop.hpp"
#include "units/units.hpp"
#include "elements/elements.hpp"
#include "input/input.hpp"
#include "solver/solver.hpp"
#include "support/deck.hpp"
#include "support/dense_reference.hpp"
#include "support/workspace.hpp"

namespace {

using testing_support::Deck;
using testing_support::DeckElement;
using testing_support::DeckLoad;
using testing_support::DeckNode;
using testing_support::DeckReference;
using testing_support::DeckSupport;
using testing_support::ReferenceElement;
using testing_support::ReferenceSolution;
using testing_support::Workspace;

// Each generator numbers its load cases 1 to this value, and the tests expect the same count from
// the structure file and from file P.
constexpr int LOAD_CASES = 3;

// ---------------------------------------------------------------------------------------------
// The structures.

double jitter(std::mt19937& rng, double amount) {
  // Every call takes a draw from the shared engine, so adding, dropping or reordering calls
  // changes all the values generated after it.
  return std::uniform_real_distribution<double>(-amount, amount)(rng);
}
// Limits a value to three decimals, so 12.34567 becomes 12.346. A load amplitude of 0.05 then
// leaves steps of 0.001 between -0.05 and 0.05.
double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// The slots keep the order of names, so a caller can change one component by its position
// afterwards, as the two space structures do.
std::vector<DeckSupport> fixed_supports(const std::vector<int>& nodes,
                                        const std::vector<std::string>& names) {
  std::vector<DeckSupport> s;
  for (int n : nodes) {
    DeckSupport b{n, {}};
    for (const auto& name : names) b.slots.push_back({name, 0.0});
    s.push_back(b);
  }
  return s;
}

// Loads of every load case on the given nodes, random, with components up to NFG.
std::vector<DeckLoad> random_loads(std::mt19937& rng, const std::vector<int>& nodes, int nfg,
                                   double force, double moment, int translations) {
  std::vector<DeckLoad> loads;
  // The load case is the outer loop, so the list holds all nodes of case 1, then all of case 2,
  // and so on.
  for (int lf = 1; lf <= LOAD_CASES; ++lf) {
    for (int n : nodes) {
      DeckLoad l{n, lf, {}};
      // Components before translations are drawn with the force amplitude and the rest with the
      // moment amplitude. With nfg 3 and translations 2, k = 0 and 1 are forces and k = 2 is a
      // moment.
      for (int k = 0; k < nfg; ++k)
        l.components[static_cast<std::size_t>(k)] =
            round3(jitter(rng, k < translations ? force : moment));
      loads.push_back(l);
    }
  }
  return loads;
}

// A six-panel truss with 13 nodes and 23 bars. Its 23 bar forces and 3 reactions match the 26
// equilibrium equations, so it is statically determinate.
Deck plane_truss(std::mt19937& rng) {
  Deck d;
  d.ndim = 2;
  d.nfg = 2;
  d.type_codes = {4};
  d.names = {"UX", "UY"};
  const int panels = 6;
  // Bottom chord 1,3,5,..., top chord 2,4,...
  for (int p = 0; p <= panels; ++p) {
    d.nodes.push_back({2 * p + 1, {300.0 * p, 0.0, 0.0}});
    if (p < panels)
      d.nodes.push_back({2 * p + 2, {300.0 * p + 150.0, 250.0 + jitter(rng, 20), 0.0}});
  }
  int e = 0;
  const int last = 2 * panels + 1;
  // The three loops give 6 bottom chord bars, 5 top chord bars and 12 web bars. The web bars
  // simply join consecutive node numbers, because odd nodes lie below and even nodes above.
  for (int n = 1; n + 2 <= last; n += 2) d.elements.push_back({++e, 1, {n, n + 2}});
  for (int n = 2; n + 2 <= last - 1; n += 2) d.elements.push_back({++e, 2, {n, n + 2}});
  for (int n = 1; n < last; ++n) d.elements.push_back({++e, 3, {n, n + 1}});
  // The first of the seven values is the element type code and must be one of type_codes. For a
  // bar the third value is the divisor that turns axial force into stress in the report check.
  d.references = {{1, {4, 21000, 20, 0, 0, 0, 0}},
                  {2, {4, 21000, 25, 0, 0, 0, 0}},
                  {3, {4, 21000, 8, 0, 0, 0, 0}}};
  // The last node gets a non-zero prescribed displacement, so the solve also has to carry known
  // displacements to the right-hand side.
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}}}, {last, {{"UY", -0.05}}}};
  std::vector<int> loaded;
  for (int n = 2; n < last; ++n) loaded.push_back(n);
  d.loads = random_loads(rng, loaded, 2, 50, 0, 2);
  return d;
}

// A tower of five square node levels, numbered so that level l holds nodes 4l+1 to 4l+4. Each of
// the four storeys adds 13 bars, 52 in all.
Deck space_truss(std::mt19937& rng) {
  Deck d;
  d.ndim = 3;
  d.nfg = 3;
  d.type_codes = {4};
  d.names = {"UX", "UY", "UZ"};
  const int levels = 4;
  int n = 0;
  for (int l = 0; l <= levels; ++l) {
    const double z = 250.0 * l;
    for (auto [x, y] :
         std::array<std::pair<double, double>, 4>{{{0, 0}, {200, 0}, {200, 200}, {0, 200}}})
      d.nodes.push_back({++n, {x + jitter(rng, 5), y + jitter(rng, 5), z}});
  }
  int e = 0;
  for (int l = 0; l < levels; ++l) {
    const int b = 4 * l;
    for (int c = 1; c <= 4; ++c) {
      // Wraps round the square: corner 1 is followed by 2, and corner 4 by 1.
      const int c2 = c % 4 + 1;
      d.elements.push_back({++e, 1, {b + c, b + 4 + c}});       // column
      d.elements.push_back({++e, 1, {b + 4 + c, b + 4 + c2}});  // ring above
      d.elements.push_back({++e, 2, {b + c, b + 4 + c2}});      // face diagonal
    }
    // Joins two opposite corners of the ring above, which splits the square into two triangles.
    d.elements.push_back({++e, 2, {b + 5, b + 7}});  // plan diagonal
  }
  d.references = {{1, {4, 21000, 30, 0, 0, 0, 0}}, {2, {4, 21000, 12, 0, 0, 0, 0}}};
  d.supports = fixed_supports({1, 2, 3, 4}, d.names);
  // Supports and slots count from zero here, so this is node 2 and its UZ component.
  d.supports[1].slots[2].second = 0.02;  // a settlement of one foot
  std::vector<int> loaded;
  for (int k = 5; k <= n; ++k) loaded.push_back(k);
  d.loads = random_loads(rng, loaded, 3, 20, 0, 3);
  d.loads.resize(std::min<std::size_t>(d.loads.size(), 70));
  return d;
}

// A strip of 10 by 3 cells, each split into two triangles, giving 44 nodes and 60 elements with
// two materials.
Deck triangle_mesh(std::mt19937& rng) {
  Deck d;
  d.ndim = 2;
  d.nfg = 2;
  d.type_codes = {1};
  d.names = {"UX", "UY"};
  const int cols = 10, rows = 3;
  // Numbers run up the short side first, so node(1, 0) is 5. Node numbers within one triangle then
  // differ by at most 5, which keeps the band of the system matrix narrow.
  auto node = [&](int c, int r) { return c * (rows + 1) + r + 1; };
  for (int c = 0; c <= cols; ++c)
    for (int r = 0; r <= rows; ++r) {
      // Only interior nodes move, so the outline stays a rectangle. The shift of at most 0.08 is a
      // fifth of the 0.4 spacing, too small to collapse a triangle.
      const bool inner = c > 0 && c < cols && r > 0 && r < rows;
      d.nodes.push_back({node(c, r),
                         {0.4 * c + (inner ? round3(jitter(rng, 0.08)) : 0.0),
                          0.4 * r + (inner ? round3(jitter(rng, 0.08)) : 0.0), 0.0}});
    }
  int e = 0;
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) {
      const int ref = c < cols / 2 ? 1 : 2;
      // Alternate the diagonal and the corner order (clockwise and counter-clockwise alike).
      if ((c + r) % 2 == 0) {
        d.elements.push_back({++e, ref, {node(c, r), node(c + 1, r), node(c + 1, r + 1)}});
        // This is the clockwise triangle of the four patterns; the other three run
        // counter-clockwise. Its signed area is therefore negative in the stress check further
        // down.
        d.elements.push_back({++e, ref, {node(c, r), node(c, r + 1), node(c + 1, r + 1)}});
      } else {
        d.elements.push_back({++e, ref, {node(c, r), node(c + 1, r), node(c, r + 1)}});
        d.elements.push_back({++e, ref, {node(c + 1, r), node(c + 1, r + 1), node(c, r + 1)}});
      }
    }
  d.references = {{1, {1, 0.2, 30000, 0.2, 0, 0, 0}}, {2, {1, 0.15, 33000, 0.25, 0, 0, 0}}};
  for (int r = 0; r <= rows; ++r) d.supports.push_back({node(0, r), {{"UX", 0.0}, {"UY", 0.0}}});
  d.supports.push_back({node(cols, 0), {{"UY", -0.0005}}});
  std::vector<int> loaded;
  // The right edge starts at row 1 because the corner in row 0 has a prescribed UY. With columns
  // 2, 4, 6 and 8 of the top edge, seven nodes carry load.
  for (int r = 1; r <= rows; ++r) loaded.push_back(node(cols, r));
  for (int c = 2; c < cols; c += 2) loaded.push_back(node(c, rows));
  d.loads = random_loads(rng, loaded, 2, 0.05, 0, 2);
  return d;
}

// Mixes beams and bars in one model: 9 columns, 6 beams and 3 diagonal bars on 12 nodes. The nodes
// have three unknowns each, so the bars meet a rotation they do not resist.
Deck plane_frame(std::mt19937& rng) {
  Deck d;
  d.ndim = 2;
  d.nfg = 3;
  d.type_codes = {9, 4};
  d.names = {"UX", "UY", "RZ"};
  // Two bays, three storeys; columns at x = 0, 600, 1100; nodes storey by storey.
  const std::array<double, 3> xs{0, 600, 1100};
  int n = 0;
  // The base row stays exactly at height zero and takes no random draw; the upper storeys shift by
  // up to 10.
  for (int s = 0; s <= 3; ++s)
    for (double x : xs) d.nodes.push_back({++n, {x, 350.0 * s + (s ? jitter(rng, 10) : 0.0), 0}});
  auto id = [](int s, int c) { return 3 * s + c + 1; };
  int e = 0;
  for (int s = 0; s < 3; ++s)
    for (int c = 0; c < 3; ++c) d.elements.push_back({++e, 1, {id(s, c), id(s + 1, c)}});
  for (int s = 1; s <= 3; ++s)
    for (int c = 0; c < 2; ++c) d.elements.push_back({++e, 2, {id(s, c), id(s, c + 1)}});
  for (int s = 0; s < 3; ++s) d.elements.push_back({++e, 3, {id(s, 0), id(s + 1, 1)}});  // bars
  d.references = {{1, {9, 21000, 53.8, 8356, 0, 0, 0}},
                  {2, {9, 21000, 72.7, 16270, 0, 0, 0}},
                  {3, {4, 21000, 6, 0, 0, 0, 0}}};
  // The three feet differ on purpose in kind: node 1 is clamped, node 2 may rotate but settles by
  // 0.1, and node 3 is clamped.
  d.supports = {{1, {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}},
                {2, {{"UX", 0.0}, {"UY", -0.1}}},
                {3, {{"RZ", 0.0}, {"UY", 0.0}, {"UX", 0.0}}}};  // names in another order
  std::vector<int> loaded;
  for (int k = 4; k <= n; ++k) loaded.push_back(k);
  d.loads = random_loads(rng, loaded, 3, 30, 2000, 2);
  return d;
}

// The spatial counterpart of the mixed frame, with six unknowns per node: 8 columns, 8 beams and 4
// bars on 12 nodes.
Deck space_frame(std::mt19937& rng) {
  Deck d;
  d.ndim = 3;
  d.nfg = 6;
  d.type_codes = {9, 4};
  d.names = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
  // Two storeys of four columns, beams around each floor, braced by bars in two faces.
  const std::array<std::pair<double, double>, 4> plan{{{0, 0}, {500, 0}, {500, 400}, {0, 400}}};
  int n = 0;
  // Upper nodes shift in x only, so the columns lean slightly and their horizontal element axis
  // follows from that lean instead of from the rule for vertical members.
  for (int s = 0; s <= 2; ++s)
    for (auto [x, y] : plan)
      d.nodes.push_back({++n, {x + (s ? jitter(rng, 5) : 0.0), y, 320.0 * s}});
  auto id = [](int s, int c) { return 4 * s + c + 1; };
  int e = 0;
  for (int s = 0; s < 2; ++s)
    for (int c = 0; c < 4; ++c) d.elements.push_back({++e, 1, {id(s, c), id(s + 1, c)}});
  // The modulo closes each floor: the last beam runs from column 3 back to column 0.
  for (int s = 1; s <= 2; ++s)
    for (int c = 0; c < 4; ++c) d.elements.push_back({++e, 2, {id(s, c), id(s, (c + 1) % 4)}});
  for (int s = 0; s < 2; ++s) {
    d.elements.push_back({++e, 3, {id(s, 0), id(s + 1, 1)}});
    d.elements.push_back({++e, 3, {id(s, 1), id(s + 1, 2)}});
  }
  d.references = {{1, {9, 21000, 53.8, 0.3, 8356, 604, 20.1}},
                  {2, {9, 21000, 62.6, 0.3, 11770, 788, 28.6}},
                  {3, {4, 21000, 5, 0, 0, 0, 0}}};
  d.supports = fixed_supports({1, 2, 3, 4}, d.names);
  // Index 2 is node 3 and slot 1 is UY.
  d.supports[2].slots[1].second = 0.01;  // a prescribed displacement
  std::vector<int> loaded;
  for (int k = 5; k <= n; ++k) loaded.push_back(k);
  d.loads = random_loads(rng, loaded, 6, 15, 500, 3);
  return d;
}

// One parameter of the suite. The name becomes part of the test name, so GoogleTest needs it to be
// unique and made of letters, digits or underscores.
struct Case {
  const char* name;
  Deck (*make)(std::mt19937&);
};

// ---------------------------------------------------------------------------------------------
// The program in-process, phase by phase, and the dense reference solve.

struct Solved {
  std::vector<std::vector<double>> u;          // per load case, equations 1..NGL
  std::vector<std::vector<double>> reactions;  // per load case, per record of R
};

// Gives 0 for an empty vector. The tests use the result as the scale of their tolerances.
double max_abs(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::abs(x));
  return m;
}

// Builds one deck per test and writes it as files B and S, which both the in-process solve and the
// built program then read.
class GeneratedStructure : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // The fixed seed gives both tests of a case the same deck. The distribution's algorithm is
    // left to the standard library, so the numbers can differ between library implementations.
    std::mt19937 rng(20261222);
    deck = GetParam().make(rng);
    ws.write("B", deck.command_file("NNJJJJ"));
    ws.write("S", deck.structure_file());
  }

  // The program's own phases; returns false when the run stopped.
  void solve_in_process(Solved& s, std::vector<ReferenceSolution>& reference) {
    testing_support::fresh_run("B\nS\n");
    RunFlags FLAGS;
    read_command_file(FLAGS);
    const RunOptions options = decode_run_flags(FLAGS);
    const StructureInput in = read_structure_file(options.echo_input);
    // A failing ASSERT only leaves this helper, not the calling test. The callers therefore check
    // the number of solved load cases before they use the results.
    ASSERT_EQ(0, in.IFEHL) << testing_support::report_text(ws.read("LPT1"));
    ASSERT_EQ(1, in.LF1);
    ASSERT_EQ(LOAD_CASES, in.LFMAX);
    ASSERT_LE(M.NBAND, 110);
    // These three steps run once for the structure; only the loop below repeats per load case.
    // They need the model that read_structure_file has put into M.
    GESAMT();
    RAND1(options.keep_reaction_rows);
    CHOLBA();
    for (int LF = in.LF1; LF <= in.LFMAX; ++LF) {
      LoadCase lc = load_case_of(LF, in.NBEL);
      BELA1(lc, in.IVORG);
      VORRUE();
      // RS is reused by the next load case, so the displacements are copied out before the loop
      // goes on.
      std::vector<double> u;
      for (int q = 1; q <= M.NGL; ++q) u.push_back(M.RS(q));
      s.u.push_back(u);
      s.reactions.push_back(testing_support::program_reactions(lc));
      reference.push_back(testing_support::dense_reference(LF, in.NBEL));
      // The dense solve used the element routines, which leave RS alone.
    }
    reset_units();
  }

  Workspace ws;
  Deck deck;
};

TEST_P(GeneratedStructure, DisplacementsAndReactionsMatchTheDenseSolve) {
  Solved s;
  std::vector<ReferenceSolution> reference;
  solve_in_process(s, reference);
  ASSERT_EQ(static_cast<std::size_t>(LOAD_CASES), s.u.size());
  for (std::size_t lc = 0; lc < s.u.size(); ++lc) {
    ASSERT_FALSE(reference[lc].singular);
    // The tolerance follows the largest displacement of the load case: with a maximum of 2.5 each
    // equation may differ by 2.5e-9. Components near zero are thus not held to a relative error of
    // their own.
    const double scale = max_abs(reference[lc].u);
    // An all-zero reference would make the comparison meaningless, so it stops the test here.
    ASSERT_GT(scale, 0.0);
    for (std::size_t q = 0; q < s.u[lc].size(); ++q)
      EXPECT_NEAR(reference[lc].u[q], s.u[lc][q], 1e-9 * scale)
          << "load case " << lc + 1 << ", equation " << q + 1;
    ASSERT_EQ(reference[lc].reactions.size(), s.reactions[lc].size());
    std::vector<double> ref_r;
    for (const auto& r : reference[lc].reactions) ref_r.push_back(r.value);
    const double rscale = max_abs(ref_r);
    for (std::size_t k = 0; k < ref_r.size(); ++k)
      EXPECT_NEAR(ref_r[k], s.reactions[lc][k], 1e-9 * rscale) << "reaction " << k + 1;
  }
}

// ---------------------------------------------------------------------------------------------
// The printed report of the built program against values formed from the dense solution.

// A number as printed, also the E form without the letter for exponents beyond 99.
double printed_number(std::string t) {
  // Looks at the last sign in the field: "1.2345-105" becomes "1.2345E-105", while "1.2E+02" and a
  // leading minus stay as they are. A blank field makes stod throw.
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  const std::size_t sign = t.find_last_of("+-");
  if (sign != std::string::npos && sign > 0 && t[sign - 1] != 'E') t.insert(sign, "E");
  return std::stod(t);
}

// The values of the fields that follow each label on the line, in order.
std::vector<double> fields_after(const std::string& line, const std::string& label, int width) {
  // A missing label gives an empty vector, so the at(0) of the callers throws instead of reading a
  // wrong value. A field cut short by the line end is read as far as it goes.
  std::vector<double> v;
  for (std::size_t at = line.find(label); at != std::string::npos; at = line.find(label, at + 1))
    v.push_back(printed_number(line.substr(at + label.size(), static_cast<std::size_t>(width))));
  return v;
}

// getline removes only the newline, so a carriage return stays in the line and counts in its
// length. A newline at the very end adds no empty line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// End forces of an element in global axes from the dense displacements: K_e u_e.
std::vector<double> global_end_forces(const ReferenceElement& e, const std::vector<double>& u) {
  // Works on the global model M: it needs the coordinates and references from solve_in_process and
  // overwrites the element work arrays, so each call must finish with them before the next.
  const int NKE = static_cast<int>(e.nodes.size());
  for (int i = 1; i <= NKE; ++i)
    for (int j = 1; j <= M.NDIM; ++j)
      M.XE(i, j) = M.XKN(coordinate_index(e.nodes[static_cast<std::size_t>(i - 1)], j));
  auto& R = M.REF;
  const int n = e.IREF;
  element_stiffness(element_kind(R(n, 1)), M.XE, n);
  const int width = NKE * M.NFG;
  std::vector<double> ue, f(static_cast<std::size_t>(width), 0.0);
  // Splits the local row into node and component. With NFG 3, row 5 gives node index 1, the second
  // node, and component 2.
  for (int r = 1; r <= width; ++r)
    ue.push_back(u[static_cast<std::size_t>(
        equation_of(e.nodes[static_cast<std::size_t>((r - 1) / M.NFG)], (r - 1) % M.NFG + 1) - 1)]);
  // The stiffness is read through its upper triangle only: the smaller index goes first, and
  // symmetry supplies the other half.
  for (int r = 1; r <= width; ++r)
    for (int c = 1; c <= width; ++c)
      f[static_cast<std::size_t>(r - 1)] +=
          M.ElementStiffness(std::min(r, c), std::max(r, c)) * ue[static_cast<std::size_t>(c - 1)];
  return f;
}

// Rows of the rotation from global to element axes (ex, ey, ez), with the horizontal ey rule.
std::array<std::array<double, 3>, 3> element_axes(const ReferenceElement& e) {
  // Both points start as zeros, so in a plane model z stays 0 and the same formulas serve two and
  // three dimensions.
  std::array<double, 3> a{}, b{};
  for (int l = 0; l < M.NDIM; ++l) {
    a[static_cast<std::size_t>(l)] = M.XKN(coordinate_index(e.nodes[0], l + 1));
    b[static_cast<std::size_t>(l)] = M.XKN(coordinate_index(e.nodes[1], l + 1));
  }
  std::array<double, 3> ex{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double L = std::sqrt(ex[0] * ex[0] + ex[1] * ex[1] + ex[2] * ex[2]);
  for (double& c : ex) c /= L;
  const double Q = std::hypot(ex[0], ex[1]);
  // For ex = (0.6, 0.8, 0) this gives ey = (-0.8, 0.6, 0) and then ez = (0, 0, 1). An exactly
  // vertical member has Q = 0 and takes the global y axis, which avoids the division.
  std::array<double, 3> ey = Q > 0 ? std::array<double, 3>{-ex[1] / Q, ex[0] / Q, 0.0}
                                   : std::array<double, 3>{0.0, 1.0, 0.0};
  std::array<double, 3> ez{ex[1] * ey[2] - ex[2] * ey[1], ex[2] * ey[0] - ex[0] * ey[2],
                           ex[0] * ey[1] - ex[1] * ey[0]};
  return {ex, ey, ez};
}

// A value printed with the given significant digits; values near zero are compared with the
// quantity's scale.
void expect_printed(double expected, double printed, double scale, const std::string& what,
                    int digits = 5) {
  // Half a unit of the last digit, slightly widened. Five digits give 5.1e-5, so 1234.5 may differ
  // by about 0.063, where rounding to one decimal accounts for 0.05.
  const double relative = 0.51 * std::pow(10.0, 1 - digits);
  EXPECT_NEAR(expected, printed, relative * std::abs(expected) + 1e-6 * scale) << what;
}

TEST_P(GeneratedStructure, PrintedResultsMatchTheDenseSolve) {
  Solved s;
  std::vector<ReferenceSolution> reference;
  solve_in_process(s, reference);
  ASSERT_EQ(static_cast<std::size_t>(LOAD_CASES), reference.size());

  // The same deck through the built program, in a fresh folder of its own.
  std::filesystem::remove_all("run");
  // Starting from an empty folder means that every output file checked below comes from this run.
  std::filesystem::create_directory("run");
  std::filesystem::copy("B", "run/B");
  std::filesystem::copy("S", "run/S");
  // The program is given bare file names, so it must start in the folder holding them. The folder
  // is changed back before the assertions, so a failure there does not leave the test in the
  // subfolder.
  std::filesystem::current_path("run");
  const auto run = testing_support::run_program("B\nS\n");
  const std::string report = testing_support::report_text(ws.read("run/LPT1"));
  const std::string P = ws.read("run/P");
  std::filesystem::current_path("..");
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_FALSE(ws.exists("run/E") || ws.exists("run/G") || ws.exists("run/R"));

  std::vector<ReferenceElement> elements;
  for (const auto& e : deck.elements) elements.push_back({e.reference, e.nodes});
  const auto lines = lines_of(report);
  // Position in the report. It only moves forward through all load cases, so each block must
  // advance it by exactly the lines its element printed.
  std::size_t at = 0;
  const auto p_lines = lines_of(P);
  ASSERT_EQ(static_cast<std::size_t>(LOAD_CASES * M.NKN), p_lines.size());

  for (int lc = 0; lc < LOAD_CASES; ++lc) {
    const auto& u = reference[static_cast<std::size_t>(lc)].u;
    const double uscale = max_abs(u);
    while (at < lines.size() && lines[at].find("*ERGEBNISSE LASTFALL") == std::string::npos) ++at;
    ASSERT_LT(at, lines.size());

    // File P: the translations of every node.
    for (int n = 1; n <= M.NKN; ++n) {
      // Records are grouped by load case, then node. With 12 nodes, node 2 of the second load case
      // is at index 13.
      const std::string& rec = p_lines[static_cast<std::size_t>(lc * M.NKN + n - 1)];
      ASSERT_EQ(static_cast<std::size_t>(8 + 12 * M.NDIM + 1), rec.size());  // with its CR
      EXPECT_EQ(n, std::stoi(rec.substr(0, 5)));
      // Each component takes 12 characters after the first 8, so the second one starts at position
      // 20.
      for (int l = 1; l <= M.NDIM; ++l)
        expect_printed(u[static_cast<std::size_t>(equation_of(n, l) - 1)],
                       printed_number(rec.substr(static_cast<std::size_t>(8 + 12 * (l - 1)), 12)),
                       uscale, "P node " + std::to_string(n), 4);
    }

    // Element results, in the order of the elements.
    while (at < lines.size() && lines[at].find(" ELEMENT") != 0) ++at;
    // Steps past the heading to the first result line.
    ++at;
    double fscale = 0.0;
    // The largest end force or moment of the load case serves as the scale for values near zero.
    for (const auto& e : elements) fscale = std::max(fscale, max_abs(global_end_forces(e, u)));
    for (const auto& e : elements) {
      const auto f = global_end_forces(e, u);
      const auto kind = element_kind(M.REF(e.IREF, 1));
      const std::string tag = "load case " + std::to_string(lc + 1) + ", element with nodes " +
                              std::to_string(e.nodes[0]) + "-" + std::to_string(e.nodes[1]);
      if (kind == ElementKind::Truss) {
        const auto lam = element_axes(e);
        // Axial force: the second node's end force along the bar.
        const int t = M.NFG == 2 ? 2 : 3;
        double N = 0.0;
        // K_e u_e is the force acting on the element, so a pull along ex at the second node is
        // positive: tension. In the plane frame the third term is a moment, but ex has no z part
        // there, so it adds nothing.
        for (int l = 0; l < t && l < 3; ++l)
          N += f[static_cast<std::size_t>(M.NFG + l)] * lam[0][static_cast<std::size_t>(l)];
        const auto F = fields_after(lines[at], "F = ", 12);
        const auto sigma = fields_after(lines[at], "SIGMA = ", 12);
        ASSERT_EQ(1u, F.size()) << lines[at];
        EXPECT_NEAR(N, F[0], 1.5e-3 + 1e-4 * std::abs(N)) << tag;
        EXPECT_NEAR(N / M.REF(e.IREF, 3), sigma[0], 1.5e-3 + 1e-4 * std::abs(N)) << tag;
        ++at;
      } else if (kind == ElementKind::PlaneBeam) {
        const auto lam = element_axes(e);
        // Each end has a line of its own and three values in f. The moment about z is the same in
        // global and element axes, so only the two forces are rotated.
        for (int end = 0; end < 2; ++end) {
          const std::size_t b = static_cast<std::size_t>(3 * end);
          const double axial = lam[0][0] * f[b] + lam[0][1] * f[b + 1];
          const double shear = lam[1][0] * f[b] + lam[1][1] * f[b + 1];
          const auto& line = lines[at + static_cast<std::size_t>(end)];
          expect_printed(axial, fields_after(line, "FLAENGS= ", 11).at(0), fscale, tag);
          expect_printed(shear, fields_after(line, "FQUER= ", 11).at(0), fscale, tag);
          expect_printed(f[b + 2], fields_after(line, "MBZ=  ", 11).at(0), fscale, tag);
        }
        at += 3;
      } else if (kind == ElementKind::SpaceBeam) {
        // Some elements are preceded by a heading block of three lines, which is skipped when
        // present.
        if (lines[at].find("LOKALE KRAEFTE") != std::string::npos) at += 3;
        const auto lam = element_axes(e);
        for (int end = 0; end < 2; ++end) {
          const std::size_t b = static_cast<std::size_t>(6 * end);
          std::array<double, 6> local{};
          // Forces and moments are rotated separately by the same matrix, since f holds three of
          // each per end.
          for (int k = 0; k < 3; ++k)
            for (int l = 0; l < 3; ++l) {
              local[static_cast<std::size_t>(k)] +=
                  lam[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)] *
                  f[b + static_cast<std::size_t>(l)];
              local[static_cast<std::size_t>(k + 3)] +=
                  lam[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)] *
                  f[b + 3 + static_cast<std::size_t>(l)];
            }
          // Each end takes four lines, forces on the first and moments on the second. The element
          // therefore advances by 9 lines, two ends and one more.
          const auto& l1 = lines[at + static_cast<std::size_t>(4 * end)];
          const auto& l2 = lines[at + static_cast<std::size_t>(4 * end + 1)];
          expect_printed(local[0], fields_after(l1, "FLAENGS= ", 11).at(0), fscale, tag);
          expect_printed(local[1], fields_after(l1, "FQUERY = ", 11).at(0), fscale, tag);
          expect_printed(local[2], fields_after(l1, "FQUERZ = ", 11).at(0), fscale, tag);
          expect_printed(local[3], fields_after(l2, "MTORS  = ", 11).at(0), fscale, tag);
          expect_printed(local[4], fields_after(l2, "MBY    = ", 11).at(0), fscale, tag);
          expect_printed(local[5], fields_after(l2, "MBZ    = ", 11).at(0), fscale, tag);
        }
        at += 9;
      } else if (kind == ElementKind::Triangle) {
        // Constant strain from the corner displacements, plane stress.
        std::array<double, 3> x{}, y{}, ux{}, uy{};
        for (int p = 0; p < 3; ++p) {
          const int node = e.nodes[static_cast<std::size_t>(p)];
          x[static_cast<std::size_t>(p)] = M.XKN((node - 1) * 2 + 1);
          y[static_cast<std::size_t>(p)] = M.XKN((node - 1) * 2 + 2);
          ux[static_cast<std::size_t>(p)] = u[static_cast<std::size_t>(equation_of(node, 1) - 1)];
          uy[static_cast<std::size_t>(p)] = u[static_cast<std::size_t>(equation_of(node, 2) - 1)];
        }
        // Twice the signed area, negative for clockwise corners. The coefficients b and c below
        // change sign with it, so the strains do not depend on the corner order.
        const double A2 = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        double ex = 0, ey = 0, gxy = 0;
        for (int p = 0; p < 3; ++p) {
          // The two other corners in cyclic order: for p = 1 they are 2 and 0.
          const std::size_t q = static_cast<std::size_t>((p + 1) % 3),
                            r = static_cast<std::size_t>((p + 2) % 3);
          const double b = y[q] - y[r], c = x[r] - x[q];
          ex += b * ux[static_cast<std::size_t>(p)] / A2;
          ey += c * uy[static_cast<std::size_t>(p)] / A2;
          gxy += (c * ux[static_cast<std::size_t>(p)] + b * uy[static_cast<std::size_t>(p)]) / A2;
        }
        const double E = M.REF(e.IREF, 3), nu = M.REF(e.IREF, 4);
        const double sxx = E / (1 - nu * nu) * (ex + nu * ey);
        const double syy = E / (1 - nu * nu) * (ey + nu * ex);
        const double txy = E / (2 * (1 + nu)) * gxy;
        // The von Mises equivalent stress for plane stress.
        const double sv = std::sqrt(sxx * sxx + syy * syy - sxx * syy + 3 * txy * txy);
        const auto& line = lines[at];
        // Allows half a unit of the second decimal plus a little margin.
        EXPECT_NEAR(sxx, fields_after(line, "SIGMAXX= ", 7).at(0), 0.0051) << tag;
        EXPECT_NEAR(syy, fields_after(line, "SIGMAYY= ", 7).at(0), 0.0051) << tag;
        EXPECT_NEAR(txy, fields_after(line, "TAUXY= ", 7).at(0), 0.0051) << tag;
        EXPECT_NEAR(sv, fields_after(line, "SIGV= ", 7).at(0), 0.0051) << tag;
        ++at;
      }
    }

    // Reactions in the order of the supports, against the dense reactions.
    while (at < lines.size() && lines[at].find("AUFLAGERREAKTIONEN") == std::string::npos) ++at;
    // Skips the heading and the lines under it to reach the first reaction.
    at += 3;
    const auto& rr = reference[static_cast<std::size_t>(lc)].reactions;
    std::vector<double> values;
    for (const auto& r : rr) values.push_back(r.value);
    const double rscale = max_abs(values);
    for (const auto& r : rr) {
      const auto& line = lines.at(at++);
      EXPECT_EQ(r.node, std::stoi(line.substr(0, 5))) << line;
      // The component name has two letters and the suffix twelve, which fills the 14 characters
      // compared.
      EXPECT_EQ(deck.names[static_cast<std::size_t>(r.dof - 1)] + "-KOMPONENTE:",
                line.substr(10, 14));
      // Three digits allow a relative difference of 5.1e-3.
      expect_printed(r.value, printed_number(line.substr(25, 12)), rscale, line, 3);
    }
  }
}

// Both tests run for each entry, ten in total. A new generator is covered once it has a Case here.
INSTANTIATE_TEST_SUITE_P(EveryElementKind, GeneratedStructure,
                         ::testing::Values(Case{"PlaneTruss", plane_truss},
                                           Case{"SpaceTruss", space_truss},
                                           Case{"TriangleMesh", triangle_mesh},
                                           Case{"PlaneFrameWithBars", plane_frame},
                                           Case{"SpaceFrameWithBars", space_frame}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
