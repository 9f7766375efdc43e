// The renderer's strokes with cairo (render_strokes.hpp): each draws at the points it is given.
#include "plot/render_strokes.hpp"

namespace plot::render_detail {

using namespace parts;

// Well-formed sequences are copied whole; a byte that fits none becomes one '?' and reading
// resumes at the very next byte. In the bytes C3 28, C3 announces two bytes but 28 is no
// continuation, so the result is "?(".
std::string utf8(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
    // byte standing alone gives 0 and is replaced.
    const std::size_t n = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xE  ? 3
                          : (c >> 3) == 0x1E ? 4
                                             : 0;
    // The length test comes first so that the loop cannot read past the end. Control characters
    // below 0x20, line breaks included, also become '?'.
    bool ok = n > 0 && i + n <= s.size() && (c >= 0x20 || n > 1);
    for (std::size_t k = 1; ok && k < n; ++k)
      ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok) {
      out.append(s, i, n);
      i += n;
    } else {
      out += '?';
      ++i;
    }
  }
  return out;
}

void colour(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Needs from < p.size() and to <= p.size(). The path stays current in cr until a stroke or fill
// consumes it.
void path(cairo_t* cr, const std::vector<Point>& p, std::size_t from, std::size_t to, bool closed) {
  cairo_new_path(cr);
  cairo_move_to(cr, p[from].x, p[from].y);
  for (std::size_t i = from + 1; i < to; ++i) cairo_line_to(cr, p[i].x, p[i].y);
  if (closed) cairo_close_path(cr);
}

void stroke(cairo_t* cr, Colour c, double width, bool dashed) {
  if (dashed) {
    const double dash[] = {5.0, 3.0};
    cairo_set_dash(cr, dash, 2, 0.0);
  }
  colour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  // The dash pattern is state of the context, so without this reset later strokes would be dashed
  // too.
  cairo_set_dash(cr, nullptr, 0, 0.0);
}

void head(cairo_t* cr, Point from, Point tip, Colour c, double length, double half) {
  const Point d = unit(tip - from);
  const Point q = perpendicular(d);
  const Point base = tip - length * d;
  cairo_new_path(cr);
  cairo_move_to(cr, tip.x, tip.y);
  cairo_line_to(cr, base.x + half * q.x, base.y + half * q.y);
  cairo_line_to(cr, base.x - half * q.x, base.y - half * q.y);
  cairo_close_path(cr);
  colour(cr, c);
  cairo_fill(cr);
}

// A shaft that stops where the head begins, so that the tip stays sharp.
void arrow(cairo_t* cr, Point tail, Point tip, Colour c, int heads) {
  const Point d = unit(tip - tail);
  // One head shortens the shaft by 9.0 * 0.8 = 7.2 and two by 14.4. The rearmost head's base lies
  // 1.8 further back, so shaft and head overlap without a gap.
  const Point end = tip - (HEAD_LENGTH * static_cast<double>(heads) * 0.8) * d;
  path(cr, {tail, end}, 0, 2, false);
  stroke(cr, c, LOAD_WIDTH);
  head(cr, tail, tip, c);
  if (heads == 2) head(cr, tail, tip - (HEAD_LENGTH * 0.8) * d, c);
}

void font(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, FONT, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// A text centred on the point, with a white halo that keeps it readable over lines.
void centred_text(cairo_t* cr, const Primitive& p, Colour c, bool halo) {
  const std::string t = utf8(p.text);
  font(cr, p.size, p.bold);
  cairo_text_extents_t e;
  cairo_text_extents(cr, t.c_str(), &e);
  const Point at = p.points[0];
  cairo_new_path(cr);
  // Centres the inked box, not the text origin: with at.x = 100, width 20 and x_bearing 1 the
  // origin is 89 and the ink runs from 90 to 110.
  cairo_move_to(cr, at.x - (e.width / 2.0 + e.x_bearing), at.y - (e.height / 2.0 + e.y_bearing));
  cairo_text_path(cr, t.c_str());
  if (halo) {
    colour(cr, WHITE);
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The halo goes first and keeps the path, so that the fill below uses the same outline and
    // covers the halo's inner half.
    cairo_stroke_preserve(cr);
  }
  colour(cr, c);
  cairo_fill(cr);
}

}  // namespace plot::render_detail
