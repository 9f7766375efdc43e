// Drawing the scene with cairo: one drawing code for the SVG, PDF and PNG surfaces. Everything
// is placed already; here only line widths, colours, arrow heads and fonts are decided.
// Stops   a file that cannot be created or written: tools::FileFault naming it.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "common/files.hpp"
#include "units/units.hpp"
#include "plot/render_strokes.hpp"
#include "plot/scene_parts.hpp"

namespace plot {

namespace {

using namespace parts;
using namespace render_detail;

struct SurfaceGone {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextGone {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct StreamGone {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Cairo's output to the picture's stream.
cairo_status_t write_piece(void* stream, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<std::FILE*>(stream)) == length
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

// The faces, bands and displaced rims of the isoparametric plane elements.
void draw_plane(cairo_t* cr, const Primitive& p) {
  const std::vector<Point>& q = p.points;
  path(cr, q, 0, q.size(), true);
  if (p.kind == Kind::DeformedPlane) {
    stroke(cr, DEFORMED, DEFORMED_WIDTH, true);
  } else if (p.kind == Kind::ContourBand) {
    colour(cr, p.fill);
    cairo_fill_preserve(cr);
    stroke(cr, p.fill, SEAM_WIDTH);  // closes the seams between pieces
  } else {
    if (p.filled) {
      colour(cr, p.fill);
      cairo_fill_preserve(cr);
    }
    if (p.outlined) stroke(cr, OUTLINE, OUTLINE_WIDTH);
    else if (p.filled) stroke(cr, p.fill, SEAM_WIDTH);
    else cairo_new_path(cr);
  }
}

// Hinges and springs.
void draw_release(cairo_t* cr, const Primitive& p) {
  const std::vector<Point>& q = p.points;
  if (p.kind == Kind::Hinge) {
    cairo_new_path(cr);
    cairo_arc(cr, q[0].x, q[0].y, p.size, 0.0, 2.0 * std::numbers::pi);
    colour(cr, p.prescribed ? SUPPORT : WHITE);
    cairo_fill_preserve(cr);
    stroke(cr, BLACK, 1.2);
  } else if (p.kind == Kind::Spring) {  // the zigzag, then its ground line
    path(cr, q, 0, q.size() - 2, false);
    stroke(cr, BLACK, 1.0);
    path(cr, q, q.size() - 2, q.size(), false);
    stroke(cr, BLACK, 1.0);
  } else {
    path(cr, q, 0, q.size(), false);
    stroke(cr, BLACK, 1.0);
  }
}

// Forces, moments and line loads, at the nodes and between them.
void draw_load(cairo_t* cr, const Primitive& p) {
  const std::vector<Point>& q = p.points;
  switch (p.kind) {
    case Kind::LineLoad:
      // The line through the tails, then each arrow that has a length.
      cairo_new_path(cr);
      cairo_move_to(cr, q[0].x, q[0].y);
      for (std::size_t i = 2; i < q.size(); i += 2) cairo_line_to(cr, q[i].x, q[i].y);
      stroke(cr, LOAD, LINE_LOAD_WIDTH);
      for (std::size_t i = 0; i + 1 < q.size(); i += 2) {
        if (length(q[i + 1] - q[i]) < SMALL_HEAD_LENGTH) continue;
        const Point d = unit(q[i + 1] - q[i]);
        path(cr, {q[i], q[i + 1] - SMALL_HEAD_LENGTH * 0.8 * d}, 0, 2, false);
        stroke(cr, LOAD, LINE_LOAD_WIDTH);
        head(cr, q[i], q[i + 1], LOAD, SMALL_HEAD_LENGTH, SMALL_HEAD_HALF);
      }
      break;
    case Kind::MomentVector: arrow(cr, q[0], q[1], LOAD, 2); break;
    case Kind::SpanMoment:
    case Kind::MomentArc: {
      // The arc stops where the head begins.
      std::size_t end = q.size();
      while (end > 2 && length(q.back() - q[end - 1]) < HEAD_LENGTH * 0.7) --end;
      path(cr, q, 0, end, false);
      stroke(cr, LOAD, LOAD_WIDTH);
      head(cr, q[q.size() - 3], q.back(), LOAD);
      break;
    }
    default: arrow(cr, q[0], q[1], LOAD, 1); break;  // a force
  }
}

// The texts: labels with their halo or box, the decor's texts, the triad's named axes.
void draw_text(cairo_t* cr, const Primitive& p) {
  const std::vector<Point>& q = p.points;
  switch (p.kind) {
    case Kind::NodeLabel: centred_text(cr, p, BLACK, true); break;
    case Kind::ElementLabel:
      cairo_new_path(cr);
      cairo_rectangle(cr, q[0].x - p.half_width, q[0].y - p.half_height, 2.0 * p.half_width,
                      2.0 * p.half_height);
      colour(cr, WHITE);
      cairo_fill_preserve(cr);
      stroke(cr, BAR, 0.6);
      centred_text(cr, p, BAR, false);
      break;
    case Kind::LoadLabel: centred_text(cr, p, LOAD, true); break;
    case Kind::SupportLabel: centred_text(cr, p, PRESCRIBED_TEXT, true); break;
    case Kind::Text: {
      const std::string t = utf8(p.text);
      font(cr, p.size, p.bold);
      colour(cr, p.fill);
      cairo_move_to(cr, q[0].x, q[0].y);
      cairo_show_text(cr, t.c_str());
      break;
    }
    case Kind::DiagramLabel: centred_text(cr, p, DIAGRAM_LINE, true); break;
    case Kind::Axis: {
      arrow(cr, q[0], q[1], AXIS, 1);
      const Point d = unit(q[1] - q[0]);
      Primitive name = p;
      name.points = {q[1] + 7.0 * d};
      centred_text(cr, name, AXIS, true);
      break;
    }
    default: break;
  }
}

// A held translation's triangle with its ground line and hatch; a held rotation's square.
void draw_support(cairo_t* cr, const Primitive& p) {
  const std::vector<Point>& q = p.points;
  switch (p.kind) {
    case Kind::SupportTranslation:
      path(cr, q, 0, 3, true);
      colour(cr, p.prescribed ? PRESCRIBED : SUPPORT);
      cairo_fill_preserve(cr);
      stroke(cr, BLACK, 0.8);
      path(cr, q, 3, 5, false);
      stroke(cr, BLACK, 1.0);
      for (std::size_t i = 5; i + 1 < q.size(); i += 2) {
        path(cr, q, i, i + 2, false);
        stroke(cr, BLACK, 0.6);
      }
      break;
    case Kind::SupportRotation:
      path(cr, q, 0, 4, true);
      stroke(cr, BLACK, 1.3);
      break;
    default: break;
  }
}

void draw(cairo_t* cr, const Primitive& p) {
  const std::vector<Point>& q = p.points;
  switch (p.kind) {
    case Kind::Bar:
      path(cr, q, 0, 2, false);
      stroke(cr, BAR, BAR_WIDTH);
      break;
    case Kind::Beam:
      path(cr, q, 0, 2, false);
      stroke(cr, BEAM, BEAM_WIDTH);
      break;
    case Kind::Triangle:
      path(cr, q, 0, 3, true);
      colour(cr, p.fill);
      cairo_fill_preserve(cr);
      // Without an outline, a hairline of the face's own colour closes the seams that
      // antialiasing leaves between neighbours.
      if (p.outlined) stroke(cr, OUTLINE, OUTLINE_WIDTH);
      else stroke(cr, p.fill, SEAM_WIDTH);
      break;
    case Kind::PlaneElement:
    case Kind::ContourBand:
    case Kind::DeformedPlane: draw_plane(cr, p); break;
    case Kind::MeshEdge:  // a side of one element, curved through its midside node
      path(cr, q, 0, q.size(), false);
      stroke(cr, OUTLINE, RIM_WIDTH);
      break;
    case Kind::DeformedMeshEdge:  // dashed like a displaced bar
      path(cr, q, 0, q.size(), false);
      stroke(cr, DEFORMED, DEFORMED_WIDTH, true);
      break;
    case Kind::DeformedBar:
      path(cr, q, 0, 2, false);
      stroke(cr, DEFORMED, DEFORMED_WIDTH, true);
      break;
    case Kind::DeformedTriangle:
      // Edge by edge, each from its left end, so that the dashes of an edge two triangles share
      // fall on each other.
      for (std::size_t j = 0; j < 3; ++j) {
        Point a = q[j], b = q[(j + 1) % 3];
        if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
        path(cr, {a, b}, 0, 2, false);
        stroke(cr, DEFORMED, DEFORMED_WIDTH, true);
      }
      break;
    case Kind::Node:
      cairo_new_path(cr);
      cairo_arc(cr, q[0].x, q[0].y, 2.4, 0.0, 2.0 * std::numbers::pi);
      colour(cr, BLACK);
      cairo_fill(cr);
      break;
    case Kind::DeformedNode:
      cairo_new_path(cr);
      cairo_arc(cr, q[0].x, q[0].y, 1.8, 0.0, 2.0 * std::numbers::pi);
      colour(cr, DEFORMED);
      cairo_fill(cr);
      break;
    case Kind::SupportTranslation:
    case Kind::SupportRotation: draw_support(cr, p); break;
    case Kind::Hinge:
    case Kind::Spring:
    case Kind::RotationSpring: draw_release(cr, p); break;
    case Kind::Force:
    case Kind::SpanForce:
    case Kind::LineLoad:
    case Kind::MomentVector:
    case Kind::SpanMoment:
    case Kind::MomentArc: draw_load(cr, p); break;
    case Kind::NodeLabel:
    case Kind::ElementLabel:
    case Kind::LoadLabel:
    case Kind::SupportLabel:
    case Kind::Text: draw_text(cr, p); break;
    case Kind::DeformedBeam:
      path(cr, q, 0, q.size(), false);
      stroke(cr, DEFORMED, DEFORMED_WIDTH, true);
      break;
    case Kind::Diagram:  // the element's ends first and last, the ordinates' tips between
      path(cr, q, 0, q.size(), true);
      colour(cr, p.fill);
      cairo_fill(cr);
      path(cr, q, 1, q.size() - 1, false);
      stroke(cr, DIAGRAM_LINE, 1.2);
      break;
    case Kind::DiagramLabel:
    case Kind::Axis: draw_text(cr, p); break;
    case Kind::Swatch:
      cairo_new_path(cr);
      cairo_rectangle(cr, q[0].x, q[0].y, q[1].x - q[0].x, q[1].y - q[0].y);
      colour(cr, p.fill);
      cairo_fill(cr);
      break;
  }
}

}  // namespace

// Only what follows the last dot counts, in any case: "plan.v2.PDF" gives Pdf. No dot or another
// ending gives nullopt.
std::optional<Format> format_of(const std::string& file_name) {
  const std::size_t dot = file_name.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string ending = file_name.substr(dot + 1);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ending == "svg") return Format::Svg;
  if (ending == "png") return Format::Png;
  if (ending == "pdf") return Format::Pdf;
  return std::nullopt;
}

void render(const Scene& scene, Format format, const std::string& file_name,
            double pixels_per_point) {
  const std::string where = "Bilddatei \"" + file_name + "\": ";
  // The file opened here, never through a link nor into a FIFO; cairo writes to the stream
  // (by name it would follow a link), and its "write error" becomes the cause of the stream.
  std::string cause;
  const int fd = open_output_file(file_name, O_CREAT | O_TRUNC, cause);
  if (fd < 0) throw tools::FileFault(where + (errno == ENOENT ? tools::write_cause(errno) : cause));
  std::unique_ptr<std::FILE, StreamGone> file(::fdopen(fd, "wb"));
  if (!file) {
    ::close(fd);
    throw tools::FileFault(where + tools::write_cause(errno));
  }

  std::unique_ptr<cairo_surface_t, SurfaceGone> surface;
  switch (format) {
    case Format::Svg:
      surface.reset(
          cairo_svg_surface_create_for_stream(write_piece, file.get(), scene.width, scene.height));
      break;
    case Format::Pdf:
      surface.reset(
          cairo_pdf_surface_create_for_stream(write_piece, file.get(), scene.width, scene.height));
      break;
    case Format::Png:
      surface.reset(cairo_image_surface_create(
          CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(scene.width * pixels_per_point)),
          static_cast<int>(std::ceil(scene.height * pixels_per_point))));
      break;
  }
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw PlotError(where + cairo_status_to_string(cairo_surface_status(surface.get())));
  if (format == Format::Pdf)
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "tragwerk-plot");

  {
    std::unique_ptr<cairo_t, ContextGone> cr(cairo_create(surface.get()));
    if (format == Format::Png) cairo_scale(cr.get(), pixels_per_point, pixels_per_point);
    cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
    colour(cr.get(), WHITE);
    cairo_paint(cr.get());
    for (const Primitive& p : scene.items) draw(cr.get(), p);
    for (const Primitive& p : scene.decor) draw(cr.get(), p);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
      throw PlotError(where + cairo_status_to_string(cairo_status(cr.get())));
  }
  if (format == Format::Png && cairo_surface_write_to_png_stream(
                                   surface.get(), write_piece, file.get()) != CAIRO_STATUS_SUCCESS)
    throw tools::FileFault(where + "nicht schreibbar");
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw tools::FileFault(where + "nicht schreibbar");
  std::FILE* const f = file.release();
  const bool flushed = std::fflush(f) == 0 && std::ferror(f) == 0;
  const int error = errno;
  if (std::fclose(f) != 0 || !flushed)
    throw tools::FileFault(where + "Schreibfehler: " + tools::write_cause(flushed ? errno : error));
}

}  // namespace plot
