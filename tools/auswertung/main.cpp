// tragwerk-auswertung: combinations, envelopes and equilibrium from the CSV export of tragwerk.
#include <iostream>
#include <string>
#include <vector>

#include "auswertung/auswertung.hpp"
#include "common/guarded.hpp"

int main(int argc, char** argv) {
  return tools::guarded("tragwerk-auswertung", std::cerr, [&] {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return auswertung::run(args, std::cout, std::cerr);
  });
}
