// The scene of a deck: the structure seen in the view, fitted to the page between the title and
// the legend, then the symbols in page points, then the labels where they do least harm.
// This file: the steps in their order, the data of the load case, the page and its fit.
#include <cassert>

#include "plot/bending_lines.hpp"
#include "plot/plane_elements.hpp"
#include "plot/diagram_quantity.hpp"
#include "plot/scene_builder.hpp"

namespace plot::builder {

// The order is binding. The first three steps set the scale, the loads and the stress range, which
// page_and_fit needs for its bounds, notes, legend and padding; the steps that draw come after it
// because it sets the scale and offsets of the page. The steps append to members and the scene is
// moved out at the end, so a Builder can build only once.
Scene Builder::build() {
  deformation();
  loads_of_the_load_case();
  stresses();
  page_and_fit();
  structure();
  diagram();
  supports();
  releases_and_springs();
  loads();
  span_loads();
  labels();
  // Coordinates near the largest double, or a scale that carries the displaced nodes beyond
  // it, leave nothing to draw.
  for (const Primitive& p : scene_.items)
    for (Point q : p.points)
      if (!std::isfinite(q.x) || !std::isfinite(q.y))
        throw PlotError(
            "das Bild lässt sich nicht zeichnen: Koordinaten oder Verschiebungen "
            "mal Skalierung sind zu groß");
  return std::move(scene_);
}

// 1. The deformed shape: the view points of the displaced nodes.
void Builder::deformation() {
  // The undeformed view points are needed even without translations, so they are filled before the
  // early return. In that case view_deformed_ stays empty and scale_ keeps its initial value.
  for (const Vec3& x : s_.nodes) view_at_.push_back(project(view_, x));
  if (!p_.translations) return;
  const Translations& u = *p_.translations;
  assert(u.size() == s_.nodes.size());
  for (std::size_t n = 0; n < u.size(); ++n) {
    const double d = std::hypot(u[n][0], u[n][1], u[n][2]);
    // The strict comparison keeps the first node when several move equally far. Node numbers start
    // at 1, hence n + 1.
    if (d > largest_) {
      largest_ = d;
      largest_at_ = static_cast<int>(n + 1);
    }
  }
  // A scale given by the user wins over the automatic one. The points inside the spans influence
  // only the automatic scale; largest_ and its node come from the nodes alone.
  scale_ = p_.scale ? *p_.scale : automatic_scale(s_.nodes, with_spans(u));
  // If this is false, the displaced points are still computed below, but page_and_fit leaves them
  // out of the bounds and the scene gets no deformation scale.
  deformed_ = scale_ > 0.0 && largest_ > 0.0 && p_.deformed_shape;
  for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
    const Vec3& x = s_.nodes[n];
    const Vec3 d{x[0] + scale_ * u[n][0], x[1] + scale_ * u[n][1], x[2] + scale_ * u[n][2]};
    view_deformed_.push_back(project(view_, d));
  }
  if (deformed_) scene_.deformation_scale = scale_;
}

// The translations and, for a plane beam with loads between its nodes, the points of its
// loaded bending line as translations of their own, so that the automatic scale draws the
// largest deflection of a span, not only of a node, as a tenth of the structure.
Translations Builder::with_spans(const Translations& u) const {
  // The nodes' translations come first and the span points are appended, so the result can be
  // longer than the node list and its later entries belong to no node. Without rotations there is
  // no bending line to compute, and the copy is returned as it is.
  Translations all = u;
  if (!p_.rotations) return all;
  for (const Element& e : s_.elements) {
    const auto loaded = p_.stations.find(e.number);
    if (e.shape != ElementShape::Beam || loaded == p_.stations.end()) continue;
    // Elements name their nodes from 1, while the vectors count from 0.
    const auto at = [](const std::vector<Vec3>& v, int n) {
      return v[static_cast<std::size_t>(n - 1)];
    };
    const Vec3 a = at(s_.nodes, e.nodes[0]), b = at(s_.nodes, e.nodes[1]);
    const BeamEnds ends = beam_ends(s_, e, u, *p_.rotations, p_.released_ends);
    const std::vector<Vec3> line =
        loaded_bending_line(a, b, ends.u1, ends.r1, ends.u2, ends.r2, 1.0, loaded->second, e.EIz,
                            e.EIy, e.local_y, e.local_z, BENDING_POINTS, e.GAy, e.GAz);
    const Vec3 d{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double LL = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    for (const Vec3& q : line) {
      // The point less its place on the undeformed beam: the projection onto the axis.
      const double xi =
          LL > 0.0 ? ((q[0] - a[0]) * d[0] + (q[1] - a[1]) * d[1] + (q[2] - a[2]) * d[2]) / LL
                   : 0.0;
      all.push_back(
          {q[0] - (a[0] + xi * d[0]), q[1] - (a[1] + xi * d[1]), q[2] - (a[2] + xi * d[2])});
    }
  }
  return all;
}

// 2. The loads of the load case, records at one node added as the program adds them.
void Builder::loads_of_the_load_case() {
  // The key is node and degree of freedom, both counted from 1. Because the map is ordered, loads_
  // comes out sorted by node and then by degree of freedom, whatever the order of the records.
  std::map<std::pair<int, int>, double> total;
  for (const LoadRecord& r : s_.loads) {
    if (r.load_case != p_.load_case) continue;
    for (int k = 1; k <= s_.NFG; ++k)
      total[{r.node, k}] += r.values[static_cast<std::size_t>(k - 1)];
  }
  // The test for zero applies to the sum: records of 5 and -5 at the same node and degree of
  // freedom cancel, and no load is kept.
  for (const auto& [key, value] : total)
    if (value != 0.0 && dof_of(s_.NDIM, key.second).what != Dof::Other)
      loads_.push_back({key.first, key.second, value});
  // Span loads are not added up: each record stays a load of its own. One nonzero end value is
  // enough to keep it, so a load that grows from zero stays in.
  for (const SpanLoad& l : s_.span_loads)
    if (l.load_case == p_.load_case && (l.q1 != 0.0 || l.q2 != 0.0)) span_loads_.push_back(l);
}

// 3. The equivalent stress of each triangle from the translations; the nodal stresses of the
//    isoparametric elements and the bands of their contours.
void Builder::stresses() {
  // NaN marks an element without a stress value, which keeps it distinct from an element whose
  // stress is really zero.
  stress_.assign(s_.elements.size(), std::numeric_limits<double>::quiet_NaN());
  bool any = false;
  // The first value sets both limits, so their initial values do not matter and a range lying
  // wholly above or below zero is not stretched to include zero.
  const auto take = [&](double v) {
    stress_lo_ = any ? std::min(stress_lo_, v) : v;
    stress_hi_ = any ? std::max(stress_hi_, v) : v;
    any = true;
  };
  // Exported values take precedence over computed ones and need no translations. Elements that are
  // not triangles, or have no exported value, keep their NaN.
  if (p_.stress && !p_.triangle_values.empty()) {
    // The component the export holds, as the report prints it.
    for (std::size_t i = 0; i < s_.elements.size(); ++i) {
      const auto v = p_.triangle_values.find(s_.elements[i].number);
      if (s_.elements[i].shape != ElementShape::Triangle || v == p_.triangle_values.end()) continue;
      stress_[i] = v->second;
      take(v->second);
    }
  } else if (p_.stress && p_.translations) {
    const Translations& u = *p_.translations;
    for (std::size_t i = 0; i < s_.elements.size(); ++i) {
      const Element& e = s_.elements[i];
      if (e.shape != ElementShape::Triangle) continue;
      std::array<std::array<double, 2>, 3> xy{}, d{};
      for (std::size_t j = 0; j < 3; ++j) {
        const std::size_t n = static_cast<std::size_t>(e.nodes[j] - 1);
        // Only the first two coordinates and translations enter, so the triangle is treated as
        // lying in the x-y plane.
        xy[j] = {s_.nodes[n][0], s_.nodes[n][1]};
        d[j] = {u[n][0], u[n][1]};
      }
      const double sv = equivalent_stress(xy, d, e.E, e.nu);
      // A value that is not finite would ruin the common range, so the triangle keeps its NaN and
      // is not counted.
      if (!std::isfinite(sv)) continue;
      stress_[i] = sv;
      take(sv);
    }
  }
  const bool isoparametric =
      std::any_of(s_.elements.begin(), s_.elements.end(),
                  [](const Element& e) { return is_isoparametric(e.shape); });
  // This runs in addition to either branch above, so triangles and isoparametric elements share
  // one stress range and one colour scale.
  if (p_.stress && p_.translations && isoparametric) {
    const std::vector<NodalStress> at = nodal_stresses(s_, *p_.translations);
    node_value_.assign(at.size(), 0.0);
    for (std::size_t n = 0; n < at.size(); ++n) {
      // A node to which no element contributed keeps 0.0 in node_value_, but that zero does not
      // enter the range.
      if (at[n].elements == 0) continue;
      node_value_[n] = stress_value(at[n], p_.stress_component);
      if (std::isfinite(node_value_[n])) take(node_value_[n]);
    }
    contoured_ = any;
  }
  coloured_ = any;
  if (!any) return;
  scene_.stress_min = stress_lo_;
  scene_.stress_max = stress_hi_;
  if (!contoured_) return;
  // The levels are the edges of the bands, so there is one more level than there are bands; b = 0
  // gives the lowest stress and b = CONTOUR_BANDS the highest. A constant stress would make all
  // edges coincide, so it gets just two equal edges.
  if (stress_hi_ > stress_lo_)
    for (int b = 0; b <= CONTOUR_BANDS; ++b)
      levels_.push_back(stress_lo_ + (stress_hi_ - stress_lo_) * b / CONTOUR_BANDS);
  else levels_ = {stress_lo_, stress_hi_};  // one band
  scene_.contour_levels = levels_;
}

// 4. The page: orientation by the structure's shape, title lines, legend, then the fit of the
//    structure into what is left.
void Builder::page_and_fit() {
  // The bounds start from the first point rather than from zero; otherwise a structure far from
  // the origin would be fitted together with the empty space up to it.
  double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
  bool first = true;
  const auto extend = [&](Point v) {
    x0 = first ? v.x : std::min(x0, v.x);
    x1 = first ? v.x : std::max(x1, v.x);
    y0 = first ? v.y : std::min(y0, v.y);
    y1 = first ? v.y : std::max(y1, v.y);
    first = false;
  };
  for (Point v : view_at_) extend(v);
  // The deformed shape counts towards the bounds, so that magnified displacements stay inside the
  // drawing area.
  if (deformed_)
    for (Point v : view_deformed_) extend(v);
  const double bw = x1 - x0, bh = y1 - y0;
  // A purely vertical structure has bw = 0 and so gets the portrait page; a single point has no
  // height either and stays landscape.
  const bool portrait = bh > TALL * bw;
  scene_.width = portrait ? LANDSCAPE_H : LANDSCAPE_W;
  scene_.height = portrait ? LANDSCAPE_W : LANDSCAPE_H;
  const double W = scene_.width, H = scene_.height;
  // Must be known before the notes are gathered, since one of them depends on it. The final scale
  // does not exist yet, which is why dense_mesh estimates its own.
  dense_ = dense_mesh(W, H, bw, bh);

  // Title, the structure file's comment, facts, and the notes of this picture.
  double y = MARGIN + TITLE_SIZE;
  scene_.decor.push_back(text_at(MARGIN, y,
                                 s_.structure_name + " – Lastfall " + std::to_string(p_.load_case),
                                 TITLE_SIZE, true));
  std::vector<std::string> notes;
  if (!s_.comment.empty()) notes.push_back(s_.comment);
  notes.push_back(facts());
  // This note is empty only when there are no translations. Colours can then still come from
  // exported values, and they get a note of their own below.
  const std::string deformation = deformation_note();
  if (!deformation.empty()) notes.push_back(deformation);
  if (coloured_ && deformation.empty()) notes.push_back(coloured_words());
  if (p_.diagram) notes.push_back(diagram_note());
  if (dense_)
    notes.push_back(std::string("Netz dicht an dicht: ") +
                    (std::any_of(s_.elements.begin(), s_.elements.end(),
                                 [](const Element& e) { return is_isoparametric(e.shape); })
                         ? "Elemente"
                         : "Dreiecke") +
                    " ohne Umriss und Knotenpunkte, nur der Rand des Netzes gezeichnet");
  if (p_.numbers && label_step() > 1)
    notes.push_back("mehr als " + std::to_string(LABELLED_NODES) + " Knoten: nur jede " +
                    std::to_string(label_step()) +
                    ". Knoten- und Elementnummer gezeichnet, wo sie Platz findet");
  if (label_step() > 1 && (!loads_.empty() || !s_.constraints.empty()))
    notes.push_back("Last- und Lagerwerte nur, wo sie neben den anderen Platz finden");
  if (loads_.empty() && span_loads_.empty())
    notes.push_back("Lastfall " + std::to_string(p_.load_case) + " hat keine Lasten.");
  y += 4.0;
  for (const std::string& note : notes)
    for (std::string line : wrapped(note, W - 2.0 * MARGIN)) {
      // y is the baseline of the last line written, so every wrapped line pushes the drawing area
      // down. A line that is still too wide after wrapping is shortened until it fits or only four
      // bytes are left; the loop variable is a copy because of that.
      y += LINE_STEP;
      while (line.size() > 4 && text_width(line, NOTE_SIZE) > W - 2.0 * MARGIN) shorten(line);
      scene_.decor.push_back(text_at(MARGIN, y, line, NOTE_SIZE, false));
    }
  const double top = y + 12.0;

  legend_content();
  // The legend is placed before the area is fixed, because its upper edge decides how far down the
  // drawing may reach.
  const double legend_top = add_legend(scene_, legend_, MARGIN, W - MARGIN, H - MARGIN);
  const double right = W - MARGIN - (coloured_ ? COLOUR_BAR_ROOM : 0.0);
  area_ = {MARGIN, top, right, legend_top - 8.0};
  // The bar runs from top + 6 to at most top + 270, which is 264 points, and ends earlier where
  // the area does. Bands take precedence over the continuous bar when contours exist.
  if (contoured_)
    add_band_bar(scene_, right + 22.0, top + 6.0, std::min(area_.y1, top + 270.0), levels_,
                 p_.stress_component);
  else if (coloured_)
    add_colour_bar(scene_, right + 22.0, top + 6.0, std::min(area_.y1, top + 270.0), stress_lo_,
                   stress_hi_, p_.stress_component);
  if (view_.space) triad(legend_top - 8.0);

  // The fit: the same scale both ways, centred; room round it for symbols and arrows.
  const double pad = std::max(loads_.empty() && span_loads_.empty() ? PAD_SUPPORTS : PAD_LOADS,
                              p_.diagram ? PAD_DIAGRAM : 0.0);
  // The floor of 10 points keeps the scale positive even if the notes, legend and padding leave no
  // room.
  const double aw = std::max(10.0, area_.x1 - area_.x0 - 2.0 * pad);
  const double ah = std::max(10.0, area_.y1 - area_.y0 - 2.0 * pad);
  // The smaller ratio makes both directions fit. A structure without extent in one direction is
  // scaled by the other alone, which avoids dividing by zero; a single point keeps the initial k_.
  if (bw > 0.0 && bh > 0.0) k_ = std::min(aw / bw, ah / bh);
  else if (bw > 0.0) k_ = aw / bw;
  else if (bh > 0.0) k_ = ah / bh;
  // The middle of the bounds goes to the middle of the area: for an area from 40 to 560, bounds
  // from 0 to 10 and k_ = 50, ox_ is 300 - 50 * 5 = 50. The sign differs for oy_ because y runs
  // down the page but up in the view.
  ox_ = (area_.x0 + area_.x1) / 2.0 - k_ * (x0 + x1) / 2.0;
  oy_ = (area_.y0 + area_.y1) / 2.0 + k_ * (y0 + y1) / 2.0;
  for (Point v : view_at_) at_.push_back(page(v));
  for (Point v : view_deformed_) deformed_at_.push_back(page(v));
  taken_.assign(s_.nodes.size(), {});
  rotation_held_.assign(s_.nodes.size(), false);
}

std::string Builder::facts() const {
  std::string f = "Befehlsdatei " + s_.command_name + " · ";
  f += view_.space ? "räumlich, Ansicht AZ " + number_text(view_.azimuth) + "°, EL " +
                         number_text(view_.elevation) + "°"
                   : std::string("eben");
  f += " · " + std::to_string(s_.nodes.size()) + " Knoten, " + std::to_string(s_.elements.size()) +
       " Elemente · Freiheitsgrade";
  for (const std::string& n : s_.dof_names) f += " " + n;
  f += s_.LF1 == s_.LFMAX
           ? " · Lastfall " + std::to_string(s_.LF1)
           : " · Lastfälle " + std::to_string(s_.LF1) + " bis " + std::to_string(s_.LFMAX);
  return f;
}

// Compares the mean area of a plane element on the page with a limit. With k = 2 and two elements
// of total area 3 the mean is 2 * 2 * 3 / 2 = 6 square points. It reads view_at_, so deformation()
// must have run.
bool Builder::dense_mesh(double W, double H, double bw, double bh) const {
  // The scale of the fit before the notes take their room: a little larger than the one drawn.
  const double k = bw > 0.0 && bh > 0.0 ? std::min((W - 2.0 * MARGIN) / bw, (H - 2.0 * MARGIN) / bh)
                   : bw > 0.0           ? (W - 2.0 * MARGIN) / bw
                   : bh > 0.0           ? (H - 2.0 * MARGIN) / bh
                                        : 0.0;
  double area = 0.0;
  std::size_t triangles = 0;
  for (const Element& e : s_.elements) {
    if (!is_plane(e.shape)) continue;
    // The corners' polygon (a triangle's area as before: one term).
    const Point a = view_at_[static_cast<std::size_t>(e.nodes[0] - 1)];
    const auto corners = static_cast<std::size_t>(corner_count(e.shape));
    double twice = 0.0;
    // A fan of triangles from the first corner: a triangle gives one term, a quadrilateral two.
    // The unit square gives 1 + 1 = 2, hence the area 1. The absolute value is taken after the
    // sum, so the direction in which the nodes are numbered does not matter.
    for (std::size_t j = 1; j + 1 < corners; ++j) {
      const Point b = view_at_[static_cast<std::size_t>(e.nodes[j] - 1)];
      const Point c = view_at_[static_cast<std::size_t>(e.nodes[j + 1] - 1)];
      twice += (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    }
    area += std::abs(twice) / 2.0;
    ++triangles;
  }
  // The count is tested first, so a structure of bars and beams alone is not dense and nothing is
  // divided by zero.
  return triangles > 0 && k * k * area / static_cast<double>(triangles) < DENSE_MESH_AREA;
}

std::string Builder::stress_words() const {
  return p_.stress_component == "SIGV" ? std::string("der Vergleichsspannung SIGV")
                                       : "der Spannung " + p_.stress_component;
}

// The number of bands is one less than the number of levels, so two levels mean a single "Stufe".
// Valid only after stresses() has filled levels_.
std::string Builder::coloured_words() const {
  if (!contoured_) return "Dreiecke gefärbt nach " + stress_words();
  return "Scheibenelemente gefärbt nach " + stress_words() + " in " +
         std::to_string(levels_.size() - 1) + (levels_.size() == 2 ? " Stufe" : " Stufen") +
         " (Knotenwerte über die Elemente am Knoten gemittelt)";
}

// The name and sign rule of a diagram's section force: the plane's N, Q, M, and in space the
// six of the member's own planes.
std::array<std::string, 2> Builder::diagram_words() const {
  // Callers must have checked that a diagram is present. An empty quantity falls back to the
  // one-letter what, so later comparisons see "N", "Q" or "M".
  const ForceDiagram& d = *p_.diagram;
  const std::string q = d.quantity.empty() ? std::string(1, d.what) : d.quantity;
  const std::string tension =
      "auf der gezogenen Seite: positiv, wenn die Faser auf der Seite der lokalen ";
  // The normal force reads the same in the plane and in space, so both take this branch. In space
  // a plain "Q" then means QY, and whatever matches no test below, a plain "M" included, is
  // described as MZ.
  if (!view_.space || q == "N")
    return {d.what == 'N'   ? "Normalkraft N"
            : d.what == 'Q' ? "Querkraft Q"
                            : "Biegemoment M",
            d.what == 'N'   ? "Zug positiv, positive Werte auf der Seite der lokalen +y-Achse"
            : d.what == 'Q' ? "Q = dM/dx, positive Werte auf der Seite der lokalen +y-Achse"
                            : tension + "-y-Achse gezogen wird"};
  if (q == "Q" || q == "QY")
    return {"Querkraft QY", "QY = dMZ/dx, positive Werte auf der Seite der lokalen +y-Achse"};
  if (q == "QZ")
    return {"Querkraft QZ", "QZ = dMY/dx, positive Werte auf der Seite der lokalen +z-Achse"};
  if (q == "MT") return {"Torsionsmoment MT", "positive Werte auf der Seite der lokalen +y-Achse"};
  if (q == "MY") return {"Biegemoment MY", tension + "+z-Achse gezogen wird"};
  return {"Biegemoment MZ", tension + "-y-Achse gezogen wird"};
}

std::string Builder::diagram_note() const {
  const ForceDiagram& d = *p_.diagram;
  const auto [name, convention] = diagram_words();
  bool zero = true;
  // The comparison with zero is exact, so rounding noise must already have been set to zero in
  // d.ends. A single nonzero end value is enough for a diagram, and an empty list counts as zero.
  for (const auto& [element, v] : d.ends) zero &= v[0] == 0.0 && v[1] == 0.0;
  if (zero)
    return name + " aus " + d.component +
           " der Elementenden: überall null (im Rundungsrauschen der Schnittgrößen), keine "
           "Zustandslinie gezeichnet";
  // In space the drawing plane depends on the quantity's axis: 3 means the local z-axis, anything
  // else the local y-axis. The result of diagram_quantity is dereferenced directly, so the
  // quantity must be one it knows.
  if (view_.space)
    return name + " aus " + d.component + " der Elementenden · " + convention +
           ", gezeichnet in der Ebene aus Stabachse und " +
           (diagram_quantity(d.quantity.empty() ? std::string(1, d.what) : d.quantity)->axis == 3
                ? "lokaler z-Achse"
                : "lokaler y-Achse");
  return name + " aus " + d.component + " der Elementenden · " + convention +
         " (lokale y-Achse: Stabachse um +90° gedreht)";
}

// Reads scale_, largest_ and coloured_, so deformation() and stresses() must come first. An empty
// result means that there are no translations, and page_and_fit relies on this.
std::string Builder::deformation_note() const {
  if (!p_.translations) return {};
  const std::string from = "Verschiebungen aus " + p_.translations_name + ": ";
  if (!p_.deformed_shape)
    return from + "verformte Lage nicht gezeichnet (--ohne-verformung)" +
           (coloured_ ? " · " + coloured_words() : std::string());
  if (!deformed_) return from + "kein Knoten bewegt sich, keine verformte Lage gezeichnet.";
  std::string note = from + "verformte Lage gestrichelt, " + number_text(scale_) +
                     "-fach vergrößert; größte Verschiebung " + number_text(largest_) +
                     " an Knoten " + std::to_string(largest_at_);
  if (coloured_) note += " · " + coloured_words();
  if (p_.rotations) note += " · Balken als Biegelinie";
  return note;
}

// Each flag is gathered with |=, so one occurrence is enough for an entry. loads_ and span_loads_
// already hold just the chosen load case, so the legend does not explain symbols of other load
// cases.
void Builder::legend_content() {
  for (const Element& e : s_.elements) {
    legend_.bars |= e.shape == ElementShape::Bar;
    legend_.beams |= e.shape == ElementShape::Beam;
    legend_.triangles |= e.shape == ElementShape::Triangle;
    legend_.plane_elements |= is_isoparametric(e.shape);
  }
  for (const Constraint& c : s_.constraints) {
    const Dof d = dof_of(s_.NDIM, c.dof);
    // The value separates a support from a prescribed displacement: 0.0 sets held_translation,
    // 0.01 sets prescribed. A held rotation is entered whatever its value.
    legend_.held_translation |= d.what == Dof::Translation && c.value == 0.0;
    legend_.prescribed |= d.what == Dof::Translation && c.value != 0.0;
    legend_.held_rotation |= d.what == Dof::Rotation;
  }
  legend_.hinges = !s_.releases.empty();
  legend_.springs = !s_.springs.empty();
  for (const SpanLoad& l : span_loads_) {
    legend_.line_loads |= l.kind == SpanLoad::Line;
    legend_.forces |= l.kind == SpanLoad::Force;
    // A moment is shown as an arc in the plane and as a vector in space. Nodal moments below
    // follow the same rule, so both kinds of load share one legend entry.
    legend_.moment_arcs |= l.kind == SpanLoad::Moment && !view_.space;
    legend_.moment_vectors |= l.kind == SpanLoad::Moment && view_.space;
  }
  for (const NodeLoad& l : loads_) {
    const Dof d = dof_of(s_.NDIM, l.dof);
    legend_.forces |= d.what == Dof::Translation;
    legend_.moment_arcs |= d.what == Dof::Rotation && !view_.space;
    legend_.moment_vectors |= d.what == Dof::Rotation && view_.space;
  }
  legend_.slim_supports = view_.space;
  // Short forms of the texts in diagram_words(), chosen by the same cases; a change to a name or
  // sign rule there has to be repeated here, or legend and note would disagree.
  if (p_.diagram && !view_.space)
    legend_.diagram = p_.diagram->what == 'N'   ? "N (Zug positiv, Seite +y)"
                      : p_.diagram->what == 'Q' ? "Q = dM/dx (Seite +y)"
                                                : "M (auf der gezogenen Seite)";
  else if (p_.diagram) {
    const std::string q =
        p_.diagram->quantity.empty() ? std::string(1, p_.diagram->what) : p_.diagram->quantity;
    legend_.diagram = q == "N"                ? "N (Zug positiv, Seite +y)"
                      : q == "Q" || q == "QY" ? "QY = dMZ/dx (Seite +y)"
                      : q == "QZ"             ? "QZ = dMY/dx (Seite +z)"
                      : q == "MT"             ? "MT (Seite +y)"
                      : q == "MY"             ? "MY (auf der gezogenen Seite)"
                                              : "MZ (auf der gezogenen Seite)";
  }
  legend_.deformed = deformed_;
  legend_.deformation_scale = scale_;
}

}  // namespace plot::builder

namespace plot {

// Each call uses a fresh Builder, so no state carries over between pictures. A PlotError thrown by
// build() reaches the caller.
Scene build_scene(const Structure& structure, const Picture& picture) {
  return builder::Builder(structure, picture).build();
}

}  // namespace plot
