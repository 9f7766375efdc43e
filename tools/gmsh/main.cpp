// tragwerk-gmsh: turns a Gmsh mesh into a deck of tragwerk.
#include <iostream>
#include <string>
#include <vector>

#include "common/guarded.hpp"
#include "gmsh/import.hpp"

int main(int argc, char** argv) {
  return tools::guarded("tragwerk-gmsh", std::cerr, [&] {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return gmshimport::run(args, std::cout, std::cerr);
  });
}
