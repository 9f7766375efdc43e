// element_kind: type code and NFG to the element kind, refusing the squares the assembly
// would not read.
#include <gtest/gtest.h>

#include "model/model.hpp"
#include "elements/elements.hpp"

namespace {

// One row of the table below, which fills the fields by position, so their order matters.
struct KindCase {
  // Must stay a double: the table holds 4.0000000000000009, the next double above 4, and
  // 0.99999999999999989, the one just below 1, which a float would round to the valid codes.
  double code;
  int nfg;
  ElementKind kind;
};

class ElementKindOf : public ::testing::TestWithParam<KindCase> {};

TEST_P(ElementKindOf, GivesTheKindOfCodeAndNfg) {
  reset_model();
  // The call below passes only the code, so NFG has to reach it through the model, set after the
  // reset so that the reset cannot overwrite it.
  M.NFG = GetParam().nfg;
  EXPECT_EQ(GetParam().kind, element_kind(GetParam().code))
      << "code " << GetParam().code << ", NFG " << GetParam().nfg;
}

// Code 9 shows why the code alone does not settle the kind: NFG 3 gives the plane beam, 6 the
// space beam, 2 and 4 no element.
INSTANTIATE_TEST_SUITE_P(
    CodesAndNfg, ElementKindOf,
    ::testing::Values(
        KindCase{4.0, 2, ElementKind::Truss}, KindCase{4.0, 3, ElementKind::Truss},
        KindCase{4.0, 6, ElementKind::Truss}, KindCase{4.0, 1, ElementKind::Unsupported},
        KindCase{4.0, 4, ElementKind::Unsupported}, KindCase{4.0, 5, ElementKind::Unsupported},
        KindCase{1.0, 2, ElementKind::Triangle}, KindCase{1.0, 3, ElementKind::Unsupported},
        KindCase{1.0, 6, ElementKind::Unsupported}, KindCase{9.0, 3, ElementKind::PlaneBeam},
        KindCase{9.0, 6, ElementKind::SpaceBeam}, KindCase{9.0, 2, ElementKind::Unsupported},
        KindCase{9.0, 4, ElementKind::Unsupported},
        // Exact equality of the real: a code next to a valid one is no element.
        KindCase{4.0000000000000009, 2, ElementKind::Unsupported},
        KindCase{0.99999999999999989, 2, ElementKind::Unsupported},
        KindCase{0.0, 2, ElementKind::Unsupported}, KindCase{2.0, 2, ElementKind::Triangle6},
        KindCase{3.0, 2, ElementKind::Quad4}, KindCase{5.0, 2, ElementKind::Quad8},
        KindCase{2.0, 3, ElementKind::Unsupported}, KindCase{3.0, 6, ElementKind::Unsupported},
        KindCase{5.0, 3, ElementKind::Unsupported}, KindCase{6.0, 2, ElementKind::Unsupported},
        KindCase{-4.0, 2, ElementKind::Unsupported}));

}  // namespace
