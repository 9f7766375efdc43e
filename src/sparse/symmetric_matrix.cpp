// SymmetricMatrix and ElementMatrix lookups: where a value lives.
// Reads   the compressed upper triangle (rows ascending within a column); the element matrix.
// Writes  nothing.
// Holds   position() is a binary search in one column, so assembly costs log of the column
//         length per value; ElementMatrix::upper reads (min, max), as the band assembly does.
// Stops   never; a pair outside the pattern gives -1.
#include <algorithm>
#include <cassert>

#include "sparse/sparse.hpp"

namespace sparse {

Index SymmetricMatrix::position(Index r, Index c) const {
  assert(0 <= r && r <= c && c < n);
  const auto first = row.begin() + column_start[static_cast<std::size_t>(c)];
  const auto last = row.begin() + column_start[static_cast<std::size_t>(c) + 1];
  const auto it = std::lower_bound(first, last, r);
  return it != last && *it == r ? static_cast<Index>(it - row.begin()) : -1;
}

std::size_t SymmetricMatrix::bytes() const {
  return column_start.size() * sizeof(Index) + row.size() * sizeof(Index) +
         value.size() * sizeof(double);
}

double ElementMatrix::upper(int r, int c) const {
  assert(1 <= r && r <= size && 1 <= c && c <= size);
  const int i = std::min(r, c), j = std::max(r, c);
  return values[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(leading) +
                static_cast<std::size_t>(i - 1)];
}

}  // namespace sparse
