// The records the writer lays out in advance (a template per record, the items written into its
// fields) are those of the step-by-step way the large mode takes (IntegerOverflow::Widen, which
// may widen a field): every FORMAT of the catalogue, and a few with slashes, groups and
// reversion, with no items, too few, exactly enough and too many for one pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/format.hpp"
#include "format/format_nodes.hpp"
#include "format/formats.hpp"

namespace {

// The item descriptors a walk meets, reversion included, up to `count` of them.
std::vector<Edit> descriptor_kinds(std::string_view fmt, std::size_t count) {
  std::vector<Edit> kinds;
  FormatWalker walk(parsed_format(fmt));
  bool any_in_pass = false;
  while (kinds.size() < count) {
    const FormatNode* n = walk.next();
    if (n == nullptr) {
      if (!any_in_pass && !kinds.empty()) break;  // the reverted part has none
      if (kinds.empty()) break;
      walk.revert();
      any_in_pass = false;
      continue;
    }
    if (is_item_edit(n->kind)) {
      kinds.push_back(n->kind);
      any_in_pass = true;
    }
  }
  return kinds;
}

// Items for those descriptors: numbers that fit every field of the catalogue, a name for A.
std::vector<OutItem> items_for(const std::vector<Edit>& kinds) {
  std::vector<OutItem> items;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const double x = (static_cast<double>(k) - 2.5) * 1.25;
    if (kinds[k] == Edit::I) items.emplace_back(static_cast<int>(k % 9) + 1);  // fits I1
    if (kinds[k] == Edit::F || kinds[k] == Edit::E) items.emplace_back(x);
    if (kinds[k] == Edit::A) items.emplace_back("UXUYUZ", 2);
  }
  return items;
}

// The records under one overflow rule, or the text of the fault when there is one.
std::vector<std::string> records(IntegerOverflow mode, std::string_view fmt,
                                 const std::vector<OutItem>& items) {
  set_integer_overflow(mode);
  std::vector<std::string> r;
  try {
    r = format_records(fmt, items);
  } catch (const FormatError& e) { r = {std::string("FormatError: ") + e.what()}; }
  set_integer_overflow(IntegerOverflow::Stars);
  return r;
}

TEST(RecordLayout, TemplatesGiveTheRecordsOfTheSteps) {
  std::vector<std::string_view> formats(std::begin(ALL_FORMATS), std::end(ALL_FORMATS));
  formats.insert(formats.end(), {"(I3,'|',2(F6.2,'<'/'>'),E10.3)", "(1H ,2I4/(3X,F5.1,A2))",
                                 "(//I2,'a'/)", "('x',3X)", "(I1,(1X,I1/))"});
  int compared = 0;
  for (const std::string_view fmt : formats) {
    const std::size_t all = descriptor_kinds(fmt, 64).size();
    for (std::size_t count = 0; count <= all; ++count) {
      const std::vector<OutItem> items = items_for(descriptor_kinds(fmt, count));
      if (items.size() != count) continue;  // fewer descriptors than that
      EXPECT_EQ(records(IntegerOverflow::Widen, fmt, items),
                records(IntegerOverflow::Stars, fmt, items))
          << fmt << " with " << count << " items";
      ++compared;
    }
  }
  EXPECT_GT(compared, 300);
}

// A FORMAT the writer has laid out as templates, and records whose fields lie between texts.
TEST(RecordLayout, CatalogueRecordsAreLaidOutAsTemplates) {
  EXPECT_TRUE(parsed_format(F_TRUSS_FORCE).plan.templated);
  EXPECT_TRUE(parsed_format(F_BEAM3_FORCES).plan.templated);
  EXPECT_FALSE(parsed_format("(A,I2)").plan.templated);  // A without a width: its item's length
  EXPECT_EQ((std::vector<std::string>{"  7| -3.12<", "> -1.88<", ">-0.625E+00"}),
            format_records("(I3,'|',2(F6.2,'<'/'>'),E10.3)", {7, -3.125, -1.875, -0.625}));
}

}  // namespace
