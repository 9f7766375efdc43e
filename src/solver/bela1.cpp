// BELA1: the right-hand side of a load case in RS.
// Reads   the load case's record: its nodal loads, fixed-end forces and prescribed values;
//         ELEMENTS for the fixed-end forces' elements; NFG, NKN, NGL.
// Writes  RS(1..NGL): the nodal loads added by equation, then the fixed-end forces of each
//         element taken off its equations, then for every constrained slot the penalty term
//         RBWERT*1.0E30 when IVORG is not 0. The load of each prescribed value: RS of the
//         slot's equation before its own penalty term.
// Holds   RS is rebuilt from zero; nothing outside RS(1..NGL) is touched. A slot whose node is
//         not a node of the structure is passed over (RAND1 has stopped the run for it).
// Stops   never.
#include <cassert>

#include "model/load_case.hpp"
#include "model/model.hpp"
#include "solver/solver.hpp"

namespace {
bool is_node(int n) { return 1 <= n && n <= M.NKN; }
}  // namespace

void BELA1(LoadCase& lc, int IVORG) {
  for (int q = 1; q <= M.NGL; ++q) M.RS(q) = 0.0;

  // The nodal loads; records for one node add up.
  for (const NodalLoad& load : lc.nodal_loads) {
    for (int k = 1; k <= M.NFG; ++k) {
      const int q = equation_of(load.node, k);
      M.RS(q) = M.RS(q) + load.values[static_cast<std::size_t>(k - 1)];
    }
  }

  // The loads on elements: their fixed-end forces, turned, on the element's equations.
  for (const FixedEndForces& f : lc.fixed_end_forces) {
    assert(1 <= f.element && f.element <= static_cast<int>(M.ELEMENTS.size()));
    const ElementRecord& e = M.ELEMENTS[static_cast<std::size_t>(f.element - 1)];
    int r = 0;
    for (int i = 1; i <= e.NKE; ++i) {
      for (int k = 1; k <= M.NFG; ++k) {
        const int q = equation_of(e.KNE(i), k);
        M.RS(q) = M.RS(q) - f.values[static_cast<std::size_t>(r++)];
      }
    }
  }

  // Prescribed displacements: the penalty term that matches the penalty diagonal.
  for (PrescribedValue& s : lc.prescribed) {
    if (!is_node(s.node)) continue;
    const int q = equation_of(s.node, s.dof);
    s.load = M.RS(q);
    if (IVORG != 0) M.RS(q) = M.RS(q) + s.value * PENALTY;
  }
}
