// Table: the one 1-based, column-major table of the program.
// Holds   R x C values, zero at construction; the first index runs fastest.
// Checks  every index in debug and sanitizer builds (assert); release builds trust callers,
//         whose bounds are checked where the data enters the program.
#pragma once

#include <array>
#include <cassert>

template <class T, int R, int C = 1>
struct Table {
  static_assert(R > 0 && C > 0);
  std::array<T, static_cast<std::size_t>(R) * C> a{};

  static constexpr int rows() { return R; }
  static constexpr int cols() { return C; }
  static constexpr int size() { return R * C; }

  T& operator()(int i) {
    assert(1 <= i && i <= R * C);
    return a[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(int i) const {
    assert(1 <= i && i <= R * C);
    return a[static_cast<std::size_t>(i - 1)];
  }
  T& operator()(int i, int j) {
    assert(1 <= i && i <= R && 1 <= j && j <= C);
    return a[static_cast<std::size_t>((j - 1) * R + (i - 1))];
  }
  const T& operator()(int i, int j) const {
    assert(1 <= i && i <= R && 1 <= j && j <= C);
    return a[static_cast<std::size_t>((j - 1) * R + (i - 1))];
  }
  // Address of entry i, for record transfers of consecutive values.
  T* at(int i) {
    assert(1 <= i && i <= R * C);
    return a.data() + (i - 1);
  }
  const T* at(int i) const {
    assert(1 <= i && i <= R * C);
    return a.data() + (i - 1);
  }
};

// A two-character name (degree-of-freedom names of the command file); starts as two zero bytes.
struct Name2 {
  char c[2]{0, 0};
  friend bool operator==(const Name2&, const Name2&) = default;
  bool blank() const { return c[0] == ' ' && c[1] == ' '; }
};
