// The section forces of the element results with tragwerk-plot's signs, from the end forces the
// export holds (the forces on the element at each end, in its local axes): the section at a
// beam's first node is the face whose outward normal runs against the member, so its forces are
// the end forces turned; at the second node the end forces as they are. Q is dM/dx (the plot's
// convention): Q = FQUER at the first end and -FQUER at the second (space beams: QY from FQUERY
// so, QZ = dMY/dx from FQUERZ with the sign of the other forces). A bar's force is its N, one
// value for both ends. Every other value (stresses, a release's relative displacement) is shown
// as it is: it has no sign that flips between the ends.
// Holds   a beam's first node is the node of its first row in the table (the export writes the
//         first end first); a key of the table is used once.
#include <map>

#include "auswertung/auswertung.hpp"

namespace auswertung {

namespace {

struct Rename {
  const char* kind;
  const char* from;
  const char* to;
  double first, second;  // the signs at the first and at the second end
};

constexpr Rename RENAMES[] = {
    {"STAB", "F", "N", 1.0, 1.0},           {"BALKEN2", "FLAENGS", "N", -1.0, 1.0},
    {"BALKEN2", "FQUER", "Q", 1.0, -1.0},   {"BALKEN2", "MBZ", "M", -1.0, 1.0},
    {"BALKEN3", "FLAENGS", "N", -1.0, 1.0}, {"BALKEN3", "FQUERY", "QY", 1.0, -1.0},
    {"BALKEN3", "FQUERZ", "QZ", -1.0, 1.0}, {"BALKEN3", "MTORS", "MT", -1.0, 1.0},
    {"BALKEN3", "MBY", "MY", -1.0, 1.0},    {"BALKEN3", "MBZ", "MZ", -1.0, 1.0},
};

const Rename* rename_of(const ElementKey& k) {
  for (const Rename& r : RENAMES)
    if (k.kind == r.kind && k.value == r.from) return &r;
  return nullptr;
}

}  // namespace

SectionTable section_table(const Results& r, bool end_forces) {
  SectionTable t;
  std::map<int, std::string> first_node;  // element -> the node of its first row
  for (std::size_t i = 0; i < r.element_keys.size(); ++i) {
    ElementKey key = r.element_keys[i];
    first_node.emplace(key.element, key.node);
    double sign = 1.0;
    if (const Rename* rn = end_forces ? nullptr : rename_of(key)) {
      sign = key.node == first_node.at(key.element) ? rn->first : rn->second;
      key.value = rn->to;
    }
    t.keys.push_back(key);
    t.from.push_back(i);
    t.sign.push_back(sign);
  }
  return t;
}

std::vector<double> section_values(const SectionTable& t, const Case& c) {
  std::vector<double> v(t.keys.size());
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = t.sign[i] * c.element_values[t.from[i]];
  return v;
}

}  // namespace auswertung
