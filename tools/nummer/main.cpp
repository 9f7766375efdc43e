// tragwerk-nummer: renumbers the nodes of a structure file for a small band width.
#include <iostream>
#include <string>
#include <vector>

#include "common/guarded.hpp"
#include "nummer/renumber.hpp"

int main(int argc, char** argv) {
  return tools::guarded("tragwerk-nummer", std::cerr, [&] {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return nummer::run(args, std::cout, std::cerr);
  });
}
