// load_case_of: the record of load case LF, built once before its right-hand side.
// Reads   the first NBEL load records BLKN, BLLF, BLWERT; NRB, RBKN, RBNAME, RBWERT, FGNAME, NFG,
//         NKN.
// Writes  nothing of the model: the record is returned.
// Holds   the nodal loads are the records of LF on nodes of the structure, in the order of the
//         BELA block (a record on a node that is none has been reported by the input and is
//         passed over); the prescribed values are one per constrained slot, in the order of
//         file R, their loads zero until BELA1 sets them. No fixed-end forces: no load kind of
//         today puts loads on an element.
// Stops   never.
#include "model/load_case.hpp"
#include "model/model.hpp"
#include "solver/solver.hpp"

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
  return lc;
}
