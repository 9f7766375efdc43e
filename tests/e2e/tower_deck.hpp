// A space frame of any size for the large mode's end-to-end tests.
#pragma once

#include <string>

namespace e2e {

// A tower of beams and bars, n x n nodes in each of n storeys 3 m apart, clamped at the ground
// and pushed at the top (free-field records where a number needs more than four digits), one
// load case: n = 12 some 10^4 equations and 2*10^9 operations of its factor, n = 16 some 10^10.
// Its command file: tower_commands().
std::string tower_deck(int n);
// The command file: computed without echo, displacements and reactions, no file P.
std::string tower_commands();

}  // namespace e2e
