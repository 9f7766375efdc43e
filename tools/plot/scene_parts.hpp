// The parts of the scene builder: page geometry of the symbols, label placement and the legend.
// Page points, y downwards.
#pragma once

#include <string>
#include <optional>
#include <vector>

#include "plot/plot.hpp"

namespace plot::parts {

// Sizes of the symbols in points.
inline constexpr double SUPPORT_HEIGHT = 14.0;  // apex to base of a support triangle
inline constexpr double SUPPORT_HALF_BASE = 7.0;
inline constexpr double SLIM_HALF_BASE = 4.0;  // in space, where up to three meet at a node
inline constexpr double GROUND_GAP = 3.0;      // base to ground line
inline constexpr double GROUND_HALF = 10.0;
inline constexpr double HATCH = 5.0;
inline constexpr double SQUARE_HALF = 6.5;      // held rotation
inline constexpr double ARROW_LONGEST = 56.0;   // the largest load
inline constexpr double ARROW_SHORTEST = 18.0;  // a small load stays visible
inline constexpr double ARROW_GAP = 3.0;        // between the node and the arrow's end
inline constexpr double MOMENT_RADIUS = 15.0;

inline constexpr double NODE_LABEL_SIZE = 9.0;
inline constexpr double ELEMENT_LABEL_SIZE = 8.0;
inline constexpr double LOAD_LABEL_SIZE = 8.5;
inline constexpr double LEGEND_TEXT_SIZE = 9.0;

inline constexpr Colour BLACK{0.0, 0.0, 0.0};
inline constexpr Colour FACE{0.84, 0.89, 0.96};
inline constexpr Colour DIAGRAM_FACE{0.92, 0.85, 0.96};

Point operator+(Point a, Point b);
Point operator-(Point a, Point b);
Point operator*(double s, Point a);
double dot(Point a, Point b);
double length(Point a);
Point unit(Point a);           // (0, 0) stays (0, 0)
Point perpendicular(Point a);  // a turned by 90 degrees

// The width a text takes at the size, estimated from DejaVu Sans (digits 0.64 em).
double text_width(const std::string& text, double size);

// The points of a support triangle: apex at the node, the base towards side (a unit vector),
// the ground line beyond it and its hatch strokes, as Kind::SupportTranslation holds them. A slim
// triangle has a narrower base and no hatch.
std::vector<Point> support_triangle(Point node, Point side, bool slim = false);
std::vector<Point> support_square(Point node);
// The arc of a plane moment round the node, counter-clockwise in the structure when positive,
// the head at the last point.
std::vector<Point> moment_arc(Point node, double radius, bool positive);

// A label box and what it must keep clear of.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
Box box_around(Point centre, double half_width, double half_height);

class LabelPlacer {
 public:
  explicit LabelPlacer(Box area) : area_(area) {}

  // Lines a label should not cross; those of the label's own element do not count.
  void add_segment(Point a, Point b, double weight, int element = 0);
  // Symbols a label should not cover.
  void add_box(const Box& b, double weight);

  struct Candidate {
    Point centre;
    double preference = 0.0;  // added to the cost: lower is preferred
  };
  // The candidate of least cost; its box becomes an obstacle for the labels placed later.
  // Lines count line_factor times their weight: a number with a halo stays readable on a line.
  Point place(const std::vector<Candidate>& candidates, double half_width, double half_height,
              int own_element = 0, double line_factor = 1.0);
  // The same among the candidates whose box covers no label placed before; nothing (and no
  // obstacle) when every candidate covers one.
  std::optional<Point> place_clear(const std::vector<Candidate>& candidates, double half_width,
                                   double half_height, int own_element = 0,
                                   double line_factor = 1.0);

 private:
  struct Segment {
    Point a, b;
    double weight;
    int element;
  };
  struct Weighted {
    Box box;
    double weight;
  };
  double cost(const Box& b, int own_element, double line_factor) const;

  Box area_;
  std::vector<Segment> segments_;
  std::vector<Weighted> boxes_;
  std::vector<Box> labels_;
};

// Candidates round a point in 16 directions, each box just clear of the point by gap, preferred
// where the directions in `taken` (unit vectors of lines and symbols at the point) leave room.
std::vector<LabelPlacer::Candidate> candidates_round(Point at, double gap, double half_width,
                                                     double half_height,
                                                     const std::vector<Point>& taken);

// What the legend shows.
struct LegendContent {
  bool bars = false, beams = false, triangles = false;
  bool plane_elements = false;  // isoparametric ones
  bool held_translation = false, held_rotation = false, prescribed = false;
  bool forces = false, moment_arcs = false, moment_vectors = false;
  bool line_loads = false;  // loads between the nodes
  bool hinges = false, springs = false;
  bool deformed = false;
  double deformation_scale = 0.0;
  bool slim_supports = false;  // the support triangles of a space structure
  std::string diagram;         // the force diagram's entry with its sign convention, or empty
};
// The legend's entries in rows from the bottom of the page up; returns the top of the legend.
double add_legend(Scene& scene, const LegendContent& content, double left, double right,
                  double bottom);

// The colour bar of the stresses at the right edge of the drawing area.
void add_colour_bar(Scene& scene, double x, double top, double bottom, double lo, double hi,
                    const std::string& name = "SIGV");

// The colour bar of contour bands: one swatch a band, each edge's level beside it.
void add_band_bar(Scene& scene, double x, double top, double bottom,
                  const std::vector<double>& levels, const std::string& name);

// A text of the decor, left end of its base line at (x, y).
Primitive text_at(double x, double y, const std::string& text, double size, bool bold,
                  Colour colour = BLACK);

}  // namespace plot::parts
