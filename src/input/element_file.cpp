// The element file E, unit 52: one unformatted record per element, in the order of the input,
// of 3 + NKE 32-bit integers: IEL, IREF, NKE, KNE(1..NKE).
// Writes  by the ELEM block, as read; the node count written is held to 0..MAX_ELEMENT_NODES, the
//         places KNE has (an element outside 1..3 has been reported, and the run stops before E
//         is read). For the elements of today the record is 3 + NKE values as it always was.
// Reads   by the assembly and the element results, after a rewind, NEL records in file order.
// Stops   a record that is missing, short, or whose node count does not match its length ends
//         the run in the file layer.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "units/units.hpp"
#include "input/input.hpp"

namespace {

[[noreturn]] void refuse_node_count() {
  file_failure("READ", UNIT_E, "Elementsatz passt nicht zu seiner Knotenzahl");
}

// The record copied by READ_UNF, when it crosses the end of the piece read ahead.
ElementRecord read_element_record_copied() {
  std::array<std::int32_t, 3 + MAX_ELEMENT_NODES> record{};
  const int count = READ_UNF(UNIT_E, record, 3);
  if (record[2] < 0 || record[2] > MAX_ELEMENT_NODES || count != 3 + record[2]) refuse_node_count();
  ElementRecord e;
  e.IEL = record[0];
  e.IREF = record[1];
  e.NKE = record[2];
  for (int j = 1; j <= e.NKE; ++j) e.KNE(j) = record[static_cast<std::size_t>(2 + j)];
  return e;
}

}  // namespace

ElementRecord write_element_record(int IEL, int IREF, int NKE, const ElementNodes& KNE) {
  const int nodes = std::clamp(NKE, 0, MAX_ELEMENT_NODES);
  std::array<std::int32_t, 3 + MAX_ELEMENT_NODES> record{IEL, IREF, nodes};
  ElementRecord written{.IEL = IEL, .IREF = IREF, .NKE = nodes, .KNE = {}};
  for (int j = 1; j <= nodes; ++j) {
    record[static_cast<std::size_t>(2 + j)] = KNE(j);
    written.KNE(j) = KNE(j);
  }
  WRITE_UNF(UNIT_E, std::span(record.data(), static_cast<std::size_t>(3 + nodes)));
  return written;
}

ElementRecord read_element_record() {
  // Where the record stands in the piece read ahead (every record but the few that cross a
  // piece's end): no copy through READ_UNF.
  const std::span<const char> in = integer_record_in_memory(UNIT_E, 3);
  if (in.empty()) return read_element_record_copied();
  const auto value = [&](int k) {
    std::int32_t v = 0;
    std::memcpy(&v, in.data() + sizeof v * static_cast<std::size_t>(k - 1), sizeof v);
    return v;
  };
  const int count = static_cast<int>(in.size() / sizeof(std::int32_t));
  ElementRecord e;
  e.IEL = value(1);
  e.IREF = value(2);
  e.NKE = value(3);
  if (e.NKE < 0 || e.NKE > MAX_ELEMENT_NODES || count != 3 + e.NKE) refuse_node_count();
  for (int j = 1; j <= e.NKE; ++j) e.KNE(j) = value(3 + j);
  return e;
}
