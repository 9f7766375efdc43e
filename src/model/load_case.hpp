// LoadCase: what acts on the structure in one load case, built once from the input before its
// right-hand side (load_case_of) and read by everything that needs the loads: the right-hand
// side (BELA1), the solvers' reactions, the result routines, the reaction report and the exports.
// The displacements are added when the case is solved, so that the result routines are handed
// the case they report instead of finding it in RS.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <span>
#include <vector>

#include "model/model.hpp"

// A nodal load: load record `record` of the BELA block, on a node of the structure.
struct NodalLoad {
  int record = 0;                       // i of BLKN(i), BLLF(i), BLWERT(i,k)
  int node = 0;                         // BLKN(i)
  std::array<double, MAX_FG> values{};  // BLWERT(i,1..NFG), zeros beyond
};

// A prescribed value: slot j of boundary-condition entry i names degree of freedom k of the
// entry's node (a constrained slot), prescribed displacement RBWERT(i,j). One per constrained
// slot, in the order of file R (for_each_constrained_slot).
struct PrescribedValue {
  int entry = 0;       // i
  int slot = 0;        // j
  int dof = 0;         // k
  int node = 0;        // RBKN(i)
  double value = 0.0;  // RBWERT(i,j)
  double load = 0.0;   // the load on the slot's equation before its penalty term (BELA1): what
                       // the reaction has the assembled row's product less
};

// The forces an element's own loads put on its nodes with the nodes held fixed (the reactions of
// the fixed-end beam on the element), in the element's degree-of-freedom order (node by node, NFG
// each, global axes): the right-hand side takes them with the sign turned. `local` holds the same
// forces in the element's axes in the order of its result values at each end (a beam: those of
// SPA92 or SPA93, end 1 then end 2; a bar: the forces along it at end 1 and end 2), which the
// result routines add to the stiffness relation's. A load on an element finds its element by
// find_element and names it by its position in the element list; the element's loads of the case
// are ELEMENT_LOAD_ORDER[first .. first + count - 1], indices of STLA. On a beam with end
// releases `values` are condensed for them (the forces the released beam puts on its nodes),
// `local` are not (the result routines take them with the ends' displacements), and `along`
// keeps for each step of the condensation the force along its released direction, which the
// recovery of the ends' displacements needs.
struct FixedEndForces {
  int element = 0;  // p: ELEMENTS[p-1], the element's position in file E
  std::array<double, MAX_ELEMENT_DOFS> values{};
  std::array<double, MAX_ELEMENT_DOFS> local{};
  std::array<double, 2 * RELEASE_KINDS> along{};  // d'f of release step s (end_releases.hpp)
  int first = 0;  // the element's loads of the case in ELEMENT_LOAD_ORDER
  int count = 0;
};

struct LoadCase {
  int LF = 0;                                    // the load case's number
  std::vector<NodalLoad> nodal_loads;            // in the order of the BELA block
  std::vector<PrescribedValue> prescribed;       // in the order of file R
  std::vector<FixedEndForces> fixed_end_forces;  // in the order of the element list
  std::span<const double> displacements;         // once solved: u(q) of equations 1..NGL

  // The fixed-end forces of the element at position p, or null: the list is in the order of the
  // element list, so that it is searched by halves.
  const FixedEndForces* fixed_end_forces_of(int p) const {
    if (fixed_end_forces.empty()) return nullptr;
    const auto at =
        std::lower_bound(fixed_end_forces.begin(), fixed_end_forces.end(), p,
                         [](const FixedEndForces& f, int element) { return f.element < element; });
    return at != fixed_end_forces.end() && at->element == p ? &*at : nullptr;
  }

  // The displacement of equation q, once the case is solved.
  double u(int q) const {
    assert(1 <= q && q <= static_cast<int>(displacements.size()));
    return displacements[static_cast<std::size_t>(q - 1)];
  }
  // The displacements of equations q, q+1, ...: those of node n from its first degree of
  // freedom on lie side by side.
  const double* u_from(int q) const {
    assert(1 <= q && q <= static_cast<int>(displacements.size()));
    return displacements.data() + (q - 1);
  }
};
