// The records the writer lays out in advance (a template per record, the items written into its
// fields) are those of the walk over the nodes, which the large mode takes when an integer
// outgrows its field: every FORMAT of the catalogue, and a few with slashes, groups and
// reversion, with no items, too few, exactly enough and too many for one pass.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <string>
#include <vector>

#include "format/format.hpp"
#include "format/format_nodes.hpp"
#include "format/formats.hpp"
#include "format/record_writer.hpp"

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

// The records of one of the writer's two ways, or the text of the fault when there is one.
std::vector<std::string> records_by(bool templates, std::string_view fmt,
                                    const std::vector<OutItem>& items) {
  std::vector<std::string> r;
  RecordReceiver keep{[](void* context, std::string_view record) {
                        static_cast<std::vector<std::string>*>(context)->emplace_back(record);
                      },
                      &r};
  try {
    const ParsedFormat& parsed = parsed_format(fmt);
    if (templates) {
      write_by_templates(parsed, fmt, items, keep);
    } else {
      write_by_walking(parsed, fmt, items, keep, false);
    }
  } catch (const FormatError& e) { r.push_back(std::string("FormatError: ") + e.what()); }
  return r;
}

TEST(RecordLayout, TemplatesGiveTheRecordsOfTheWalk) {
  std::vector<std::string_view> formats(std::begin(ALL_FORMATS), std::end(ALL_FORMATS));
  formats.insert(formats.end(), {"(I3,'|',2(F6.2,'<'/'>'),E10.3)", "(1H ,2I4/(3X,F5.1,A2))",
                                 "(//I2,'a'/)", "('x',3X)", "(I1,(1X,I1/))", "(I2,'x')"});
  int compared = 0;
  for (const std::string_view fmt : formats) {
    ASSERT_TRUE(parsed_format(fmt).templated) << fmt;
    const std::size_t all = descriptor_kinds(fmt, 64).size();
    for (std::size_t count = 0; count <= all; ++count) {
      const std::vector<OutItem> items = items_for(descriptor_kinds(fmt, count));
      if (items.size() != count) continue;  // fewer descriptors than that
      const std::vector<std::string> walked = records_by(false, fmt, items);
      EXPECT_EQ(walked, records_by(true, fmt, items)) << fmt << " with " << count << " items";
      // The large mode's rule gives the same records while no integer outgrows its field.
      EXPECT_EQ(walked, records(IntegerOverflow::Widen, fmt, items)) << fmt;
      EXPECT_EQ(walked, records(IntegerOverflow::Stars, fmt, items)) << fmt;
      ++compared;
    }
  }
  EXPECT_GT(compared, 300);
  // Items that do not suit their fields, or too many for a FORMAT without a reverted
  // descriptor: the same records before the same fault.
  for (const auto& [fmt, items] : std::vector<std::pair<std::string_view, std::vector<OutItem>>>{
           {F_TRUSS_FORCE, {7, 1, 2.0}},
           {F_TRUSS_FORCE, {7, 1.0, 2.0, 3.0}},
           {"(I2,(2X))", {1, 2}},
           {"(1H ,I2,F4.1)", {1, 2.0, 3, 4}}}) {
    const std::vector<std::string> walked = records_by(false, fmt, items);
    ASSERT_FALSE(walked.empty());
    EXPECT_EQ(0u, walked.back().rfind("FormatError: ", 0)) << fmt;
    EXPECT_EQ(walked, records_by(true, fmt, items)) << fmt;
    EXPECT_EQ(walked.back(), records(IntegerOverflow::Stars, fmt, items).back()) << fmt;
  }
}

// An integer too wide for its field: asterisks, or under the large mode's rule the field widened
// to hold it, the fields after it moved on; the other records of the call as always.
TEST(RecordLayout, AnIntegerOutgrowingItsFieldWidensItInTheLargeMode) {
  const std::vector<OutItem> items{1, 123456, 2, 3};
  EXPECT_EQ((std::vector<std::string>{" 1**|", " 2 3|"}),
            records(IntegerOverflow::Stars, "(2I2,'|')", items));
  EXPECT_EQ((std::vector<std::string>{" 1123456|", " 2 3|"}),
            records(IntegerOverflow::Widen, "(2I2,'|')", items));
}

// The FORMATs of a load case's tables and of P have templates; an A without a width takes its
// item's length, and a pass of more than FORMAT_PLAN_STEPS steps is not laid out: those FORMATs
// are walked, with the same records.
TEST(RecordLayout, CatalogueRecordsAreLaidOutAsTemplates) {
  for (const std::string_view fmt :
       {std::string_view(F_DISPLACEMENT_LINE), std::string_view(F_TRUSS_FORCE),
        std::string_view(F_TRIANGLE_STRESS), std::string_view(F_REACTION_VALUE),
        std::string_view(F_P_RECORD), std::string_view(F_BEAM2_FORCES),
        std::string_view(F_BEAM3_FORCES)})
    EXPECT_TRUE(parsed_format(fmt).templated) << fmt;
  EXPECT_FALSE(parsed_format("(A,I2)").templated);
  EXPECT_TRUE(parsed_format("(256I1)").templated);
  EXPECT_FALSE(parsed_format("(257I1)").templated);
  const std::vector<OutItem> digits(257, OutItem(7));
  EXPECT_EQ(std::vector<std::string>{std::string(257, '7')}, format_records("(257I1)", digits));
  EXPECT_EQ((std::vector<std::string>{"  7| -3.12<", "> -1.88<", ">-0.625E+00"}),
            format_records("(I3,'|',2(F6.2,'<'/'>'),E10.3)", {7, -3.125, -1.875, -0.625}));
}

}  // namespace
