// add_element: pass two of the sparse assembly, one element matrix added into K.
// Reads   the element matrix's upper triangle; the element's 1-based equations, in its order.
// Writes  K.value: for every pair of the element's degrees of freedom NR, NC whose equations
//         are L <= LC, value (min(NR,NC), max(NR,NC)) of the element added to K(L, LC).
// Holds   the pairs are visited row by row, as the band assembly visits them, so that with the
//         elements in the same order every entry receives the same additions in the same order
//         and K equals the band assembly's matrix to the last bit.
// Stops   never; an equation outside 1..n or a pair outside the pattern returns false before
//         any value is added.
#include <array>
#include <vector>

#include "sparse/sparse.hpp"

namespace sparse {

bool add_element(SymmetricMatrix& K, const ElementMatrix& k, std::span<const int> equations) {
  const int width = k.size;
  if (static_cast<int>(equations.size()) != width) return false;
  for (int q : equations)
    if (q < 1 || q > K.n) return false;

  // Find every target first, so that a pair outside the pattern changes nothing.
  constexpr int usual = 12;  // the widest element routine: a space beam, 2 nodes x 6
  std::array<Index, usual * usual> fixed{};
  std::vector<Index> wide;
  Index* target = fixed.data();
  if (width > usual) {
    wide.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(width));
    target = wide.data();
  }
  auto slot = [&](int NR, int NC) -> Index& {
    return target[static_cast<std::size_t>(NR - 1) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(NC - 1)];
  };
  for (int NR = 1; NR <= width; ++NR) {
    const Index L = equations[static_cast<std::size_t>(NR - 1)] - 1;
    for (int NC = 1; NC <= width; ++NC) {
      const Index LC = equations[static_cast<std::size_t>(NC - 1)] - 1;
      if (LC < L) continue;  // stored in row LC by symmetry
      slot(NR, NC) = K.position(L, LC);
      if (slot(NR, NC) < 0) return false;
    }
  }

  for (int NR = 1; NR <= width; ++NR) {
    const Index L = equations[static_cast<std::size_t>(NR - 1)];
    for (int NC = 1; NC <= width; ++NC) {
      if (equations[static_cast<std::size_t>(NC - 1)] < L) continue;
      double& entry = K.value[static_cast<std::size_t>(slot(NR, NC))];
      entry = entry + k.upper(NR, NC);
    }
  }
  return true;
}

}  // namespace sparse
