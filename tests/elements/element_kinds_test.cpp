// The element-kind table: every row found by its code and its name, its routines filling what
// the row says (the square of its nodes and freedoms, the values its names name), its export cell
// of its node count. Each test walks the whole table, so that a new row is tested by them too.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <span>
#include <string>

#include "elements/elements.hpp"
#include "model/model.hpp"
#include "stiffness_check.hpp"

using namespace element_tests;

namespace {

// Reference 1 with values no kind divides by zero with: t or E, E or A, nu or I, Iz, Iy, J.
void set_reference() {
  const double values[] = {1.5, 210.0, 0.3, 2.5, 1.5, 0.7};
  for (int k = 2; k <= 7; ++k) M.REF(1, k) = values[k - 2];
}

// A plane element whose shape its check passes: the corners of an irregular triangle (3 or 6
// nodes) or quadrilateral counter-clockwise, each midside node a little off its edge's middle.
void place_sound_plane_element(int nodes) {
  const double triangle[3][2] = {{0.0, 0.0}, {3.0, 1.0}, {1.0, 4.0}};
  const double quad[4][2] = {{0.0, 0.0}, {4.0, 0.5}, {3.5, 3.0}, {0.5, 2.5}};
  const int corners = nodes == 6 ? 3 : 4;
  for (int i = 1; i <= corners; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    M.XE(i, 1) = corners == 3 ? triangle[k][0] : quad[k][0];
    M.XE(i, 2) = corners == 3 ? triangle[k][1] : quad[k][1];
    M.XE(i, 3) = 0.0;
  }
  for (int m = corners + 1; m <= nodes; ++m) {
    const int a = m - corners, b = a % corners + 1;
    M.XE(m, 1) = 0.5 * (M.XE(a, 1) + M.XE(b, 1)) + 0.1;
    M.XE(m, 2) = 0.5 * (M.XE(a, 2) + M.XE(b, 2)) - 0.05;
    M.XE(m, 3) = 0.0;
  }
}

// Element 7 of the kind on nodes 1..nodes at corners no kind finds degenerate; the displacements
// of every node nonzero.
ElementRecord place_element(const ElementKindRow& row, int NFG) {
  reset_model();
  M.NFG = NFG;
  M.NKN = MAX_ELEMENT_NODES;
  M.REF(1, 1) = row.type_code;
  set_reference();
  const double xyz[3][3] = {{0.0, 0.0, 0.0}, {3.0, 4.0, 1.0}, {1.0, 5.0, 0.5}};
  ElementRecord e;
  e.IEL = 7;
  e.IREF = 1;
  e.NKE = row.nodes;
  for (int i = 1; i <= row.nodes; ++i) {
    e.KNE(i) = i;
    for (int j = 1; j <= 3; ++j) M.XE(i, j) = xyz[(i - 1) % 3][j - 1] + (i - 1) / 3;
    for (int k = 1; k <= NFG; ++k) M.RS(equation_of(i, k)) = 0.01 * (i * 7 + k * 3) - 0.05 * k;
  }
  if (row.sound != nullptr) place_sound_plane_element(row.nodes);
  return e;
}

// The numbers of freedoms per node a row takes.
std::vector<int> nfg_taken(const ElementKindRow& row) {
  std::vector<int> taken;
  for (int NFG = 1; NFG <= MAX_FG; ++NFG)
    if (row.takes(NFG)) taken.push_back(NFG);
  return taken;
}

TEST(ElementKinds, EveryRowIsFoundByItsCodeWithEachNfgItTakesAndByItsName) {
  std::set<std::string> names;
  for (const ElementKindRow& row : ELEMENT_KINDS) {
    EXPECT_FALSE(nfg_taken(row).empty()) << row.name;
    for (const int NFG : nfg_taken(row))
      EXPECT_EQ(row.kind, element_kind(row.type_code, NFG)) << row.name << " NFG " << NFG;
    EXPECT_EQ(&row, kind_named(row.name));
    EXPECT_TRUE(names.insert(std::string(row.name)).second) << "twice: " << row.name;
  }
  EXPECT_EQ(nullptr, kind_named("BALKEN"));
  EXPECT_EQ(nullptr, kind_named(""));
}

TEST(ElementKinds, StiffnessFillsTheSquareOfItsNodesAndFreedomsWithFiniteValues) {
  for (const ElementKindRow& row : ELEMENT_KINDS) {
    for (const int NFG : nfg_taken(row)) {
      place_element(row, NFG);
      fill_garbage();
      ASSERT_TRUE(checked_element_stiffness(row.kind, M.XE, 1)) << row.name << " NFG " << NFG;
      const int width = row.nodes * NFG;
      ASSERT_LE(width, MAX_ELEMENT_DOFS);
      for (int c = 1; c <= width; ++c)
        for (int r = 1; r <= c; ++r)
          EXPECT_TRUE(std::isfinite(M.ElementStiffness(r, c)) &&
                      M.ElementStiffness(r, c) != GARBAGE)
              << row.name << " NFG " << NFG << " entry (" << r << "," << c << ")";
      // A rigid shift of the whole element stores no energy: each row of K sums to zero over
      // the first translation of every node.
      const Dense K = symmetric_from_upper(width);
      for (int r = 0; r < width; ++r) {
        double sum = 0.0, scale = 0.0;
        for (int i = 0; i < row.nodes; ++i) {
          sum += K[static_cast<std::size_t>(r)][static_cast<std::size_t>(i * NFG)];
          scale += std::abs(K[static_cast<std::size_t>(r)][static_cast<std::size_t>(i * NFG)]);
        }
        EXPECT_LE(std::abs(sum), 1e-12 * (scale + 1.0))
            << row.name << " NFG " << NFG << " row " << r + 1;
      }
    }
  }
}

TEST(ElementKinds, CoincidentNodesAreRefusedByEveryKind) {
  for (const ElementKindRow& row : ELEMENT_KINDS) {
    for (const int NFG : nfg_taken(row)) {
      place_element(row, NFG);
      for (int i = 2; i <= row.nodes; ++i)
        for (int j = 1; j <= 3; ++j) M.XE(i, j) = M.XE(1, j);
      EXPECT_FALSE(row.usable(M.XE, 1)) << row.name << " NFG " << NFG;
      EXPECT_FALSE(checked_element_stiffness(row.kind, M.XE, 1)) << row.name << " NFG " << NFG;
    }
  }
}

TEST(ElementKinds, ResultHandsOnTheNodesAndAValueForEachName) {
  for (const ElementKindRow& row : ELEMENT_KINDS) {
    for (const int NFG : nfg_taken(row)) {
      const ElementRecord e = place_element(row, NFG);
      LoadCase lc;
      lc.displacements = std::span<const double>(M.RS.at(1), static_cast<std::size_t>(M.RS.size()));
      const ElementResult r = row.result(e, M.XE, 1, lc, false);
      EXPECT_EQ(row.kind, r.kind) << row.name;
      EXPECT_EQ(7, r.IEL) << row.name;
      ASSERT_EQ(row.nodes, r.node_count) << row.name;
      for (int i = 1; i <= row.nodes; ++i)
        EXPECT_EQ(e.KNE(i), r.nodes[static_cast<std::size_t>(i - 1)]) << row.name;
      const auto per_element =
          static_cast<int>(row.value_names.size()) * (row.values_per_node ? row.nodes : 1);
      ASSERT_EQ(per_element, r.value_count) << row.name << " NFG " << NFG;
      int nonzero = 0;
      for (int v = 0; v < r.value_count; ++v) {
        EXPECT_TRUE(std::isfinite(r.values[static_cast<std::size_t>(v)])) << row.name << " " << v;
        nonzero += r.values[static_cast<std::size_t>(v)] != 0.0;
      }
      EXPECT_GT(nonzero, 0) << row.name << ": the displacements reach no value";
    }
  }
}

TEST(ElementKinds, ExportCellHasTheNodesOfTheKind) {
  // VTK's cell types and their node counts: line, triangle, quad, quadratic triangle and quad.
  const std::map<int, int> cell_nodes = {{3, 2}, {5, 3}, {9, 4}, {22, 6}, {23, 8}};
  for (const ElementKindRow& row : ELEMENT_KINDS) {
    ASSERT_EQ(1u, cell_nodes.count(row.vtk_cell)) << row.name << " cell " << row.vtk_cell;
    EXPECT_EQ(row.nodes, cell_nodes.at(row.vtk_cell)) << row.name;
  }
}

}  // namespace
