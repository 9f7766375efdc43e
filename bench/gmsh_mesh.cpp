// tragwerk_gmsh_mesh: write a Gmsh mesh (ASCII, format 4.1) of a square plate of triangles for
// the converter's benchmark (gmsh_goals.sh), of about the number of nodes asked for.
// Usage   tragwerk_gmsh_mesh FILE NODES
// Writes  FILE: n x n nodes (n the rounded square root of NODES, at least 2) on the unit square,
//         two triangles a cell, the left edge a group "LAGER UX UY", the right edge a group
//         "LASTSUMME 1 UY -10" and the triangles the group "PLATTE". The node tags follow the
//         columns (x outer, y inner) and the triangles' tags the rows, as an unordered mesher
//         leaves them: neither order is the one of least band width.
// Stops   a wrong call or a file that cannot be written: a message, status 2.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Mesh tag of the node in column i, row j (0-based): the columns one after the other.
long long tag_of(long long n, long long i, long long j) { return i * n + j + 1; }

bool write_mesh(std::FILE* f, long long n) {
  const long long nodes = n * n, cells = (n - 1) * (n - 1), edge = n - 1;
  std::fprintf(f, "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n");
  std::fprintf(f,
               "$PhysicalNames\n3\n1 1 \"LAGER UX UY\"\n1 2 \"LASTSUMME 1 UY -10\"\n"
               "2 3 \"PLATTE\"\n$EndPhysicalNames\n");
  // Two curves (left, right edge) and one surface, each with its group.
  std::fprintf(f,
               "$Entities\n0 2 1 0\n1 0 0 0 0 1 0 1 1 0\n2 1 0 0 1 1 0 1 2 0\n"
               "1 0 0 0 1 1 0 1 3 0\n$EndEntities\n");
  std::fprintf(f, "$Nodes\n1 %lld 1 %lld\n2 1 0 %lld\n", nodes, nodes, nodes);
  for (long long t = 1; t <= nodes; ++t) std::fprintf(f, "%lld\n", t);
  const double h = 1.0 / static_cast<double>(n - 1);
  for (long long i = 0; i < n; ++i)
    for (long long j = 0; j < n; ++j)
      std::fprintf(f, "%.17g %.17g 0\n", static_cast<double>(i) * h, static_cast<double>(j) * h);
  std::fprintf(f, "$EndNodes\n");
  const long long elements = 2 * edge + 2 * cells;
  std::fprintf(f, "$Elements\n3 %lld 1 %lld\n", elements, elements);
  long long tag = 0;
  for (int side = 0; side < 2; ++side) {
    const long long i = side == 0 ? 0 : n - 1;
    std::fprintf(f, "1 %d 1 %lld\n", side + 1, edge);
    for (long long j = 0; j < edge; ++j)
      std::fprintf(f, "%lld %lld %lld\n", ++tag, tag_of(n, i, j), tag_of(n, i, j + 1));
  }
  std::fprintf(f, "2 1 2 %lld\n", 2 * cells);
  for (long long j = 0; j < edge; ++j)
    for (long long i = 0; i < edge; ++i) {
      const long long a = tag_of(n, i, j), b = tag_of(n, i + 1, j);
      const long long c = tag_of(n, i + 1, j + 1), d = tag_of(n, i, j + 1);
      std::fprintf(f, "%lld %lld %lld %lld\n", ++tag, a, b, c);
      std::fprintf(f, "%lld %lld %lld %lld\n", ++tag, a, c, d);
    }
  std::fprintf(f, "$EndElements\n");
  return std::ferror(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: tragwerk_gmsh_mesh DATEI KNOTEN\n");
    return 2;
  }
  char* end = nullptr;
  const long long asked = std::strtoll(argv[2], &end, 10);
  if (*end != '\0' || asked < 4 || asked > 100000000) {
    std::fprintf(stderr, "tragwerk_gmsh_mesh: KNOTEN 4 bis 100000000 erwartet\n");
    return 2;
  }
  const long long n = std::llround(std::sqrt(static_cast<double>(asked)));
  std::FILE* f = std::fopen(argv[1], "w");
  if (f == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  const bool written = write_mesh(f, n);
  if (std::fclose(f) != 0 || !written) {
    std::fprintf(stderr, "tragwerk_gmsh_mesh: %s nicht geschrieben\n", argv[1]);
    return 2;
  }
  std::printf("%s: %lld Knoten, %lld Dreiecke\n", argv[1], n * n, 2 * (n - 1) * (n - 1));
  return 0;
}
