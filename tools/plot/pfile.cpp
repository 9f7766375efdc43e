// File P: the node translations the program writes, NKN records a load case, the load cases
// in order from LF1 to LFMAX, no header. A record is "(I5,3X,3(E12.4))" with NDIM values, read
// here with the program's own FORMAT reader; CR LF and LF line ends are both taken. A node
// number above 99,999 (the large mode) is printed whole, its field widened by the extra digits
// and the values moved right as far.
// Stops   with a PlotError naming the file and the record: a record that is too short or too
//         long for NDIM values, a blank or non-numeric field, a node number out of turn, a block
//         cut short, more records than load cases, too few records for the load case asked for.
#include <cassert>
#include <istream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "format/format.hpp"
#include "format/formats.hpp"
#include "plot/plot.hpp"

namespace plot {

namespace {

constexpr std::size_t NUMBER_COLUMNS = 5 + 3;  // I5, 3X
constexpr std::size_t VALUE_WIDTH = 12;        // E12.4

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Columns a node number takes beyond the five of its field.
std::size_t widened_by(int node) {
  std::size_t digits = 1;
  for (; node >= 10; node /= 10) ++digits;
  return digits > 5 ? digits - 5 : 0;
}

// A record whose node field is widened by extra columns as one of five: the number apart, its
// field blank. False when the widened field holds no number.
bool take_widened_node(std::string& r, std::size_t extra, int& node) {
  const std::string field = r.substr(0, 5 + extra);
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  node = 0;
  for (std::size_t k = first; k < field.size(); ++k) {
    if (field[k] < '0' || field[k] > '9' || node > 99999999) return false;
    node = node * 10 + (field[k] - '0');
  }
  r = std::string(5, ' ') + r.substr(5 + extra);
  return true;
}

std::vector<std::string> records_of(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string r = bytes.substr(start, end - start);
    if (!r.empty() && r.back() == '\r') r.pop_back();
    records.push_back(r);
    start = end + 1;
  }
  return records;
}

// Which field of the record does not convert, with its columns and text: the record read up to
// the end of each field in turn, the fields beyond reading as blanks. A record whose node field
// was widened by extra columns comes with that field taken out (take_widened_node); the columns
// named are those of the record as written.
std::string not_a_number(const std::string& r, int NDIM, std::size_t extra) {
  int node = 0;
  Vec3 v{0.0, 0.0, 0.0};
  std::size_t col = 0, w = 5;
  for (int j = 0; j <= NDIM; ++j) {
    col = j == 0 ? 0 : NUMBER_COLUMNS + VALUE_WIDTH * static_cast<std::size_t>(j - 1);
    w = j == 0 ? 5 : VALUE_WIDTH;
    const std::string head = r.substr(0, col + w);
    if (format_read_line(F_P_RECORD, head, {node, v[0], v[1], v[2]}) != ReadResult::Ok) break;
  }
  const std::size_t shift = col == 0 ? 0 : extra;  // the node field itself is read before
  return ", Spalten " + std::to_string(col + shift + 1) + "-" + std::to_string(col + shift + w) +
         ": \"" + r.substr(col, w) + "\" ist keine Zahl";
}

}  // namespace

Translations read_translations(std::istream& in, const std::string& file_name, int NKN, int NDIM,
                               int LF, int LF1, int LFMAX) {
  assert(NKN >= 1 && NDIM >= 2 && NDIM <= 3 && LF1 <= LF && LF <= LFMAX);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<std::string> records = records_of(bytes);
  const std::string file = "Datei P \"" + file_name + "\"";
  const std::size_t nkn = static_cast<std::size_t>(NKN);
  const std::size_t width = NUMBER_COLUMNS + VALUE_WIDTH * static_cast<std::size_t>(NDIM);

  // The count first: it tells a file of another structure or a cut run at once.
  const std::size_t load_cases = static_cast<std::size_t>(LFMAX - LF1 + 1);
  const std::size_t block = static_cast<std::size_t>(LF - LF1);
  if (records.size() > load_cases * nkn)
    throw PlotError(file + " hat " + std::to_string(records.size()) + " Sätze, die Struktur mit " +
                    std::to_string(NKN) + " Knoten und " + std::to_string(load_cases) +
                    (load_cases == 1 ? " Lastfall" : " Lastfällen") + " höchstens " +
                    std::to_string(load_cases * nkn) + ": gehört P zu einer anderen Struktur?");
  if (records.size() < (block + 1) * nkn)
    throw PlotError(file + " hat " + std::to_string(records.size()) +
                    " Sätze, zu wenige für Lastfall " + std::to_string(LF) +
                    ": er steht in den Sätzen " + std::to_string(block * nkn + 1) + " bis " +
                    std::to_string((block + 1) * nkn) + " (" + std::to_string(NKN) +
                    " Sätze je Lastfall, ab Lastfall " + std::to_string(LF1) + ")");
  if (records.size() % nkn != 0)
    throw PlotError(file + " hat " + std::to_string(records.size()) +
                    " Sätze, kein Vielfaches der " + std::to_string(NKN) +
                    " Knoten: der letzte Lastfall ist unvollständig");

  // Every record, so that a damaged file is never half believed.
  Translations u(nkn, Vec3{0.0, 0.0, 0.0});
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::string r = records[i];
    const std::string where = file + ", Satz " + std::to_string(i + 1);
    const int expected_node = static_cast<int>(i % nkn) + 1;
    const std::size_t extra = widened_by(expected_node);
    if (r.size() < width + extra)
      throw PlotError(where + ": " + std::to_string(r.size()) + " Zeichen, erwartet " +
                      std::to_string(width + extra) + " (Knotennummer und " + std::to_string(NDIM) +
                      " Verschiebungen)");
    if (!blank(std::string_view(r).substr(width + extra)))
      throw PlotError(where + ": mehr als " + std::to_string(NDIM) +
                      " Verschiebungen: gehört P zu einer Struktur mit anderem NDIM?");
    for (int j = 0; j < NDIM; ++j) {
      const std::size_t col = NUMBER_COLUMNS + extra + VALUE_WIDTH * static_cast<std::size_t>(j);
      if (blank(std::string_view(r).substr(col, VALUE_WIDTH)))
        throw PlotError(where + ", Spalten " + std::to_string(col + 1) + "-" +
                        std::to_string(col + VALUE_WIDTH) + ": leer statt einer Zahl");
    }
    int node = 0;
    if (extra > 0 && !take_widened_node(r, extra, node))
      throw PlotError(where + ", Spalten 1-" + std::to_string(5 + extra) + ": \"" +
                      records[i].substr(0, 5 + extra) + "\" ist keine Knotennummer");
    Vec3 v{0.0, 0.0, 0.0};
    int field_node = 0;
    const ReadResult result = NDIM == 3
                                  ? format_read_line(F_P_RECORD, r, {field_node, v[0], v[1], v[2]})
                                  : format_read_line(F_P_RECORD, r, {field_node, v[0], v[1]});
    if (result != ReadResult::Ok) throw PlotError(where + not_a_number(r, NDIM, extra));
    if (extra == 0) node = field_node;
    if (node != expected_node)
      throw PlotError(where + ": Knoten " + std::to_string(node) + " statt " +
                      std::to_string(expected_node) + " (die Sätze eines Lastfalls stehen in " +
                      "Knotenfolge)");
    if (i / nkn == block) u[i % nkn] = v;
  }
  return u;
}

}  // namespace plot
