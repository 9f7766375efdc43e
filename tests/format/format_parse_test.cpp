// The FORMAT parser: the whole catalogue parses, malformed texts are refused, the node list of a
// FORMAT with groups is what the walker needs.
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "format/format.hpp"
#include "format/format_nodes.hpp"
#include "format/formats.hpp"
#include "support/workspace.hpp"

namespace {

TEST(FormatParse, EveryCatalogueEntryParses) {
  for (const std::string_view f : ALL_FORMATS) { EXPECT_NO_THROW(parsed_format(f)) << f; }
}

// The list above is written by hand beside the catalogue: a constant left out of it would go
// unparsed without a word, so the headers themselves are read for the names they declare: the
// catalogue and the parts it includes.
TEST(FormatParse, TheListOfAllNamesEveryConstantOfTheCatalogueOnce) {
  const std::string header = testing_support::source_file("src/format/formats.hpp");
  const std::string catalogue = header +
                                testing_support::source_file("src/format/formats_loads.hpp") +
                                testing_support::source_file("src/format/formats_petsc.hpp") +
                                testing_support::source_file("src/format/formats_plane.hpp") +
                                testing_support::source_file("src/format/formats_releases.hpp") +
                                testing_support::source_file("src/format/formats_shear.hpp");
  const std::size_t list = header.find("ALL_FORMATS[] = {");
  ASSERT_NE(std::string::npos, list);
  const std::size_t list_end = header.find("};", list);
  ASSERT_NE(std::string::npos, list_end);

  const std::regex declaration(R"(inline constexpr CatalogueFormat (F_\w+)\s*=)");
  std::set<std::string> declared;
  for (auto m = std::sregex_iterator(catalogue.begin(), catalogue.end(), declaration);
       m != std::sregex_iterator(); ++m)
    declared.insert((*m)[1]);
  const std::regex name(R"(\bF_\w+)");
  std::multiset<std::string> listed;
  for (auto m = std::sregex_iterator(header.begin() + static_cast<std::ptrdiff_t>(list),
                                     header.begin() + static_cast<std::ptrdiff_t>(list_end), name);
       m != std::sregex_iterator(); ++m)
    listed.insert(m->str());

  EXPECT_LT(60u, declared.size());  // the header was read
  EXPECT_EQ(declared, std::set<std::string>(listed.begin(), listed.end()));
  EXPECT_EQ(declared.size(), listed.size()) << "a name is listed twice";
  EXPECT_EQ(declared.size(), std::size(ALL_FORMATS));
}

// A text is parsed once: a text of the catalogue into its own place, any other text into the
// cache by content, whichever copy of it asks.
TEST(FormatParse, ATextIsParsedOnce) {
  const std::string copy(F_BEAM3_FORCES), other_copy(F_BEAM3_FORCES);
  EXPECT_EQ(&parsed_format(copy), &parsed_format(other_copy));
  EXPECT_EQ(&parsed_format(copy), &parsed_format(std::string_view(F_BEAM3_FORCES)));
  const ParsedFormat& own = parsed_format(F_BEAM3_FORCES);
  EXPECT_EQ(&own, &parsed_format(F_BEAM3_FORCES));
  EXPECT_EQ(&own, F_BEAM3_FORCES.parsed);
  // The same parse either way.
  const ParsedFormat& by_content = parsed_format(copy);
  ASSERT_EQ(by_content.nodes.size(), own.nodes.size());
  for (std::size_t k = 0; k < own.nodes.size(); ++k) {
    EXPECT_EQ(by_content.nodes[k].kind, own.nodes[k].kind) << k;
    EXPECT_EQ(by_content.nodes[k].w, own.nodes[k].w) << k;
    EXPECT_EQ(by_content.nodes[k].literal, own.nodes[k].literal) << k;
  }
  EXPECT_EQ(by_content.plan.texts, own.plan.texts);
  // A text that does not parse keeps no place.
  static constexpr CatalogueFormat BROKEN = "(I5";
  EXPECT_THROW(parsed_format(BROKEN), FormatError);
  EXPECT_EQ(nullptr, BROKEN.parsed);
}

TEST(FormatParse, GroupsPointAtEachOtherAndReversionIsTheLastTopLevelGroup) {
  // (1H ,I5,2(3X,I5/9X),A2) -> Lit I Open X I Slash X Close A
  const ParsedFormat& p = parsed_format("(1H ,I5,2(3X,I5/9X),A2)");
  ASSERT_EQ(9u, p.nodes.size());
  EXPECT_EQ(Edit::Literal, p.nodes[0].kind);
  EXPECT_EQ(" ", p.nodes[0].literal);
  EXPECT_EQ(Edit::Open, p.nodes[2].kind);
  EXPECT_EQ(2, p.nodes[2].repeat);
  EXPECT_EQ(7, p.nodes[2].end);
  EXPECT_EQ(Edit::Close, p.nodes[7].kind);
  EXPECT_EQ(2, p.nodes[7].end);
  EXPECT_EQ(Edit::X, p.nodes[6].kind);
  EXPECT_EQ(9, p.nodes[6].w);
  EXPECT_EQ(2, p.reversion);
}

TEST(FormatParse, DescriptorsCarryWidthDigitsAndRepeat) {
  const ParsedFormat& p = parsed_format("( 2f10.3 , E11.5,6A2,A, i4 )");  // blanks and case ignored
  ASSERT_EQ(5u, p.nodes.size());
  EXPECT_EQ(Edit::F, p.nodes[0].kind);
  EXPECT_EQ(2, p.nodes[0].repeat);
  EXPECT_EQ(10, p.nodes[0].w);
  EXPECT_EQ(3, p.nodes[0].d);
  EXPECT_EQ(Edit::E, p.nodes[1].kind);
  EXPECT_EQ(5, p.nodes[1].d);
  EXPECT_EQ(6, p.nodes[2].repeat);
  EXPECT_EQ(2, p.nodes[2].w);
  EXPECT_EQ(0, p.nodes[3].w);  // A without width: the item's length
  EXPECT_EQ(Edit::I, p.nodes[4].kind);
  EXPECT_EQ(0, p.reversion);
}

TEST(FormatParse, EightNestedGroupsAreAccepted) {
  EXPECT_EQ(std::vector<std::string>{"12"}, format_records("(((((((((2I1)))))))))", {1, 2}));
}

class FormatRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(FormatRefused, ThrowsFormatError) {
  EXPECT_THROW(parsed_format(GetParam()), FormatError) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Malformed, FormatRefused,
                         ::testing::Values("", "I5", "(I5", "(I5))", "(I5,)", "(,I5)", "(I5,,I3)",
                                           "(I5 I3)", "('A'I3)", "(Q5)", "(F5)", "(F5.)", "(E10.0)",
                                           "(I0)", "(I)", "(0I5)", "(X)", "(0X)", "(5Habc)", "(H)",
                                           "('abc)", "(())", "(2'ab')", "(I256)", "(1000I1)",
                                           "((((((((((I1))))))))))",  // nine nested groups
                                           "(I5) x"));

}  // namespace
