// The evaluation on the hand export: reading, combinations by superposition, envelopes with
// the governing case, the equilibrium check.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "auswertung/auswertung.hpp"
#include "fixture.hpp"

namespace {

using testing_support::Workspace;

// Reads the tables back by their bare stem, so the test's Workspace must be the folder where
// relative names resolve. The fault is checked with EXPECT_EQ because ASSERT_EQ needs a function
// returning void; after a failure the caller goes on with whatever r holds.
auswertung::Results read_hand_export(const Workspace& ws) {
  auswertung_test::hand_export().write(ws, "stamm");
  auswertung::Results r;
  EXPECT_EQ("", auswertung::read_results("stamm", r));
  return r;
}

// Parses and combines in one step for tests that take both as given. A fault in either is recorded
// as a failure here, yet the Case is still returned, so later mismatches in the same test may just
// follow from it.
auswertung::Case combination(const auswertung::Results& r, const std::string& text) {
  auswertung::Combination c;
  EXPECT_EQ("", auswertung::parse_combination(text, c));
  auswertung::Case out;
  EXPECT_EQ("", auswertung::combine(r, c, out));
  return out;
}

TEST(Combination, ParsesTermsWithFactorsAndSigns) {
  struct Row {
    std::string text, name;
    std::vector<std::pair<double, std::string>> terms;
  };
  // The rows cover what the parser normalises: a term without a factor counts as 1, or -1 after a
  // minus; "lf03" becomes "LF3", without regard to case and leading zeros; a binary minus goes
  // into the factor, so "- 0.5e1 * LF1" gives -5. Terms keep the order in which they are written.
  const std::vector<Row> rows{
      {"K1 = 1.35*LF1 + 1.5*LF2", "K1", {{1.35, "LF1"}, {1.5, "LF2"}}},
      {"G_2=-LF1+2*lf03", "G_2", {{-1.0, "LF1"}, {2.0, "LF3"}}},
      {"  A =  LF2 - 0.5e1 * LF1  ", "A", {{1.0, "LF2"}, {-5.0, "LF1"}}},
  };
  for (const Row& row : rows) {
    auswertung::Combination c;
    ASSERT_EQ("", auswertung::parse_combination(row.text, c)) << row.text;
    EXPECT_EQ(row.name, c.name);
    // The loop below indexes both lists by the expected size, so a differing count has to stop the
    // test here.
    ASSERT_EQ(row.terms.size(), c.terms.size()) << row.text;
    for (std::size_t i = 0; i < row.terms.size(); ++i) {
      EXPECT_EQ(row.terms[i].first, c.terms[i].factor) << row.text;
      EXPECT_EQ(row.terms[i].second, c.terms[i].load_case) << row.text;
    }
  }
}

TEST(Combination, MalformedExpressionNamesThePosition) {
  // Positions count characters from 1, blanks included: in "K1 = 1.35 LF1" the factor takes 6 to
  // 9, the blank 10, and the L stands at 11. An end that comes too early is placed one past the
  // last character, 5 for "K1 =". "LF1x" is refused as a whole word, so the position is that of
  // its L, not of the x.
  const std::vector<std::pair<std::string, std::string>> rows{
      {"= LF1",
       "an Stelle 1 ein Name (Buchstabe, dann Buchstaben, Ziffern, _) erwartet, \"=\" gefunden"},
      {"K1 LF1", "an Stelle 4 \"=\" erwartet, \"L\" gefunden"},
      {"K1 = 1.35 LF1", "an Stelle 11 \"*\" erwartet, \"L\" gefunden"},
      {"K1 = 1.35*LF1 +", "an Stelle 16 ein Lastfall (LF1, LF2, ...) erwartet, das Ende gefunden"},
      {"K1 = 1.35*X1", "an Stelle 11 ein Lastfall (LF1, LF2, ...) erwartet, \"X\" gefunden"},
      {"K1 = LF1 LF2", "an Stelle 10 \"+\", \"-\" oder das Ende erwartet, \"L\" gefunden"},
      {"K1 = LF1x", "an Stelle 6 ein Lastfall (LF1, LF2, ...) erwartet, \"L\" gefunden"},
      {"K1 =", "an Stelle 5 ein Lastfall (LF1, LF2, ...) erwartet, das Ende gefunden"},
      {"LF1 = LF2", "an Stelle 1 ist der Name \"LF1\" der eines Lastfalls"},
  };
  for (const auto& [text, message] : rows) {
    auswertung::Combination c;
    EXPECT_EQ("Kombination \"" + text + "\": " + message, auswertung::parse_combination(text, c));
  }
}

TEST(Combination, UnknownLoadCaseIsNamed) {
  Workspace ws;
  const auswertung::Results r = read_hand_export(ws);
  auswertung::Combination c;
  // Parsing accepts LF7, since it sees no export; the load case is looked up when combining.
  ASSERT_EQ("", auswertung::parse_combination("K = LF1 + LF7", c));
  auswertung::Case out;
  EXPECT_EQ("Kombination K: Lastfall LF7 ist nicht im Export", auswertung::combine(r, c, out));
  // The moment of 20 in LF1 becomes 2e150 and passes the limit. c is used a second time, so
  // parsing must replace its terms: an LF7 left over would bring back the first message.
  ASSERT_EQ("", auswertung::parse_combination("K = 1e149*LF1", c));
  EXPECT_EQ("Kombination K: ein Wert wird größer als 1e150", auswertung::combine(r, c, out));
}

// Every value of the combination against 1.35 * LF1 + 1.5 * LF2 formed here from the rows as
// written; the triangle's SIGV from the combined components.
TEST(Combination, EqualsTheSuperpositionOfTheLoadCases) {
  Workspace ws;
  const auswertung::Results r = read_hand_export(ws);
  const auswertung::Case k = combination(r, "K1 = 1.35*LF1 + 1.5*LF2");
  // The comparisons with this sum are exact, without a tolerance, apart from SIGV.
  auto sum = [](double a, double b) { return 1.35 * a + 1.5 * b; };

  // Loads: the two records of LF2 at node 2 add up.
  ASSERT_EQ(1u, k.loads.size());
  // Loads are held per node with the components UX, UY, RZ. In UY the records of LF2 give -1.5 -
  // 2.5 = -4, so the combination has -13.5 - 6 = -19.5.
  EXPECT_EQ((std::vector<double>{sum(0, 5), sum(-10, -1.5 - 2.5), sum(0, 2)}), k.loads.at(2));
  EXPECT_EQ((std::vector<double>{sum(0, 0.002), sum(-0.01, -0.004), sum(0, 0.0001)}),
            k.displacements.at(2));
  // The order is that of the reaction rows: node 1 UX, node 1 UY, node 3 UY.
  EXPECT_EQ((std::vector<double>{sum(0, -5), sum(5, 2.25), sum(5, 1.75)}), k.reactions);

  ASSERT_EQ(12u, r.element_keys.size());
  // The pairs hold LF1 and LF2 in the order of element_keys: six beam end values, the bar's F and
  // SIGMA, then the triangle's three stress components. There are 11 pairs for 12 keys, because
  // the last key, SIGV, does not superpose and is checked separately below.
  const std::vector<std::pair<double, double>> by_key{
      {0, 5},  {5, 2.25},    {0, 0},  {0, -5}, {-5, -2.25}, {20, 9},
      {-3, 4}, {-0.5, 0.75}, {3, -2}, {-1, 4}, {0.5, -1}};
  for (std::size_t i = 0; i < by_key.size(); ++i)
    EXPECT_EQ(sum(by_key[i].first, by_key[i].second), k.element_values[i])
        << r.element_keys[i].element << " " << r.element_keys[i].value;
  EXPECT_EQ("SIGV", r.element_keys[11].value);
  // Here sxx = 1.05, syy = 4.65 and txy = -0.825, which gives SIGV of about 4.46. Adding the
  // factored SIGV of the load cases, about 3.71 and 5.57, would give about 13.36 instead.
  const double sxx = sum(3, -2), syy = sum(-1, 4), txy = sum(0.5, -1);
  EXPECT_DOUBLE_EQ(std::sqrt(sxx * sxx + syy * syy - sxx * syy + 3 * txy * txy),
                   k.element_values[11]);
}

// Every plane kind's SIGV is formed anew from its combined components, not added.
TEST(Combination, EquivalentStressOfEveryPlaneKindIsFormedAnew) {
  for (const std::string kind : {"DREIECK", "DREIECK6", "VIERECK4", "VIERECK8"}) {
    Workspace ws;
    auswertung_test::ExportFiles f = auswertung_test::hand_export();
    // The pattern takes in the element number and both commas, 11 characters, which is the length
    // replaced below. The search has to go on at at + 1: for the kind DREIECK the replacement
    // equals the pattern, and searching from at again would find the same place for ever.
    for (std::size_t at = f.elemente.find(",3,DREIECK,"); at != std::string::npos;
         at = f.elemente.find(",3,DREIECK,", at + 1))
      f.elemente.replace(at, 11, ",3," + kind + ",");
    f.write(ws, "stamm");
    auswertung::Results r;
    ASSERT_EQ("", auswertung::read_results("stamm", r)) << kind;
    const auswertung::Case k = combination(r, "K1 = 1.35*LF1 + 1.5*LF2");
    // Only the kind in the rows was changed, not their order, so SIGV is still the last key. A
    // kind that was not replaced would show here rather than pass as a DREIECK.
    ASSERT_EQ(kind, r.element_keys[11].kind);
    ASSERT_EQ("SIGV", r.element_keys[11].value);
    const double sxx = 1.35 * 3 + 1.5 * -2, syy = 1.35 * -1 + 1.5 * 4, txy = 1.35 * 0.5 - 1.5;
    EXPECT_DOUBLE_EQ(std::sqrt(sxx * sxx + syy * syy - sxx * syy + 3 * txy * txy),
                     k.element_values[11])
        << kind;
  }
}

TEST(Envelope, NamesTheGoverningCase) {
  Workspace ws;
  const auswertung::Results r = read_hand_export(ws);
  // A copy, so that the combination can join the load cases as a further candidate. Its order
  // matters: LF1, LF2, K is also the order in which ties are settled.
  std::vector<auswertung::Case> cases = r.cases;
  cases.push_back(combination(r, "K = LF1 - LF2"));
  // The envelope has one entry per element key, in the same order, so e[5], e[6] and e[2] below
  // are positions in element_keys.
  const std::vector<auswertung::Extreme> e = auswertung::element_envelope(cases);
  ASSERT_EQ(r.element_keys.size(), e.size());
  // MBZ at node 2 of the beam: 20, 9, 11; the bar's force: -3, 4, -7; MBZ at node 1: all 0.
  EXPECT_EQ(20.0, e[5].max);
  EXPECT_EQ("LF1", e[5].max_case);
  EXPECT_EQ(9.0, e[5].min);
  EXPECT_EQ("LF2", e[5].min_case);
  EXPECT_EQ(4.0, e[6].max);
  EXPECT_EQ("LF2", e[6].max_case);
  EXPECT_EQ(-7.0, e[6].min);
  EXPECT_EQ("K", e[6].min_case);
  EXPECT_EQ("LF1", e[2].max_case);  // a tie: the first case governs
  EXPECT_EQ("LF1", e[2].min_case);
  const std::vector<auswertung::Extreme> reactions = auswertung::reaction_envelope(cases);
  EXPECT_EQ(5.0, reactions[0].max);  // R1X: 0, -5, 5
  EXPECT_EQ("K", reactions[0].max_case);
  EXPECT_EQ(-5.0, reactions[0].min);
  EXPECT_EQ("LF2", reactions[0].min_case);
}

TEST(Equilibrium, BalancedCasesHaveNoResidualAndATamperedReactionIsCaught) {
  Workspace ws;
  const auswertung::Results r = read_hand_export(ws);
  // Exact zeros can be asked for because the forces, such as 2.25 and 1.75, are exact in binary
  // and their sums leave no rounding.
  for (const auswertung::Case& c : r.cases) {
    const auswertung::Equilibrium e = auswertung::equilibrium(r, c);
    EXPECT_EQ(0.0, e.relative) << c.name;
    EXPECT_EQ(0.0, e.force[0]);
    EXPECT_EQ(0.0, e.moment[2]);
  }
  // The scale adds absolute values: the load of 10 at node 2 and the two vertical reactions of 5.
  EXPECT_EQ(20.0, auswertung::equilibrium(r, r.cases[0]).scale);  // 10 + 5 + 5
  // The factor 1.35 has no exact binary form, so here a residual from rounding is allowed, unlike
  // for the load cases themselves.
  EXPECT_LE(auswertung::equilibrium(r, combination(r, "K = 1.35*LF1 + 1.5*LF2")).relative, 1e-15);

  // R3Y of LF2 off by 1e-6: a force and a moment residual. RZ applied moments count: without
  // the 2 of LF2 the moments would not balance.
  auswertung::Case tampered = r.cases[1];
  tampered.reactions[2] += 1e-6;
  const auswertung::Equilibrium e = auswertung::equilibrium(r, tampered);
  // The sum 1.75 + 1e-6 is itself rounded, by about 1e-16, hence the tolerance. The moment below
  // has a lever of 8, so both its value and its tolerance are larger.
  EXPECT_NEAR(1e-6, e.force[1], 1e-15);
  EXPECT_NEAR(8e-6, e.moment[2], 1e-14);
  EXPECT_GT(e.relative, 1e-9);
  auswertung::Case no_moment = r.cases[1];
  // Index 2 is RZ. With the applied moment of 2 gone, the forces and reactions leave the -2 that
  // it had balanced.
  no_moment.loads.at(2)[2] = 0.0;
  EXPECT_EQ(-2.0, auswertung::equilibrium(r, no_moment).moment[2]);
}

TEST(ReadResults, FaultsNameTheFileAndTheLine) {
  struct Row {
    std::string file, text, message;
  };
  const std::vector<Row> rows{
      {"knoten", "KNOTEN,X\n1,0\n",
       "stamm-knoten.csv, Zeile 1: Kopfzeile \"KNOTEN,X\" statt \"KNOTEN,X,Y,Z\""},
      {"knoten", "KNOTEN,X,Y\n1,0\n2,x,0\n", "stamm-knoten.csv, Zeile 2: 2 Felder statt 3"},
      {"knoten", "KNOTEN,X,Y\n1,nan,0\n",
       "stamm-knoten.csv, Zeile 2: X \"nan\" ist keine endliche Zahl"},
      {"lasten", "LASTFALL,KNOTEN,UX,UY\n",
       "stamm-lasten.csv, Zeile 1: Kopfzeile "
       "\"LASTFALL,KNOTEN,UX,UY\" statt \"LASTFALL,KNOTEN,UX,UY,RZ\""},
      {"lasten", "LASTFALL,KNOTEN,UX,UY,RZ\n3,2,0,0,0\n",
       "stamm-lasten.csv, Zeile 2: Lastfall 3 hat keine Verschiebungen"},
      {"lasten", "LASTFALL,KNOTEN,UX,UY,RZ\n1,9,0,0,0\n",
       "stamm-lasten.csv, Zeile 2: Knoten 9 hat keine Koordinaten"},
      {"elemente", "LASTFALL,ELEMENT,ART,KNOTEN,GROESSE,WERT\n1,1,BALKEN2,1,F,0\n",
       "stamm-elemente.csv, Zeile 2: Größe \"F\" gibt es für BALKEN2 nicht"},
      {"elemente", "LASTFALL,ELEMENT,ART,KNOTEN,GROESSE,WERT\n1,1,PLATTE,,F,0\n",
       "stamm-elemente.csv, Zeile 2: unbekannte Elementart \"PLATTE\""},
      {"reaktionen", "LASTFALL,KNOTEN,FREIHEITSGRAD,WERT\n1,1,UZ,0\n",
       "stamm-reaktionen.csv, Zeile 2: unbekannter Freiheitsgrad \"UZ\""},
      {"reaktionen", "LASTFALL,KNOTEN,FREIHEITSGRAD,WERT\n1,1,\"UX,0\n",
       "stamm-reaktionen.csv, Zeile 2: Anführungszeichen nicht geschlossen"},
      {"verschiebungen", "", "stamm-verschiebungen.csv: leer, die Kopfzeile fehlt"},
      {"reaktionen", "LASTFALL,KNOTEN,FREIHEITSGRAD,WERT\n1,1,UX,-2e150\n",
       "stamm-reaktionen.csv, Zeile 2: WERT \"-2e150\" ist zu groß (höchstens 1e150)"},
  };
  for (const Row& row : rows) {
    Workspace ws;
    // The complete export is written first and one table then overwritten, so the fault can come
    // from that table alone.
    auswertung_test::hand_export().write(ws, "stamm");
    ws.write("stamm-" + row.file + ".csv", row.text);
    auswertung::Results r;
    EXPECT_EQ(row.message, auswertung::read_results("stamm", r));
  }
}

// A table cut anywhere, as a run killed while it wrote leaves it, is never read as whole: a cut
// inside a row is refused with its file and line; a cut at a row's end by the table that no
// longer matches the others (a case with fewer nodes or values, a node without coordinates).
// The loads have no such partner, nor has a table cut right after its header (a run without
// reactions writes just that): the equilibrium catches their cut, except for the elements.
TEST(ReadResults, EveryCutOfATableIsNoticed) {
  const auswertung_test::ExportFiles whole = auswertung_test::hand_export();
  const std::pair<std::string, std::string> tables[] = {{"knoten", whole.knoten},
                                                        {"lasten", whole.lasten},
                                                        {"verschiebungen", whole.verschiebungen},
                                                        {"elemente", whole.elemente},
                                                        {"reaktionen", whole.reaktionen}};
  for (const auto& [name, text] : tables) {
    // The full length is left out, as that would be no cut; size 0 gives the empty file.
    for (std::size_t size = 0; size < text.size(); ++size) {
      Workspace ws;
      whole.write(ws, "stamm");
      const std::string cut = text.substr(0, size);
      ws.write("stamm-" + name + ".csv", cut);
      auswertung::Results r;
      // Starts as true so that the check below shows read_results has cleared it: a cut table is
      // faulty in content, but the file could be read.
      bool unreadable = true;
      const std::string fault = auswertung::read_results("stamm", r, &unreadable);
      const std::string what = name + " cut to " + std::to_string(size) + " bytes";
      EXPECT_FALSE(unreadable) << what;
      const bool at_row_end = !cut.empty() && cut.back() == '\n';
      if (cut.empty()) {
        EXPECT_EQ("stamm-" + name + ".csv: leer, die Kopfzeile fehlt", fault) << what;
      } else if (!at_row_end) {
        const auto lines = std::count(cut.begin(), cut.end(), '\n') + 1;
        EXPECT_EQ("stamm-" + name + ".csv, Zeile " + std::to_string(lines) +
                      ": die Zeile endet ohne Zeilenende, die Tabelle ist unvollständig",
                  fault)
            << what;
      } else if (const bool header_only = cut.find('\n') + 1 == cut.size();
                 name == "elemente" && header_only) {
        // The one cut that looks whole: a run whose elements gave no values would write it.
        EXPECT_EQ("", fault) << what;
        EXPECT_TRUE(r.element_keys.empty()) << what;
      } else if (name == "lasten" || (name == "reaktionen" && header_only)) {
        // Either the reader refuses the cut or some load case is clearly out of balance. With the
        // load rows gone, the reactions find no counterpart, and the other way round. The bound of
        // 1e-9 lies well above the rounding that the equilibrium test allows.
        double worst = 0.0;
        for (const auswertung::Case& c : r.cases)
          worst = std::max(worst, auswertung::equilibrium(r, c).relative);
        EXPECT_TRUE(!fault.empty() || worst > 1e-9) << what;
      } else {
        // What remains are cuts at a row's end that another table, or another load case of the
        // same table, must expose.
        EXPECT_NE("", fault) << what;
      }
    }
  }
}

// Tables that are whole by their rows but do not belong together: a load case with fewer
// nodes, fewer or other element values or reactions than the others, named with its line.
TEST(ReadResults, TablesThatDoNotMatchNameTheLine) {
  struct Row {
    std::string file, from, to, message;
  };
  const std::vector<Row> rows{
      {"verschiebungen", "1,3,0,0,0.0025\n", "",
       "stamm-verschiebungen.csv, Zeile 3: Lastfall 1 endet nach 2 von 3 Knoten, die Tabelle "
       "ist unvollständig"},
      {"verschiebungen", "2,3,0.004,0,0.0012\n", "",
       "stamm-verschiebungen.csv, Zeile 6: Lastfall 2 endet nach 2 von 3 Knoten, die Tabelle "
       "ist unvollständig"},
      {"elemente", "1,2,STAB,,SIGMA,-0.5\n", "",
       "stamm-elemente.csv, Zeile 20: Element 2 STAB SIGMA fehlt in Lastfall 1"},
      {"elemente", "2,2,STAB,,SIGMA,0.75\n", "",
       "stamm-elemente.csv, Zeile 24: Lastfall 2 endet nach 11 von 12 Werten, die Tabelle ist "
       "unvollständig"},
      {"elemente", "2,3,DREIECK,,SIGV,5.5677643628300215\n", "2,4,STAB,,F,1\n",
       "stamm-elemente.csv, Zeile 25: Element 4 STAB F fehlt in Lastfall 1"},
      {"reaktionen", "2,1,UX,-5\n2,1,UY,2.25\n2,3,UY,1.75\n", "",
       "stamm-reaktionen.csv, Zeile 4: Lastfall 2 fehlt, die Tabelle ist unvollständig"},
      {"reaktionen", "1,3,UY,5\n", "",
       "stamm-reaktionen.csv, Zeile 6: Reaktion an Knoten 3 UY fehlt in Lastfall 1"},
  };
  for (const Row& row : rows) {
    Workspace ws;
    auswertung_test::ExportFiles f = auswertung_test::hand_export();
    // Any name other than the first two selects the reactions, so a row for the nodes or loads
    // would need a branch of its own.
    std::string* text = row.file == "verschiebungen" ? &f.verschiebungen
                        : row.file == "elemente"     ? &f.elemente
                                                     : &f.reaktionen;
    const std::size_t at = text->find(row.from);
    // Guards the replace below, which throws for npos, and reports a row whose text no longer
    // occurs in the hand export.
    ASSERT_NE(std::string::npos, at) << row.from;
    // The searched text includes the line end, so an empty replacement removes the row without
    // leaving a blank line, and the rows after it move up by one.
    text->replace(at, row.from.size(), row.to);
    f.write(ws, "stamm");
    auswertung::Results r;
    bool unreadable = true;
    EXPECT_EQ(row.message, auswertung::read_results("stamm", r, &unreadable));
    EXPECT_FALSE(unreadable) << row.message;
  }
}

}  // namespace
