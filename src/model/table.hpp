// Table: the one 1-based, column-major table of the program.
// Holds   R x C values, zero at construction; the first index runs fastest. R = 0 (RunTable):
//         the row count is given when the run starts, from the limits it runs under; C stays
//         fixed. Small tables of a fixed shape (an element matrix, a node's coordinates) keep R.
// Checks  every index in debug and sanitizer builds (assert); release builds trust callers,
//         whose bounds are checked where the data enters the program.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <vector>

// Position of entry (i, j) of a table with the given row count: the storage formula.
constexpr std::size_t column_major(int i, int j, int rows) {
  return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(rows) +
         static_cast<std::size_t>(i - 1);
}

template <class T, int R, int C = 1>
struct Table {
  static_assert(R > 0 && C > 0);
  std::array<T, static_cast<std::size_t>(R) * C> a{};

  static constexpr int size() { return R * C; }

  T& operator()(int i) {
    assert(1 <= i && i <= R * C);
    return a[column_major(i, 1, R * C)];
  }
  const T& operator()(int i) const {
    assert(1 <= i && i <= R * C);
    return a[column_major(i, 1, R * C)];
  }
  T& operator()(int i, int j) {
    assert(1 <= i && i <= R && 1 <= j && j <= C);
    return a[column_major(i, j, R)];
  }
  const T& operator()(int i, int j) const {
    assert(1 <= i && i <= R && 1 <= j && j <= C);
    return a[column_major(i, j, R)];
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

// The same table with its row count chosen at run time.
template <class T, int C>
struct Table<T, 0, C> {
  static_assert(C > 0);
  Table() = default;
  explicit Table(int rows)
      : a(static_cast<std::size_t>(rows) * static_cast<std::size_t>(C)), R(rows) {
    assert(rows >= 0);
  }

  int size() const { return R * C; }

  T& operator()(int i) {
    assert(1 <= i && i <= R * C);
    return a[column_major(i, 1, R * C)];
  }
  const T& operator()(int i) const {
    assert(1 <= i && i <= R * C);
    return a[column_major(i, 1, R * C)];
  }
  T& operator()(int i, int j) {
    assert(1 <= i && i <= R && 1 <= j && j <= C);
    return a[column_major(i, j, R)];
  }
  const T& operator()(int i, int j) const {
    assert(1 <= i && i <= R && 1 <= j && j <= C);
    return a[column_major(i, j, R)];
  }
  T* at(int i) {
    assert(1 <= i && i <= R * C);
    return a.data() + (i - 1);
  }
  const T* at(int i) const {
    assert(1 <= i && i <= R * C);
    return a.data() + (i - 1);
  }

 private:
  std::vector<T> a;
  int R = 0;
};

template <class T, int C = 1>
using RunTable = Table<T, 0, C>;

// A two-character name (degree-of-freedom names of the command file); starts as two zero bytes.
struct Name2 {
  char c[2]{0, 0};
  friend bool operator==(const Name2&, const Name2&) = default;
  bool blank() const { return c[0] == ' ' && c[1] == ' '; }
};
