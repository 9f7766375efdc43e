// The words of the import: group names (LAGER, LAST, LASTSUMME or elements) and references
// ("NAME = TYP W2 ..."), from the command line or a mapping file.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "elements/element_kinds.hpp"
#include "gmsh/import.hpp"
#include "model/model.hpp"

namespace gmshimport {

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values other than
// EOF, and bytes above 127, as in UTF-8 umlauts, are negative where char is signed.
std::string upper(std::string_view s) {
  std::string u(s);
  for (char& ch : u) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return u;
}

// Runs of separators give no empty words: "3,,0.2" yields two words, so a value left out between
// commas moves the later ones forward.
std::vector<std::string> words_of(std::string_view s, bool commas_too) {
  std::vector<std::string> w;
  std::string cur;
  for (char ch : s) {
    if (ch == ' ' || ch == '\t' || ch == '\r' || (commas_too && ch == ',')) {
      if (!cur.empty()) w.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  // The last word has no separator behind it, so the loop has not stored it yet.
  if (!cur.empty()) w.push_back(cur);
  return w;
}

// Accepts a word only when strtod consumes all of it, so "12x" fails. The ERANGE test refuses
// overflow, the isfinite test refuses "inf" and "nan", which strtod itself accepts. On failure v
// may already have been overwritten.
bool to_real(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  v = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && errno != ERANGE && std::isfinite(v);
}

std::string trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

}  // namespace

// Gives the group name and its entry; origin opens every message, so the caller passes the place
// the text came from.
std::pair<std::string, ReferenceEntry> parse_reference(std::string_view text,
                                                       const std::string& origin) {
  // The last "=" separates, so a group name may contain one itself: "LAGER UX=0 = 3 0.2" gives the
  // name "LAGER UX=0", type 3 and the value 0.2.
  const std::size_t eq = text.rfind('=');
  if (eq == std::string_view::npos)
    throw ImportFault(origin + ": \"GRUPPE = TYP WERT ...\" erwartet, ohne \"=\"");
  std::string name = trim(text.substr(0, eq));
  // Quotes go after trimming, so blanks inside them stay part of the name. The size test keeps a
  // lone quote from counting as both ends, where size() - 2 would wrap around.
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
    name = name.substr(1, name.size() - 2);
  if (name.empty()) throw ImportFault(origin + ": der Gruppenname vor \"=\" fehlt");

  const std::vector<std::string> words = words_of(text.substr(eq + 1), true);
  if (words.empty()) throw ImportFault(origin + ": der Elementtyp nach \"=\" fehlt");
  ReferenceEntry entry;
  entry.origin = origin;
  // The order matters: to_real fills entry.type before the right side looks it up.
  if (!to_real(words[0], entry.type) || first_kind_of_code(entry.type) == nullptr)
    throw ImportFault(origin + ": Elementtyp \"" + words[0] +
                      "\" gibt es nicht; 1 und 2 Dreiecke, 3 und 5 Vierecke, 4 Stab, 9 Balken");
  // The type plus at most six values makes seven words.
  if (words.size() > 7)
    throw ImportFault(origin + ": höchstens sechs Werte nach dem Elementtyp, " +
                      std::to_string(words.size() - 1) + " angegeben");
  for (std::size_t k = 1; k < words.size(); ++k) {
    double v = 0.0;
    if (!to_real(words[k], v)) throw ImportFault(origin + ": \"" + words[k] + "\" ist keine Zahl");
    entry.values.push_back(v);
  }
  return {name, entry};
}

SelfWeightOption parse_self_weight(std::string_view text, const std::string& origin) {
  const std::vector<std::string> words = words_of(text, true);
  if (words.size() < 4 || words.size() > 5)
    throw ImportFault(origin + ": \"LASTFALL, WICHTE, GX, GY[, GZ]\" erwartet, " +
                      std::to_string(words.size()) + " Werte angegeben");
  // Zeros stand in for an omitted GZ: "1, 25, 0, -1" gives load case 1, gamma 25 and the direction
  // (0, -1, 0).
  double v[5] = {};
  for (std::size_t k = 0; k < words.size(); ++k)
    if (!to_real(words[k], v[k]))
      throw ImportFault(origin + ": \"" + words[k] + "\" ist keine Zahl");
  SelfWeightOption w;
  w.origin = origin;
  // The range is tested before the casts, since converting a double outside the range of int is
  // undefined. 1.5 fails the last test because the cast gives 1.
  if (!(v[0] >= 1.0 && v[0] <= 9999.0 && v[0] == static_cast<int>(v[0])))
    throw ImportFault(origin + ": der Lastfall " + words[0] +
                      " ist keine ganze Zahl von 1 bis 9999");
  w.load_case = static_cast<int>(v[0]);
  w.gamma = v[1];
  if (!(w.gamma >= 0.0)) throw ImportFault(origin + ": die Wichte " + words[1] + " ist negativ");
  w.g = {v[2], v[3], v[4]};
  if (w.g[0] == 0.0 && w.g[1] == 0.0 && w.g[2] == 0.0)
    throw ImportFault(origin + ": die Richtung (GX, GY, GZ) ist null");
  return w;
}

std::map<std::string, ReferenceEntry> parse_mapping(std::string_view text,
                                                    const std::string& label) {
  std::map<std::string, ReferenceEntry> refs;
  std::size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    // A last line without a newline runs to the end of the text; start then lies past the end and
    // the loop stops.
    if (nl == std::string_view::npos) nl = text.size();
    const std::string line = trim(text.substr(start, nl - start));
    start = nl + 1;
    // Counted before blank and comment lines are skipped, so the number in messages matches the
    // file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::string origin = label + ", Zeile " + std::to_string(number);
    auto [name, entry] = parse_reference(line, origin);
    // A repeated name is refused, not overwritten, and the message names the first place. Names
    // compare after trimming and unquoting, case-sensitively, so "A" with and without quotes is
    // the same group.
    if (refs.count(name))
      throw ImportFault(origin + ": die Gruppe \"" + name + "\" steht schon in " +
                        refs[name].origin);
    refs[name] = entry;
  }
  return refs;
}

// The first word decides, in upper or lower case. A name with another first word, or none, returns
// the rule as default-constructed; it is not a fault.
GroupRule parse_group_name(const std::string& name) {
  const std::vector<std::string> w = words_of(name, false);
  GroupRule rule;
  if (w.empty()) return rule;
  const std::string first = upper(w[0]);
  const std::string group = "Gruppe \"" + name + "\": ";

  if (first == "LAGER") {
    rule.role = GroupRole::Support;
    for (std::size_t k = 1; k < w.size(); ++k) {
      const std::size_t eq = w[k].find('=');
      // Without "=", eq is npos and substr takes the whole word, so "UX" means UX with value 0 and
      // "UX=0.5" prescribes 0.5. "UX=" is refused because to_real rejects an empty string.
      DofValue d{upper(w[k].substr(0, eq)), 0.0};
      if (eq != std::string::npos && !to_real(w[k].substr(eq + 1), d.value))
        throw ImportFault(group + "\"" + w[k].substr(eq + 1) + "\" ist kein Verschiebungswert");
      if (d.name.empty()) throw ImportFault(group + "Freiheitsgrad vor \"=\" fehlt");
      rule.dofs.push_back(d);
    }
    if (rule.dofs.empty())
      throw ImportFault(group + "LAGER ohne Freiheitsgrad; z. B. \"LAGER UX UY\"");
    return rule;
  }

  if (first == "LAST" || first == "LASTSUMME") {
    rule.role = first == "LAST" ? GroupRole::Load : GroupRole::LoadTotal;
    double lf = 0.0;
    // The bounds are checked before the cast to int below, and the floor comparison refuses
    // fractions such as 1.5.
    if (w.size() < 2 || !to_real(w[1], lf) || lf != std::floor(lf) || lf < 1.0 || lf > 99999.0)
      throw ImportFault(group + "nach " + first + " fehlt der Lastfall (1 bis 99999); z. B. \"" +
                        first + " 1 UY -10\"");
    rule.load_case = static_cast<int>(lf);
    // Each component is either one word, "UX=5", or two, "UY -10". "LAST 2 UX=5 UY -10" gives load
    // case 2 with UX 5 and UY -10.
    for (std::size_t k = 2; k < w.size(); ++k) {
      const std::size_t eq = w[k].find('=');
      DofValue d{upper(w[k].substr(0, eq)), 0.0};
      std::string value;
      if (eq != std::string::npos) {
        value = w[k].substr(eq + 1);
      } else if (k + 1 < w.size()) {
        // Advancing k here consumes the value, so the loop does not read it as the next component.
        value = w[++k];
      }
      // A component at the end of the name without a value leaves value empty, which to_real
      // refuses, so one test covers missing and malformed values.
      if (d.name.empty() || !to_real(value, d.value))
        throw ImportFault(group + "nach dem Freiheitsgrad \"" + d.name +
                          "\" fehlt der Lastwert; z. B. \"" + first + " 1 UY -10\"");
      rule.dofs.push_back(d);
    }
    if (rule.dofs.empty())
      throw ImportFault(group + first + " ohne Lastkomponente; z. B. \"" + first + " 1 UY -10\"");
    return rule;
  }
  return rule;
}

}  // namespace gmshimport
