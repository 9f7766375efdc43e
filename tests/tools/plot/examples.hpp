// The example decks of the source tree, read by the program's reader, for the plot tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/deck_reader.hpp"
#include "plot/plot.hpp"

namespace plot_tests {

inline std::string example_path(const std::string& file) {
  return std::string(TRAGWERK_SOURCE_DIR) + "/examples/" + file;
}

// The structure of examples/<name>.bef and .str; fails the test when the deck does not read.
inline plot::Structure example(const std::string& name) {
  const tools::DeckRead read =
      tools::read_deck(example_path(name + ".bef"), example_path(name + ".str"));
  EXPECT_TRUE(read.ok) << name << ":\n" << read.messages;
  plot::Structure s = plot::structure_from_model(read);
  s.structure_name = name + ".str";
  s.command_name = name + ".bef";
  return s;
}

inline std::vector<plot::Primitive> of_kind(const plot::Scene& scene, plot::Kind kind) {
  std::vector<plot::Primitive> found;
  std::copy_if(scene.items.begin(), scene.items.end(), std::back_inserter(found),
               [kind](const plot::Primitive& p) { return p.kind == kind; });
  return found;
}

// The page point of node n (its Kind::Node marker).
inline plot::Point node_point(const plot::Scene& scene, int n, plot::Kind kind = plot::Kind::Node) {
  for (const plot::Primitive& p : scene.items)
    if (p.kind == kind && p.node == n) return p.points.at(0);
  ADD_FAILURE() << "no marker of node " << n;
  return {};
}

// Whether the boxes of two labels (centre points[0], half width and height) cover each other.
inline bool labels_overlap(const plot::Primitive& a, const plot::Primitive& b) {
  return std::fabs(a.points[0].x - b.points[0].x) < a.half_width + b.half_width &&
         std::fabs(a.points[0].y - b.points[0].y) < a.half_height + b.half_height;
}

}  // namespace plot_tests
