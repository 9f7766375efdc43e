// Random plane frames with hinges, partial fixity and spring supports, solved by the built
// program (legacy mode and CHOLMOD) and by an independent dense solve that keeps each release's
// end displacement as an unknown of its own instead of condensing it: the displacements and the
// element end forces agree to rounding, without and with loads on the released girders (the
// reference takes their fixed-end forces uncondensed, along each release on its delta).
#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "elements/elements.hpp"
#include "in_process/in_process.hpp"
#include "support/deck.hpp"
#include "support/dense_reference.hpp"
#include "support/workspace.hpp"

using testing_support::Deck;
using testing_support::ReferenceElement;
using testing_support::ReferenceRelease;
using testing_support::ReferenceSpring;
using testing_support::Workspace;

namespace {

constexpr double E = 21000.0, A = 40.0, I = 12000.0;

std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> row;
    std::istringstream fields(line);
    for (std::string f; std::getline(fields, f, ',');) row.push_back(f);
    rows.push_back(row);
  }
  return rows;
}

// A frame of bays x stories, its base fixed; random hinges and partial fixity at the girders'
// ends, an axial spring here and there, spring supports in UX at some nodes, loads everywhere;
// with element loads, a uniform load along -Y on every girder and on some a single force across.
Deck random_frame(unsigned seed, bool element_loads) {
  std::mt19937 rng(seed);
  // Values a ten-column field holds exactly: the reference reads the same numbers as the run.
  auto uniform = [&](double lo, double hi) {
    return std::round(std::uniform_real_distribution<>(lo, hi)(rng) * 4.0) / 4.0;
  };
  Deck d;
  d.nfg = 3;
  d.type_codes = {9.0};
  d.names = {"UX", "UY", "RZ"};
  d.references = {{1, {9, E, A, I, 0, 0, 0}}};
  constexpr int bays = 3, stories = 3;
  const auto node = [](int i, int j) { return j * (bays + 1) + i + 1; };
  for (int j = 0; j <= stories; ++j)
    for (int i = 0; i <= bays; ++i)
      d.nodes.push_back(
          {node(i, j), {i * 500.0 + uniform(-20, 20), j * 350.0 + uniform(-10, 10), 0}});
  int e = 0;
  for (int j = 1; j <= stories; ++j) {
    for (int i = 0; i <= bays; ++i) d.elements.push_back({++e, 1, {node(i, j - 1), node(i, j)}});
    for (int i = 0; i < bays; ++i) {
      d.elements.push_back({++e, 1, {node(i, j), node(i + 1, j)}});
      for (int end = 1; end <= 2; ++end) {
        const double draw = uniform(0, 1);
        if (draw < 0.35) d.releases.push_back({e, end, {{"MZ", 0.0}}});
        else if (draw < 0.6)
          d.releases.push_back({e, end, {{"MZ", std::round(uniform(0.1, 20) * E * I / 500)}}});
        else if (draw < 0.7)
          d.releases.push_back(
              {e, end, {{"NX", std::round(uniform(0.5, 5) * E * A / 500)}, {"MZ", 0.0}}});
      }
    }
  }
  for (int i = 0; i <= bays; ++i)
    d.supports.push_back({node(i, 0), {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}});
  for (int j = 1; j <= stories; ++j)
    if (uniform(0, 1) < 0.7) d.springs.push_back({node(bays, j), {{"UX", uniform(1, 50)}}});
  for (int j = 1; j <= stories; ++j)
    for (int i = 0; i <= bays; ++i)
      d.loads.push_back({node(i, j), 1, {uniform(-10, 10), uniform(-30, 0), uniform(-500, 500)}});
  if (!element_loads) return d;
  for (const auto& el : d.elements) {
    const bool girder = (el.number - 1) % (2 * bays + 1) > bays;
    if (!girder) continue;
    d.element_loads.push_back({el.number, 1, "GL", "GY", {uniform(-0.5, -0.05)}});
    if (uniform(0, 1) < 0.5)
      d.element_loads.push_back({el.number, 1, "EF", "LY", {uniform(-20, 20), uniform(50, 450)}});
  }
  return d;
}

// The forces the element's loads of the deck put on its ends held fixed, global axes (the
// beam-theory formulas of a uniform load along Y and a single force across).
std::vector<double> reference_fixed_end(const Deck& d, int element) {
  const auto& el = d.elements[static_cast<std::size_t>(element - 1)];
  const auto& a = d.nodes[static_cast<std::size_t>(el.nodes[0] - 1)].x;
  const auto& b = d.nodes[static_cast<std::size_t>(el.nodes[1] - 1)].x;
  const double L = std::hypot(b[0] - a[0], b[1] - a[1]);
  const double c = (b[0] - a[0]) / L, s = (b[1] - a[1]) / L;
  std::vector<double> local(6, 0.0);
  for (const auto& load : d.element_loads) {
    if (load.element != element) continue;
    if (load.kind == "GL") {  // along Y: s of it along the axis, c across
      const double qx = s * load.values[0], qy = c * load.values[0];
      const std::vector<double> f = {-qx * L / 2, -qy * L / 2, -qy * L * L / 12,
                                     -qx * L / 2, -qy * L / 2, qy * L * L / 12};
      for (std::size_t i = 0; i < 6; ++i) local[i] += f[i];
    } else {
      const double P = load.values[0], x = load.values[1], y = L - x;
      local[1] -= P * y * y * (3 * x + y) / (L * L * L);
      local[2] -= P * x * y * y / (L * L);
      local[4] -= P * x * x * (x + 3 * y) / (L * L * L);
      local[5] += P * x * x * y / (L * L);
    }
  }
  if (local == std::vector<double>(6, 0.0)) return {};
  std::vector<double> global(6);
  for (std::size_t end = 0; end < 2; ++end) {
    global[3 * end] = c * local[3 * end] - s * local[3 * end + 1];
    global[3 * end + 1] = s * local[3 * end] + c * local[3 * end + 1];
    global[3 * end + 2] = local[3 * end + 2];
  }
  return global;
}

// The releases of an element of the deck as the reference takes them: directions from the
// element's own coordinates (NX along the axis, MZ the rotation); keys, when given, takes for
// each the element, the node of its end and "D" with its name, as the CSV names its relative
// displacement.
std::vector<ReferenceRelease> reference_releases(
    const Deck& d, int element, std::vector<std::tuple<int, int, std::string>>* keys = nullptr) {
  const auto& el = d.elements[static_cast<std::size_t>(element - 1)];
  const auto& a = d.nodes[static_cast<std::size_t>(el.nodes[0] - 1)].x;
  const auto& b = d.nodes[static_cast<std::size_t>(el.nodes[1] - 1)].x;
  const double L = std::hypot(b[0] - a[0], b[1] - a[1]);
  const double c = (b[0] - a[0]) / L, s = (b[1] - a[1]) / L;
  std::vector<ReferenceRelease> out;
  for (const auto& r : d.releases) {
    if (r.element != element) continue;
    const std::size_t first = r.end == 1 ? 0 : 3;
    for (const std::string name : {"NX", "QY", "MZ"}) {
      for (const auto& [slot, k] : r.slots) {
        if (slot != name) continue;
        std::vector<double> dir(6, 0.0);
        if (name == "NX") dir[first] = c, dir[first + 1] = s;
        if (name == "QY") dir[first] = -s, dir[first + 1] = c;
        if (name == "MZ") dir[first + 2] = 1.0;
        out.push_back({dir, k});
        if (keys)
          keys->emplace_back(element, el.nodes[static_cast<std::size_t>(r.end - 1)], "D" + name);
      }
    }
  }
  return out;
}

class RandomReleasedFrame : public ::testing::TestWithParam<std::tuple<unsigned, bool>> {};

TEST_P(RandomReleasedFrame, AgreesWithADenseSolveOfTheEndsAsUnknowns) {
  const Deck d = random_frame(std::get<0>(GetParam()), std::get<1>(GetParam()));
  const std::string commands = d.command_file("NNJJJJ"), structure = d.structure_file();

  // The reference on the model as the reader leaves it.
  const DeckReading read = read_deck_texts(commands, structure);
  ASSERT_TRUE(read.ok) << read.report;
  std::vector<ReferenceElement> elements;
  for (const auto& el : d.elements)
    elements.push_back({el.reference, el.nodes, reference_releases(d, el.number),
                        reference_fixed_end(d, el.number)});
  std::vector<ReferenceSpring> springs;
  for (const auto& s : d.springs) springs.push_back({s.node, 1, s.slots[0].second});
  const auto ref = testing_support::dense_reference(elements, 1, read.NBEL, springs);
  ASSERT_FALSE(ref.singular);
  double u_scale = 0.0;
  for (double v : ref.u) u_scale = std::max(u_scale, std::abs(v));

  // The reference's end forces in the element's axes: K times the ends' displacements.
  std::map<std::tuple<int, int, std::string>, double> forces;
  double f_scale = 0.0;
  std::size_t delta = 0;
  std::vector<std::tuple<int, int, std::string>> keys;
  for (const auto& el : d.elements) reference_releases(d, el.number, &keys);
  std::map<std::tuple<int, int, std::string>, double> relative;
  for (std::size_t j = 0; j < keys.size(); ++j) relative[keys[j]] = ref.delta[j];
  for (const auto& el : d.elements) {
    ElementNodes KNE;
    KNE(1) = el.nodes[0];
    KNE(2) = el.nodes[1];
    load_element_coordinates(KNE, 2);
    element_stiffness(ElementKind::PlaneBeam, M.XE, 1);
    std::vector<double> ue(6);
    for (int i = 0; i < 6; ++i)
      ue[static_cast<std::size_t>(i)] = ref.u[static_cast<std::size_t>(
          equation_of(el.nodes[static_cast<std::size_t>(i / 3)], i % 3 + 1) - 1)];
    for (const ReferenceRelease& r : elements[static_cast<std::size_t>(el.number - 1)].releases) {
      for (std::size_t i = 0; i < 6; ++i) ue[i] += r.d[i] * ref.delta[delta];
      ++delta;
    }
    std::vector<double> f = elements[static_cast<std::size_t>(el.number - 1)].fixed_end;
    f.resize(6, 0.0);
    for (int r = 1; r <= 6; ++r)
      for (int c = 1; c <= 6; ++c)
        f[static_cast<std::size_t>(r - 1)] += M.ElementStiffness(std::min(r, c), std::max(r, c)) *
                                              ue[static_cast<std::size_t>(c - 1)];
    const double L = std::hypot(M.XE(2, 1) - M.XE(1, 1), M.XE(2, 2) - M.XE(1, 2));
    const double c = (M.XE(2, 1) - M.XE(1, 1)) / L, s = (M.XE(2, 2) - M.XE(1, 2)) / L;
    for (int end = 0; end < 2; ++end) {
      const int n = el.nodes[static_cast<std::size_t>(end)];
      const double fx = f[static_cast<std::size_t>(3 * end)],
                   fy = f[static_cast<std::size_t>(3 * end + 1)];
      forces[{el.number, n, "FLAENGS"}] = c * fx + s * fy;
      forces[{el.number, n, "FQUER"}] = -s * fx + c * fy;
      forces[{el.number, n, "MBZ"}] = f[static_cast<std::size_t>(3 * end + 2)];
      for (double v : {fx, fy}) f_scale = std::max(f_scale, std::abs(v));
    }
  }

  for (const std::vector<std::string>& mode :
       {std::vector<std::string>{},
        std::vector<std::string>{"--ohne-grenzen", "--loeser=cholmod"}}) {
    SCOPED_TRACE(mode.empty() ? "legacy" : "cholmod");
    Workspace ws;
    ws.write("B", commands);
    ws.write("S", structure);
    std::vector<std::string> args = mode;
    args.insert(args.end(), {"--csv=x", "B", "S"});
    const auto run = testing_support::run_binary(TRAGWERK_BINARY, args);
    ASSERT_EQ(0, run.status) << run.err;
    std::size_t checked = 0;
    for (const auto& row : csv_rows(ws.read("x-verschiebungen.csv"))) {
      const int n = std::stoi(row.at(1));
      for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(ref.u[static_cast<std::size_t>(equation_of(n, k) - 1)],
                    std::stod(row.at(static_cast<std::size_t>(k + 1))), 1e-9 * u_scale)
            << "node " << n << " freedom " << k;
        ++checked;
      }
    }
    EXPECT_EQ(ref.u.size(), checked);
    std::size_t values = 0, released = 0;
    for (const auto& row : csv_rows(ws.read("x-elemente.csv"))) {
      const auto key = std::make_tuple(std::stoi(row.at(1)), std::stoi(row.at(3)), row.at(4));
      if (row.at(4).front() == 'D') {  // across a release: against the reference's delta
        EXPECT_NEAR(relative.at(key), std::stod(row.at(5)),
                    1e-8 * std::abs(relative.at(key)) + 1e-12)
            << "element " << std::get<0>(key) << " node " << std::get<1>(key) << " "
            << std::get<2>(key);
        ++released;
        continue;
      }
      EXPECT_NEAR(forces.at(key), std::stod(row.at(5)), 1e-8 * f_scale)
          << "element " << std::get<0>(key) << " node " << std::get<1>(key) << " "
          << std::get<2>(key);
      ++values;
    }
    EXPECT_EQ(forces.size(), values);
    EXPECT_EQ(keys.size(), released);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomReleasedFrame,
                         ::testing::Combine(::testing::Values(1u, 2u, 3u, 4u), ::testing::Bool()));

}  // namespace
