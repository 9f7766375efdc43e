// The decor below and beside the drawing: the legend of the symbols that the picture holds and
// the colour bar of the triangle stresses.
#include <cmath>
#include <functional>
#include <numbers>

#include "plot/scene_parts.hpp"

namespace plot::parts {

namespace {

// Samples are placed about the middle of their row, 12 from either edge, so a sample with larger
// vertical offsets needs a larger row height too.
constexpr double ROW_HEIGHT = 24.0;
// An entry takes SAMPLE_WIDTH + SAMPLE_GAP + its text's width; ENTRY_GAP follows it. The sample
// functions draw with fixed offsets from their left end, some of them not derived from this width.
constexpr double SAMPLE_WIDTH = 28.0;
constexpr double SAMPLE_GAP = 6.0;
constexpr double ENTRY_GAP = 18.0;

Primitive shape(Kind kind, std::vector<Point> points) {
  Primitive p;
  p.kind = kind;
  p.points = std::move(points);
  return p;
}

// The half sizes are the box around the centre: half the estimated text width plus 2, half the
// text size plus 1.5. "7" at size 10 is 6.6 wide, which gives 5.3 by 6.5.
Primitive label(Kind kind, Point centre, const std::string& text, double size) {
  Primitive p;
  p.kind = kind;
  p.points = {centre};
  p.text = text;
  p.size = size;
  p.half_width = text_width(text, size) / 2.0 + 2.0;
  p.half_height = size / 2.0 + 1.5;
  return p;
}

// One entry: its sample, drawn into the box (x, y middle), and its text.
struct Entry {
  // Called only once the rows are laid out, so whatever the function needs besides its position
  // must be captured by value.
  std::function<void(Scene&, double, double)> sample;
  std::string text;
};

// The samples of the legend's entries for plane elements, hinges, springs and line loads, drawn
// into the box of an entry (x its left end, y its middle).
void plane_sample(Scene& s, double x, double y) {
  std::vector<Point> rim;
  // A quadrilateral with one side bowed through its midside node.
  for (int k = 0; k <= 6; ++k) {
    // The bowed side is the lower one, as y grows down the page: y + 7 at both ends, y + 4 at t =
    // 0.5. The two upper corners follow from right to left, so that the rim runs round once.
    const double t = k / 6.0;
    rim.push_back(
        {x + 2.0 + t * (SAMPLE_WIDTH - 4.0), y + 7.0 - 3.0 * std::sin(t * std::numbers::pi)});
  }
  rim.push_back({x + SAMPLE_WIDTH - 4.0, y - 7.0});
  rim.push_back({x + 4.0, y - 7.0});
  Primitive p = shape(Kind::PlaneElement, rim);
  p.fill = FACE;
  s.decor.push_back(p);
}

void hinge_sample(Scene& s, double x, double y) {
  s.decor.push_back(shape(Kind::Beam, {{x + 1.0, y}, {x + SAMPLE_WIDTH - 1.0, y}}));
  Primitive p = shape(Kind::Hinge, {{x + SAMPLE_WIDTH - 8.0, y}});
  p.size = 4.0;
  s.decor.push_back(p);
}

void spring_sample(Scene& s, double x, double y) {
  std::vector<Point> z{{x + 1.0, y}};
  // Seven turning points from x + 4 to x + 22, odd ones above the middle and even ones below; the
  // last three points of the list then add the end point and the upright stroke there.
  for (int k = 1; k < 8; ++k) z.push_back({x + 1.0 + 3.0 * k, y + (k % 2 == 1 ? -4.0 : 4.0)});
  z.push_back({x + SAMPLE_WIDTH - 3.0, y});
  z.push_back({x + SAMPLE_WIDTH - 3.0, y - 7.0});
  z.push_back({x + SAMPLE_WIDTH - 3.0, y + 7.0});
  s.decor.push_back(shape(Kind::Spring, z));
}

void line_load_sample(Scene& s, double x, double y) {
  Primitive p;
  p.kind = Kind::LineLoad;
  // Points go in pairs, upper then lower, at the left end, the middle and the right end; the order
  // of the two loops keeps each pair together.
  for (double t : {0.0, 0.5, 1.0})
    for (double dy : {-8.0, 5.0}) p.points.push_back({x + 2.0 + t * (SAMPLE_WIDTH - 4.0), y + dy});
  s.decor.push_back(p);
}

}  // namespace

// Unlike label, this sets no half sizes; the point is handed on as given, and callers shift y
// themselves to bring the text level with its sample.
Primitive text_at(double x, double y, const std::string& text, double size, bool bold,
                  Colour colour) {
  Primitive p;
  p.kind = Kind::Text;
  p.points = {{x, y}};
  p.text = text;
  p.size = size;
  p.bold = bold;
  p.fill = colour;
  return p;
}

// Works upwards from bottom: entries are collected first, then broken into rows, and only then
// drawn, because the first row's height depends on how many rows there are. Returns the upper edge
// of the legend.
double add_legend(Scene& scene, const LegendContent& c, double left, double right, double bottom) {
  std::vector<Entry> entries;
  // Makes the sample of a kind that a plain horizontal stroke can show; kind is copied into the
  // inner function, which outlives this call.
  const auto line = [](Kind kind) {
    return [kind](Scene& s, double x, double y) {
      s.decor.push_back(shape(kind, {{x + 1.0, y}, {x + SAMPLE_WIDTH - 1.0, y}}));
    };
  };
  if (c.beams) entries.push_back({line(Kind::Beam), "Balken"});
  if (c.bars) entries.push_back({line(Kind::Bar), "Stab"});
  if (c.triangles) {
    entries.push_back({[](Scene& s, double x, double y) {
                         Primitive p = shape(Kind::Triangle, {{x + 2.0, y + 7.0},
                                                              {x + SAMPLE_WIDTH - 2.0, y + 7.0},
                                                              {x + 10.0, y - 7.0}});
                         p.fill = FACE;
                         s.decor.push_back(p);
                       },
                       "Dreieck"});
  }
  if (c.plane_elements) entries.push_back({plane_sample, "Scheibenelement"});
  // Node and element numbers are entered whatever the content says, so the list is never empty and
  // the single starting row always gets an entry.
  entries.push_back(
      {[](Scene& s, double x, double y) {
         s.decor.push_back(shape(Kind::Node, {{x + 7.0, y + 3.0}}));
         s.decor.push_back(label(Kind::NodeLabel, {x + 17.0, y - 3.0}, "7", NODE_LABEL_SIZE));
       },
       "Knotennummer"});
  entries.push_back({[](Scene& s, double x, double y) {
                       s.decor.push_back(label(Kind::ElementLabel, {x + SAMPLE_WIDTH / 2.0, y}, "3",
                                               ELEMENT_LABEL_SIZE));
                     },
                     "Elementnummer"});
  // Both support entries share this symbol and take the slim form when the content asks for it.
  // The side {0, 1} points down the page, so the triangle hangs below its node at y - 10.
  const auto held = [slim = c.slim_supports](bool prescribed) {
    return [prescribed, slim](Scene& s, double x, double y) {
      Primitive p = shape(Kind::SupportTranslation,
                          support_triangle({x + SAMPLE_WIDTH / 2.0, y - 10.0}, {0.0, 1.0}, slim));
      p.prescribed = prescribed;
      s.decor.push_back(p);
    };
  };
  if (c.held_translation) entries.push_back({held(false), "gehaltene Verschiebung"});
  if (c.prescribed) entries.push_back({held(true), "vorgeschriebene Verschiebung"});
  if (c.held_rotation)
    entries.push_back({[](Scene& s, double x, double y) {
                         s.decor.push_back(shape(Kind::SupportRotation,
                                                 support_square({x + SAMPLE_WIDTH / 2.0, y})));
                       },
                       "gehaltene Verdrehung"});
  if (c.hinges) entries.push_back({hinge_sample, "Gelenk (grau: Teileinspannung)"});
  if (c.springs) entries.push_back({spring_sample, "Feder"});
  if (c.forces) entries.push_back({line(Kind::Force), "Kraft (Länge nach Betrag)"});
  if (c.moment_arcs)
    entries.push_back({[](Scene& s, double x, double y) {
                         s.decor.push_back(shape(
                             Kind::MomentArc, moment_arc({x + SAMPLE_WIDTH / 2.0, y}, 8.0, true)));
                       },
                       "Moment"});
  if (c.moment_vectors) entries.push_back({line(Kind::MomentVector), "Moment (Drehachse)"});
  if (c.line_loads) entries.push_back({line_load_sample, "Streckenlast"});
  // The diagram's text is both the switch and the wording: an empty one gives no entry.
  if (!c.diagram.empty())
    entries.push_back({[](Scene& s, double x, double y) {
                         Primitive p = shape(Kind::Diagram, {{x + 1.0, y + 4.0},
                                                             {x + 1.0, y - 5.0},
                                                             {x + SAMPLE_WIDTH - 1.0, y + 1.0},
                                                             {x + SAMPLE_WIDTH - 1.0, y + 4.0}});
                         p.fill = DIAGRAM_FACE;
                         s.decor.push_back(p);
                       },
                       c.diagram});
  if (c.deformed)
    entries.push_back(
        {line(Kind::DeformedBar), "verformt, " + number_text(c.deformation_scale) + "-fach"});

  // Rows filled from left to right; the number of rows decides where the legend starts.
  std::vector<std::vector<std::size_t>> rows(1);
  double x = left;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const double w = SAMPLE_WIDTH + SAMPLE_GAP + text_width(entries[i].text, LEGEND_TEXT_SIZE);
    // The test x > left keeps an entry wider than the whole row at the start of a row instead of
    // opening an empty one before it. The gap after an entry does not count: with left 0, right
    // 220 and entries 100 wide, the second ends at 218 and fits, the third would start at 236 and
    // opens a new row.
    if (x > left && x + w > right) {
      rows.emplace_back();
      x = left;
    }
    rows.back().push_back(i);
    x += w + ENTRY_GAP;
  }
  // With bottom 500 and two rows the top is 452 and the rows' middles lie at 464 and 488.
  const double top = bottom - ROW_HEIGHT * static_cast<double>(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const double y = top + ROW_HEIGHT * (static_cast<double>(r) + 0.5);
    x = left;
    for (std::size_t i : rows[r]) {
      entries[i].sample(scene, x, y);
      scene.decor.push_back(text_at(x + SAMPLE_WIDTH + SAMPLE_GAP, y + LEGEND_TEXT_SIZE * 0.35,
                                    entries[i].text, LEGEND_TEXT_SIZE, false));
      // The same advance as in the layout pass above; if the two differ, entries no longer end
      // where the row breaks assumed.
      x += SAMPLE_WIDTH + SAMPLE_GAP + text_width(entries[i].text, LEGEND_TEXT_SIZE) + ENTRY_GAP;
    }
  }
  return top;
}

void add_colour_bar(Scene& scene, double x, double top, double bottom, double lo, double hi,
                    const std::string& name) {
  constexpr int steps = 48;
  constexpr double width = 14.0;
  // The 18 above the bar leave room for the name, written at top + 8.
  const double bar_top = top + 18.0;
  const double h = (bottom - bar_top) / steps;
  scene.decor.push_back(text_at(x, top + 8.0, name, LEGEND_TEXT_SIZE, true));
  for (int i = 0; i < steps; ++i) {
    // The highest stress at the top.
    Primitive p;
    p.kind = Kind::Swatch;
    // Swatches are stacked from the bottom up: with the bar from 118 to 598, h is 10 and the first
    // one starts at 588. Colours are taken at the middle of each step, from 0.5/48 to 47.5/48.
    const double y0 = bottom - h * (i + 1);
    p.points = {{x, y0}, {x + width, y0 + h + 0.3}};  // a hair of overlap hides seams
    p.fill = stress_colour((i + 0.5) / steps);
    scene.decor.push_back(p);
  }
  const auto tick = [&](double y, double v) {
    scene.decor.push_back(
        text_at(x + width + 4.0, y + 3.0, number_text(v), LEGEND_TEXT_SIZE - 1.0, false));
  };
  tick(bar_top, hi);
  // The colour runs evenly over the height, so the middle of the bar stands for the mean of lo and
  // hi.
  tick((bar_top + bottom) / 2.0, (lo + hi) / 2.0);
  tick(bottom, lo);
}

// Expects the levels in ascending order and at least two of them, as the bar's height is divided
// by their number less one. Bands are drawn equally high however far apart their levels are: 0, 5,
// 20 gives two halves with 5 at the middle.
void add_band_bar(Scene& scene, double x, double top, double bottom,
                  const std::vector<double>& levels, const std::string& name) {
  constexpr double width = 14.0;
  const double bar_top = top + 18.0;
  const int bands = static_cast<int>(levels.size()) - 1;
  const double h = (bottom - bar_top) / bands;
  scene.decor.push_back(text_at(x, top + 8.0, name, LEGEND_TEXT_SIZE, true));
  for (int i = 0; i < bands; ++i) {
    // The highest band at the top.
    Primitive p;
    p.kind = Kind::Swatch;
    const double y0 = bottom - h * (i + 1);
    p.points = {{x, y0}, {x + width, y0 + h}};
    // One flat colour per band, taken at its middle: four bands get 0.125, 0.375, 0.625 and 0.875.
    p.fill = stress_colour(bands <= 1 ? 0.5 : (i + 0.5) / bands);
    // The dof field carries the band's number here, counted from 1 at the bottom, whereas
    // band_pieces counts bands from 0.
    p.dof = i + 1;
    scene.decor.push_back(p);
  }
  // One label more than there are bands, since the levels are the edges between them; label i sits
  // at the lower edge of band i, the last at the top of the bar.
  for (int i = 0; i <= bands; ++i)
    scene.decor.push_back(text_at(x + width + 4.0, bottom - h * i + 3.0,
                                  number_text(levels[static_cast<std::size_t>(i)]),
                                  LEGEND_TEXT_SIZE - 1.0, false));
}

}  // namespace plot::parts
