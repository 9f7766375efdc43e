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
  for (int i = 1; i <= M.NRB; ++i) {
    if (!is_node(M.RBKN(i))) continue;
    for (int j = 1; j <= M.NFG; ++j) {
      const double t = M.RBWERT(i, j) * PENALTY;
      for (int k = 1; k <= M.NFG; ++k) {
        if (!(M.RBNAME(i, j) == M.FGNAME(k))) continue;
        const int q = equation_of(M.RBKN(i), k);
        M.RBLAST(i, j) = M.RS(q);
        if (IVORG != 0) M.RS(q) = M.RS(q) + t;
      }
    }
  }
}
