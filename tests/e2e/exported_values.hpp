// The values of a run's CSV export as the end-to-end tests compare them with closed forms.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace e2e {

struct ExportedValues {
  std::map<std::tuple<int, int, std::string>, double> ends;  // (element, node, name)
  std::map<std::pair<int, int>, std::vector<double>> u;      // (load case, node)
  std::map<std::pair<int, std::string>, double> reactions;   // (node, freedom), the last case's
};

// From the files of the run's folder: STEM-elemente.csv, -verschiebungen.csv, -reaktionen.csv.
ExportedValues exported_values(const std::map<std::string, std::string>& files,
                               const std::string& stem = "x");

}  // namespace e2e
