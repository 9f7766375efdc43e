// tragwerk_release_decks: the benchmark pair of the end releases, a plane frame of bays x storeys
// without and with a release on every girder end, into a folder.
// Usage   tragwerk_release_decks FOLDER [BAYS [STOREYS]]   (defaults 40 and 60)
// Writes  FOLDER/ohne.bef, ohne.str (no GELE) and FOLDER/mit.bef, mit.str (the same frame, every
//         girder end released in MZ, half of them with a spring); free-field records where the
//         numbers outgrow four digits, so tragwerk --ohne-grenzen reads them.
// Holds   the columns are continuous and clamped at the ground: the released frame stands.
// Stops   a wrong call or a file that cannot be written: a message, status 2.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "in_process/deck_writer.hpp"

using namespace deck_writer;

namespace {

std::string structure(int bays, int storeys, bool released) {
  const auto node = [bays](int i, int j) { return j * (bays + 1) + i + 1; };
  const int nodes = (bays + 1) * (storeys + 1);
  const Layout layout = layout_for(nodes + 2LL * nodes);
  std::string s = keyword_line("KOOR", layout);
  for (int j = 0; j <= storeys; ++j)
    for (int i = 0; i <= bays; ++i) {
      const double x[] = {500.0 * i, 350.0 * j};
      s += koor_record(node(i, j) == nodes, node(i, j), x, layout);
    }
  struct Beam {
    int a, b;
    bool girder;
  };
  std::vector<Beam> beams;
  for (int j = 1; j <= storeys; ++j) {
    for (int i = 0; i <= bays; ++i) beams.push_back({node(i, j - 1), node(i, j), false});
    for (int i = 0; i < bays; ++i) beams.push_back({node(i, j), node(i + 1, j), true});
  }
  s += keyword_line("ELEM", layout);
  for (std::size_t e = 0; e < beams.size(); ++e) {
    const int ends[] = {beams[e].a, beams[e].b};
    s += elem_record(e + 1 == beams.size(), static_cast<int>(e) + 1, 1, ends, layout);
  }
  const double ref[] = {21000.0, 53.8, 8356.0, 0, 0, 0};
  s += keyword_line("REFE") + refe_record(true, 1, 9.0, ref);
  s += keyword_line("RAND", layout);
  for (int i = 0; i <= bays; ++i)
    s += rand_entry(i == bays, node(i, 0), {{"UX", 0.0}, {"UY", 0.0}, {"RZ", 0.0}}, 3, layout);
  s += keyword_line("BELA", layout);
  for (int j = 1; j <= storeys; ++j) {
    const double p[] = {10.0, -20.0, 0.0};
    s += bela_record(j == storeys, node(0, j), 1, p, layout);
  }
  if (released) {
    std::vector<std::pair<int, int>> ends;
    for (std::size_t e = 0; e < beams.size(); ++e)
      if (beams[e].girder)
        for (int end = 1; end <= 2; ++end) ends.push_back({static_cast<int>(e) + 1, end});
    s += keyword_line("GELE", layout);
    for (std::size_t k = 0; k < ends.size(); ++k)
      s += gele_entry(k + 1 == ends.size(), ends[k].first, ends[k].second,
                      {{"MZ", k % 2 == 0 ? 0.0 : 5.0e6}}, 3, layout);
  }
  return s + keyword_line("ENDE");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "Aufruf: tragwerk_release_decks ORDNER [FELDER [GESCHOSSE]]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const int bays = argc > 2 ? std::atoi(argv[2]) : 40, storeys = argc > 3 ? std::atoi(argv[3]) : 60;
  if (bays < 1 || storeys < 1) {
    std::fprintf(stderr, "tragwerk_release_decks: FELDER und GESCHOSSE ab 1\n");
    return 2;
  }
  const std::string commands = dru_record("NNNNNN") + typ_record(2, 3, {9.0}, {"UX", "UY", "RZ"});
  for (const bool released : {false, true}) {
    const std::string name = released ? "mit" : "ohne";
    std::ofstream(folder / (name + ".bef"), std::ios::binary) << commands;
    std::ofstream str(folder / (name + ".str"), std::ios::binary);
    str << structure(bays, storeys, released);
    if (!str) {
      std::fprintf(stderr, "tragwerk_release_decks: %s nicht geschrieben\n", name.c_str());
      return 2;
    }
  }
  return 0;
}
