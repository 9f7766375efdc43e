// The band-width search: the element graph (two nodes are neighbours when one element holds
// both), reverse Cuthill-McKee per connected part from several start nodes, the best kept.
#include "nummer/ordering.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/connected_components.hpp>
#include <boost/graph/cuthill_mckee_ordering.hpp>
#include <boost/graph/properties.hpp>
#include <boost/property_map/property_map.hpp>

namespace nummer {

namespace {

// setS: a pair of nodes shared by several elements is one edge, so that degrees count neighbours.
using Graph = boost::adjacency_list<boost::setS, boost::vecS, boost::undirectedS>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

// Parts larger than this try the pseudo-peripheral node and a sample of start nodes only:
// every start costs one pass over the part.
constexpr std::size_t TRY_EVERY_START_UP_TO = 400;
constexpr std::size_t SAMPLED_STARTS = 64;

Graph element_graph(int NKN, const std::vector<ElementNodeList>& elements) {
  Graph G(static_cast<std::size_t>(NKN));
  for (const ElementNodeList& e : elements)
    for (std::size_t a = 0; a < e.size(); ++a)
      for (std::size_t b = a + 1; b < e.size(); ++b) {
        if (e[a] < 1 || e[a] > NKN || e[b] < 1 || e[b] > NKN)
          throw std::invalid_argument("element node outside 1..NKN");
        if (e[a] != e[b])
          boost::add_edge(static_cast<Vertex>(e[a] - 1), static_cast<Vertex>(e[b] - 1), G);
      }
  return G;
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

  // The connected parts, numbered in the order of their lowest node.
  std::vector<int> part_of(n);
  const int parts = n == 0 ? 0 : boost::connected_components(G, part_of.data());
  std::vector<std::vector<Vertex>> members(static_cast<std::size_t>(parts));
  for (std::size_t v = 0; v < n; ++v) members[static_cast<std::size_t>(part_of[v])].push_back(v);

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
