// tragwerk_bench_decks: write the largest decks the program accepts, one per kind of structure,
// each with 1, 10 and 100 load cases, into a folder.
// Usage   tragwerk_bench_decks FOLDER [--goals]
//         --goals: the cases 1 and 201 instead, each deck twice: in FOLDER/all with every report
//         and file P, in FOLDER/quiet with none of them (the decks of legacy_goals.sh)
// Writes  FOLDER/<kind><cases>.bef and .str for the kinds truss (plane truss, NFG = 2, 250 nodes,
//         band width 110), frame (plane frame, NFG = 3, 166 nodes, 108), space (space frame,
//         NFG = 6, 83 nodes, 108) and mesh (plane triangles, NFG = 2, 250 nodes, 110), and the
//         cases 1, 10, 100. Every file name fits the 12 characters the program reads.
// Holds   the nodes stand in columns of h nodes, numbered column by column, so that the largest
//         node-number difference inside an element is h or h + 1 and fixes the band width. The
//         bottom node of every column is held; one of them settles (a prescribed displacement),
//         so that every load case, also one without a load record, has displacements.
//         A deck has at most 70 load records: with 100 load cases they are spread evenly.
//         The command file asks for every report and for file P.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/deck.hpp"

namespace {

using testing_support::Deck;
using testing_support::DeckElement;

constexpr int MAX_LOAD_RECORDS = 70;

struct Grid {
  int nodes;   // nodes in all
  int height;  // nodes per column
  double dx;   // distance of the columns
  double dy;   // distance of the nodes in a column
  int number(int column, int row) const { return column * height + row + 1; }
  bool exists(int column, int row) const { return row < height && number(column, row) <= nodes; }
  int columns() const { return (nodes + height - 1) / height; }
};

void add_element(Deck& d, int reference, std::vector<int> nodes) {
  d.elements.push_back(
      DeckElement{static_cast<int>(d.elements.size()) + 1, reference, std::move(nodes)});
}

// Nodes of the grid; `vertical` is the coordinate along a column (1 = Y, 2 = Z).
void add_nodes(Deck& d, const Grid& g, int vertical) {
  for (int n = 1; n <= g.nodes; ++n) {
    const int column = (n - 1) / g.height, row = (n - 1) % g.height;
    std::array<double, 3> x{column * g.dx, 0.0, 0.0};
    x[static_cast<std::size_t>(vertical)] = row * g.dy;
    d.nodes.push_back({n, x});
  }
}

// Bars or beams along the columns and between neighbouring columns; diagonals on request.
void add_bars(Deck& d, const Grid& g, bool diagonals) {
  for (int c = 0; c < g.columns(); ++c) {
    for (int r = 0; r < g.height; ++r) {
      if (!g.exists(c, r)) continue;
      if (g.exists(c, r + 1)) add_element(d, 1, {g.number(c, r), g.number(c, r + 1)});
      if (g.exists(c + 1, r)) add_element(d, 1, {g.number(c, r), g.number(c + 1, r)});
      if (diagonals && g.exists(c + 1, r + 1))
        add_element(d, 1, {g.number(c, r), g.number(c + 1, r + 1)});
      if (diagonals && g.exists(c + 1, r) && g.exists(c, r + 1))
        add_element(d, 1, {g.number(c + 1, r), g.number(c, r + 1)});
    }
  }
}

// Two triangles in every cell of the grid.
void add_triangles(Deck& d, const Grid& g) {
  for (int c = 0; c + 1 < g.columns(); ++c) {
    for (int r = 0; r + 1 < g.height; ++r) {
      if (!g.exists(c + 1, r + 1)) continue;
      const int a = g.number(c, r), b = g.number(c + 1, r), e = g.number(c + 1, r + 1),
                f = g.number(c, r + 1);
      add_element(d, 1, {a, b, e});
      add_element(d, 1, {a, e, f});
    }
  }
}

// The bottom node of every column held in every degree of freedom; the first one settles in
// its second degree of freedom.
void add_supports(Deck& d, const Grid& g, double settlement) {
  for (int c = 0; c < g.columns(); ++c) {
    testing_support::DeckSupport s{g.number(c, 0), {}};
    for (std::size_t k = 0; k < d.names.size(); ++k)
      s.slots.emplace_back(d.names[k], c == 0 && k == 1 ? -settlement : 0.0);
    d.supports.push_back(s);
  }
}

// Load records for load cases 1..cases, ascending, at most 70: a horizontal and a vertical force
// at a node of the top row that moves along the top from load case to load case, scaled so
// that the printed results fit their fields.
void add_loads(Deck& d, const Grid& g, int cases, double scale) {
  const int records = cases < MAX_LOAD_RECORDS ? cases : MAX_LOAD_RECORDS;
  for (int k = 0; k < records; ++k) {
    const int load_case = records == 1 ? 1 : 1 + k * (cases - 1) / (records - 1);
    const int column = k % g.columns();
    int row = g.height - 1;
    while (!g.exists(column, row)) --row;
    std::array<double, 6> p{};
    p[0] = scale * (10.0 + k);
    p[1] = scale * -5.0 * (1 + k % 7);
    d.loads.push_back({g.number(column, row), load_case, p});
  }
}

Deck plane_truss(int cases) {
  Deck d;                               // NDIM 2, NFG 2, type 4, UX UY
  const Grid g{250, 53, 100.0, 100.0};  // diagonals reach 54 numbers on: band width 110
  add_nodes(d, g, 1);
  add_bars(d, g, true);
  d.references.push_back({1, {4.0, 21000.0, 10.0, 0.0, 0.0, 0.0, 0.0}});
  add_supports(d, g, 0.1);
  add_loads(d, g, cases, 1.0);
  return d;
}

Deck plane_frame(int cases) {
  Deck d;
  d.nfg = 3;
  d.type_codes = {9.0};
  d.names = {"UX", "UY", "RZ"};
  const Grid g{166, 35, 400.0, 300.0};  // beams between columns reach 35 on: band width 108
  add_nodes(d, g, 1);
  add_bars(d, g, false);
  d.references.push_back({1, {9.0, 21000.0, 53.8, 8356.0, 0.0, 0.0, 0.0}});
  add_supports(d, g, 0.1);
  add_loads(d, g, cases, 1.0);
  return d;
}

Deck space_frame(int cases) {
  Deck d;
  d.ndim = 3;
  d.nfg = 6;
  d.type_codes = {9.0};
  d.names = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
  const Grid g{83, 17, 400.0, 300.0};  // columns along Z; beams reach 17 on: band width 108
  add_nodes(d, g, 2);
  add_bars(d, g, false);
  d.references.push_back({1, {9.0, 21000.0, 53.8, 0.3, 8356.0, 604.0, 20.1}});
  add_supports(d, g, 0.1);
  add_loads(d, g, cases, 0.1);
  return d;
}

Deck triangle_mesh(int cases) {
  Deck d;
  d.type_codes = {1.0};
  const Grid g{250, 53, 0.5, 0.5};  // cell diagonals reach 54 on: band width 110
  add_nodes(d, g, 1);
  add_triangles(d, g);
  d.references.push_back({1, {1.0, 0.01, 210000.0, 0.3, 0.0, 0.0, 0.0}});
  add_supports(d, g, 0.00001);
  add_loads(d, g, cases, 0.01);
  return d;
}

bool write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  const bool goals = argc == 3 && std::string(argv[2]) == "--goals";
  // A folder name that starts with "-" is an option mistyped (--help), not a folder to fill.
  if ((argc != 2 && !goals) || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s FOLDER [--goals]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  struct Kind {
    const char* name;
    Deck (*make)(int);
  };
  const Kind kinds[] = {{"truss", plane_truss},
                        {"frame", plane_frame},
                        {"space", space_frame},
                        {"mesh", triangle_mesh}};
  // Every report: no check only, echo, displacements, element results, reactions, file P.
  struct Variant {
    const char* subfolder;
    const char* flags;
  };
  const std::vector<Variant> variants =
      goals ? std::vector<Variant>{{"all", "NJJJJJ"}, {"quiet", "NNNNNN"}}
            : std::vector<Variant>{{"", "NJJJJJ"}};
  const std::vector<int> case_counts =
      goals ? std::vector<int>{1, 201} : std::vector<int>{1, 10, 100};
  for (const Variant& v : variants) std::filesystem::create_directories(folder / v.subfolder, ec);
  for (const Kind& kind : kinds) {
    for (const int cases : case_counts) {
      const Deck d = kind.make(cases);
      const std::string base = std::string(kind.name) + std::to_string(cases);
      for (const Variant& v : variants) {
        const std::filesystem::path at = folder / v.subfolder;
        if (!write_file(at / (base + ".bef"), d.command_file(v.flags)) ||
            !write_file(at / (base + ".str"), d.structure_file())) {
          std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (at / base).c_str());
          return 1;
        }
      }
      std::printf("%s\n", base.c_str());
    }
  }
  return 0;
}
