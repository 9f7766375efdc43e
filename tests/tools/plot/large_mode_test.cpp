// tragwerk-plot --ohne-grenzen: a deck above the legacy limits in free-field records is drawn;
// without the option the program's reader refuses it as the legacy program does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "in_process/deck_writer.hpp"
#include "support/workspace.hpp"

namespace {

using testing_support::Workspace;
namespace dw = deck_writer;

// A plane truss strip of n panels: nodes 2k-1 below and 2k above, in free-field records.
std::string strip(int panels) {
  // Each panel adds a pair of nodes to the first pair: 200 panels give 2 * 201 = 402 nodes.
  const int n = 2 * (panels + 1);
  std::string s = "STREIFEN\n" + dw::keyword_line("KOOR", dw::Layout::Free);
  for (int k = 1; k <= n; ++k) {
    // Integer division gives both nodes of a pair the same x, and the remainder puts the even one
    // on top: node 3 lies at (100, 0), node 4 at (100, 100).
    const double x[] = {100.0 * ((k - 1) / 2), 100.0 * ((k - 1) % 2)};
    // The first argument is true for the last record of a block only, here and in the blocks that
    // follow.
    s += dw::koor_record(k == n, k, x, dw::Layout::Free);
  }
  s += dw::keyword_line("ELEM", dw::Layout::Free);
  std::vector<std::vector<int>> bars;
  // k runs over the lower nodes, and each panel gets a lower bar, an upper bar and a diagonal. As
  // n is even, k ends at n - 3, so k + 3 never passes the last node.
  for (int k = 1; k + 2 <= n; k += 2)
    for (const std::vector<int>& b : {std::vector<int>{k, k + 2}, {k + 1, k + 3}, {k, k + 3}})
      bars.push_back(b);
  // One upright closes the right end, which makes 3 * 200 + 1 = 601 bars for 200 panels.
  bars.push_back({n - 1, n});
  for (std::size_t e = 0; e < bars.size(); ++e)
    s += dw::elem_record(e + 1 == bars.size(), static_cast<int>(e) + 1, 1, bars[e],
                         dw::Layout::Free);
  const double props[] = {21000.0, 10.0};
  s += dw::keyword_line("REFE") + dw::refe_record(true, 1, 4.0, props);
  // Both supports are on lower nodes: the left end is held in UX and UY, the right end in UY
  // alone.
  s += dw::keyword_line("RAND", dw::Layout::Free) +
       dw::rand_entry(false, 1, {{"UX", 0.0}, {"UY", 0.0}}, 2, dw::Layout::Free) +
       dw::rand_entry(true, n - 1, {{"UY", 0.0}}, 2, dw::Layout::Free);
  const double load[] = {0.0, -10.0};
  s += dw::keyword_line("BELA", dw::Layout::Free) +
       dw::bela_record(true, n, 1, load, dw::Layout::Free) + "ENDE\n";
  return s;
}

// The same deck is run twice under different picture names, so that the refused run can be checked
// for leaving no picture behind.
TEST(PlotProgram, LargeModeDrawsADeckAboveTheLegacyLimits) {
  Workspace ws;
  ws.write("s.bef",
           "*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n"
           "*TYP    NDIM=2 NFG =2 NTYP=1 ETYP= 4   NAMEN=UXUY\n");
  ws.write("s.str", strip(200));  // 402 nodes: 804 coordinate values, beyond the 500 of XKN
  const auto legacy =
      testing_support::run_binary(TRAGWERK_PLOT_BINARY, {"s.bef", "s.str", "a.svg"});
  EXPECT_EQ(1, legacy.status);
  EXPECT_NE(std::string::npos, legacy.err.find("EINLESEFEHLER IN ZEILE    3")) << legacy.err;
  EXPECT_FALSE(ws.exists("a.svg"));

  const auto large = testing_support::run_binary(TRAGWERK_PLOT_BINARY,
                                                 {"--ohne-grenzen", "s.bef", "s.str", "b.svg"});
  ASSERT_EQ(0, large.status) << large.err;
  EXPECT_EQ("", large.err);
  EXPECT_EQ("", large.out);
  const std::string svg = ws.read("b.svg");
  // Searching backwards from position 0 can match only at the very start, so this tests what the
  // file begins with.
  EXPECT_EQ(0u, svg.rfind("<?xml", 0));
  EXPECT_NE(std::string::npos, svg.find("</svg>"));
  // Every bar is drawn: a path per bar at least.
  std::size_t paths = 0;
  // Stepping on by one after a match keeps the search from finding the same path again.
  for (std::size_t at = 0; (at = svg.find("<path", at)) != std::string::npos; ++at) ++paths;
  // This is a lower bound, one path for each of the 601 bars, because other parts of the picture
  // may be paths too.
  EXPECT_GE(paths, 601u);
}

// Within the limits the option must change nothing, down to the last byte of the picture. That
// holds only while the SVG contains nothing that differs between the runs, such as its own file
// name. The option stands last here and first in the test above, so both positions are covered.
TEST(PlotProgram, LargeModeDrawsALegacyDeckAsBefore) {
  Workspace ws;
  ws.write("r.bef", testing_support::source_file("examples/rahmen.bef"));
  ws.write("r.str", testing_support::source_file("examples/rahmen.str"));
  const auto legacy =
      testing_support::run_binary(TRAGWERK_PLOT_BINARY, {"r.bef", "r.str", "a.svg"});
  const auto large = testing_support::run_binary(TRAGWERK_PLOT_BINARY,
                                                 {"r.bef", "r.str", "b.svg", "--ohne-grenzen"});
  ASSERT_EQ(0, legacy.status) << legacy.err;
  ASSERT_EQ(0, large.status) << large.err;
  // The messages need only be equal, not empty, so a notice given by both runs is allowed.
  EXPECT_EQ(legacy.err, large.err);
  EXPECT_EQ(ws.read("a.svg"), ws.read("b.svg"));
}

}  // namespace
