// tragwerk-druck: shows the report of tragwerk as the printer prints it.
#include <iostream>
#include <string>
#include <vector>

#include "common/guarded.hpp"
#include "druck/druck.hpp"

int main(int argc, char** argv) {
  return tools::guarded("tragwerk-druck", std::cerr, [&] {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return druck::run(args, std::cin, std::cout, std::cerr);
  });
}
