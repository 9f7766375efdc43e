// The strokes tragwerk-plot's renderer draws with cairo: the colours and widths of the picture,
// paths, arrows and their heads, fonts and centred texts.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <string>
#include <vector>

#include "plot/scene_parts.hpp"

namespace plot::render_detail {

inline constexpr const char* FONT = "DejaVu Sans";

inline constexpr Colour WHITE{1.0, 1.0, 1.0};
inline constexpr Colour BAR{0.10, 0.36, 0.60};
inline constexpr Colour BEAM{0.08, 0.08, 0.08};
inline constexpr Colour OUTLINE{0.30, 0.38, 0.52};
inline constexpr Colour DEFORMED{0.85, 0.15, 0.10};
inline constexpr Colour SUPPORT{0.78, 0.82, 0.88};
inline constexpr Colour PRESCRIBED{0.98, 0.66, 0.30};
inline constexpr Colour LOAD{0.0, 0.50, 0.20};
inline constexpr Colour PRESCRIBED_TEXT{0.62, 0.30, 0.0};
inline constexpr Colour DIAGRAM_LINE{0.45, 0.10, 0.55};
inline constexpr Colour AXIS{0.25, 0.25, 0.25};

inline constexpr double BAR_WIDTH = 1.3, BEAM_WIDTH = 2.8, OUTLINE_WIDTH = 0.8,
                        DEFORMED_WIDTH = 1.3;
inline constexpr double SEAM_WIDTH = 0.35, RIM_WIDTH = 1.0;
inline constexpr double LOAD_WIDTH = 1.6, HEAD_LENGTH = 9.0, HEAD_HALF = 3.6;
inline constexpr double LINE_LOAD_WIDTH = 1.0, SMALL_HEAD_LENGTH = 5.5, SMALL_HEAD_HALF = 2.3;

// Cairo refuses text that is not UTF-8: bytes out of place become '?'.
std::string utf8(const std::string& s);
void colour(cairo_t* cr, Colour c);
// The points from..to-1 of p as the current path.
void path(cairo_t* cr, const std::vector<Point>& p, std::size_t from, std::size_t to, bool closed);
void stroke(cairo_t* cr, Colour c, double width, bool dashed = false);
// A filled arrow head at tip, pointing away from `from`; the load arrows' size by default.
void head(cairo_t* cr, Point from, Point tip, Colour c, double length = HEAD_LENGTH,
          double half = HEAD_HALF);
// A shaft that stops where the head begins, so that the tip stays sharp.
void arrow(cairo_t* cr, Point tail, Point tip, Colour c, int heads);
void font(cairo_t* cr, double size, bool bold);
// A text centred on the point, with a white halo that keeps it readable over lines.
void centred_text(cairo_t* cr, const Primitive& p, Colour c, bool halo);

}  // namespace plot::render_detail
