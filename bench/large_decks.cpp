// tragwerk_large_decks: write the scaling series of the large mode, a plate of triangles, a plane
// truss and a space frame of beams and bars from about 10^3 to 10^6 equations, into a folder;
// with the highest exponent 7 also the plate of 10^7 equations (its space frame would not fit
// in memory).
// Usage   tragwerk_large_decks FOLDER [LOAD_CASES [HIGHEST_EXPONENT]]
//         LOAD_CASES 1 to 99 (default 1), HIGHEST_EXPONENT 3 to 7 (default 6).
// Writes  FOLDER/platteE.bef and .str (plane triangles, NFG = 2), FOLDER/fachwerkE (plane bars,
//         NFG = 2, ETYP 4) and FOLDER/raumE.bef and .str (space frame, NFG = 6, ETYP 9 and 4)
//         for E = 3 .. HIGHEST_EXPONENT (fachwerk and raum up to 6),
//         about 10^E equations each; and FOLDER/viereck8eE (a plate of 8-node
//         quadrilaterals, ETYP 5) of about 10^E nodes for E = 3 .. min(HIGHEST_EXPONENT, 5);
//         the names fit the 12 characters the program reads. Each
//         structure file is written record by record straight to its file (the 10^7 plate is
//         some 500 MB: no copy of it is held in memory). A block whose
//         numbers need more than four digits is written in free-field records (KOOR FREI), so
//         that the decks above 9,999 nodes are read by tragwerk --ohne-grenzen only.
// Holds   the plate is a square of n x n nodes numbered row by row (band width 2 (n + 2)); the
//         truss has the plate's nodes and a bar along each edge and diagonal of its triangles;
//         clamped along x = 0 and loaded at the far edge: load case k pulls the edge's nodes by
//         k in x and pushes them by -k in y. The quadrilateral plate is the same square of
//         m x m cells (2m + 1 nodes a side, no centre nodes), numbered row by row, held and
//         loaded the same way. The frame is a tower of n x n x h nodes numbered
//         storey by storey: beams along the three axes, a bar across every bay of every storey,
//         the ground storey clamped, the top storey loaded horizontally (load case k by k).
//         The command file computes without echo and asks for displacements and reactions, no
//         forces and no file P, so that the report stays small beside the solution.
// Stops   a wrong call or a file that cannot be written: a message, status 2.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "in_process/deck_writer.hpp"

namespace {

namespace fs = std::filesystem;
namespace dw = deck_writer;

constexpr std::string_view FLAGS = "NNJNJN";  // compute, no echo, displacements, reactions

// A structure file written as it is made, in large pieces.
struct Block {
  explicit Block(const fs::path& file) : out(file, std::ios::binary) {
    out.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  }
  std::vector<char> buffer = std::vector<char>(1 << 20);
  std::ofstream out;
  Block& operator+=(const std::string& record) {
    out.write(record.data(), static_cast<std::streamsize>(record.size()));
    return *this;
  }
  void keyword(std::string_view word, dw::Layout layout) {
    *this += dw::keyword_line(word, layout);
  }
  bool close() {
    out.close();
    return !out.fail();
  }
};

bool write(const fs::path& file, const std::string& text) {
  std::ofstream f(file, std::ios::binary);
  f.write(text.data(), static_cast<std::streamsize>(text.size()));
  f.close();
  return !f.fail();
}

// The plate: n x n nodes at unit distance, two triangles per cell.
bool plate(const fs::path& file, int n, int cases) {
  const int nodes = n * n;
  const int elements = 2 * (n - 1) * (n - 1);
  const dw::Layout layout = dw::layout_for(std::max(nodes, elements));
  auto node = [&](int i, int j) { return j * n + i + 1; };  // i along x, j along y
  Block s(file);
  s += "PLATTE AUS DREIECKEN, " + std::to_string(n) + " X " + std::to_string(n) + " KNOTEN, " +
       std::to_string(2 * static_cast<long long>(nodes)) + " GLEICHUNGEN\n";
  s.keyword("KOOR", layout);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const double x[] = {static_cast<double>(i), static_cast<double>(j)};
      s += dw::koor_record(node(i, j) == nodes, node(i, j), x, layout);
    }
  s.keyword("ELEM", layout);
  int e = 0;
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      const int a[] = {node(i, j), node(i + 1, j), node(i + 1, j + 1)};
      const int b[] = {node(i, j), node(i + 1, j + 1), node(i, j + 1)};
      ++e;
      s += dw::elem_record(false, e, 1, a, layout);
      ++e;
      s += dw::elem_record(e == elements, e, 1, b, layout);
    }
  const double props[] = {0.1, 30000.0, 0.2};
  s.keyword("REFE", dw::Layout::Fixed);
  s += dw::refe_record(true, 1, 1.0, props);
  s.keyword("RAND", layout);
  for (int j = 0; j < n; ++j)
    s += dw::rand_entry(j + 1 == n, node(0, j), {{"UX", 0.0}, {"UY", 0.0}}, 2, layout);
  s.keyword("BELA", layout);
  for (int k = 1; k <= cases; ++k)
    for (int j = 0; j < n; ++j) {
      const double p[] = {1.0 * k, -1.0 * k};
      s += dw::bela_record(k == cases && j + 1 == n, node(n - 1, j), k, p, layout);
    }
  s += "ENDE\n";
  return s.close();
}

// The plate of 8-node quadrilaterals: m x m cells of side 2, nodes at unit distance on the
// cells' edges (rows of 2m + 1 nodes through the corners, of m + 1 between them), row by row.
bool quad8_plate(const fs::path& file, int m, int cases) {
  std::vector<std::vector<int>> id(static_cast<std::size_t>(2 * m + 1));
  int nodes = 0;
  for (int j = 0; j <= 2 * m; ++j)
    for (int i = 0; i <= 2 * m; ++i)
      id[static_cast<std::size_t>(j)].push_back(i % 2 == 1 && j % 2 == 1 ? 0 : ++nodes);
  const auto at = [&](int i, int j) {
    return id[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
  };
  const int elements = m * m;
  const dw::Layout layout = dw::layout_for(nodes);
  Block s(file);
  s += "PLATTE AUS VIERECKEN MIT 8 KNOTEN, " + std::to_string(m) + " X " + std::to_string(m) +
       " ZELLEN, " + std::to_string(nodes) + " KNOTEN\n";
  s.keyword("KOOR", layout);
  for (int j = 0; j <= 2 * m; ++j)
    for (int i = 0; i <= 2 * m; ++i)
      if (at(i, j) != 0) {
        const double x[] = {static_cast<double>(i), static_cast<double>(j)};
        s += dw::koor_record(at(i, j) == nodes, at(i, j), x, layout);
      }
  s.keyword("ELEM", dw::Layout::Free);  // eight nodes: one free-field record each
  int e = 0;
  for (int cj = 0; cj < m; ++cj)
    for (int ci = 0; ci < m; ++ci) {
      const int i = 2 * ci, j = 2 * cj;
      const int a[] = {at(i, j),     at(i + 2, j),     at(i + 2, j + 2), at(i, j + 2),
                       at(i + 1, j), at(i + 2, j + 1), at(i + 1, j + 2), at(i, j + 1)};
      ++e;
      s += dw::elem_record(e == elements, e, 1, a, dw::Layout::Free);
    }
  const double props[] = {0.1, 30000.0, 0.2};
  s.keyword("REFE", dw::Layout::Fixed);
  s += dw::refe_record(true, 1, 5.0, props);
  s.keyword("RAND", layout);
  for (int j = 0; j <= 2 * m; ++j)
    s += dw::rand_entry(j == 2 * m, at(0, j), {{"UX", 0.0}, {"UY", 0.0}}, 2, layout);
  s.keyword("BELA", layout);
  for (int k = 1; k <= cases; ++k)
    for (int j = 0; j <= 2 * m; ++j) {
      const double p[] = {1.0 * k, -1.0 * k};
      s += dw::bela_record(k == cases && j == 2 * m, at(2 * m, j), k, p, layout);
    }
  s += "ENDE\n";
  return s.close();
}

// The plane truss: n x n nodes 1 m apart, a bar along every edge of every cell and one across it
// (the cells triangulated, as the plate's), clamped and loaded as the plate.
bool truss(const fs::path& file, int n, int cases) {
  const int nodes = n * n;
  const int elements = 3 * (n - 1) * (n - 1) + 2 * (n - 1);
  const dw::Layout layout = dw::layout_for(std::max(nodes, elements));
  auto node = [&](int i, int j) { return j * n + i + 1; };
  Block s(file);
  s += "FACHWERK AUS STAEBEN, " + std::to_string(n) + " X " + std::to_string(n) + " KNOTEN, " +
       std::to_string(2 * static_cast<long long>(nodes)) + " GLEICHUNGEN\n";
  s.keyword("KOOR", layout);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const double x[] = {static_cast<double>(i), static_cast<double>(j)};
      s += dw::koor_record(node(i, j) == nodes, node(i, j), x, layout);
    }
  s.keyword("ELEM", layout);
  int e = 0;
  const auto bar = [&](int a, int b) {
    const int ends[] = {a, b};
    ++e;
    s += dw::elem_record(e == elements, e, 1, ends, layout);
  };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      if (i + 1 < n) bar(node(i, j), node(i + 1, j));
      if (j + 1 < n) bar(node(i, j), node(i, j + 1));
      if (i + 1 < n && j + 1 < n) bar(node(i, j), node(i + 1, j + 1));
    }
  const double steel[] = {2.1e8, 0.001};
  s.keyword("REFE", dw::Layout::Fixed);
  s += dw::refe_record(true, 1, 4.0, steel);
  s.keyword("RAND", layout);
  for (int j = 0; j < n; ++j)
    s += dw::rand_entry(j + 1 == n, node(0, j), {{"UX", 0.0}, {"UY", 0.0}}, 2, layout);
  s.keyword("BELA", layout);
  for (int k = 1; k <= cases; ++k)
    for (int j = 0; j < n; ++j) {
      const double p[] = {1.0 * k, -1.0 * k};
      s += dw::bela_record(k == cases && j + 1 == n, node(n - 1, j), k, p, layout);
    }
  s += "ENDE\n";
  return s.close();
}

// The tower: n x n nodes in each of h storeys, 3 m apart.
bool tower(const fs::path& file, int n, int h, int cases) {
  const int per_storey = n * n;
  const int nodes = per_storey * h;
  auto node = [&](int i, int j, int k) { return k * per_storey + j * n + i + 1; };
  struct Member {
    int reference;
    int a, b;
  };
  std::vector<Member> members;
  for (int k = 0; k < h; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        if (i + 1 < n) members.push_back({1, node(i, j, k), node(i + 1, j, k)});
        if (j + 1 < n) members.push_back({1, node(i, j, k), node(i, j + 1, k)});
        if (k + 1 < h) members.push_back({1, node(i, j, k), node(i, j, k + 1)});
        if (i + 1 < n && j + 1 < n) members.push_back({2, node(i, j, k), node(i + 1, j + 1, k)});
      }
  const int elements = static_cast<int>(members.size());
  const dw::Layout layout = dw::layout_for(std::max(nodes, elements));
  Block s(file);
  s += "RAUMRAHMEN AUS BALKEN UND STAEBEN, " + std::to_string(n) + " X " + std::to_string(n) +
       " X " + std::to_string(h) + " KNOTEN, " + std::to_string(6 * nodes) + " GLEICHUNGEN\n";
  s.keyword("KOOR", layout);
  for (int k = 0; k < h; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const double x[] = {3.0 * i, 3.0 * j, 3.0 * k};
        s += dw::koor_record(node(i, j, k) == nodes, node(i, j, k), x, layout);
      }
  s.keyword("ELEM", layout);
  for (int e = 0; e < elements; ++e) {
    const int ends[] = {members[static_cast<std::size_t>(e)].a,
                        members[static_cast<std::size_t>(e)].b};
    s += dw::elem_record(e + 1 == elements, e + 1, members[static_cast<std::size_t>(e)].reference,
                         ends, layout);
  }
  // Steel: a beam of E 2.1E8 kN/m2 and a bar of a tenth of its area.
  const double beam[] = {2.1e8, 0.01, 0.3, 1e-4, 2e-4, 1e-5};
  const double bar[] = {2.1e8, 0.001};
  s.keyword("REFE", dw::Layout::Fixed);
  s += dw::refe_record(false, 1, 9.0, beam) + dw::refe_record(true, 2, 4.0, bar);
  s.keyword("RAND", layout);
  const std::vector<std::pair<std::string, double>> clamped = {
      {"UX", 0.0}, {"UY", 0.0}, {"UZ", 0.0}, {"RX", 0.0}, {"RY", 0.0}, {"RZ", 0.0}};
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      s += dw::rand_entry(node(i, j, 0) == per_storey, node(i, j, 0), clamped, 6, layout);
  s.keyword("BELA", layout);
  for (int c = 1; c <= cases; ++c)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const double p[] = {1.0 * c, 0.5 * c, 0.0, 0.0, 0.0, 0.0};
        s += dw::bela_record(c == cases && node(i, j, h - 1) == nodes, node(i, j, h - 1), c, p,
                             layout);
      }
  s += "ENDE\n";
  return s.close();
}

std::string commands(int ndim, const std::vector<double>& types,
                     const std::vector<std::string>& names) {
  return dw::dru_record(FLAGS) + dw::typ_record(ndim, static_cast<int>(names.size()), types, names);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4 || argv[1][0] == '-') {  // "--help" is no folder to fill
    std::fprintf(stderr, "Aufruf: tragwerk_large_decks ORDNER [LASTFAELLE [HOECHSTER_EXPONENT]]\n");
    return 2;
  }
  const fs::path folder = argv[1];
  const int cases = argc > 2 ? std::atoi(argv[2]) : 1;
  const int highest = argc > 3 ? std::atoi(argv[3]) : 6;
  if (cases < 1 || cases > 99 || highest < 3 || highest > 7) {
    std::fprintf(stderr, "tragwerk_large_decks: LASTFAELLE 1 bis 99, HOECHSTER_EXPONENT 3 bis 7\n");
    return 2;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  for (int exponent = 3; exponent <= highest; ++exponent) {
    const double equations = std::pow(10.0, exponent);
    // Plate: 2 n^2 equations. Tower: 6 n^2 h with h = n.
    const int n_plate = static_cast<int>(std::lround(std::sqrt(equations / 2.0)));
    const int n_tower = static_cast<int>(std::lround(std::cbrt(equations / 6.0)));
    const std::string e = std::to_string(exponent);
    struct Deck {
      std::string name, bef;
      std::function<bool(const fs::path&)> str;
    };
    std::vector<Deck> decks = {
        {"platte" + e, commands(2, {1.0}, {"UX", "UY"}),
         [&](const fs::path& f) { return plate(f, n_plate, cases); }},
        {"fachwerk" + e, commands(2, {4.0}, {"UX", "UY"}),
         [&](const fs::path& f) { return truss(f, n_plate, cases); }},
        {"raum" + e, commands(3, {9.0, 4.0}, {"UX", "UY", "UZ", "RX", "RY", "RZ"}),
         [&](const fs::path& f) { return tower(f, n_tower, n_tower, cases); }},
    };
    if (exponent <= 5) {
      // 3 m^2 + 4 m + 1 nodes: about 10^E.
      const int m = static_cast<int>(std::lround(std::sqrt(equations / 3.0)));
      decks.push_back({"viereck8e" + e, commands(2, {5.0}, {"UX", "UY"}),
                       [&, m](const fs::path& f) { return quad8_plate(f, m, cases); }});
    }
    for (const auto& d : decks) {
      // The plate alone at 10^7 (a 3-D factor of 10^7 equations fits no memory here).
      if (exponent == 7 && d.name != "platte7") continue;
      if (!write(folder / (d.name + ".bef"), d.bef) || !d.str(folder / (d.name + ".str"))) {
        std::fprintf(stderr, "tragwerk_large_decks: %s nicht schreibbar\n",
                     (folder / d.name).string().c_str());
        return 2;
      }
      std::printf("%s.bef %s.str\n", d.name.c_str(), d.name.c_str());
    }
  }
  return 0;
}
