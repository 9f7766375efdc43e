// The built tragwerk-plot on a cantilever plate of 8-node quadrilaterals that the built program
// has solved: the contours from file P and from the CSV export, every file of the folder,
// standard output and error and the status checked, and the picture's pixels holding the
// colour of every band.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "plot/plane_elements.hpp"
#include "plot/plot.hpp"
#include "support/deck.hpp"
#include "support/workspace.hpp"

namespace {

using testing_support::ProgramRun;
using testing_support::Workspace;

// Collects bare names from the top level only, without descending into subfolders. The sorted set
// makes the comparison with an expected set independent of the order in which the directory is
// listed.
std::set<std::string> files(const Workspace& ws) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(ws.path()))
    names.insert(e.path().filename().string());
  return names;
}

// A plate 4 by 1 of four 8-node squares, clamped at x = 0, a force down at the free end.
testing_support::Deck cantilever() {
  testing_support::Deck d;
  d.type_codes = {5.0};
  d.references = {{1, {5.0, 0.1, 30000.0, 0.2, 0, 0, 0}}};
  // Maps a grid point (i, j), in steps of half an element, to its node number. The first call for
  // a point appends the node and numbers it size + 1; a later call returns the same number, so
  // neighbouring elements share the nodes of their common edge.
  std::map<std::pair<int, int>, int> id;
  const auto node = [&](int i, int j) {
    const auto [at, fresh] = id.try_emplace({i, j}, static_cast<int>(d.nodes.size()) + 1);
    if (fresh) d.nodes.push_back({at->second, {0.5 * i, 0.5 * j, 0.0}});
    return at->second;
  };
  // Nodes are created column by column before any element asks for them, so numbers grow with x.
  // Points with odd i and j = 1 are element centres, which an 8-node element lacks. That leaves 5
  // * 3 + 4 * 2 = 23 nodes.
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 2; ++j)
      if (i % 2 == 0 || j != 1) node(i, j);
  // Corners come first, counterclockwise from the lower left, then the midside nodes starting with
  // the bottom edge. Element 1 thus gets the nodes 1, 6, 8, 3, 4, 7, 5, 2.
  for (int e = 0; e < 4; ++e) {
    const int a = 2 * e;
    d.elements.push_back({e + 1,
                          1,
                          {node(a, 0), node(a + 2, 0), node(a + 2, 2), node(a, 2), node(a + 1, 0),
                           node(a + 2, 1), node(a + 1, 2), node(a, 1)}});
  }
  for (int j = 0; j <= 2; ++j) d.supports.push_back({node(0, j), {{"UX", 0.0}, {"UY", 0.0}}});
  d.loads = {{node(8, 2), 1, {0.0, -1.0}}};
  return d;
}

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB
};

// Returns width 0 and no pixels when the picture cannot be read, so the caller has to check the
// width. Cairo reports such a failure through the surface's status and not by a null pointer,
// which is why the surface can be destroyed on either path.
Pixels pixels_of(const std::string& png_path) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
      cairo_image_surface_create_from_png(png_path.c_str()), &cairo_surface_destroy);
  Pixels p;
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return p;
  // Cairo requires a flush before the pixel memory is read directly.
  cairo_surface_flush(s.get());
  p.width = cairo_image_surface_get_width(s.get());
  p.height = cairo_image_surface_get_height(s.get());
  // Rows may be padded, so the next row starts a stride further on, not 4 * width.
  const int stride = cairo_image_surface_get_stride(s.get());
  const unsigned char* data = cairo_image_surface_get_data(s.get());
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      std::uint32_t v = 0;
      // Each pixel is a 32-bit word in native byte order with red in bits 16 to 23. Copying the
      // whole word gives the same value on either endianness, and the mask drops the top byte.
      std::memcpy(&v, data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x, 4);
      p.rgb.push_back(v & 0xFFFFFFu);
    }
  return p;
}

// How many pixels hold the colour (each channel within one step of 255).
std::size_t count_colour(const Pixels& p, plot::Colour c) {
  const auto channel = [](std::uint32_t v, int shift) {
    return static_cast<int>((v >> shift) & 0xFF);
  };
  // Channels run from 0 to 1 and are scaled to 0 to 255. A channel of 0.5 becomes 128 and then
  // matches pixel values 127 to 129.
  const int r = static_cast<int>(std::lround(c.r * 255)),
            g = static_cast<int>(std::lround(c.g * 255)),
            b = static_cast<int>(std::lround(c.b * 255));
  std::size_t n = 0;
  for (std::uint32_t v : p.rgb)
    n += std::abs(channel(v, 16) - r) <= 1 && std::abs(channel(v, 8) - g) <= 1 &&
         std::abs(channel(v, 0) - b) <= 1;
  return n;
}

TEST(PlotPlaneProgram, ContoursOfAQuadraticPlateFromFilePAndFromTheExport) {
  Workspace ws;
  const testing_support::Deck d = cantilever();
  ws.write("platte.bef", d.command_file());
  ws.write("platte.str", d.structure_file());
  const ProgramRun solved =
      testing_support::run_binary(TRAGWERK_BINARY, {"--csv", "stamm"}, "platte.bef\nplatte.str\n");
  ASSERT_EQ(0, solved.status) << solved.err;
  // Baseline of names after the solver run; whatever appears beyond it must come from the plot
  // runs.
  const std::set<std::string> after_run = files(ws);
  ASSERT_TRUE(after_run.count("P") && after_run.count("stamm-verschiebungen.csv"));

  struct Case {
    std::vector<std::string> args;
    std::string picture;
  };
  const std::vector<Case> cases = {
      {{"--p", "P", "--spannung"}, "sigv.png"},
      {{"--ergebnisse", "stamm", "--spannung=SIGMAXX", "--ohne-verformung"}, "sxx.png"},
  };
  std::set<std::string> expected = after_run;
  std::vector<Pixels> pictures;
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    for (const char* f : {"platte.bef", "platte.str"}) args.emplace_back(f);
    args.push_back(c.picture);
    const ProgramRun r = testing_support::run_binary(TRAGWERK_PLOT_BINARY, args);
    EXPECT_EQ(0, r.status) << c.picture;
    EXPECT_EQ("", r.err) << c.picture;
    EXPECT_EQ("", r.out) << c.picture;
    // The set grows with each case, so the second round also proves that the first picture is
    // still there and that no stray file was left.
    expected.insert(c.picture);
    EXPECT_EQ(expected, files(ws)) << c.picture;
    pictures.push_back(pixels_of((ws.path() / c.picture).string()));
    // Stops here if the picture could not be read; the counts below would otherwise fail once per
    // band.
    ASSERT_GT(pictures.back().width, 0) << c.picture;
    // Every band's colour shows, in the plate and in the colour bar.
    for (int b = 0; b < plot::CONTOUR_BANDS; ++b)
      EXPECT_GT(count_colour(pictures.back(), plot::stress_colour((b + 0.5) / plot::CONTOUR_BANDS)),
                200u)
          << c.picture << " band " << b;
  }
  // The two cases differ in stress component and deformed shape, so equal pixels would mean the
  // options had no effect.
  EXPECT_NE(pictures[0].rgb, pictures[1].rgb);
}

}  // namespace
