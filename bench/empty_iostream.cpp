// An empty C++ program with the C++ runtime and its console streams loaded, as every program
// that talks to the console through iostream has them: the baseline of peak memory.
#include <iostream>

int main() { std::cout.flush(); }
