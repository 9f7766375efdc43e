// load_case_of: the record of load case LF, built once before its right-hand side.
// Reads   the first NBEL load records BLKN, BLLF, BLWERT; NRB, RBKN, RBNAME, RBWERT, FGNAME, NFG,
//         NKN.
// Writes  nothing of the model: the record is returned.
// Holds   the nodal loads are the records of LF on nodes of the structure, in the order of the
//         BELA block (a record on a node that is none has been reported by the input and is
//         passed over); the prescribed values are one per constrained slot, in the order of
//         file R, their loads zero until BELA1 sets them. The fixed-end forces are those of
//         each element with loads (STLA) in LF, in the order of the element list. A settlement
//         of LF (VERS) replaces the value of its support.
// Stops   never.
#include <algorithm>

#include "model/load_case.hpp"
#include "model/model.hpp"
#include "solver/solver.hpp"
#include "elements/fixed_end_forces.hpp"

namespace {

// The fixed-end forces of the elements loaded in LF: their loads lie side by side in
// ELEMENT_LOAD_ORDER, by element.
void add_fixed_end_forces(LoadCase& lc) {
  const std::vector<int>& order = M.ELEMENT_LOAD_ORDER;
  const auto case_of = [](int i) { return M.STLA[static_cast<std::size_t>(i)].LF; };
  auto at = std::lower_bound(order.begin(), order.end(), lc.LF,
                             [&](int i, int LF) { return case_of(i) < LF; });
  // At most one record for each of the case's loads: no growing copies of the list.
  const auto last =
      std::upper_bound(at, order.end(), lc.LF, [&](int LF, int i) { return LF < case_of(i); });
  lc.fixed_end_forces.reserve(static_cast<std::size_t>(last - at));
  while (at != order.end() && case_of(*at) == lc.LF) {
    const int p = M.STLA[static_cast<std::size_t>(*at)].p;
    auto end = at;
    while (end != order.end() && case_of(*end) == lc.LF &&
           M.STLA[static_cast<std::size_t>(*end)].p == p)
      ++end;
    lc.fixed_end_forces.push_back(element_fixed_end_forces(p, static_cast<int>(at - order.begin()),
                                                           static_cast<int>(end - at)));
    at = end;
  }
}

// The settlements of LF (VERS) in place of RAND's values of their supports.
void apply_settlements(LoadCase& lc) {
  for (const Settlement& v : M.VERS) {
    if (v.LF != lc.LF) continue;
    for (std::size_t j = 0; j < static_cast<std::size_t>(M.NFG); ++j) {
      if (v.name[j].blank()) continue;
      for (PrescribedValue& s : lc.prescribed)
        if (s.node == v.KN && M.FGNAME(s.dof) == v.name[j]) s.value = v.value[j];
    }
  }
}

}  // namespace

LoadCase load_case_of(int LF, int NBEL) {
  LoadCase lc;
  lc.LF = LF;
  for (int i = 1; i <= NBEL; ++i) {
    if (M.BLLF(i) != LF || M.BLKN(i) < 1 || M.BLKN(i) > M.NKN) continue;
    NodalLoad load{.record = i, .node = M.BLKN(i), .values = {}};
    for (int k = 1; k <= M.NFG; ++k) load.values[static_cast<std::size_t>(k - 1)] = M.BLWERT(i, k);
    lc.nodal_loads.push_back(load);
  }
  for_each_constrained_slot([&lc](const ConstrainedSlot& s) {
    lc.prescribed.push_back({.entry = s.i,
                             .slot = s.j,
                             .dof = s.k,
                             .node = M.RBKN(s.i),
                             .value = M.RBWERT(s.i, s.j),
                             .load = 0.0});
  });
  if (!M.ELEMENT_LOAD_ORDER.empty()) add_fixed_end_forces(lc);
  if (!M.VERS.empty()) apply_settlements(lc);
  return lc;
}
