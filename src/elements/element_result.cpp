// element_result: the record of one element's results that the result operations hand on.
// Stops   never; more values or nodes than the record holds is a programming error (assert).
#include <algorithm>
#include <array>
#include <cassert>

#include "elements/element_kinds.hpp"

ElementResult element_result(int IEL, ElementKind kind, const ElementNodes& KNE, int node_count,
                             std::initializer_list<double> values) {
  ElementResult r{ElementResult::Unfilled{}};
  r.IEL = IEL;
  r.kind = kind;
  assert(0 <= node_count && node_count <= static_cast<int>(r.nodes.size()));
  assert(values.size() <= r.values.size());
  r.node_count = node_count;
  for (int i = 1; i <= MAX_ELEMENT_NODES; ++i)
    r.nodes[static_cast<std::size_t>(i - 1)] = i <= node_count ? KNE(i) : 0;
  // Zeros in three pieces of six (each a few vector stores, where one piece of eighteen would be
  // a block store), then the values given.
  static_assert(std::tuple_size_v<decltype(r.values)> == 18);
  double* out = r.values.data();
  std::fill_n(out, 6, 0.0);
  std::fill_n(out + 6, 6, 0.0);
  std::fill_n(out + 12, 6, 0.0);
  // The counts of the kinds (2, 4, 6, 18) each a copy of constant size: a few moves, where a copy
  // of a count known only at run time is a call of the library's memmove.
  const double* given = values.begin();
  switch (values.size()) {
    case 2: std::copy_n(given, 2, out); break;
    case 4: std::copy_n(given, 4, out); break;
    case 6: std::copy_n(given, 6, out); break;
    case 18: std::copy_n(given, 18, out); break;
    default: std::copy(values.begin(), values.end(), out);
  }
  r.value_count = static_cast<int>(values.size());
  return r;
}
