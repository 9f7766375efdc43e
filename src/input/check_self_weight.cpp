// check_self_weight: the EIGE records against the structure, after the whole input, and the
// loads they put on the elements.
// Reads   M.EIGE; ELEMENTS, REF, NREF, NDIM; the run's load cases LF1..LFMAX of BELA.
// Writes  for each faulty record one message naming its line (its first fault), IFEHL = 1; for
//         a sound one its direction normalised and, for every element of its reference, derived
//         loads appended to STLA: a beam's gamma*A per length as line loads GL along the global
//         axes (one a component of g that is not zero), a bar's gamma*A and a plane
//         element's gamma*t as the kind EG with g (a bar half of the weight to each node, a
//         triangle a third, the other plane elements the integrals of their shape functions).
// Holds   the order of the checks: the fields (load case, reference, gamma and one component),
//         the load case, the reference (0: all), gamma not negative, g not zero and in a plane
//         structure without a z component.
#include <cmath>

#include "format/formats.hpp"
#include "model/element_loads.hpp"
#include "model/model.hpp"
#include "units/unit_numbers.hpp"
#include "units/units.hpp"
#include "input/reader_state.hpp"

namespace {

bool sound(ReaderState& S, SelfWeight& w) {
  const auto fault = [&S](const FormatText& fmt, std::initializer_list<OutItem> items) {
    WRITE(UNIT_REPORT, fmt, items);
    S.IFEHL = 1;
    return false;
  };
  if (w.fields < 4) return fault(F_EIGE_TOO_FEW_FIELDS, {w.line});
  if (w.LF < S.LF1 || w.LF > S.LFMAX)
    return fault(F_EIGE_LOAD_CASE_OUTSIDE, {w.LF, w.line, S.LF1, S.LFMAX});
  if (w.IREF != 0 && load_carrier(w.IREF) == LoadCarrier::Unknown)
    return fault(F_EIGE_REFERENCE_MISSING, {w.IREF, w.line});
  if (w.gamma < 0.0) return fault(F_EIGE_GAMMA_NEGATIVE, {w.gamma, w.line});
  const double length = std::sqrt(w.g[0] * w.g[0] + w.g[1] * w.g[1] + w.g[2] * w.g[2]);
  if (!(length > 0.0) || (M.NDIM == 2 && w.g[2] != 0.0))
    return fault(F_EIGE_DIRECTION_WRONG, {w.line});
  for (double& c : w.g) c /= length;
  return true;
}

Name2 name(char a, char b) {
  Name2 n;
  n.c[0] = a;
  n.c[1] = b;
  return n;
}

void derive_loads(const SelfWeight& w) {
  for (std::size_t i = 0; i < M.ELEMENTS.size(); ++i) {
    const ElementRecord& e = M.ELEMENTS[i];
    if (w.IREF != 0 && e.IREF != w.IREF) continue;
    const LoadCarrier c = load_carrier(e.IREF);
    if (c == LoadCarrier::Unknown) continue;
    ElementLoad load;
    load.IEL = e.IEL;
    load.LF = w.LF;
    load.line = w.line;
    load.p = static_cast<int>(i) + 1;
    load.derived = true;
    if (c == LoadCarrier::PlaneBeam || c == LoadCarrier::SpaceBeam) {
      const double q = w.gamma * M.REF(e.IREF, 3);
      load.kind = name('G', 'L');
      for (int k = 0; k < M.NDIM; ++k) {
        if (w.g[static_cast<std::size_t>(k)] == 0.0) continue;
        load.direction = name('G', static_cast<char>('X' + k));
        load.values = {q * w.g[static_cast<std::size_t>(k)], 0.0, 0.0, 0.0};
        M.STLA.push_back(load);
      }
      continue;
    }
    // A bar's A is REF(n,3), a plane element's thickness t REF(n,2).
    const double per_volume = c == LoadCarrier::Bar ? M.REF(e.IREF, 3) : M.REF(e.IREF, 2);
    load.kind = name('E', 'G');
    load.direction = name(' ', ' ');
    load.values = {w.gamma * per_volume, w.g[0], w.g[1], w.g[2]};
    M.STLA.push_back(load);
  }
}

}  // namespace

void check_self_weight(ReaderState& S) {
  for (SelfWeight& w : M.EIGE)
    if (sound(S, w)) derive_loads(w);
}
