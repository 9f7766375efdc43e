// What a load case's report prints of its tables (options --bericht, --bericht-knoten,
// --bericht-elemente). Without a selection every line, as always; the export files take every
// value whatever is selected.
#pragma once

#include <algorithm>
#include <vector>

struct ReportSelection {
  bool extremes = false;         // each table closes with its largest and smallest values
  bool nodes_listed = false;     // the node tables print only the nodes of `nodes`
  std::vector<int> nodes;        // ascending, each once
  bool elements_listed = false;  // the element table prints only the elements of `elements`
  std::vector<int> elements;     // ascending, each once

  // A table of its kind prints a line: its own list names it, or there is no list and no
  // extremes (the extremes alone replace the lines of a table without a list).
  [[nodiscard]] bool shows_node(int n) const {
    return nodes_listed ? std::binary_search(nodes.begin(), nodes.end(), n) : !extremes;
  }
  [[nodiscard]] bool shows_element(int IEL) const {
    return elements_listed ? std::binary_search(elements.begin(), elements.end(), IEL) : !extremes;
  }
};

// The whole report: the selection of a run without the options.
inline const ReportSelection WHOLE_REPORT{};
