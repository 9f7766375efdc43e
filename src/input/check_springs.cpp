// check_springs: the FEDE entries against the nodes and the rigid supports, once the whole
// input has been read.
// Reads   FEDE, NKN, NFG, FGNAME, RBKN, RBNAME (the entries RAND stored).
// Writes  a message naming the entry's line for a node outside 1..NKN, for a node given a second
//         entry, and for a spring on a degree of freedom RAND holds rigidly (the rigid support
//         would hold and the spring carry nothing); IFEHL = 1 then.
#include <cstddef>
#include <vector>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/reader_state.hpp"

namespace {

// rigid[KN]: bit k set when a RAND entry that S stored holds degree of freedom k of node KN.
std::vector<unsigned> rigid_supports(const ReaderState& S) {
  std::vector<unsigned> rigid(static_cast<std::size_t>(M.NKN) + 1, 0u);
  for (int i = 1; i <= S.boundary_stored; ++i) {
    if (M.RBKN(i) < 1 || M.RBKN(i) > M.NKN) continue;  // RAND1 reports it
    for (int j = 1; j <= M.NFG; ++j)
      for (int k = 1; k <= M.NFG; ++k)
        if (M.RBNAME(i, j) == M.FGNAME(k)) rigid[static_cast<std::size_t>(M.RBKN(i))] |= 1u << k;
  }
  return rigid;
}

}  // namespace

void check_springs(ReaderState& S) {
  const std::vector<unsigned> rigid = rigid_supports(S);
  std::vector<int> first_line(static_cast<std::size_t>(M.NKN) + 1, 0);  // 0: no entry yet
  for (const SpringSupport& f : M.FEDE) {
    if (f.KN < 1 || f.KN > M.NKN) {
      WRITE(UNIT_REPORT, F_FEDE_NODE_MISSING, {f.KN, f.line});
      S.IFEHL = 1;
      continue;
    }
    int& first = first_line[static_cast<std::size_t>(f.KN)];
    if (first != 0) {
      WRITE(UNIT_REPORT, F_FEDE_NODE_TWICE, {f.KN, f.line, first});
      S.IFEHL = 1;
    } else {
      first = f.line;
    }
    for (int k = 1; k <= M.NFG; ++k) {
      const bool held = (rigid[static_cast<std::size_t>(f.KN)] >> k) & 1u;
      if (f.stiffness[static_cast<std::size_t>(k - 1)] == 0.0 || !held) continue;
      WRITE(UNIT_REPORT, F_FEDE_ALSO_RIGID, {M.FGNAME(k), f.KN, f.line});
      S.IFEHL = 1;
    }
  }
}
