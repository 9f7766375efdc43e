// tragwerk-plot: a picture of a deck — elements, node and element numbers, supports, the loads of
// one load case and, from file P, the deformed shape and the equivalent stress of the triangles.
//
// The way from deck to picture, in steps a test can look at one by one:
//   read_deck (the program's reader)  ->  Structure      plain data, no global model
//   file P                            ->  Translations   the load case's node translations
//   Structure + Picture               ->  Scene          primitives in page points, laid out
//   Scene                             ->  SVG, PNG, PDF  drawn by cairo, nothing decided there
#pragma once

#include <array>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {
struct DeckRead;
}

namespace plot {

// A fault the user can mend: the message is German and says what and where.
struct PlotError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Vec3 = std::array<double, 3>;

// A number for the picture and the messages: at most `digits` significant digits, no trailing
// zeros, no exponent between 1e-4 and 1e6 ("50", "0.05", "1.5e+08").
std::string number_text(double v, int digits = 4);

// ---------------------------------------------------------------------------------------------
// The structure as the deck gives it.

// Triangle is the constant-strain triangle (code 1); Triangle6, Quad4 and Quad8 the 6-node
// triangle and the 4- and 8-node quadrilaterals (codes 2, 3, 5), drawn by their shape functions.
enum class ElementShape { Bar, Beam, Triangle, Triangle6, Quad4, Quad8 };

// A face of a plane-stress mesh (every triangle and quadrilateral).
inline bool is_plane(ElementShape s) { return s != ElementShape::Bar && s != ElementShape::Beam; }
// A plane element of the isoparametric kinds: curved sides, stresses that vary inside.
inline bool is_isoparametric(ElementShape s) {
  return s == ElementShape::Triangle6 || s == ElementShape::Quad4 || s == ElementShape::Quad8;
}
// The corners of a plane element (its first nodes), 2 for bars and beams.
inline int corner_count(ElementShape s) {
  return s == ElementShape::Quad4 || s == ElementShape::Quad8 ? 4 : is_plane(s) ? 3 : 2;
}

struct Element {
  int number = 0;
  int reference = 0;
  ElementShape shape = ElementShape::Bar;
  std::vector<int> nodes;    // 2 for bars and beams, 3 to 8 for plane elements, each in 1..NKN
  double E = 0.0, nu = 0.0;  // modulus and Poisson's ratio of a plane element's reference
  // A beam's local axes y and z in the structure's axes (the report's: in the plane y is the
  // axis turned by +90 degrees, z points out of the plane), and its bending stiffnesses E*Iz
  // (in the local x-y plane) and E*Iy (in the x-z plane); zero for other elements.
  Vec3 local_y{}, local_z{};
  double EIz = 0.0, EIy = 0.0;
  // A shear-deformable beam's shear stiffnesses G*A_Q along local y (with EIz) and z (with
  // EIy); zero for a beam rigid in shear.
  double GAy = 0.0, GAz = 0.0;
};

// A load on a bar or beam between its nodes (STLA and self-weight) as the picture draws it: a
// line load from q1 at a to q2 at b, a single force or moment q1 at a; along (about) axis 1..3
// of the element's local axes or of the structure's; a temperature: the uniform change q1 and
// the difference q2 across the local axis.
struct SpanLoad {
  enum Kind { Line, Force, Moment, Temperature } kind = Line;
  int element = 0;
  int load_case = 0;
  bool local = true;
  int axis = 2;
  double q1 = 0.0, q2 = 0.0, a = 0.0, b = 0.0;
};

// One held degree of freedom: node, degree of freedom k (1..NFG) and its prescribed value.
struct Constraint {
  int node = 0;
  int dof = 0;
  double value = 0.0;
};

// One load record of the BELA block.
struct LoadRecord {
  int node = 0;
  int load_case = 0;
  std::array<double, 6> values{};  // components 1..NFG in the order of the degree-of-freedom names
};

// An end of a beam released from some of its end forces (GELE): released(r-1) for NX QY QZ MX MY
// MZ in turn (a plane beam's NX QY MZ), each a full release (stiffness 0) or a spring between
// the element end and its node.
struct Release {
  int element = 0;
  int end = 1;  // 1 or 2
  std::array<bool, 6> released{};
  std::array<double, 6> stiffness{};
};

// A spring support (FEDE): degree of freedom dof (1..NFG, global) of the node, its stiffness.
struct Spring {
  int node = 0;
  int dof = 0;
  double stiffness = 0.0;
};

struct Structure {
  int NDIM = 2;
  int NFG = 2;
  std::vector<std::string> dof_names;  // FGNAME(1..NFG), as typed
  std::vector<Vec3> nodes;             // node n at index n-1; z is 0 in the plane
  std::vector<Element> elements;       // in input order
  std::vector<Constraint> constraints;
  std::vector<LoadRecord> loads;
  std::vector<SpanLoad> span_loads;  // in the order of the STLA block, self-weight after it
  std::vector<Release> releases;     // in the order of the GELE block
  std::vector<Spring> springs;       // in the order of the FEDE block, by degree of freedom
  int LF1 = 1, LFMAX = 1;            // the load cases the program computes
  std::string structure_name;        // the structure file's name, for the title
  std::string command_name;          // the command file's name
  std::string comment;               // the structure file's first line, when it is a comment
};

// The structure from the model M after a successful read. Refuses, with a message naming the
// element, support or load, what cannot be drawn: a node outside 1..NKN, an unknown element
// type, a node count that does not fit the element.
Structure structure_from_model(const tools::DeckRead& read);

// Hints on elements the picture shows as a point or a line although they should not be: bars
// and beams of length zero, triangles without area. The program refuses them when it assembles.
std::vector<std::string> degenerate_elements(const Structure& s);

// The first line of a structure file when it is a comment line (no block keyword in columns
// 1-4), trailing blanks removed; empty otherwise.
std::string comment_line(const std::string& structure_text);

// ---------------------------------------------------------------------------------------------
// File P.

// The node translations of one load case, node n at index n-1 (z 0 in the plane).
using Translations = std::vector<Vec3>;

// Reads the block of the load case from file P: NKN records a load case, the blocks in
// load-case order from LF1 on. Every record is checked (length, node number, numbers), also
// those of other load cases; too few records for the load case is a fault.
Translations read_translations(std::istream& in, const std::string& file_name, int NKN, int NDIM,
                               int LF, int LF1, int LFMAX);

// ---------------------------------------------------------------------------------------------
// The CSV export (tragwerk --csv STAMM).

// A force diagram: per element the internal force at its first and its second end, as section
// forces (N tension positive, Q = dM/dx, M positive when the fibre on the side of local -y is
// in tension), from the end forces the report prints; linear in between, for the loads are at
// the nodes.
struct ForceDiagram {
  char what = 'M';                            // 'N', 'Q' or 'M': a force along, a shear, a moment
  std::string quantity;                       // N Q M, in space also QY QZ MT MY MZ; empty: what
  std::string component;                      // the report's name it comes from: MBZ, FQUER...
  std::map<int, std::array<double, 2>> ends;  // element number -> values at end 1, end 2
  // Beams that carry loads between their nodes: the section force at the export's stations,
  // (x from the first node, value) in the order of x, a single load's jump as two stations at
  // one x; drawn through them instead of the straight line between the ends.
  std::map<int, std::vector<std::array<double, 2>>> stations;
  double noise = 0.0;  // values at most this large are drawn as zero
};

// One row of the export's section forces along a loaded beam (STAMM-schnittgroessen.csv): x
// from the first node and N, QY, QZ, MT, MY, MZ (a plane beam's N, Q, M in N, QY, MZ), the
// forces the part beyond x exerts on the part before it (M sagging positive, dMZ/dx = -QY).
struct Station {
  double x = 0.0;
  std::array<double, 6> values{};
};
using Stations = std::map<int, std::vector<Station>>;  // element number -> its stations

// Reads the stations of load case LF from the table's text (file_name for the messages); a
// header or row that does not fit the layout is a PlotError naming the file and line.
Stations read_stations(const std::string& text, const std::string& file_name, int LF, bool space);

// The diagram's section force at each station of its beams, with the diagram's signs (Q is
// dM/dx); values within the diagram's noise drawn as zero.
void add_stations(const Structure& s, const Stations& stations, ForceDiagram& d);

// A beam's ends that move relative to their nodes across their releases (GELE; the export's D
// rows of -elemente.csv): per end (1 at 0) the relative displacement along the local axes x, y,
// z and rotation about them (NX QY QZ MX MY MZ), zero where the end is not released.
using ReleasedEnds = std::map<int, std::array<std::array<double, 6>, 2>>;

// What a load case of the export gives the picture.
struct ExportedCase {
  Translations translations;                   // node n at n-1
  std::optional<std::vector<Vec3>> rotations;  // when the degrees of freedom have rotations
  std::map<int, double> triangle_values;       // the stress component asked for, per triangle
  std::optional<ForceDiagram> diagram;         // the section force asked for
  Stations stations;           // the section forces along loaded beams, when the export has them
  ReleasedEnds released_ends;  // the beams' ends that move against their nodes
};

// The section forces of the diagram from the end forces of the export's element rows of one
// load case (the report's signs: the forces act on the element at each end): N = -FLAENGS at
// end 1 and FLAENGS at end 2 (a bar's F at both), Q = FQUER (FQUERY) at end 1 and -FQUER at
// end 2, M = -MBZ at end 1 and MBZ at end 2. Bars have no Q and M.
struct EndValue {
  int element = 0;
  std::string kind;  // STAB, BALKEN2, BALKEN3 (others are passed over)
  int node = 0;      // end node of a beam
  std::string name;  // F, FLAENGS, FQUER, FQUERY, MBZ...
  double value = 0.0;
};
ForceDiagram force_diagram(const Structure& s, char what, const std::vector<EndValue>& rows);
// The same for a section force by its name: N, Q, M; of space beams also QY (= Q), QZ, MT, MY,
// MZ (= M), each drawn in the member's own plane (diagram_quantity.hpp).
ForceDiagram force_diagram(const Structure& s, const std::string& quantity,
                           const std::vector<EndValue>& rows);

// Reads load case LF of the export STAMM for the structure: refuses (PlotError) an export of
// another structure (node count, dimension, degrees of freedom) or without the load case; a
// file that cannot be read is a FileFault. stress_component: a triangle value (SIGMAXX,
// SIGMAYY, TAUXY, SIGV) to colour by; diagram: N, Q or M.
ExportedCase read_export(const std::string& stem, const Structure& s, int LF,
                         const std::optional<std::string>& stress_component,
                         const std::optional<std::string>& diagram);

// ---------------------------------------------------------------------------------------------
// Triangle stress.

// The equivalent (von Mises) stress of a constant-strain triangle in plane stress, corners
// xy[j] = (x, y), corner translations u[j] = (ux, uy). NaN when the corners are on one line.
double equivalent_stress(const std::array<std::array<double, 2>, 3>& xy,
                         const std::array<std::array<double, 2>, 3>& u, double E, double nu);

// ---------------------------------------------------------------------------------------------
// The view.

// Plane structures are drawn as they are, X to the right and Y up. Space structures are seen
// from azimuth AZ and elevation EL in degrees: Z up; AZ 0, EL 0 looks along +Y with X to the
// right (front view); AZ turns the viewer about Z towards +X; EL 90 looks down onto the X-Y
// plane.
struct View {
  bool space = false;
  double azimuth = 30.0;
  double elevation = 20.0;
};

struct Point {
  double x = 0.0, y = 0.0;
};

// View coordinates of a structure point: x to the right, y up, in the structure's units.
Point project(const View& view, const Vec3& p);

// ---------------------------------------------------------------------------------------------
// The scene: everything the picture holds, in page points (y downwards), already laid out.

enum class Kind {
  Bar,                 // points: the two ends; element
  Beam,                // points: the two ends; element
  Triangle,            // points: the three corners; element; fill; value = stress when coloured
  DeformedBar,         // points: the two displaced ends; element (bars and beams alike)
  DeformedTriangle,    // points: the three displaced corners; element
  Node,                // points: the node; node
  DeformedNode,        // points: the displaced node; node
  SupportTranslation,  // points: apex (at the node), two base corners, two ends of the ground line
  SupportRotation,     // points: the four corners of the square round the node
  Force,               // points: tail, tip; node, dof, value
  MomentArc,         // points: the arc as a polyline, the head at the last point; node, dof, value
  MomentVector,      // points: tail, tip (double head); node, dof, value
  NodeLabel,         // text at points[0] (centre of the box); node
  ElementLabel,      // text at points[0]; element
  LoadLabel,         // text at points[0]; node, dof
  SupportLabel,      // prescribed value beside a support; node, dof
  Text,              // title, notes, legend texts: points[0] is the left end of the base line
  Swatch,            // a filled rectangle (colour bar): points: two opposite corners
  DeformedBeam,      // points: the bending line of a beam as a polyline; element
  Diagram,           // points: end 1, its ordinate, (the stations' ordinates of a loaded span,)
                     // end 2's ordinate, end 2; element; fill
  DiagramLabel,      // text at points[0] (centre): a diagram's value at an element end
  Axis,              // points: tail, tip of an axis of the triad; text: its name
  MeshEdge,          // points: the two ends of an edge of one triangle only (a dense mesh's rim)
  DeformedMeshEdge,  // points: the two displaced ends of such an edge
  PlaneElement,      // points: the rim of an isoparametric element; element; fill unless filled
                     // is false (contour bands under it)
  ContourBand,       // points: a polygon of one stress band; element; dof: band 1..; fill; value:
                     // the band's lower level
  DeformedPlane,     // points: the displaced rim of an isoparametric element; element
  LineLoad,          // points: tail, tip of each arrow in turn (the tails on the load's line);
                     // element; dof: the axis; value: q at its start
  SpanForce,         // points: tail, tip; element; dof: the axis; value
  SpanMoment,        // points: the arc round its point, the head at the last; element; value
  Hinge,             // points: the centre of the open circle near a released beam end; element;
                     // node: the end's node; dof: the first released force 1..6 (NX QY QZ MX
                     // MY MZ); prescribed: a partial fixity (a spring, not a full release)
  Spring,            // points: the zigzag from the node outwards, then the two ends of its
                     // ground line; node, dof; value: the stiffness
  RotationSpring,    // points: a spiral round the node; node, dof; value: the stiffness
};

struct Colour {
  double r = 0.0, g = 0.0, b = 0.0;
};

struct Primitive {
  Kind kind = Kind::Text;
  int element = 0;
  int node = 0;
  int dof = 0;
  std::vector<Point> points;
  std::string text;
  double size = 0.0;        // font size of texts
  double half_width = 0.0;  // half the box of a label, for placing and for tests
  double half_height = 0.0;
  bool bold = false;
  bool prescribed = false;  // a support with a non-zero prescribed value
  bool outlined = true;     // a triangle's edges drawn (not in a dense mesh)
  bool filled = true;       // a plane element's face filled (not over its contour bands)
  Colour fill{1.0, 1.0, 1.0};
  double value = 0.0;
};

struct Scene {
  double width = 0.0, height = 0.0;  // the page in points
  std::vector<Primitive> items;      // the drawing: structure, supports, loads, labels
  std::vector<Primitive> decor;      // title, notes, legend, colour bar
  double deformation_scale = 0.0;    // 0 when no deformed shape is drawn
  double stress_min = 0.0, stress_max = 0.0;
  std::vector<double> contour_levels;  // the bands' edges, when the picture has contours
};

// What to draw besides the structure.
struct Picture {
  int load_case = 1;
  View view;
  std::optional<Translations> translations;  // from file P: the deformed shape
  std::string translations_name;             // the file it came from, for the notes
  std::optional<double> scale;               // deformation scale; automatic when absent
  bool stress = false;                       // colour the triangles by their equivalent stress
  // From the CSV export instead: the node rotations (structure axes; (0, 0, rz) in the plane),
  // which draw beams as their bending line, and the triangle values to colour by.
  std::optional<std::vector<Vec3>> rotations;
  std::map<int, double> triangle_values;  // element number -> value, when colouring by them
  std::string stress_component = "SIGV";  // the name of the colour bar
  std::optional<ForceDiagram> diagram;
  // The export's section forces along loaded beams: a plane beam's bending line then includes
  // the deflection of its loaded span.
  Stations stations;
  // The export's relative motions of released beam ends: a beam's bending line leaves such an
  // end at the end's own rotation and place, not at its node's.
  ReleasedEnds released_ends;
  bool numbers = true;         // node and element numbers
  bool deformed_shape = true;  // --ohne-verformung clears it: translations for colours only
};

// A mesh so dense on the page that the outlines of its triangles would cover their colours:
// the mean page area of a triangle below DENSE_MESH_AREA square points. Such a mesh is drawn
// without the triangles' outlines and node dots, with its rim (the edges of one triangle only)
// instead, and its deformed shape as the displaced rim.
inline constexpr double DENSE_MESH_AREA = 40.0;

// The edges that belong to one plane element only, as node pairs (lower number first) in the
// order of the elements; the rim of the mesh and of its holes.
std::vector<std::array<int, 2>> mesh_rim(const Structure& s);
// The same edges with the element and the side (0 from the first corner) they come from, so
// that a curved side can be drawn through its midside node.
struct RimEdge {
  std::array<int, 2> nodes{};
  std::size_t element = 0;  // index in Structure::elements
  int side = 0;
};
std::vector<RimEdge> mesh_rim_edges(const Structure& s);

Scene build_scene(const Structure& structure, const Picture& picture);

// The colour of a stress at fraction t (0 lowest, 1 highest) of the range.
Colour stress_colour(double t);

// The deformation scale that draws the largest translation as a tenth of the structure's size,
// rounded to 1, 2 or 5 times a power of ten; 0 when nothing moves.
double automatic_scale(const std::vector<Vec3>& nodes, const Translations& u);

// ---------------------------------------------------------------------------------------------
// Output.

enum class Format { Svg, Png, Pdf };

// The format by the file's ending (case ignored); nullopt for any other ending.
std::optional<Format> format_of(const std::string& file_name);

// Draws the scene into the file. PNG pictures have pixels_per_point pixels a point (1.5: 108
// pixels an inch).
inline constexpr double PNG_PIXELS_PER_POINT = 1.5;
void render(const Scene& scene, Format format, const std::string& file_name,
            double pixels_per_point = PNG_PIXELS_PER_POINT);

// ---------------------------------------------------------------------------------------------
// The command.

struct Call {
  std::string command_file, structure_file, output_file;
  Format format = Format::Svg;
  std::optional<std::string> p_file;
  std::optional<int> load_case;
  std::optional<double> scale;
  bool stress = false;
  std::optional<std::array<double, 2>> view;    // AZ, EL
  bool large = false;                           // --ohne-grenzen: read as tragwerk --ohne-grenzen
  std::optional<std::string> results;           // --ergebnisse: the stem of the CSV export
  std::optional<std::string> stress_component;  // --spannung=NAME
  std::optional<std::string> diagram;           // --schnittgroesse N|Q|M|QY|QZ|MT|MY|MZ
  bool numbers = true;                          // --ohne-nummern clears it
  bool deformed_shape = true;                   // --ohne-verformung clears it
  std::optional<double> dpi;                    // --aufloesung
  bool help = false;
  bool version = false;
};

// Reads the arguments; returns the message of a wrong call, empty when the call is right.
std::string parse_arguments(const std::vector<std::string>& args, Call& call);

// The whole command; returns the exit status: 0 done, 1 a fault of the deck or of file P,
// 2 a wrong call. Messages go to err, the help to out.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace plot
