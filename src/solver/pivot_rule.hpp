// The one rule by which every solver finds a mechanism: a pivot of the Cholesky factorization is
// judged against the diagonal its equation started from (the assembled value, or the support's
// 1.0E30), so that the band solver, CHOLMOD and any later solver refuse the same decks.
#pragma once

// How a pivot ends: usable, not positive (zero, negative or NaN: the square root fails), or so
// small beside its diagonal that it is rounding noise of a zero (the structure can move).
enum class PivotVerdict { Sound, NotPositive, Vanishes };

// A pivot below PIVOT_THRESHOLD times its starting diagonal vanishes. Why 1e-10:
// - A real pivot is the stiffness the equation keeps when the equations before it are free,
//   over its own diagonal; it is at least 1/(K(i,i) * inverse of K at (i,i)) in any order.
//   Members of 1e-8 of their neighbours' stiffness give 1e-8 in a truss and 8e-10 in a frame;
//   a cantilever of n beams numbered from its support gives about 1/n^3 at its tip: 1e-9 for
//   1,000 beams (CHOLMOD's order takes them at 0.1). The support's 1.0E30 is judged against
//   itself, and an equation beside a support loses only its coupling squared over 1.0E30.
// - Rounding noise of a singular matrix is a few hundred units of the last place (2.2e-16) of
//   the values cancelled: 1e-16..1e-14 for a truss without a support or a free node, 0 for a
//   node without element. Where long members turn as a rigid body, the axial stiffness times
//   the lever arm squared is what cancels, and the noise grows with it: 3e-13 for a frame of
//   three beams on one pin, 2e-11 for a chain of 100 beams on one pin, some 1e-10 beyond 300.
// 1e-10 lies below the real ratios above and above the noise of every mechanism of fewer
// than some 300 beams in a row; a larger one whose noise passes leaves loads and reactions out
// of balance, which the equilibrium check after each load case reports.
inline constexpr double PIVOT_THRESHOLD = 1e-10;

inline PivotVerdict pivot_verdict(double pivot, double diagonal) {
  if (!(pivot > 0.0)) return PivotVerdict::NotPositive;  // also catches NaN
  if (pivot < PIVOT_THRESHOLD * diagonal) return PivotVerdict::Vanishes;
  return PivotVerdict::Sound;
}
