#!/usr/bin/env bash
# A floor's library sees only its own floor and those below it: a driver header included from the
# solver's floor does not build, and the same include from the driver's own floor does.
#   upward_include_fails.sh CXX BUILD_DIR
set -euo pipefail
cxx=${1:?the compiler}
floors=${2:?the build tree}/floors
probe='#include "driver/stop.hpp"'

if ! printf '%s\n' "$probe" | "$cxx" -std=c++20 -fsyntax-only -I"$floors/driver" -x c++ -; then
  echo "the driver's own floor does not see driver/stop.hpp" >&2
  exit 1
fi
if printf '%s\n' "$probe" | "$cxx" -std=c++20 -fsyntax-only -I"$floors/solver" -x c++ - 2> /dev/null; then
  echo "the solver's floor sees driver/stop.hpp: an upward include would build" >&2
  exit 1
fi
echo "an include from the solver's floor up to the driver does not build"
