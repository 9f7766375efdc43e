// GESAMT: assemble the GS-MATRIX onto file G, one band row per record, element by element.
// Reads   NEL element records of file E (rewound), NKN, NGL, NDIM, NFG, NBAND, XKN, REF.
// Writes  G (unit 70, opened here): record L = band row L, values beyond column NGL 0.0; at the
//         end G holds NGL records, a row that no element reaches reading as zeros. XE and
//         ElementStiffness for each element; RS(1..NGL) as record markers (1.0: L written).
// Holds   rows are read, completed and written back in element order, each element's rows in
//         its degree-of-freedom order; only the upper triangle of ElementStiffness is read.
// Stops   with a message and STOP() for a node outside 1..NKN (before its coordinates are
//         copied), a reference number outside 1..20 or a type code no element provides for,
//         a node count that does not fit the element, and an element whose stiffness is
//         undefined. Rows written for earlier elements stay on G.
#include <algorithm>
#include <cassert>

#include "format/formats.hpp"
#include "model/model.hpp"
#include "driver/stop.hpp"
#include "units/units.hpp"
#include "elements/elements.hpp"
#include "input/input.hpp"
#include "solver/solver.hpp"

void GESAMT() {
  // G: one band row of NBAND reals per record.
  OPEN(UNIT_G, "G", OpenStatus::New, Access::Direct, Form::Unformatted, 8 * M.NBAND);
  REWIND(UNIT_E);
  for (int L = 1; L <= M.NGL; ++L) M.RS(L) = 0.0;

  for (int e = 1; e <= M.NEL; ++e) {
    const ElementRecord r = read_element_record();
    element_for_assembly(r);
    const int NKE = r.NKE;
    const ElementNodes& KNE = r.KNE;

    // Add the element matrix row by row: the band row where the file layer holds it (started
    // from zeros when no element has reached it yet), the columns on and right of the
    // diagonal added to it.
    int NR = 0;
    for (int i = 1; i <= NKE; ++i) {
      for (int j = 1; j <= M.NFG; ++j) {
        ++NR;
        const int L = equation_of(KNE(i), j);
        double* const row = direct_record_to_write(UNIT_G, L);  // row[m-1]: value m of row L
        if (M.RS(L) <= 0.0)
          for (int m = 0; m < M.NBAND; ++m) row[m] = 0.0;
        int NC = 0;
        for (int i2 = 1; i2 <= NKE; ++i2) {
          for (int j2 = 1; j2 <= M.NFG; ++j2) {
            ++NC;
            const int LC = equation_of(KNE(i2), j2);
            if (LC < L) continue;  // stored in row LC by symmetry
            assert(LC - L + 1 <= M.NBAND);
            const double k = M.ElementStiffness(std::min(NR, NC), std::max(NR, NC));
            row[LC - L] = row[LC - L] + k;
          }
        }
        M.RS(L) = 1.0;
      }
    }
  }

  // Rows no element reached read as zeros.
  extend_direct(UNIT_G, M.NGL);
}
