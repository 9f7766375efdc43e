// GESAMT: assemble the GS-MATRIX in the equation solver, element by element of file E.
// Reads   NEL element records of file E (rewound), NKN, NGL, NDIM, NFG, XKN, REF; ELEMENTS
//         in the second pass of a solver that needs the pattern first.
// Writes  through the solver: its assembled matrix (the band solver: file G, see
//         add_band_element). XE and ElementStiffness for each element.
// Holds   each element is checked by element_for_assembly before its matrix is added (a beam
//         with releases condensed for them); the springs of FEDE come last, each a one-by-one
//         matrix on its diagonal (equations of the pattern already, as every node's are); a solver
//         that needs the pattern first has every element checked, in file order, before the
//         first value is added, and the matrices made again in a second pass from the element
//         list (ELEMENTS: the records of E, not their matrices), but for the released beams',
//         which the first pass condensed and kept. Only the upper triangle of a matrix is read.
// Stops   never: the first element refused ends the assembly with its fault (what was added
//         for earlier elements stays in the solver, on G the rows written).
#include <cassert>
#include <vector>

#include "elements/elements.hpp"
#include "input/input.hpp"
#include "model/model.hpp"
#include "solver/solver.hpp"
#include "units/units.hpp"

namespace {

constexpr int STIFFNESS_ROWS = MAX_ELEMENT_DOFS;  // ElementStiffness, column by column

// The equations of the element's degrees of freedom, node by node.
void equations_of(int NKE, const ElementNodes& KNE, std::vector<int>& q) {
  q.clear();
  for (int i = 1; i <= NKE; ++i)
    for (int k = 1; k <= M.NFG; ++k) q.push_back(equation_of(KNE(i), k));
}

ElementMatrix element_matrix(int NKE) {
  return {M.ElementStiffness.at(1), STIFFNESS_ROWS, NKE * M.NFG};
}

void shown(void (*show)(std::string_view), std::string_view phase) {
  if (show != nullptr) show(phase);
}

// The spring supports after the elements: each a one-by-one matrix on its equation's diagonal
// (in the pattern too, for a node that only a spring holds).
void add_springs(EquationSolver& solver, bool pattern) {
  for (const SpringSupport& f : M.FEDE) {
    for (int k = 1; k <= M.NFG; ++k) {
      const double stiffness = f.stiffness[static_cast<std::size_t>(k - 1)];
      if (stiffness == 0.0) continue;
      const int q = equation_of(f.KN, k);
      if (pattern) solver.add_equations(std::span(&q, 1));
      else solver.add_element({&stiffness, 1, 1}, std::span(&q, 1));
    }
  }
}

bool has_releases(int p) { return release_of(p, 1) != nullptr || release_of(p, 2) != nullptr; }

// The condensed matrices of the released beams, made by the check pass and kept for the values'
// pass (a condensation costs more than the beam's stiffness): the upper triangles column by
// column, one beam after the other in the order of the element list.
struct KeptMatrices {
  std::vector<double> values;
  std::size_t next = 0;  // the values' pass reads them in the same order

  void keep(int n) {
    for (int c = 1; c <= n; ++c)
      for (int r = 1; r <= c; ++r) values.push_back(M.ElementStiffness(r, c));
  }
  void take(int n) {
    for (int c = 1; c <= n; ++c)
      for (int r = 1; r <= c; ++r) M.ElementStiffness(r, c) = values[next++];
  }
};

// The two passes of a solver that needs the pattern first: file E checked, then the element
// list ELEM kept (the same records) for the values.
Outcome assemble_by_pattern(EquationSolver& solver, void (*show)(std::string_view)) {
  std::vector<int> equations;
  KeptMatrices kept;
  for (int e = 1; e <= M.NEL; ++e) {
    shown(show, "GESAMT (Elemente pruefen)");
    const ElementRecord r = read_element_record();
    if (const Outcome o = element_for_assembly(r, e); !o.ok()) return o;
    if (has_releases(e)) kept.keep(r.NKE * M.NFG);
    equations_of(r.NKE, r.KNE, equations);
    solver.add_equations(equations);
  }

  add_springs(solver, true);
  shown(show, "GESAMT (Muster)");
  solver.equations_done();
  assert(static_cast<int>(M.ELEMENTS.size()) == M.NEL);
  int p = 0;
  for (const ElementRecord& e : M.ELEMENTS) {
    shown(show, "GESAMT (Steifigkeit)");
    load_element_coordinates(e.KNE, e.NKE);
    if (has_releases(++p)) {
      kept.take(e.NKE * M.NFG);  // condensed by the first pass, found sound
    } else {
      element_stiffness(element_kind(reference_type_code(e.IREF)), M.XE, e.IREF);
    }
    equations_of(e.NKE, e.KNE, equations);
    solver.add_element(element_matrix(e.NKE), equations);
  }
  return {};
}

}  // namespace

Outcome GESAMT(EquationSolver& solver, void (*show)(std::string_view)) {
  solver.start_assembly();
  REWIND(UNIT_E);
  if (solver.needs_pattern()) {
    if (const Outcome o = assemble_by_pattern(solver, show); !o.ok()) return o;
  } else {
    shown(show, "GESAMT (Steifigkeit)");
    std::vector<int> equations;
    for (int e = 1; e <= M.NEL; ++e) {
      const ElementRecord r = read_element_record();
      if (const Outcome o = element_for_assembly(r, e); !o.ok()) return o;
      equations_of(r.NKE, r.KNE, equations);
      solver.add_element(element_matrix(r.NKE), equations);
    }
  }
  add_springs(solver, false);
  solver.finish_assembly();
  return {};
}

Outcome GESAMT() { return GESAMT(*band_solver()); }
