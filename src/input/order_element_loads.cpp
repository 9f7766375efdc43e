// order_element_loads: ELEMENT_LOAD_ORDER, the indices of STLA (the block's records and the
// self-weight's loads) by load case, then by the element's position, then in their order: the
// loads of a load case lie side by side, by element, for load_case_of.
#include <algorithm>
#include <numeric>

#include "model/model.hpp"
#include "input/reader_state.hpp"

void order_element_loads() {
  M.ELEMENT_LOAD_ORDER.resize(M.STLA.size());
  std::iota(M.ELEMENT_LOAD_ORDER.begin(), M.ELEMENT_LOAD_ORDER.end(), 0);
  std::stable_sort(M.ELEMENT_LOAD_ORDER.begin(), M.ELEMENT_LOAD_ORDER.end(), [](int i, int j) {
    const ElementLoad &a = M.STLA[static_cast<std::size_t>(i)],
                      &b = M.STLA[static_cast<std::size_t>(j)];
    return a.LF != b.LF ? a.LF < b.LF : a.p < b.p;
  });
}
