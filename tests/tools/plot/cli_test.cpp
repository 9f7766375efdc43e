// The arguments of tragwerk-plot: what a right call sets, and the message of a wrong one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plot/plot.hpp"

namespace {

using plot::Call;
using plot::parse_arguments;

// One call covers the forms an argument may take: a value after its option (--p P) or joined by an
// equals sign (--skalierung=2,5). A bare --spannung must not take the following --ansicht as its
// value, while -45,30 must be taken as a value although it begins with a dash.
TEST(PlotArguments, RightCallSetsEverything) {
  Call c;
  EXPECT_EQ("", parse_arguments({"--p", "P", "--lastfall", "2", "--skalierung=2,5", "--spannung",
                                 "--ansicht", "-45,30", "a.bef", "a.str", "bild.PDF"},
                                c));
  EXPECT_EQ("a.bef", c.command_file);
  EXPECT_EQ("a.str", c.structure_file);
  EXPECT_EQ("bild.PDF", c.output_file);
  EXPECT_EQ(plot::Format::Pdf, c.format);
  EXPECT_EQ("P", c.p_file.value());
  EXPECT_EQ(2, c.load_case.value());
  // The comma in 2,5 is a decimal comma here, whereas in -45,30 it separates the two angles of the
  // view. The numbers compare exactly because 2.5, -45 and 30 have exact binary forms.
  EXPECT_EQ(2.5, c.scale.value());
  EXPECT_TRUE(c.stress);
  EXPECT_EQ(-45.0, c.view.value()[0]);
  EXPECT_EQ(30.0, c.view.value()[1]);
}

// Help has to win over the count of file names: without it, a call with no names is refused, as
// the first entry of the table below shows.
TEST(PlotArguments, HelpNeedsNoFiles) {
  Call c;
  EXPECT_EQ("", parse_arguments({"--help"}, c));
  EXPECT_TRUE(c.help);
}

// Just the last ending counts, in upper or lower case, and a dot in a directory name does no harm.
// A name without a dot, such as "svg", has no ending, so the result is empty.
TEST(PlotArguments, FormatFollowsTheEnding) {
  EXPECT_EQ(plot::Format::Svg, plot::format_of("x.svg").value());
  EXPECT_EQ(plot::Format::Png, plot::format_of("dir.d/x.Png").value());
  EXPECT_FALSE(plot::format_of("x.svg.txt"));
  EXPECT_FALSE(plot::format_of("svg"));
}

struct Wrong {
  std::vector<std::string> args;
  const char* message;
};

// GoogleTest finds this function through the namespace of Wrong, so it has to stay beside the
// type. Without it a failing case would be shown as raw bytes instead of its arguments.
void PrintTo(const Wrong& w, std::ostream* os) {
  for (const std::string& a : w.args) *os << a << ' ';
}

class PlotWrongCall : public ::testing::TestWithParam<Wrong> {};

// The whole message is compared, so a change of wording in the parser has to be made in the table
// too.
TEST_P(PlotWrongCall, SaysWhatIsWrong) {
  Call c;
  EXPECT_EQ(GetParam().message, parse_arguments(GetParam().args, c));
}

// A bad scale is given together with --p, and a bad component with --ergebnisse, so that the value
// is the fault reported and not the missing partner, which has entries of its own. --spannung
// needs a different partner in each form: --p when bare, --ergebnisse when it names a component.
// An empty value (--p=) is treated like a missing one.
INSTANTIATE_TEST_SUITE_P(
    Plot, PlotWrongCall,
    ::testing::Values(
        Wrong{{}, "drei Dateinamen erwartet (Befehlsdatei, Strukturdatei, Bilddatei), 0 angegeben"},
        Wrong{{"a", "b", "c.svg", "d"},
              "drei Dateinamen erwartet (Befehlsdatei, Strukturdatei, Bilddatei), 4 angegeben"},
        Wrong{{"a", "b", "c.jpg"},
              "Bilddatei \"c.jpg\": die Endung muss .svg, .png oder .pdf sein"},
        Wrong{{"--farbe", "a", "b", "c.svg"}, "unbekannte Option \"--farbe\""},
        Wrong{{"a", "b", "c.svg", "--p"}, "Option --p braucht einen Wert"},
        Wrong{{"--p=", "a", "b", "c.svg"}, "Option --p braucht einen Wert"},
        Wrong{{"--lastfall", "1.5", "a", "b", "c.svg"},
              "Option --lastfall: \"1.5\" ist keine ganze Zahl"},
        Wrong{{"--p", "P", "--skalierung", "0", "a", "b", "c.svg"},
              "Option --skalierung: \"0\" ist keine positive Zahl"},
        Wrong{{"--p", "P", "--skalierung", "zehn", "a", "b", "c.svg"},
              "Option --skalierung: \"zehn\" ist keine positive Zahl"},
        Wrong{{"--ansicht", "30", "a", "b", "c.svg"},
              "Option --ansicht: \"30\" ist nicht von der Form AZ,EL (zum Beispiel 30,20)"},
        Wrong{{"--ansicht", "30,95", "a", "b", "c.svg"},
              "Option --ansicht: \"30,95\" ist keine Ansicht: die Höhe EL liegt zwischen -90 und "
              "90 Grad"},
        Wrong{{"--p", "P", "--p", "Q", "a", "b", "c.svg"}, "Option --p ist mehrfach angegeben"},
        Wrong{{"--spannung", "a", "b", "c.svg"},
              "--spannung braucht --p DATEI: die Spannungen kommen aus den Verschiebungen"},
        Wrong{{"--skalierung", "10", "a", "b", "c.svg"},
              "--skalierung braucht --p DATEI: ohne Verschiebungen gibt es nichts zu vergrößern"},
        Wrong{{"--ergebnisse", "s", "--schnittgroesse", "V", "a", "b", "c.svg"},
              "Option --schnittgroesse: \"V\" ist keine Schnittgröße (N, Q oder M; räumlich "
              "auch QY, QZ, MT, MY, MZ)"},
        Wrong{
            {"--ergebnisse", "s", "--spannung=SIGMAZZ", "a", "b", "c.svg"},
            "Option --spannung: \"SIGMAZZ\" ist keine Spannung (SIGMAXX, SIGMAYY, TAUXY oder SIGV)"},
        Wrong{{"--spannung=TAUXY", "--p", "P", "a", "b", "c.svg"},
              "--spannung=TAUXY braucht --ergebnisse STAMM: die Spannungen kommen aus dem Export"},
        Wrong{{"--aufloesung", "5", "a", "b", "c.png"},
              "Option --aufloesung: \"5\" ist keine Auflösung zwischen 10 und 2400 DPI"},
        Wrong{{"--aufloesung", "300", "a", "b", "c.svg"}, "--aufloesung gilt nur für PNG-Bilder"}));

// There is no --p here: the scale that the table refuses without it is accepted in this call,
// which draws on --ergebnisse. The picture has to be a PNG, since --aufloesung is refused for an
// SVG.
TEST(PlotArguments, ResultsOptionsAreSet) {
  Call c;
  EXPECT_EQ("", parse_arguments({"--ergebnisse", "stamm", "--schnittgroesse", "Q",
                                 "--spannung=SIGMAYY", "--ohne-nummern", "--aufloesung=300",
                                 "--skalierung", "50", "a.bef", "a.str", "b.png"},
                                c));
  EXPECT_EQ("stamm", c.results.value());
  EXPECT_EQ("Q", c.diagram.value());
  // Naming a component switches the stresses on as well, so both fields have to be set.
  EXPECT_TRUE(c.stress);
  EXPECT_EQ("SIGMAYY", c.stress_component.value());
  EXPECT_FALSE(c.numbers);
  EXPECT_EQ(300.0, c.dpi.value());
  EXPECT_EQ(50.0, c.scale.value());
}

}  // namespace
