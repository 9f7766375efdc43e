// BELA1: the right-hand side of load case LF in RS.
// Reads   NBEL load records BLKN, BLLF, BLWERT; NRB, RBKN, RBNAME, RBWERT; FGNAME, NFG, NKN, NGL.
// Writes  RS(1..NGL): the loads of LF added by equation, then for every constrained slot the
//         penalty term RBWERT*1.0E30 when IVORG is not 0. RBLAST(i,j): RS of the slot's
//         equation before its own penalty term.
// Holds   RS is rebuilt from zero; nothing outside RS(1..NGL) is touched. A load record or
//         entry whose node is not a node of the structure is passed over (the input has
//         reported such a load, and RAND1 has stopped the run for such an entry).
// Stops   never.
#include "model/model.hpp"
#include "solver/solver.hpp"

namespace {
bool is_node(int n) { return 1 <= n && n <= M.NKN; }
}  // namespace

void BELA1(int LF, int NBEL, int IVORG) {
  for (int q = 1; q <= M.NGL; ++q) M.RS(q) = 0.0;

  // The nodal loads of this load case; records for one node add up.
  for (int i = 1; i <= NBEL; ++i) {
    if (M.BLLF(i) != LF || !is_node(M.BLKN(i))) continue;
    for (int k = 1; k <= M.NFG; ++k) {
      const int q = equation_of(M.BLKN(i), k);
      M.RS(q) = M.RS(q) + M.BLWERT(i, k);
    }
  }

  // Prescribed displacements: the penalty term that matches the penalty diagonal.
  for_each_constrained_slot([IVORG](const ConstrainedSlot& s) {
    if (!is_node(M.RBKN(s.i))) return;
    const int q = equation_of(M.RBKN(s.i), s.k);
    M.RBLAST(s.i, s.j) = M.RS(q);
    if (IVORG != 0) M.RS(q) = M.RS(q) + M.RBWERT(s.i, s.j) * PENALTY;
  });
}
