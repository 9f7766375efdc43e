// The single instance of the structure model, and its tables sized by a policy.
#include "model/model.hpp"

#include <algorithm>
#include <cassert>
#include <climits>
#include <new>
#include <utility>

StructureModel::StructureModel(const Limits& L)
    : limits(L),
      XKN(L.coordinate_values),
      REF(L.references),
      QREF(L.references),
      RBKN(L.boundary_entries),
      RBNAME(L.boundary_entries),
      RBWERT(L.boundary_entries),
      BLKN(L.load_records),
      BLLF(L.load_records),
      BLWERT(L.load_records),
      GSZ(L.band),
      GSB(L.block_values),
      GSF(L.band * L.band),
      RS(L.equations) {
  // A record of R is 2*band-1 values; VORRUE holds at least one record of G in the block.
  assert(L.band >= 1 && L.block_values >= 2 * L.band - 1);
  // RAND1 builds a record of R in RS.
  assert(L.equations >= 2 * L.band - 1);
}

StructureModel M;

void reset_model(const Limits& limits) { M = StructureModel(limits); }

void size_band_solver(int NBAND) {
  Limits& L = M.limits;
  L.band = std::max(LEGACY_LIMITS.band, NBAND);
  if (static_cast<long long>(L.band) * L.band > INT_MAX) throw std::bad_alloc();  // 16 GiB
  L.block_values = std::max(LEGACY_LIMITS.block_values, 2 * L.band - 1);
  M.GSZ = RunTable<double>(L.band);
  M.GSB = RunTable<double>(L.block_values);
  M.GSF = RunTable<double>(L.band * L.band);
  if (L.equations < 2 * L.band - 1) {
    RunTable<double> RS(2 * L.band - 1);
    for (int q = 1; q <= L.equations; ++q) RS(q) = M.RS(q);
    M.RS = std::move(RS);
    L.equations = 2 * L.band - 1;
  }
}

int find_element(int IEL) {
  const auto count = static_cast<int>(M.ELEMENTS.size());
  if (1 <= IEL && IEL <= count && M.ELEMENTS[static_cast<std::size_t>(IEL - 1)].IEL == IEL)
    return IEL;
  for (int p = 1; p <= count; ++p)
    if (M.ELEMENTS[static_cast<std::size_t>(p - 1)].IEL == IEL) return p;
  return 0;
}
