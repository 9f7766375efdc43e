// The records the writer lays out in advance (a template per record, the items written into its
// fields) are those of the step-by-step way the large mode takes (IntegerOverflow::Widen, which
// may widen a field): every FORMAT of the catalogue, and a few with slashes, groups and
// reversion, with no items, too few, exactly enough and too many for one pass.
#include <gtest/gtest.h>

#include <array>
#include <optional>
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

// A printer's leads, as the report has them: by the carriage-control character.
std::array<RecordLead, 256> printer_leads() {
  std::array<RecordLead, 256> leads{};
  for (RecordLead& lead : leads) lead = {{'\r', '\n', 0, 0}, 2};
  leads['0'] = {{'\r', '\n', '\r', '\n'}, 4};
  leads['1'] = {{'\f', '\r', 0, 0}, 2};
  leads['+'] = {{'\r', 0, 0, 0}, 1};
  return leads;
}

// What a unit receives of a record: the printer's lead instead of its first column (an empty
// record that of a blank), or the record and CR LF.
std::string received(const std::string& record, const RecordLead* leads) {
  if (leads == nullptr) return record + "\r\n";
  const RecordLead& lead = leads[static_cast<unsigned char>(record.empty() ? ' ' : record[0])];
  return std::string(lead.bytes, lead.length) + (record.empty() ? "" : record.substr(1));
}

// A record laid out in place, or nothing when the writer declines (and then writes nothing
// that counts: the window stays where it was).
std::optional<std::string> in_place(std::string_view fmt, const std::vector<OutItem>& items,
                                    const RecordLead* leads, std::size_t room = 4096) {
  std::string buffer(room + 8, '#');
  RecordWindow window{buffer.data() + 8, buffer.data() + 8 + room, leads};
  const bool laid = format_write_in_place(fmt, items, window);
  EXPECT_EQ(std::string(8, '#'), buffer.substr(0, 8)) << fmt << ": a byte before the window";
  if (!laid) {
    EXPECT_EQ(buffer.data() + 8, window.at) << fmt;
    return std::nullopt;
  }
  return std::string(buffer.data() + 8, window.at);
}

TEST(RecordLayout, RecordsLaidOutInPlaceAreThoseOfTheWriter) {
  const std::array<RecordLead, 256> leads = printer_leads();
  int laid = 0;
  for (const std::string_view fmt : ALL_FORMATS) {
    const std::size_t all = descriptor_kinds(fmt, 64).size();
    for (std::size_t count = 0; count <= all; ++count) {
      std::vector<OutItem> items = items_for(descriptor_kinds(fmt, count));
      if (items.size() != count) continue;
      for (const RecordLead* l : {leads.data(), static_cast<const RecordLead*>(nullptr)}) {
        const std::optional<std::string> got = in_place(fmt, items, l);
        if (!got) continue;
        std::string want;
        for (const std::string& r : records(IntegerOverflow::Stars, fmt, items))
          want += received(r, l);
        EXPECT_EQ(want, *got) << fmt << " with " << count << " items";
        ++laid;
      }
    }
  }
  EXPECT_GT(laid, 100);
  // The lines of a load case's tables go this way, with every report and into P.
  const std::array<RecordLead, 256>& report = leads;
  EXPECT_TRUE(in_place(F_DISPLACEMENT_LINE, {7, 1.5, -2.25}, report.data()));
  EXPECT_TRUE(in_place(F_TRUSS_FORCE, {7, 1.5, -2.25}, report.data()));
  EXPECT_TRUE(in_place(F_TRIANGLE_STRESS, {7, 1.5, -2.25, 3.0, 4.0}, report.data()));
  EXPECT_TRUE(in_place(F_REACTION_VALUE, {7, -1e9}, report.data()));
  EXPECT_TRUE(in_place(F_P_RECORD, {123456, 1.0, 2.0, 3.0}, nullptr));
  EXPECT_TRUE(in_place(F_BEAM2_FORCES, {1, 2, 1.0, 2.0, 3.0, 4, 5.0, 6.0, 7.0}, report.data()));
  const std::vector<OutItem> beam3{1, 2,   1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0,
                                   3, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0};
  EXPECT_TRUE(in_place(F_BEAM3_FORCES, beam3, report.data()));  // empty records among them
}

TEST(RecordLayout, RecordsNotLaidOutInPlaceAreLeftToTheWriter) {
  const std::array<RecordLead, 256> leads = printer_leads();
  const auto declined = [&](std::string_view fmt, const std::vector<OutItem>& items,
                            const RecordLead* l, std::size_t room) {
    return !in_place(fmt, items, l, room).has_value();
  };
  EXPECT_TRUE(declined(F_TRUSS_FORCE, {7, 1, 2.0}, leads.data(), 4096));         // an integer for F
  EXPECT_TRUE(declined(F_TRUSS_FORCE, {7, 1.0, 2.0, 3.0}, leads.data(), 4096));  // one too many
  EXPECT_TRUE(declined(F_TRUSS_FORCE, {7, 1.0, 2.0}, leads.data(), 40));         // no room for it
  EXPECT_TRUE(declined(F_P_RECORD, {7, 1.0}, leads.data(), 4096));  // a field in the first column
  const std::vector<OutItem> seven_names(7, OutItem("UX", 2));      // one more than the fields
  EXPECT_TRUE(declined(F_DISPLACEMENT_NAMES, seven_names, leads.data(), 4096));
  EXPECT_TRUE(declined(F_BEAM2_FORCES, {1, 2, 1.0}, leads.data(), 120));  // room for one record
  const std::string copy(F_TRUSS_FORCE);  // the same text, not the catalogue's constant
  EXPECT_TRUE(declined(copy, {7, 1.0, 2.0}, leads.data(), 4096));
  set_integer_overflow(IntegerOverflow::Widen);  // the large mode widens its integers
  EXPECT_TRUE(declined(F_TRUSS_FORCE, {7, 1.0, 2.0}, leads.data(), 4096));
  set_integer_overflow(IntegerOverflow::Stars);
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
