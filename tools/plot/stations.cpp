// The section forces along loaded beams from the export's table STAMM-schnittgroessen.csv:
// the rows of one load case by element, and the diagram's component at each of them.
// Stops   a header other than the table's, a row of the wrong field count or a field that is
//         not a number: PlotError naming the file and the line.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "plot/diagram_quantity.hpp"
#include "plot/plot.hpp"

namespace plot {

namespace {

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) f.push_back(field);
  if (!line.empty() && line.back() == ',') f.emplace_back();
  return f;
}

bool number(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  v = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && errno == 0 && std::isfinite(v);
}

}  // namespace

Stations read_stations(const std::string& text, const std::string& file_name, int LF, bool space) {
  const std::string header =
      space ? "LASTFALL,ELEMENT,X,N,QY,QZ,MT,MY,MZ" : "LASTFALL,ELEMENT,X,N,Q,M";
  const std::size_t width = space ? 9 : 6;
  Stations out;
  std::istringstream in(text);
  std::string line;
  int number_of_line = 0;
  const auto fault = [&](const std::string& what) {
    return PlotError("Datei \"" + file_name + "\", Zeile " + std::to_string(number_of_line) + ": " +
                     what);
  };
  while (std::getline(in, line)) {
    ++number_of_line;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number_of_line == 1) {
      if (line != header) throw fault("Kopfzeile \"" + header + "\" erwartet");
      continue;
    }
    const std::vector<std::string> f = fields_of(line);
    if (f.size() != width)
      throw fault(std::to_string(f.size()) + " Felder statt " + std::to_string(width));
    std::vector<double> v(width);
    for (std::size_t i = 0; i < width; ++i)
      if (!number(f[i], v[i])) throw fault("Feld " + std::to_string(i + 1) + " ist keine Zahl");
    if (static_cast<int>(v[0]) != LF) continue;
    Station st;
    st.x = v[2];
    if (space) {
      for (std::size_t k = 0; k < 6; ++k) st.values[k] = v[3 + k];
    } else {
      st.values = {v[3], v[4], 0.0, 0.0, 0.0, v[5]};
    }
    out[static_cast<int>(v[1])].push_back(st);
  }
  if (number_of_line == 0) throw fault("die Datei ist leer");
  return out;
}

void add_stations(const Structure& s, const Stations& stations, ForceDiagram& d) {
  // The component the ends give, with the diagram's sign (QY turned: the diagram's is dMZ/dx).
  const DiagramQuantity* q =
      diagram_quantity(d.quantity.empty() ? std::string(1, d.what) : d.quantity);
  if (q == nullptr) return;
  const auto k = static_cast<std::size_t>(q->station);
  const double sign = q->station_sign;
  for (const Element& e : s.elements) {
    const auto at = stations.find(e.number);
    if (at == stations.end() || e.shape != ElementShape::Beam || !d.ends.count(e.number)) continue;
    std::vector<std::array<double, 2>>& row = d.stations[e.number];
    for (const Station& st : at->second) {
      const double v = sign * st.values[k];
      row.push_back({st.x, std::abs(v) <= d.noise ? 0.0 : v});
    }
  }
}

}  // namespace plot
