// check_settlements: the VERS entries against the structure and the supports, after the whole
// input.
// Reads   M.VERS; NKN, NFG, FGNAME; the RAND entries RBKN, RBNAME (NRB of them); the run's load
//         cases LF1..LFMAX of BELA.
// Writes  for each fault one message naming the entry's line, IFEHL = 1; IVORG = 1 when a value
//         is not zero, so that the prescribed values enter the right-hand sides.
// Holds   each named slot must name a degree of freedom of the command file and a support of
//         the node in RAND (a slot of one of its entries with that name): only a support can
//         settle. A blank slot is none.
#include "format/formats.hpp"
#include "model/model.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/reader_state.hpp"

namespace {

bool supported(int node, const Name2& name) {
  for (int i = 1; i <= M.NRB; ++i) {
    if (M.RBKN(i) != node) continue;
    for (int j = 1; j <= M.NFG; ++j)
      if (M.RBNAME(i, j) == name) return true;
  }
  return false;
}

void check_entry(ReaderState& S, const Settlement& v) {
  const auto fault = [&S](const FormatText& fmt, std::initializer_list<OutItem> items) {
    WRITE(UNIT_REPORT, fmt, items);
    S.IFEHL = 1;
  };
  if (v.LF < S.LF1 || v.LF > S.LFMAX) {
    fault(F_VERS_LOAD_CASE_OUTSIDE, {v.LF, v.line, S.LF1, S.LFMAX});
    return;
  }
  if (v.KN < 1 || v.KN > M.NKN) {
    fault(F_VERS_NODE_MISSING, {v.KN, v.line});
    return;
  }
  for (std::size_t j = 0; j < static_cast<std::size_t>(M.NFG); ++j) {
    const Name2& name = v.name[j];
    if (name.blank()) continue;
    bool known = false;
    for (int k = 1; k <= M.NFG; ++k) known = known || name == M.FGNAME(k);
    if (!known) {
      fault(F_VERS_NAME_WRONG, {name, v.line});
      return;
    }
    if (!supported(v.KN, name)) {
      fault(F_VERS_NOT_SUPPORTED, {name, v.KN, v.line});
      return;
    }
    if (v.value[j] != 0.0) S.IVORG = 1;
  }
}

}  // namespace

void check_settlements(ReaderState& S) {
  for (const Settlement& v : M.VERS) check_entry(S, v);
}
