// ELEMENT_KINDS: the one table of the element kinds, and the look-ups by type code and name.
// Reads   NFG (element_kind); REF(n,2..7) (and a beam's QREF) of the element's reference in the
//         routines' adapters.
// Holds   a row's type code is compared exactly with the stored real, the rows in the order
//         4.0, 1.0, 9.0, 9.0, 2.0, 3.0, 5.0. A kind is given only where its element square is the NKE*NFG square
//         the assembly reads: a truss with NFG 2, 3 or 6, a triangle with NFG 2, a plane beam with
//         NFG 3, a space beam with NFG 6, the 6-node triangle and the 4- and 8-node
//         quadrilaterals with NFG 2. Every other pair is Unsupported. No square is wider than
//         MAX_ELEMENT_DOFS and no kind has more than MAX_ELEMENT_NODES nodes (checked below).
#include <cassert>

#include "elements/elements.hpp"
#include "elements/plane_shapes.hpp"

namespace {

// The names of the result values, in the order the lines print them: for a beam one end's.
constexpr std::string_view TRUSS_VALUES[] = {"F", "SIGMA"};
constexpr std::string_view TRIANGLE_VALUES[] = {"SIGMAXX", "SIGMAYY", "TAUXY", "SIGV"};
constexpr std::string_view PLANE_BEAM_VALUES[] = {"FLAENGS", "FQUER", "MBZ"};
constexpr std::string_view SPACE_BEAM_VALUES[] = {"FLAENGS", "FQUERY", "FQUERZ", "MTORS", "MBY",
                                                  "MBZ",     "WX",     "WY",     "WZ"};

constexpr int VTK_LINE = 3;
constexpr int VTK_TRIANGLE = 5;
constexpr int VTK_QUAD = 9;
constexpr int VTK_QUADRATIC_TRIANGLE = 22;
constexpr int VTK_QUADRATIC_QUAD = 23;

// The stiffness routines of each kind with the values of reference n: REF(n,2..7) in the
// routine's order.
double R(int n, int k) { return M.REF(n, k); }

}  // namespace

// clang-format off
constexpr std::array<ElementKindRow, ELEMENT_KIND_COUNT> ELEMENT_KINDS = {{
    {.kind = ElementKind::Truss, .type_code = TYPE_BAR, .takes_nfg = nfg_set({2, 3, 6}), .nodes = 2,
     .properties = 2, .property_names = "E-Modul, Fläche",
     .stiffness = [](const ElementCoordinates& XE, int n) { STAB(XE, R(n, 2), R(n, 3)); },
     .usable = truss_sizes_usable,
     .result = SPA4,
     .value_names = TRUSS_VALUES, .values_per_node = false, .name = "STAB", .vtk_cell = VTK_LINE},
    {.kind = ElementKind::Triangle, .type_code = TYPE_TRIANGLE, .takes_nfg = nfg_set({2}),
     .nodes = 3, .properties = 3, .property_names = "Dicke, E-Modul, Querdehnzahl",
     .stiffness = [](const ElementCoordinates& XE, int n) { DREI(XE, R(n, 2), R(n, 3), R(n, 4)); },
     .usable = triangle_sizes_usable,
     .result = SPA1,
     .value_names = TRIANGLE_VALUES, .values_per_node = false, .name = "DREIECK",
     .vtk_cell = VTK_TRIANGLE},
    {.kind = ElementKind::PlaneBeam, .type_code = TYPE_BEAM, .takes_nfg = nfg_set({3}), .nodes = 2,
     .properties = 3, .property_names = "E-Modul, Fläche, Trägheitsmoment",
     .stiffness = [](const ElementCoordinates& XE, int n) {
       BALK2(XE, R(n, 2), R(n, 3), R(n, 4), beam_shear_stiffness(ElementKind::PlaneBeam, n, 2)); },
     .usable = plane_beam_sizes_usable,
     .result = SPA92,
     .value_names = PLANE_BEAM_VALUES, .values_per_node = true, .name = "BALKEN2",
     .vtk_cell = VTK_LINE},
    {.kind = ElementKind::SpaceBeam, .type_code = TYPE_BEAM, .takes_nfg = nfg_set({6}), .nodes = 2,
     .properties = 6,
     .property_names = "E-Modul, Fläche, Querdehnzahl, Iz, Iy, Torsionsträgheitsmoment",
     .stiffness = [](const ElementCoordinates& XE, int n) {
       BALK3(XE, R(n, 2), R(n, 3), R(n, 4), R(n, 5), R(n, 6), R(n, 7),
             beam_shear_stiffness(ElementKind::SpaceBeam, n, 2),
             beam_shear_stiffness(ElementKind::SpaceBeam, n, 3)); },
     .usable = space_beam_sizes_usable,
     .result = SPA93,
     .value_names = SPACE_BEAM_VALUES, .values_per_node = true, .name = "BALKEN3",
     .vtk_cell = VTK_LINE},
    {.kind = ElementKind::Triangle6, .type_code = TYPE_TRIANGLE6, .takes_nfg = nfg_set({2}),
     .nodes = 6, .properties = 3, .property_names = "Dicke, E-Modul, Querdehnzahl",
     .stiffness = [](const ElementCoordinates& XE, int n) { DREI6(XE, R(n, 2), R(n, 3), R(n, 4)); },
     .usable = [](const ElementCoordinates& XE, int n) {
       return plane_sizes_usable(PlaneShape::Triangle6, XE, n); },
     .sound = [](const ElementCoordinates& XE) {
       return plane_shape_sound(PlaneShape::Triangle6, XE); },
     .result = [](const ElementRecord& e, const ElementCoordinates& XE, int, const LoadCase& lc,
                  bool print) {
       return plane_element_result(PlaneShape::Triangle6, ElementKind::Triangle6, e, XE, lc,
                                   print); },
     .value_names = TRIANGLE_VALUES, .values_per_node = false, .name = "DREIECK6",
     .vtk_cell = VTK_QUADRATIC_TRIANGLE},
    {.kind = ElementKind::Quad4, .type_code = TYPE_QUAD4, .takes_nfg = nfg_set({2}),
     .nodes = 4, .properties = 3, .property_names = "Dicke, E-Modul, Querdehnzahl",
     .stiffness = [](const ElementCoordinates& XE, int n) { VIER4(XE, R(n, 2), R(n, 3), R(n, 4)); },
     .usable = [](const ElementCoordinates& XE, int n) {
       return plane_sizes_usable(PlaneShape::Quad4, XE, n); },
     .sound = [](const ElementCoordinates& XE) {
       return plane_shape_sound(PlaneShape::Quad4, XE); },
     .result = [](const ElementRecord& e, const ElementCoordinates& XE, int, const LoadCase& lc,
                  bool print) {
       return plane_element_result(PlaneShape::Quad4, ElementKind::Quad4, e, XE, lc, print); },
     .value_names = TRIANGLE_VALUES, .values_per_node = false, .name = "VIERECK4",
     .vtk_cell = VTK_QUAD},
    {.kind = ElementKind::Quad8, .type_code = TYPE_QUAD8, .takes_nfg = nfg_set({2}),
     .nodes = 8, .properties = 3, .property_names = "Dicke, E-Modul, Querdehnzahl",
     .stiffness = [](const ElementCoordinates& XE, int n) { VIER8(XE, R(n, 2), R(n, 3), R(n, 4)); },
     .usable = [](const ElementCoordinates& XE, int n) {
       return plane_sizes_usable(PlaneShape::Quad8, XE, n); },
     .sound = [](const ElementCoordinates& XE) {
       return plane_shape_sound(PlaneShape::Quad8, XE); },
     .result = [](const ElementRecord& e, const ElementCoordinates& XE, int, const LoadCase& lc,
                  bool print) {
       return plane_element_result(PlaneShape::Quad8, ElementKind::Quad8, e, XE, lc, print); },
     .value_names = TRIANGLE_VALUES, .values_per_node = false, .name = "VIERECK8",
     .vtk_cell = VTK_QUADRATIC_QUAD},
}};
// clang-format on

namespace {

// Every row in its place, within the element tables, its values within the result record.
constexpr bool rows_fit() {
  for (int k = 0; k < ELEMENT_KIND_COUNT; ++k) {
    const ElementKindRow& row = ELEMENT_KINDS[static_cast<std::size_t>(k)];
    if (static_cast<int>(row.kind) != k || row.nodes > MAX_ELEMENT_NODES) return false;
    for (int NFG = 1; NFG <= MAX_FG; ++NFG)
      if (row.takes(NFG) && row.nodes * NFG > MAX_ELEMENT_DOFS) return false;
    const auto per_node = static_cast<std::size_t>(row.values_per_node ? row.nodes : 1);
    const auto per_element = row.value_names.size() * per_node;
    if (per_element > std::tuple_size_v<decltype(ElementResult::values)>) return false;
  }
  return true;
}
static_assert(rows_fit(), "a row outside the element tables: raise MAX_ELEMENT_NODES or _DOFS");

}  // namespace

ElementKind element_kind(double type_code, int NFG) {
  for (const ElementKindRow& row : ELEMENT_KINDS)
    if (type_code == row.type_code && row.takes(NFG)) return row.kind;
  return ElementKind::Unsupported;
}

ElementKind element_kind(double type_code) { return element_kind(type_code, M.NFG); }

const ElementKindRow* kind_named(std::string_view name) {
  for (const ElementKindRow& row : ELEMENT_KINDS)
    if (row.name == name) return &row;
  return nullptr;
}

const ElementKindRow* first_kind_of_code(double type_code) {
  for (const ElementKindRow& row : ELEMENT_KINDS)
    if (row.type_code == type_code) return &row;
  return nullptr;
}

std::span<const std::string_view> element_value_names(ElementKind kind) {
  if (kind == ElementKind::Unsupported) return {};
  return kind_row(kind).value_names;
}

void element_stiffness(ElementKind kind, const ElementCoordinates& XE, int n) {
  assert(kind != ElementKind::Unsupported);
  assert(1 <= n && n <= M.limits.references);
  kind_row(kind).stiffness(XE, n);
}
