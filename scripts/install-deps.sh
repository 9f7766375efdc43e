#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the companion tools need, when they
# are missing. Needs root (or sudo) only when something is missing.
set -euo pipefail

packages=(cmake ninja-build g++ clang libclang-rt-14-dev gfortran pkg-config libgtest-dev
          libbenchmark-dev liblapack-dev libcairo2-dev libboost-graph-dev gmsh
          poppler-utils qpdf time help2man groff-base less clang-format clang-tidy strace
          libsuitesparse-dev libopenblas-dev libtinyxml2-dev python3-vtk9 petsc-dev openmpi-bin)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q "${missing[@]}"
