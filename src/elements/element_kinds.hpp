// The element kinds: one table, one row a kind, that the assembly, the checks, the results, the
// exports and the tools all read. A kind is its type code (REF(n,1)), the numbers of degrees of
// freedom per node it takes, its node count, its stiffness routine, the check of the sizes its
// formulas divide by, its result routine with the names of the values it hands on, and its names
// in the export files. A new kind is its routines and one row of ELEMENT_KINDS (element_kinds.cpp).
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include "model/load_case.hpp"
#include "model/model.hpp"

// The kinds, in the order of their rows; the order is also the one in which the type code is
// tried (4, 1, 9, the beam by NFG).
enum class ElementKind {
  Truss,
  Triangle,
  PlaneBeam,
  SpaceBeam,
  Triangle6,  // 6-node triangle
  Quad4,      // 4-node quadrilateral with incompatible bending modes
  Quad8,      // 8-node serendipity quadrilateral
  Unsupported
};
inline constexpr int ELEMENT_KIND_COUNT = 7;  // the kinds before Unsupported

// The values of one element's result lines, unrounded, in the order the lines print them: what
// the export files take. A beam's values are those of its first end, then of its second.
struct ElementResult {
  int IEL = 0;
  ElementKind kind = ElementKind::Unsupported;
  std::array<int, MAX_ELEMENT_NODES> nodes;  // the element's nodes; node_count of them, then zeros
  int node_count = 0;
  std::array<double, 18> values;  // value_count of them, then zeros
  int value_count = 0;

  ElementResult() : nodes{}, values{} {}
  // The arrays left to their maker, element_result, which fills them whole: a record is made for
  // every element of every load case, and zeroing it first takes a slow block store.
  struct Unfilled {};
  explicit ElementResult(Unfilled) {}  // NOLINT: element_result sets every member
};
// The record of element IEL of the kind, its first node_count nodes from KNE, the values given.
ElementResult element_result(int IEL, ElementKind kind, const ElementNodes& KNE, int node_count,
                             std::initializer_list<double> values);

// The routines of a row. n is the element's reference number, XE its node coordinates.
// stiffness  fills ElementStiffness, the upper triangle of the nodes*NFG square at least.
// usable     whether the sizes the formulas divide by are usable (not zero, not overflowing).
// sound      whether the element is not distorted (a kind whose shape can be: null for the
//            others), asked of an element whose sizes are usable.
// result     the element's results from the displacements of the solved load case lc, printed
//            as its result lines when print; p is the element's position in file E (1 for the
//            first).
using StiffnessRoutine = void (*)(const ElementCoordinates& XE, int n);
using SizeCheck = bool (*)(const ElementCoordinates& XE, int n);
using ShapeCheck = bool (*)(const ElementCoordinates& XE);
using ResultRoutine = ElementResult (*)(const ElementRecord& e, const ElementCoordinates& XE, int p,
                                        const LoadCase& lc, bool print);

// The numbers of degrees of freedom per node a kind takes, as a set: bit NFG.
constexpr unsigned nfg_set(std::initializer_list<int> NFG) {
  unsigned set = 0;
  for (const int k : NFG) set |= 1u << k;
  return set;
}

struct ElementKindRow {
  ElementKind kind;
  double type_code;    // REF(n,1) of the kind's references, compared exactly
  unsigned takes_nfg;  // nfg_set of the NFG for which the kind's square is the NKE*NFG one
  int nodes;           // NKE: the nodes of an element of the kind
  int properties;      // the values REF(n,2..) it reads, in order
  std::string_view property_names;  // their German names, for the tools' messages
  StiffnessRoutine stiffness;
  SizeCheck usable;
  ShapeCheck sound = nullptr;
  ResultRoutine result;
  std::span<const std::string_view> value_names;  // the report's names of the result values;
                                                  // of one node when values_per_node
  bool values_per_node;   // the values are given for each node in turn (the beams' ends)
  std::string_view name;  // ART in the CSV export, the kind in the tools
  int vtk_cell;           // the VTK cell type of the export

  constexpr bool takes(int NFG) const {
    return 0 <= NFG && NFG < 32 && ((takes_nfg >> NFG) & 1u) != 0;
  }
};

// The table, indexed by the kind.
extern const std::array<ElementKindRow, ELEMENT_KIND_COUNT> ELEMENT_KINDS;
inline const ElementKindRow& kind_row(ElementKind kind) {
  return ELEMENT_KINDS[static_cast<std::size_t>(kind)];
}

// The kind of a type code with NFG degrees of freedom per node: the first row of the code that
// takes NFG, else Unsupported. element_kind(type_code) asks with the structure's NFG.
ElementKind element_kind(double type_code, int NFG);
ElementKind element_kind(double type_code);
// The row of the export name ("STAB"), or null.
const ElementKindRow* kind_named(std::string_view name);
// The first row of a type code whatever the degrees of freedom, or null: for the tools, which
// name a kind before the problem type is known (the beams share one code).
const ElementKindRow* first_kind_of_code(double type_code);

// The report's names of the values of an element kind: for a beam those of one end.
std::span<const std::string_view> element_value_names(ElementKind kind);

// Fills ElementStiffness by the routine of the kind, with XE and the values of reference n.
void element_stiffness(ElementKind kind, const ElementCoordinates& XE, int n);

// Fills ElementStiffness like element_stiffness and returns true, or returns false for an
// element whose arithmetic is undefined (zero length or area, a division by I, 1 - nu^2 or 1 + nu
// that is zero, a bar without area, a matrix value that is not finite): the assembly refuses it.
// A distorted element (usable sizes, a shape its kind's check refuses) is refused too.
[[nodiscard]] bool checked_element_stiffness(ElementKind kind, const ElementCoordinates& XE, int n);
// The same in one verdict, each check made once: Sound (ElementStiffness filled), Degenerate
// (checked_element_stiffness false, not distorted) or Distorted (element_distorted true).
enum class ElementVerdict { Sound, Degenerate, Distorted };
[[nodiscard]] ElementVerdict checked_element(ElementKind kind, const ElementCoordinates& XE, int n);
// Whether the element's sizes are usable but its shape is distorted: the assembly's message for it.
[[nodiscard]] bool element_distorted(ElementKind kind, const ElementCoordinates& XE, int n);
