// tragwerk-plot: draws a deck of tragwerk, and with file P its deformed shape.
#include <iostream>
#include <string>
#include <vector>

#include "common/guarded.hpp"
#include "plot/plot.hpp"

int main(int argc, char** argv) {
  return tools::guarded("tragwerk-plot", std::cerr, [&] {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return plot::run(args, std::cout, std::cerr);
  });
}
