// read_slot_entry: one entry of named slots as RAND and FEDE read it.
// Reads   NFG, the block's mode (fixed columns or free-field); the entry's record
//         "(A1,I4,5X,3(A2,8X,F10.0))" and, when NFG > 3 in fixed columns, its continuation
//         "(A1,9X,3(A2,8X,F10.0))" with slots 4 to 6.
// Writes  marker, the node and the six slots of the entry.
// Stops   a record that cannot be read returns false (read_data_record has reported it).
#include <span>

#include "input/slot_entry.hpp"

bool read_slot_entry(ReaderState& S, std::string_view block, const FormatText& record,
                     const FormatText& continuation, char& marker, SlotEntry& e) {
  auto& name = e.name;
  auto& value = e.value;
  const InItem first[] = {marker,   e.KN,    name(1),  value(1), name(2),  value(2), name(3),
                          value(3), name(4), value(4), name(5),  value(5), name(6),  value(6)};
  const std::size_t fields = S.free_records && M.NFG > 3 ? 14 : 8;  // free: one record
  if (!read_data_record(S, block, record, std::span(first, fields))) return false;
  if (M.NFG > 3 && !S.free_records) {
    const InItem second[] = {marker, name(4), value(4), name(5), value(5), name(6), value(6)};
    if (!read_data_record(S, block, continuation, second)) return false;
  }
  return true;
}
