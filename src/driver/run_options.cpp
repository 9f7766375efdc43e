// decode_run_flags: the six one-character flags of the *DRU record as named booleans. "J" turns
// a report on; "N" turns off what is on by default (echo, file R, file P); any other character,
// a blank included, leaves the default.
#include "driver/driver.hpp"

RunOptions decode_run_flags(const RunFlags& FLAGS) {
  return {.check_only = FLAGS(1) == 'T',
          .echo_input = FLAGS(2) != 'N',
          .print_displacements = FLAGS(3) == 'J',
          .print_element_results = FLAGS(4) == 'J',
          .print_reactions = FLAGS(5) == 'J',
          .keep_reaction_rows = FLAGS(5) != 'N',
          .write_p = FLAGS(6) != 'N'};
}
