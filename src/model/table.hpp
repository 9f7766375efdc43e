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
#include <type_traits>
#include <vector>

// Position of entry (i, j) of a table with the given row count: the storage formula.
constexpr std::size_t column_major(int i, int j, int rows) {
  return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(rows) +
         static_cast<std::size_t>(i - 1);
}

template <class T, int R, int C = 1>
class Table {
  static_assert(R >= 0 && C > 0);
  static constexpr bool sized_at_run = R == 0;
  struct FixedRows {};

 public:
  Table() = default;  // a fixed table: all zero; a run table: no rows until it is given them
  explicit Table(int rows) requires sized_at_run
      : a(static_cast<std::size_t>(rows) * static_cast<std::size_t>(C)),
        rows_(rows) {
    assert(rows >= 0);
  }

  constexpr int size() const { return rows() * C; }

  T& operator()(int i) {
    assert(1 <= i && i <= size());
    return a[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(int i) const {
    assert(1 <= i && i <= size());
    return a[static_cast<std::size_t>(i - 1)];
  }
  T& operator()(int i, int j) {
    assert(1 <= i && i <= rows() && 1 <= j && j <= C);
    return a[column_major(i, j, rows())];
  }
  const T& operator()(int i, int j) const {
    assert(1 <= i && i <= rows() && 1 <= j && j <= C);
    return a[column_major(i, j, rows())];
  }
  // Address of entry i, for record transfers of consecutive values.
  T* at(int i) {
    assert(1 <= i && i <= size());
    return a.data() + (i - 1);
  }
  const T* at(int i) const {
    assert(1 <= i && i <= size());
    return a.data() + (i - 1);
  }

 private:
  constexpr int rows() const {
    if constexpr (sized_at_run) {
      return rows_;
    } else {
      return R;
    }
  }

  std::conditional_t<sized_at_run, std::vector<T>, std::array<T, static_cast<std::size_t>(R) * C>>
      a{};
  [[no_unique_address]] std::conditional_t<sized_at_run, int, FixedRows> rows_{};
};

// A table whose row count the run chooses, from the limits it runs under.
template <class T, int C = 1>
using RunTable = Table<T, 0, C>;

// A two-character name (degree-of-freedom names of the command file); starts as two zero bytes.
struct Name2 {
  char c[2]{0, 0};
  friend bool operator==(const Name2&, const Name2&) = default;
  bool blank() const { return c[0] == ' ' && c[1] == ' '; }
};
