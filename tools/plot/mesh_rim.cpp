// The rim of the plane elements of a structure: each side by its corners, sorted by their node
// numbers, all sides sorted, and those that stand once kept, in the order of the elements.
#include <algorithm>
#include <tuple>

#include "plot/plot.hpp"

namespace plot {

std::vector<RimEdge> mesh_rim_edges(const Structure& s) {
  // Side, element index, side index within the element: the order of the elements restored.
  std::vector<std::tuple<std::array<int, 2>, std::size_t, int>> edges;
  for (std::size_t i = 0; i < s.elements.size(); ++i) {
    const Element& e = s.elements[i];
    if (!is_plane(e.shape)) continue;
    const int corners = corner_count(e.shape);
    for (int j = 0; j < corners; ++j) {
      const int a = e.nodes[static_cast<std::size_t>(j)];
      const int b = e.nodes[static_cast<std::size_t>((j + 1) % corners)];
      edges.emplace_back(std::array<int, 2>{std::min(a, b), std::max(a, b)}, i, j);
    }
  }
  std::sort(edges.begin(), edges.end());
  std::vector<std::tuple<std::size_t, int, std::array<int, 2>>> once;
  for (std::size_t k = 0; k < edges.size();) {
    std::size_t same = k + 1;
    while (same < edges.size() && std::get<0>(edges[same]) == std::get<0>(edges[k])) ++same;
    if (same == k + 1)
      once.emplace_back(std::get<1>(edges[k]), std::get<2>(edges[k]), std::get<0>(edges[k]));
    k = same;
  }
  std::sort(once.begin(), once.end());
  std::vector<RimEdge> rim;
  rim.reserve(once.size());
  for (const auto& [element, side, nodes] : once) rim.push_back({nodes, element, side});
  return rim;
}

std::vector<std::array<int, 2>> mesh_rim(const Structure& s) {
  std::vector<std::array<int, 2>> rim;
  for (const RimEdge& e : mesh_rim_edges(s)) rim.push_back(e.nodes);
  return rim;
}

}  // namespace plot
