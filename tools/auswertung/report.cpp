// The evaluation as text tables (German, for the eye) and as one CSV file (for a spreadsheet).
// Holds   the text rounds to six significant digits and shows values within rounding noise as 0
//         (noise.cpp); a combination shows its displacements, section forces (end forces with
//         --endkraefte) and reactions. The CSV carries %.17g, so that it reads back to the same
//         doubles. CSV layout: TABELLE,FALL,ELEMENT,ART,KNOTEN,GROESSE,WERT; TABELLE
//         GLEICHGEWICHT (GROESSE FX, FY, FZ, MX, MY, MZ as the dimension has them and REST, the
//         relative residual), LAST, VERSCHIEBUNG, ELEMENT, REAKTION (the values of a combination
//         by superposition, as computed, the end forces as the export has them), MAXIMUM and
//         MINIMUM (the envelope of the values shown: FALL the governing case; a reaction with
//         ART AUFLAGER).
#include <cstdio>

#include "auswertung/auswertung.hpp"

namespace auswertung {

namespace {

std::string number(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v == 0.0 ? 0.0 : v);  // no "-0"
  return buf;
}

// Fills up on the right and never cuts: a text of width or more characters comes back unchanged,
// so its row shifts instead of losing a name. "Größe" has 7 bytes but 5 characters, so width 9
// adds 4 blanks; counting bytes would add 2 and skew the column.
std::string pad(const std::string& s, std::size_t width) {
  // Width in characters: count UTF-8 lead bytes only.
  std::size_t chars = 0;
  for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
  return s + std::string(chars < width ? width - chars : 0, ' ');
}

// Width in bytes, which equals characters for numbers and ASCII headings; text with umlauts goes
// through pad. At %.6g a finite double takes at most 13 characters (-1.23457e+150), so a column of
// 14 keeps a blank before it.
std::string right(const std::string& s, std::size_t width) {
  return std::string(s.size() < width ? width - s.size() : 0, ' ') + s;
}

// The names for values(), place by place: both reports pair the two lists by position, so a change
// of order or length here needs the same change there.
std::vector<std::string> components(int ndim) {
  if (ndim == 2) return {"FX", "FY", "MZ"};
  return {"FX", "FY", "FZ", "MX", "MY", "MZ"};
}

// In the plane the one moment is that about Z, moment[2], not the first of the array.
std::vector<double> values(int ndim, const Equilibrium& e) {
  if (ndim == 2) return {e.force[0], e.force[1], e.moment[2]};
  return {e.force[0], e.force[1], e.force[2], e.moment[0], e.moment[1], e.moment[2]};
}

// Load cases first, then combinations. Both reports use the position in this list as the index
// into e.equilibrium, which must hold its entries in the same order. The pointers reach into r and
// e and last only as long as those vectors stay unchanged.
std::vector<const Case*> all_cases(const Results& r, const Evaluation& e) {
  std::vector<const Case*> all;
  for (const Case& c : r.cases) all.push_back(&c);
  for (const Case& c : e.combinations) all.push_back(&c);
  return all;
}

// Quotes only where a comma, quote or line break would break the row, and doubles inner quotes:
// a"b becomes "a""b".
std::string csv_field(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

}  // namespace

namespace {

// The sums of the equilibrium as shown: a sum within rounding noise of its scale as 0, unless the
// case fails (then its numbers say how).
std::vector<double> shown_sums(int ndim, const Equilibrium& e, double tolerance) {
  std::vector<double> v = values(ndim, e);
  if (e.relative > tolerance) return v;
  // The first entries are forces, the rest moments, and each kind is measured against its own
  // scale: index 2 is MZ in the plane but FZ in space.
  const std::size_t forces = ndim == 2 ? 2 : 3;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (is_noise(v[i], i < forces ? e.scale : e.moment_scale)) v[i] = 0.0;
  return v;
}

std::string element_heading(bool end_forces) { return end_forces ? "Endkräfte" : "Schnittgrößen"; }

// Appends combination n to t. The index n runs through e.shown, e.definitions, e.warnings and
// e.combinations alike, so these must stay parallel. The numbers come from e.shown, whereas
// csv_report writes those of e.combinations.
void combination_text(const Results& r, const Evaluation& e, std::size_t n, std::string& t) {
  const Shown& s = e.shown[n];
  t += e.definitions[n] + "\n";
  if (!e.export_stem.empty())
    t += "  im Export " + e.export_stem + " als Lastfall " +
         std::to_string(combination_load_cases(r, e.combinations.size())[n]) + "\n";
  if (!e.warnings[n].empty()) t += "  WARNUNG: " + e.warnings[n] + "\n";
  t += "  Verschiebungen\n  " + pad("Knoten", 8);
  for (const std::string& d : r.dofs) t += right(d, 14);
  t += "\n";
  for (const auto& [node, u] : s.displacements) {
    t += "  " + pad(std::to_string(node), 8);
    for (double v : u) t += right(number("%.6g", v), 14);
    t += "\n";
  }
  t += "  " + element_heading(e.end_forces) + "\n  " + pad("Element", 9) + pad("Art", 9) +
       pad("Knoten", 8) + pad("Größe", 9) + right("Wert", 14) + "\n";
  for (std::size_t i = 0; i < e.sections.keys.size(); ++i) {
    const ElementKey& k = e.sections.keys[i];
    // A kind without values per node has an empty node field; pad turns it into 8 blanks, so the
    // columns after it stay in line.
    t += "  " + pad(std::to_string(k.element), 9) + pad(k.kind, 9) + pad(k.node, 8) +
         pad(k.value, 9) + right(number("%.6g", s.sections[i]), 14) + "\n";
  }
  t += "  Auflagerreaktionen\n  " + pad("Knoten", 8) + pad("Freiheitsgrad", 15) +
       right("Wert", 14) + "\n";
  for (std::size_t i = 0; i < r.reaction_keys.size(); ++i)
    t += "  " + pad(std::to_string(r.reaction_keys[i].node), 8) + pad(r.reaction_keys[i].dof, 15) +
         right(number("%.6g", s.reactions[i]), 14) + "\n";
}

}  // namespace

// Expects e to be evaluated from this same r: its lists are read by position against r.cases,
// r.reaction_keys and e.sections.keys, without a check of their lengths. The tolerance decides
// only the display; e is not changed.
std::string text_report(const Results& r, const Evaluation& e, double tolerance) {
  std::string t;
  const std::vector<const Case*> all = all_cases(r, e);

  t += "GLEICHGEWICHT: Summe der Lasten und Auflagerreaktionen, Momente um den Ursprung\n";
  t += pad("Fall", 12);
  for (const std::string& c : components(r.ndim)) t += right(c, 14);
  t += right("Rest relativ", 14) + "\n";
  for (std::size_t i = 0; i < all.size(); ++i) {
    t += pad(all[i]->name, 12);
    for (double v : shown_sums(r.ndim, e.equilibrium[i], tolerance))
      t += right(number("%.6g", v), 14);
    t += right(number("%.3g", e.equilibrium[i].relative), 14);
    // The same strict comparison as in shown_sums, so a marked row is also one with its sums
    // unrounded. A residual equal to the tolerance still passes.
    if (e.equilibrium[i].relative > tolerance) t += "  ZU GROSS";
    t += "\n";
  }

  if (!e.combinations.empty()) {
    t += "\nKOMBINATIONEN\n";
    for (std::size_t n = 0; n < e.combinations.size(); ++n) combination_text(r, e, n, t);
  }

  // Compares addresses, not contents: envelope_cases must point to the combinations member of this
  // very object. In a memberwise copy of e it would still point into the source, and the heading
  // would name the load cases.
  const bool over_combinations = e.envelope_cases == &e.combinations;
  t += "\nUMHÜLLENDE der " + element_heading(e.end_forces) + " über die " +
       (over_combinations ? "Kombinationen" : "Lastfälle") + "\n";
  // The last heading and the last case name of a row go without pad, as no column follows them.
  t += pad("Element", 9) + pad("Art", 9) + pad("Knoten", 8) + pad("Größe", 9) +
       right("Maximum", 14) + "  " + pad("maßgebend", 10) + right("Minimum", 14) + "  " +
       "maßgebend\n";
  for (std::size_t i = 0; i < e.sections.keys.size(); ++i) {
    const ElementKey& k = e.sections.keys[i];
    const Extreme& x = e.elements[i];
    t += pad(std::to_string(k.element), 9) + pad(k.kind, 9) + pad(k.node, 8) + pad(k.value, 9) +
         right(number("%.6g", x.max), 14) + "  " + pad(x.max_case, 10) +
         right(number("%.6g", x.min), 14) + "  " + x.min_case + "\n";
  }
  // Left out entirely when there are no span extremes, unlike the two envelopes around it, whose
  // headings are written even for empty tables.
  if (!e.span.empty()) {
    t += "\nUMHÜLLENDE der Schnittgrößen im Feld der belasteten Balken (X vom ersten Knoten)\n";
    t += pad("Element", 9) + pad("Größe", 9) + right("Maximum", 14) + "  " + pad("maßgebend", 10) +
         right("bei X", 12) + right("Minimum", 14) + "  " + pad("maßgebend", 10) +
         right("bei X", 12) + "\n";
    for (const SpanExtreme& x : e.span)
      t += pad(std::to_string(x.element), 9) + pad(x.value, 9) + right(number("%.6g", x.max), 14) +
           "  " + pad(x.max_case, 10) + right(number("%.6g", x.max_x), 12) +
           right(number("%.6g", x.min), 14) + "  " + pad(x.min_case, 10) +
           right(number("%.6g", x.min_x), 12) + "\n";
  }
  t += "\nAUFLAGERREAKTIONEN\n";
  t += pad("Knoten", 8) + pad("Freiheitsgrad", 15) + right("Maximum", 14) + "  " +
       pad("maßgebend", 10) + right("Minimum", 14) + "  maßgebend\n";
  for (std::size_t i = 0; i < r.reaction_keys.size(); ++i) {
    const ReactionKey& k = r.reaction_keys[i];
    const Extreme& x = e.reactions[i];
    t += pad(std::to_string(k.node), 8) + pad(k.dof, 15) + right(number("%.6g", x.max), 14) + "  " +
         pad(x.max_case, 10) + right(number("%.6g", x.min), 14) + "  " + x.min_case + "\n";
  }
  return t;
}

// Takes no tolerance, so the equilibrium sums are written as computed, even those the text shows
// as 0. The extremes in e.span are not written here.
std::string csv_report(const Results& r, const Evaluation& e) {
  std::string t = "TABELLE,FALL,ELEMENT,ART,KNOTEN,GROESSE,WERT\n";
  // Gives each row all seven columns, unused ones empty: GLEICHGEWICHT,LF1,,,,FX,0. Only fall and
  // value pass through csv_field, since case names and degrees of freedom may hold free text; the
  // other arguments are fixed words, numbers or checked kinds and must need no quoting.
  auto row = [&t](const std::string& table, const std::string& fall, const std::string& element,
                  const std::string& kind, const std::string& node, const std::string& value,
                  double v) {
    t += table + "," + csv_field(fall) + "," + element + "," + kind + "," + node + "," +
         csv_field(value) + "," + number("%.17g", v) + "\n";
  };
  const std::vector<const Case*> all = all_cases(r, e);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::vector<std::string> names = components(r.ndim);
    const std::vector<double> v = values(r.ndim, e.equilibrium[i]);
    for (std::size_t k = 0; k < names.size(); ++k)
      row("GLEICHGEWICHT", all[i]->name, "", "", "", names[k], v[k]);
    row("GLEICHGEWICHT", all[i]->name, "", "", "", "REST", e.equilibrium[i].relative);
  }
  for (const Case& c : e.combinations) {
    // Each vector holds its values in the order of r.dofs and must not be longer, as k indexes
    // both.
    for (const auto& [node, v] : c.loads)
      for (std::size_t k = 0; k < v.size(); ++k)
        row("LAST", c.name, "", "", std::to_string(node), r.dofs[k], v[k]);
    for (const auto& [node, v] : c.displacements)
      for (std::size_t k = 0; k < v.size(); ++k)
        row("VERSCHIEBUNG", c.name, "", "", std::to_string(node), r.dofs[k], v[k]);
    // These rows keep the names and signs of the export, while MAXIMUM and MINIMUM below follow
    // e.sections. With section_table turning the end forces, FLAENGS 5 at the first node of a
    // BALKEN2 stands here as FLAENGS 5 but enters the envelope as N -5.
    for (std::size_t i = 0; i < r.element_keys.size(); ++i) {
      const ElementKey& k = r.element_keys[i];
      row("ELEMENT", c.name, std::to_string(k.element), k.kind, k.node, k.value,
          c.element_values[i]);
    }
    for (std::size_t i = 0; i < r.reaction_keys.size(); ++i)
      row("REAKTION", c.name, "", "", std::to_string(r.reaction_keys[i].node),
          r.reaction_keys[i].dof, c.reactions[i]);
  }
  // Two rows per key, as the maximum and the minimum may come from different cases and FALL has
  // room for one.
  for (std::size_t i = 0; i < e.sections.keys.size(); ++i) {
    const ElementKey& k = e.sections.keys[i];
    row("MAXIMUM", e.elements[i].max_case, std::to_string(k.element), k.kind, k.node, k.value,
        e.elements[i].max);
    row("MINIMUM", e.elements[i].min_case, std::to_string(k.element), k.kind, k.node, k.value,
        e.elements[i].min);
  }
  // A support belongs to no element, so ELEMENT stays empty and ART tells these rows from the
  // section forces in the same two tables.
  for (std::size_t i = 0; i < r.reaction_keys.size(); ++i) {
    const ReactionKey& k = r.reaction_keys[i];
    row("MAXIMUM", e.reactions[i].max_case, "", "AUFLAGER", std::to_string(k.node), k.dof,
        e.reactions[i].max);
    row("MINIMUM", e.reactions[i].min_case, "", "AUFLAGER", std::to_string(k.node), k.dof,
        e.reactions[i].min);
  }
  return t;
}

}  // namespace auswertung
