// PatternBuilder: pass one of the sparse assembly, the pattern of K from the element equations.
// Reads   per element the 1-based equations of its degrees of freedom.
// Writes  a SymmetricMatrix with the pattern and zero values; the builder's lists are freed.
// Holds   column c holds row r < c exactly when some element has both equations, and always
//         its diagonal; no value is counted twice (a marker per row remembers the last column
//         that took it), so memory is the element lists, their inverse (equation -> elements)
//         and the pattern itself, never one entry per element contribution.
// Stops   never; an element with an equation outside 1..NGL is refused, nothing of it kept.
#include <algorithm>

#include "sparse/sparse.hpp"

namespace sparse {

namespace {
using Size = std::size_t;
Size at(Index i) { return static_cast<Size>(i); }
}  // namespace

PatternBuilder::PatternBuilder(Index NGL) : NGL_(std::max<Index>(NGL, 0)) {}

bool PatternBuilder::add_element(std::span<const int> equations) {
  for (int q : equations)
    if (q < 1 || q > NGL_) return false;
  for (int q : equations) equations_.push_back(q - 1);
  element_start_.push_back(static_cast<Index>(equations_.size()));
  return true;
}

SymmetricMatrix PatternBuilder::finish() {
  const Index n = NGL_;
  const Index elements = static_cast<Index>(element_start_.size()) - 1;

  // The inverse lists: the elements of every equation, by counting then placing.
  std::vector<Index> touch_start(at(n) + 1, 0);
  for (Index q : equations_) ++touch_start[at(q) + 1];
  for (Index c = 0; c < n; ++c) touch_start[at(c) + 1] += touch_start[at(c)];
  std::vector<Index> touching(equations_.size());
  {
    std::vector<Index> next(touch_start.begin(), touch_start.end() - 1);
    for (Index e = 0; e < elements; ++e)
      for (Index p = element_start_[at(e)]; p < element_start_[at(e) + 1]; ++p)
        touching[at(next[at(equations_[at(p)])]++)] = e;
  }

  // Rows of column c: the diagonal and every smaller equation of an element on c.
  std::vector<Index> marker(at(n), -1);
  auto for_each_row = [&](Index c, auto&& take) {
    marker[at(c)] = c;
    take(c);
    for (Index t = touch_start[at(c)]; t < touch_start[at(c) + 1]; ++t) {
      const Index e = touching[at(t)];
      for (Index p = element_start_[at(e)]; p < element_start_[at(e) + 1]; ++p) {
        const Index r = equations_[at(p)];
        if (r < c && marker[at(r)] != c) {
          marker[at(r)] = c;
          take(r);
        }
      }
    }
  };

  // Count, then fill and sort each column: the diagonal, the largest row, comes last.
  SymmetricMatrix K;
  K.n = n;
  K.column_start.assign(at(n) + 1, 0);
  for (Index c = 0; c < n; ++c) {
    Index count = 0;
    for_each_row(c, [&](Index) { ++count; });
    K.column_start[at(c) + 1] = K.column_start[at(c)] + count;
  }
  std::fill(marker.begin(), marker.end(), -1);
  K.row.resize(at(K.column_start[at(n)]));
  for (Index c = 0; c < n; ++c) {
    Index p = K.column_start[at(c)];
    for_each_row(c, [&](Index r) { K.row[at(p++)] = r; });
    std::sort(K.row.begin() + K.column_start[at(c)], K.row.begin() + p);
  }

  // The lists are no longer needed: free them before the values take their room.
  std::vector<Index>().swap(equations_);
  element_start_.assign(1, 0);
  element_start_.shrink_to_fit();
  std::vector<Index>().swap(touching);
  std::vector<Index>().swap(touch_start);
  std::vector<Index>().swap(marker);
  K.value.assign(K.row.size(), 0.0);
  return K;
}

}  // namespace sparse
