/*
 * Looks up three CSV texts by stem, skips each header line and turns the remaining rows into maps
 * keyed for direct lookup.
 */
#include "e2e/exported_values.hpp"

#include <sstream>

namespace e2e {

namespace {

// A trailing empty field is dropped: "1,2," gives two fields, "1,,2" three.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream s(line);
  for (std::string x; std::getline(s, x, ',');) f.push_back(x);
  return f;
}

}  // namespace

ExportedValues exported_values(const std::map<std::string, std::string>& files,
                               const std::string& stem) {
  ExportedValues r;
  // A missing file throws std::out_of_range here.
  std::stringstream el(files.at(stem + "-elemente.csv")), u(files.at(stem + "-verschiebungen.csv")),
      re(files.at(stem + "-reaktionen.csv"));
  std::string line;
  std::getline(el, line);  // the headers
  while (std::getline(el, line)) {
    const auto f = fields(line);
    // An empty node field is stored as node 0.
    r.ends[{std::stoi(f[1]), f[3].empty() ? 0 : std::stoi(f[3]), f[4]}] = std::stod(f[5]);
  }
  std::getline(u, line);
  while (std::getline(u, line)) {
    const auto f = fields(line);
    std::vector<double> v;
    for (std::size_t k = 2; k < f.size(); ++k) v.push_back(std::stod(f[k]));
    r.u[{std::stoi(f[0]), std::stoi(f[1])}] = v;
  }
  std::getline(re, line);
  while (std::getline(re, line)) {
    const auto f = fields(line);
    // Column 0 is not in the key, so later rows overwrite earlier ones.
    r.reactions[{std::stoi(f[1]), f[2]}] = std::stod(f[3]);
  }
  return r;
}

}  // namespace e2e
