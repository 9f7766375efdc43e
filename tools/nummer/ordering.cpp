// The band-width search: the element graph (two nodes are neighbours when one element holds
// both), reverse Cuthill-McKee per connected part from several start nodes, the best kept.
#include "nummer/ordering.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/cuthill_mckee_ordering.hpp>
#include <boost/graph/properties.hpp>
#include <boost/property_map/property_map.hpp>

namespace nummer {

namespace {

// The element graph in compressed rows: each node's neighbours once, in ascending order, both
// directions stored. That is the order and the degrees an adjacency list of sets gives, so the
// searches below visit the nodes as they did on one, at a fraction of the memory and time of a
// tree per node.
using Graph =
    boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, boost::no_property,
                                       boost::no_property, std::uint32_t, std::uint32_t>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

// Parts larger than this try the pseudo-peripheral node and a sample of start nodes only:
// every start costs one pass over the part.
constexpr std::size_t TRY_EVERY_START_UP_TO = 400;
constexpr std::size_t SAMPLED_STARTS = 64;

// The neighbour rows by counting: every pair of an element's distinct nodes in both directions,
// each row sorted and its repeats dropped (a pair shared by several elements is one edge).
Graph element_graph(int NKN, const std::vector<ElementNodeList>& elements) {
  const std::size_t n = static_cast<std::size_t>(NKN);
  std::vector<std::size_t> start(n + 1, 0);
  auto each_pair = [&](auto&& use) {
    for (const ElementNodeList& e : elements)
      for (std::size_t a = 0; a < e.size(); ++a)
        for (std::size_t b = a + 1; b < e.size(); ++b) {
          if (e[a] < 1 || e[a] > NKN || e[b] < 1 || e[b] > NKN)
            throw std::invalid_argument("element node outside 1..NKN");
          if (e[a] != e[b]) {
            use(static_cast<std::size_t>(e[a] - 1), static_cast<std::size_t>(e[b] - 1));
            use(static_cast<std::size_t>(e[b] - 1), static_cast<std::size_t>(e[a] - 1));
          }
        }
  };
  each_pair([&](std::size_t u, std::size_t) { ++start[u + 1]; });
  for (std::size_t v = 0; v < n; ++v) start[v + 1] += start[v];
  std::vector<std::uint32_t> target(start[n]);
  std::vector<std::size_t> fill(start.begin(), start.end() - 1);
  each_pair(
      [&](std::size_t u, std::size_t w) { target[fill[u]++] = static_cast<std::uint32_t>(w); });
  std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
  edges.reserve(target.size());
  for (std::size_t v = 0; v < n; ++v) {
    const auto first = target.begin() + static_cast<std::ptrdiff_t>(start[v]);
    const auto last = target.begin() + static_cast<std::ptrdiff_t>(start[v + 1]);
    std::sort(first, last);
    const auto distinct = std::unique(first, last);
    for (auto it = first; it != distinct; ++it)
      edges.emplace_back(static_cast<std::uint32_t>(v), *it);
  }
  return Graph(boost::edges_are_sorted, edges.begin(), edges.end(), n);
}

// The connected parts, numbered in the order of their lowest node, each part's nodes ascending.
std::vector<std::vector<Vertex>> parts_of(const Graph& G, std::size_t n) {
  std::vector<int> part_of(n, -1);
  std::vector<std::vector<Vertex>> members;
  std::vector<Vertex> queue;
  for (std::size_t s = 0; s < n; ++s) {
    if (part_of[s] >= 0) continue;
    const int part = static_cast<int>(members.size());
    queue.assign(1, static_cast<Vertex>(s));
    part_of[s] = part;
    for (std::size_t q = 0; q < queue.size(); ++q)
      for (auto [it, end] = boost::adjacent_vertices(queue[q], G); it != end; ++it)
        if (part_of[*it] < 0) {
          part_of[*it] = part;
          queue.push_back(*it);
        }
    members.emplace_back();
  }
  for (std::size_t v = 0; v < n; ++v)
    members[static_cast<std::size_t>(part_of[v])].push_back(static_cast<Vertex>(v));
  return members;
}

// Largest position difference and profile (sum over nodes of the distance to the farthest
// earlier neighbour) of one part's order.
struct OrderCost {
  int band = 0;
  std::int64_t profile = 0;
  bool operator<(const OrderCost& o) const {
    return band != o.band ? band < o.band : profile < o.profile;
  }
};

OrderCost cost_of(const Graph& G, const std::vector<Vertex>& order, std::vector<int>& position) {
  for (std::size_t p = 0; p < order.size(); ++p) position[order[p]] = static_cast<int>(p);
  OrderCost c;
  for (Vertex v : order) {
    int reach = 0;
    for (auto [it, end] = boost::adjacent_vertices(v, G); it != end; ++it)
      reach = std::max(reach, position[v] - position[*it]);
    c.band = std::max(c.band, reach);
    c.profile += reach;
  }
  return c;
}

// The starts to try in one part: the pseudo-peripheral node first, then the others.
std::vector<Vertex> starts_of(const Graph& G, const std::vector<Vertex>& part,
                              std::vector<boost::default_color_type>& colors) {
  auto color =
      boost::make_iterator_property_map(colors.begin(), boost::get(boost::vertex_index, G));
  const Vertex peripheral =
      boost::find_starting_node(G, part.front(), color, boost::make_out_degree_map(G));
  std::vector<Vertex> others;
  for (Vertex v : part)
    if (v != peripheral) others.push_back(v);
  if (part.size() > TRY_EVERY_START_UP_TO) {
    // The nodes of least degree are the likeliest good starts.
    std::stable_sort(others.begin(), others.end(), [&](Vertex a, Vertex b) {
      return boost::out_degree(a, G) < boost::out_degree(b, G);
    });
    others.resize(SAMPLED_STARTS - 1);
  }
  std::vector<Vertex> starts{peripheral};
  starts.insert(starts.end(), others.begin(), others.end());
  return starts;
}

}  // namespace

int largest_difference(const std::vector<ElementNodeList>& elements, const Numbering& new_of_old) {
  int D = 1;
  for (const ElementNodeList& e : elements)
    for (std::size_t a = 0; a < e.size(); ++a)
      for (std::size_t b = a + 1; b < e.size(); ++b)
        D = std::max(D, std::abs(new_of_old.at(static_cast<std::size_t>(e[b])) -
                                 new_of_old.at(static_cast<std::size_t>(e[a]))));
  return D;
}

Numbering identity_numbering(int NKN) {
  Numbering n(static_cast<std::size_t>(NKN) + 1);
  for (int k = 0; k <= NKN; ++k) n[static_cast<std::size_t>(k)] = k;
  return n;
}

int band_width(int D, int NFG) { return (D + 1) * NFG; }

std::int64_t band_work(int NGL, int NBAND) {
  return static_cast<std::int64_t>(NGL) * NBAND * NBAND / 2;
}

Numbering best_numbering(int NKN, const std::vector<ElementNodeList>& elements) {
  const Graph G = element_graph(NKN, elements);
  const std::size_t n = static_cast<std::size_t>(NKN);

  const std::vector<std::vector<Vertex>> members = parts_of(G, n);

  std::vector<boost::default_color_type> colors(n);
  auto color =
      boost::make_iterator_property_map(colors.begin(), boost::get(boost::vertex_index, G));
  std::vector<int> position(n);
  Numbering new_of_old(n + 1, 0);
  int next = 1;
  for (const std::vector<Vertex>& part : members) {
    std::vector<Vertex> best;
    OrderCost best_cost{std::numeric_limits<int>::max(), 0};
    for (Vertex s : starts_of(G, part, colors)) {
      // The search from s visits exactly s's part; reversed, it is the reverse order.
      std::vector<Vertex> order;
      order.reserve(part.size());
      boost::cuthill_mckee_ordering(G, s, std::back_inserter(order), color,
                                    boost::make_out_degree_map(G));
      std::reverse(order.begin(), order.end());
      const OrderCost c = cost_of(G, order, position);
      if (c < best_cost) {
        best_cost = c;
        best = std::move(order);
      }
    }
    for (Vertex v : best) new_of_old[v + 1] = next++;
  }
  return new_of_old;
}

}  // namespace nummer
