// The scene's symbols in page points: the elements, the deformed shape and the nodes, the
// supports and the loads.
#include "plot/bending_lines.hpp"
#include "plot/plane_elements.hpp"
#include "plot/scene_builder.hpp"

namespace plot::builder {

// 5. Elements (faces first, so that every line lies on them), the deformed shape, nodes.
void Builder::structure() {
  for (std::size_t i = 0; i < s_.elements.size(); ++i) {
    const Element& e = s_.elements[i];
    if (e.shape != ElementShape::Triangle) continue;
    Primitive p;
    p.kind = Kind::Triangle;
    p.element = e.number;
    for (int n : e.nodes) p.points.push_back(node_at(n));
    if (std::isfinite(stress_[i]) && contoured_) {
      p.value = stress_[i];
      p.fill = band_colour(band_of(stress_[i]));  // beside bands, in the band of its value
    } else if (std::isfinite(stress_[i])) {
      p.value = stress_[i];
      const double span = stress_hi_ - stress_lo_;
      p.fill = stress_colour(span > 0.0 ? (stress_[i] - stress_lo_) / span : 0.5);
    } else {
      p.fill = FACE;
    }
    p.outlined = !dense_;
    scene_.items.push_back(p);
  }
  for (const Element& e : s_.elements)
    if (is_isoparametric(e.shape)) plane_element(e);
  scene_.items.insert(scene_.items.end(), rims_.begin(), rims_.end());
  const std::vector<RimEdge> rim = dense_ ? mesh_rim_edges(s_) : std::vector<RimEdge>{};
  for (const RimEdge& edge : rim) {
    Primitive p;
    p.kind = Kind::MeshEdge;
    p.points = side_on_page(s_, s_.elements[edge.element], edge.side);
    scene_.items.push_back(p);
  }
  for (const Element& e : s_.elements) {
    if (is_plane(e.shape)) continue;
    Primitive p;
    p.kind = e.shape == ElementShape::Beam ? Kind::Beam : Kind::Bar;
    p.element = e.number;
    p.points = {node_at(e.nodes[0]), node_at(e.nodes[1])};
    scene_.items.push_back(p);
  }
  // Directions of the lines at each node, for supports, arrows and labels to keep clear of.
  for (const Element& e : s_.elements)
    for (int a : e.nodes)
      for (int b : e.nodes)
        if (a != b && length(node_at(b) - node_at(a)) > 0.0)
          taken_[static_cast<std::size_t>(a - 1)].push_back(unit(node_at(b) - node_at(a)));

  if (deformed_) deformed_shape(rim);
  // A dense mesh's nodes without dots, but for those of bars and beams.
  std::vector<bool> dotted(s_.nodes.size(), !dense_);
  for (const Element& e : s_.elements)
    if (!is_plane(e.shape))
      for (int n : e.nodes) dotted[static_cast<std::size_t>(n - 1)] = true;
  for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
    if (!dotted[n]) continue;
    Primitive p;
    p.kind = Kind::Node;
    p.node = static_cast<int>(n + 1);
    p.points = {at_[n]};
    scene_.items.push_back(p);
  }
}

// 5c. The deformed shape: displaced rims, bars, beams (their bending lines), nodes.
void Builder::deformed_shape(const std::vector<RimEdge>& rim) {
  const Structure moved = displaced();
  for (const RimEdge& edge : rim) {
    Primitive p;
    p.kind = Kind::DeformedMeshEdge;
    p.points = side_on_page(moved, s_.elements[edge.element], edge.side);
    scene_.items.push_back(p);
  }
  for (const Element& e : s_.elements) {
    if (dense_ && is_plane(e.shape)) continue;  // its rim above
    if (is_isoparametric(e.shape)) {
      Primitive p;
      p.kind = Kind::DeformedPlane;
      p.element = e.number;
      p.points = on_page(plane_outline(moved, e, steps_a_side(e)));
      scene_.items.push_back(p);
      continue;
    }
    Primitive p;
    p.kind = e.shape == ElementShape::Triangle ? Kind::DeformedTriangle : Kind::DeformedBar;
    p.element = e.number;
    if (e.shape == ElementShape::Beam && p_.rotations) {
      // The bending line from the end rotations of the export.
      p.kind = Kind::DeformedBeam;
      const auto at = [](const std::vector<Vec3>& v, int n) {
        return v[static_cast<std::size_t>(n - 1)];
      };
      const int a = e.nodes[0], b = e.nodes[1];
      const auto loaded = p_.stations.find(e.number);
      // From the ends' own motions: a released end turns against its node.
      const BeamEnds ends = beam_ends(s_, e, *p_.translations, *p_.rotations, p_.released_ends);
      std::vector<Vec3> line;
      if (loaded != p_.stations.end()) {
        // The loaded span's own deflection with the ends' (its moments MZ and MY).
        line = loaded_bending_line(at(s_.nodes, a), at(s_.nodes, b), ends.u1, ends.r1, ends.u2,
                                   ends.r2, scale_, loaded->second, e.EIz, e.EIy, e.local_y,
                                   e.local_z, BENDING_POINTS, e.GAy, e.GAz);
      } else if (e.GAy > 0.0 || e.GAz > 0.0) {
        // A shear beam's own cubics: the rotations are its sections'.
        const Vec3 xa = at(s_.nodes, a), xb = at(s_.nodes, b);
        const double LL = (xb[0] - xa[0]) * (xb[0] - xa[0]) + (xb[1] - xa[1]) * (xb[1] - xa[1]) +
                          (xb[2] - xa[2]) * (xb[2] - xa[2]);
        const auto phi = [&](double EI, double GA) {
          return GA > 0.0 && LL > 0.0 ? 12.0 * EI / (GA * LL) : 0.0;
        };
        line = shear_bending_line(xa, xb, ends.u1, ends.r1, ends.u2, ends.r2, scale_, e.local_y,
                                  e.local_z, phi(e.EIz, e.GAy), phi(e.EIy, e.GAz), BENDING_POINTS);
      } else {
        line = bending_line(at(s_.nodes, a), at(s_.nodes, b), ends.u1, ends.r1, ends.u2, ends.r2,
                            scale_, BENDING_POINTS);
      }
      for (const Vec3& x : line) p.points.push_back(page(project(view_, x)));
    } else {
      for (int n : e.nodes) p.points.push_back(deformed_at_[static_cast<std::size_t>(n - 1)]);
    }
    scene_.items.push_back(p);
  }
  for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
    Primitive p;
    p.kind = Kind::DeformedNode;
    p.node = static_cast<int>(n + 1);
    p.points = {deformed_at_[n]};
    scene_.items.push_back(p);
    if (length(deformed_at_[n] - at_[n]) > 2.0) taken_[n].push_back(unit(deformed_at_[n] - at_[n]));
  }
}

// 6. Supports: a triangle for each held translation, on the side where no element goes; a
//    square for held rotations, named when not all of them are held.
void Builder::supports() {
  std::map<int, std::map<int, double>> held;  // node -> dof -> prescribed value
  for (const Constraint& c : s_.constraints) {
    double& v = held[c.node][c.dof];
    if (c.value != 0.0) v = c.value;
  }
  int rotations = 0;
  for (int k = 1; k <= s_.NFG; ++k) rotations += dof_of(s_.NDIM, k).what == Dof::Rotation;

  for (const auto& [n, dofs] : held) {
    const Point at = node_at(n);
    std::vector<int> rotation_dofs;
    for (const auto& [k, value] : dofs) {
      const Dof d = dof_of(s_.NDIM, k);
      if (d.what == Dof::Rotation) rotation_dofs.push_back(k);
      if (d.what != Dof::Translation) continue;
      Point axis = page_axis(d.axis);
      if (length(axis) == 0.0) axis = {0.0, -1.0};
      // Below or left of the node, unless an element lies there and the other side is freer.
      const std::vector<Point>& taken = taken_[static_cast<std::size_t>(n - 1)];
      const double room_below = room(taken, -1.0 * axis), room_above = room(taken, axis);
      const Point side = room_below < SUPPORT_ROOM && room_above > room_below ? axis : -1.0 * axis;
      Primitive p;
      p.kind = Kind::SupportTranslation;
      p.node = n;
      p.dof = k;
      p.value = value;
      p.prescribed = value != 0.0;
      p.points = support_triangle(at, side, view_.space);
      scene_.items.push_back(p);
      if (p.prescribed)
        support_labels_.push_back(
            {Kind::SupportLabel,
             n,
             k,
             s_.dof_names[static_cast<std::size_t>(k - 1)] + " = " + number_text(value),
             ELEMENT_LABEL_SIZE,
             at + (SUPPORT_HEIGHT + GROUND_GAP + HATCH) * side,
             3.0,
             {-1.0 * side}});
      taken_[static_cast<std::size_t>(n - 1)].push_back(side);
    }
    if (rotation_dofs.empty()) continue;
    Primitive p;
    p.kind = Kind::SupportRotation;
    p.node = n;
    p.dof = rotation_dofs.front();
    p.points = support_square(at);
    rotation_held_[static_cast<std::size_t>(n - 1)] = true;
    scene_.items.push_back(p);
    // Name the held rotations when some are free, and any prescribed rotation.
    std::string names;
    bool prescribed = false;
    for (int k : rotation_dofs) {
      const double v = dofs.at(k);
      names += (names.empty() ? "" : " ") + s_.dof_names[static_cast<std::size_t>(k - 1)];
      if (v != 0.0) {
        names += " = " + number_text(v);
        prescribed = true;
      }
    }
    if (prescribed || static_cast<int>(rotation_dofs.size()) < rotations)
      support_labels_.push_back({Kind::SupportLabel, n, p.dof, names, ELEMENT_LABEL_SIZE, at,
                                 SQUARE_HALF + 2.0, taken_[static_cast<std::size_t>(n - 1)]});
  }
}

// 7. Loads: an arrow for each force component, its length by its size, its tip at the node
//    unless an element lies under the body; moments as arcs in the plane, as double-headed
//    arrows along the axis in space.
void Builder::loads() {
  double largest_force = 0.0, largest_moment = 0.0;
  for (const NodeLoad& l : loads_) {
    double& m = dof_of(s_.NDIM, l.dof).what == Dof::Translation ? largest_force : largest_moment;
    m = std::max(m, std::fabs(l.value));
  }
  for (const NodeLoad& l : loads_) {
    const Dof d = dof_of(s_.NDIM, l.dof);
    const Point at = node_at(l.node);
    std::vector<Point>& taken = taken_[static_cast<std::size_t>(l.node - 1)];
    const std::string text = number_text(std::fabs(l.value));
    Primitive p;
    p.node = l.node;
    p.dof = l.dof;
    p.value = l.value;
    if (d.what == Dof::Rotation && !view_.space) {
      p.kind = Kind::MomentArc;
      p.points = moment_arc(at, MOMENT_RADIUS, l.value > 0.0);
      scene_.items.push_back(p);
      load_labels_.push_back(
          {Kind::LoadLabel, l.node, l.dof, text, LOAD_LABEL_SIZE, at, MOMENT_RADIUS + 3.0, taken});
      continue;
    }
    Point axis = page_axis(d.axis);
    if (length(axis) == 0.0) axis = unit(Point{1.0, 1.0});
    const Point v = (l.value > 0.0 ? 1.0 : -1.0) * axis;
    const double largest = d.what == Dof::Translation ? largest_force : largest_moment;
    const double L = std::max(ARROW_SHORTEST, ARROW_LONGEST * std::fabs(l.value) / largest);
    // Room behind the node (tip at the node) and in front of it (tail at the node).
    const double room_behind = room(taken, -1.0 * v), room_ahead = room(taken, v);
    const bool tip_at_node = room_behind >= ARROW_ROOM || room_behind >= room_ahead;
    const Point tail = tip_at_node ? at - (L + ARROW_GAP) * v : at + ARROW_GAP * v;
    const Point tip = tip_at_node ? at - ARROW_GAP * v : at + (L + ARROW_GAP) * v;
    p.kind = d.what == Dof::Translation ? Kind::Force : Kind::MomentVector;
    p.points = {tail, tip};
    arrow_segments_.push_back({tail, tip});
    scene_.items.push_back(p);
    taken.push_back(tip_at_node ? -1.0 * v : v);
    // The value beyond the arrow's free end.
    const Point free_end = tip_at_node ? tail : tip;
    const Point back = tip_at_node ? v : -1.0 * v;
    load_labels_.push_back(
        {Kind::LoadLabel, l.node, l.dof, text, LOAD_LABEL_SIZE, free_end, 3.0, {back}});
  }
}

}  // namespace plot::builder
