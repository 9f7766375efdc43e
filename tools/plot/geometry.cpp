// Page geometry of the symbols: support triangles and squares, moment arcs, text widths.
#include <cmath>
#include <numbers>

#include "plot/scene_parts.hpp"

namespace plot::parts {

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(double s, Point a) { return {s * a.x, s * a.y}; }
double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
double length(Point a) { return std::hypot(a.x, a.y); }
Point unit(Point a) {
  const double l = length(a);
  return l > 0.0 ? (1.0 / l) * a : Point{0.0, 0.0};
}
Point perpendicular(Point a) { return {-a.y, a.x}; }

double text_width(const std::string& text, double size) {
  // Digits and capitals are about 0.64 em wide in DejaVu Sans, small letters about 0.56 em;
  // bytes after the first of a UTF-8 sequence take no room of their own.
  double em = 0.0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;
    if (c == ' ' || c == '.' || c == ',' || c == ':' || c == 'i' || c == 'l' || c == 'j' ||
        c == 'I' || c == '(' || c == ')' || c == '|' || c == 't' || c == 'f' || c == 'r')
      em += 0.36;
    else if (c == 'm' || c == 'w' || c == 'M' || c == 'W') em += 0.86;
    else if (c >= 'a' && c <= 'z') em += 0.58;
    else em += 0.66;
  }
  return em * size;
}

std::vector<Point> support_triangle(Point node, Point side, bool slim) {
  const Point q = perpendicular(side);
  const Point base = node + SUPPORT_HEIGHT * side;
  const Point ground = node + (SUPPORT_HEIGHT + GROUND_GAP) * side;
  const double half = slim ? SLIM_HALF_BASE : SUPPORT_HALF_BASE;
  const double ground_half = slim ? SLIM_HALF_BASE + 2.0 : GROUND_HALF;
  std::vector<Point> p = {node, base + half * q, base - half * q, ground + ground_half * q,
                          ground - ground_half * q};
  if (slim) return p;
  // Hatch strokes on the far side of the ground line, slanting one way.
  for (double t = -GROUND_HALF + 2.0; t <= GROUND_HALF; t += 4.0) {
    const Point a = ground + t * q;
    p.push_back(a);
    p.push_back(a + HATCH * side - 0.8 * HATCH * q);
  }
  return p;
}

std::vector<Point> support_square(Point node) {
  const double h = SQUARE_HALF;
  return {{node.x - h, node.y - h},
          {node.x + h, node.y - h},
          {node.x + h, node.y + h},
          {node.x - h, node.y + h}};
}

std::vector<Point> moment_arc(Point node, double radius, bool positive) {
  // Three quarters of a circle, open at the bottom where supports usually stand; angles in the
  // structure's sense (counter-clockwise), y flipped onto the page.
  constexpr int steps = 27;
  const double from = -std::numbers::pi / 4.0;
  const double sweep = 1.5 * std::numbers::pi;
  std::vector<Point> p;
  for (int i = 0; i <= steps; ++i) {
    const double f = static_cast<double>(i) / steps;
    const double phi = positive ? from + sweep * f : from + sweep * (1.0 - f);
    p.push_back({node.x + radius * std::cos(phi), node.y - radius * std::sin(phi)});
  }
  return p;
}

Box box_around(Point centre, double half_width, double half_height) {
  return {centre.x - half_width, centre.y - half_height, centre.x + half_width,
          centre.y + half_height};
}

}  // namespace plot::parts
