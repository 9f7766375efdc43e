// tragwerk-nummer: renumbers the nodes of a structure file for a small band width.
#include <iostream>
#include <string>
#include <vector>

#include "nummer/renumber.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return nummer::run(args, std::cout, std::cerr);
}
