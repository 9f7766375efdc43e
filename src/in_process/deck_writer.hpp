// The deck writer: the records of a command file and a structure file in the columns the reader
// takes them from (the FORMATs of the *DRU, *TYP and block records), for the tools that make
// decks and for the tests that generate them. Every function returns whole lines, each ended by
// "\n", without trailing blanks; "last" puts the "*" that ends a block into column 1.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace deck_writer {

// A real in a ten-column input field, right-justified: a decimal point always, the shortest text
// that reads back exactly, in nine columns where it can so that a blank separates it from the
// field before; a value that no text reads back exactly gets the closest in nine.
std::string real_field(double v);

// An integer right-justified in width columns.
std::string integer_field(long long v, int width);

// *DRU with the six flags; each after its label, as in the examples ("TEST:N ECHO:J ...").
std::string dru_record(std::string_view six_flags);
// *TYP: NDIM, NFG, the element type codes (at most two) and the names of the freedoms.
std::string typ_record(int NDIM, int NFG, const std::vector<double>& types,
                       const std::vector<std::string>& names);

// A record in fixed columns refuses a number wider than its field (std::invalid_argument).
// The layout of a block's records. Fixed: the legacy columns, numbers of at most four digits.
// Free: the large mode's free-field records ("*,12345,0.5,1.5"), announced by "FREI" on the
// block's keyword line; only a run with --ohne-grenzen reads them.
enum class Layout { Fixed, Free };
inline constexpr long long FIXED_NUMBER_LIMIT = 9999;  // the four columns of I4
// The layout a block needs whose largest number (node, element, reference) is given.
inline Layout layout_for(long long largest_number) {
  return largest_number > FIXED_NUMBER_LIMIT ? Layout::Free : Layout::Fixed;
}

// A block's keyword line, with an optional text after the keyword.
std::string keyword_line(std::string_view keyword, std::string_view text = {});
// The keyword line of a block in the layout: "KOOR FREI" for free-field records.
std::string keyword_line(std::string_view keyword, Layout layout);

// A real in a free field: the shortest text that reads back exactly, the point always written.
std::string free_real(double v);

std::string koor_record(bool last, int node, std::span<const double> x,
                        Layout layout = Layout::Fixed);
std::string elem_record(bool last, int number, int reference, std::span<const int> nodes,
                        Layout layout = Layout::Fixed);
std::string refe_record(bool last, int number, double type, std::span<const double> values,
                        Layout layout = Layout::Fixed);
// A beam's reference with its shear values (a plane beam's A_Q and nu, a space beam's A_Qy and
// A_Qz): the record marked "+" and its continuation, which carries the mark; free-field one
// record, the six values then the two.
std::string refe_shear_entry(bool last, int number, double type, std::span<const double> values,
                             std::span<const double, 2> shear, Layout layout = Layout::Fixed);
// A RAND entry: node and its slots (name, prescribed value), three a record; above three
// freedoms (NFG > 3) the entry takes a second record, which carries the mark. A free-field
// entry is one record with all its slots.
std::string rand_entry(bool last, int node,
                       const std::vector<std::pair<std::string, double>>& slots, int NFG,
                       Layout layout = Layout::Fixed);
std::string bela_record(bool last, int node, int load_case, std::span<const double> values,
                        Layout layout = Layout::Fixed);
// A GELE entry: element, end, and its slots (release name, stiffness), three a record, continued
// above three freedoms like a RAND entry.
std::string gele_entry(bool last, int element, int end,
                       const std::vector<std::pair<std::string, double>>& slots, int NFG,
                       Layout layout = Layout::Fixed);
// A FEDE entry: node and its slots (degree-of-freedom name, stiffness), laid out as a RAND entry.
std::string fede_entry(bool last, int node,
                       const std::vector<std::pair<std::string, double>>& slots, int NFG,
                       Layout layout = Layout::Fixed);

// An EIGE record: load case, reference (0: every reference), weight density gamma, the gravity
// direction gx, gy, gz.
std::string eige_record(bool last, int load_case, int reference, double gamma,
                        std::span<const double, 3> g, Layout layout = Layout::Fixed);

// An STLA record: element, load case, kind and direction (two characters each), its values (at
// most four; those left out are not written, the fields the record gives end there).
std::string stla_record(bool last, int element, int load_case, const std::string& kind,
                        const std::string& direction, std::span<const double> values,
                        Layout layout = Layout::Fixed);

}  // namespace deck_writer
