// UNBOUNDED_PHASES: the large mode from the assembly to the last report, in memory.
// Reads   NEL element records of file E (rewound), NKN, NGL, NDIM, NFG, XKN, REF; NRB, RBKN,
//         RBNAME, RBWERT; the load records through BELA1.
// Writes  the console words GESAMT, RAND, CHOLBA, then BELA and VORRUE per load case, as the
//         band path writes them; the factor's memory below the size report; per load case the
//         banner and the reports of AUSVER, AUSSPA and the reactions, RS holding its
//         displacements. No file G or R: the stiffness and its factor stay in memory.
// Holds   the elements are checked as GESAMT checks them, in its order and with its messages,
//         before the first value is added; the supports take the penalty diagonal of RAND1, the
//         right-hand sides are those of BELA1, so that the displacements are the band path's.
//         All right-hand sides are built, then solved from the one factor in blocks.
// Stops   through STOP(): a refused element (AssemblyRefused), a support without its equation
//         (SupportsWrong), a matrix that is not positive definite (Singular, the equation on the
//         report, node and degree of freedom on standard error). Memory running out ends the
//         run as it ends any other.
#include "sparse/large_mode/unbounded_phases.hpp"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "driver/progress.hpp"
#include "driver/stop.hpp"
#include "elements/elements.hpp"
#include "format/formats.hpp"
#include "input/input.hpp"
#include "model/model.hpp"
#include "results/results.hpp"
#include "solver/solver.hpp"
#include "sparse/sparse.hpp"
#include "units/program_stop.hpp"
#include "units/units.hpp"

namespace {

// Load cases solved together: one block of right-hand sides for CHOLMOD.
constexpr sparse::Index SOLVE_BLOCK = 32;

struct Element {
  int IREF = 0;
  int NKE = 0;
  ElementNodes KNE;
};

// The equations of an element's degrees of freedom, node by node.
std::vector<int> equations_of(const Element& e) {
  std::vector<int> q;
  for (int i = 1; i <= e.NKE; ++i)
    for (int k = 1; k <= M.NFG; ++k) q.push_back(equation_of(e.KNE(i), k));
  return q;
}

// The element stiffness of e in ElementStiffness, as the band assembly computes it.
void stiffness_of(const Element& e) {
  load_element_coordinates(e.KNE, e.NKE);
  element_stiffness(element_kind(reference_type_code(e.IREF)), M.XE, e.IREF);
}

// The node and degree of freedom of equation q, for the line on standard error.
std::string node_and_freedom(sparse::Index q) {
  const sparse::Index n = (q - 1) / M.NFG + 1;
  const int k = static_cast<int>((q - 1) % M.NFG) + 1;
  return "Gleichung " + std::to_string(q) + ": Knoten " + std::to_string(n) + ", Freiheitsgrad " +
         std::string(M.FGNAME(k).c, 2);
}

// A failure of the solver that is no property of the structure: the files left as they are and
// CHOLMOD's words on standard error, status 2 as for any other failure of the program itself.
[[noreturn]] void solver_failed(const sparse::Result& r) {
  if (r.outcome == sparse::Outcome::OutOfMemory) throw std::bad_alloc();
  static std::string line;
  line = "Abbruch: Loeser CHOLMOD: " + r.message;
  close_all_units();
  throw ProgramStop{2, line};
}

sparse::Factorization factor(const sparse::SymmetricMatrix& K) {
  show_progress("CHOLBA (Zerlegung)");
  sparse::Factorization F;
  const sparse::Result r = F.factor(K);
  if (r.outcome == sparse::Outcome::NotPositiveDefinite ||
      r.outcome == sparse::Outcome::NotFinite) {
    // The band solver's message, in the program's own numbering of the equations.
    WRITE(UNIT_REPORT, F_CHOLESKY, {static_cast<int>(r.equation)});
    STOP(RunEnd::Singular, node_and_freedom(r.equation));
  }
  if (!r.ok()) solver_failed(r);
  const auto kbytes = (F.factor_bytes() + 1023) / 1024;
  WRITE(UNIT_REPORT, F_FACTOR_MEMORY,
        {static_cast<int>(std::min<std::size_t>(kbytes, 2147483647))});
  return F;
}

// The reactions of one load case in AUFLAG's lines when print, and to the listener.
void reaction_report(const std::vector<double>& reactions, bool print, ResultListener* listener) {
  if (print) WRITE(UNIT_REPORT, F_REACTION_HEADING);
  std::size_t s = 0;
  for_each_constrained_slot([&](const ConstrainedSlot& slot) {
    const double reaction = reactions[s++];
    if (print) {
      WRITE(UNIT_REPORT, F_REACTION_LABEL, {M.FGNAME(slot.k)});
      WRITE(UNIT_REPORT, F_REACTION_VALUE, {M.RBKN(slot.i), reaction});
    }
    if (listener) listener->reaction(M.RBKN(slot.i), slot.k, reaction);
  });
}

}  // namespace

// GESAMT's checks of every element in its order, then the pattern, then the values.
sparse::SymmetricMatrix assemble_stiffness() {
  REWIND(UNIT_E);
  std::vector<Element> elements;
  elements.reserve(static_cast<std::size_t>(M.NEL));
  sparse::PatternBuilder pattern(M.NGL);
  for (int e = 1; e <= M.NEL; ++e) {
    show_progress("GESAMT (Elemente pruefen)");
    const ElementRecord r = read_element_record();
    element_for_assembly(r);  // GESAMT's checks and messages; the matrix is made again below
    elements.push_back({r.IREF, r.NKE, r.KNE});
    // Every node lies in 1..NKN, so every equation in 1..NGL.
    if (!pattern.add_element(equations_of(elements.back())))
      throw std::logic_error("element equation outside the structure");
  }

  show_progress("GESAMT (Muster)");
  sparse::SymmetricMatrix K = pattern.finish();
  constexpr int rows = 12;  // ElementStiffness is 12 x 12, column by column
  for (const Element& e : elements) {
    show_progress("GESAMT (Steifigkeit)");
    stiffness_of(e);
    const sparse::ElementMatrix k{M.ElementStiffness.at(1), rows, e.NKE * M.NFG};
    if (!sparse::add_element(K, k, equations_of(e)))
      throw std::logic_error("element outside the pattern");
  }
  return K;
}

// RAND1's slots in its order, each checked as RAND1 checks it.
std::vector<sparse::ConstrainedSlot> constrained_slots() {
  std::vector<sparse::ConstrainedSlot> slots;
  for_each_constrained_slot([&slots](const ConstrainedSlot& s) {
    const int q = equation_of(M.RBKN(s.i), s.k);
    if (q < 1 || q > M.NGL) {
      WRITE(UNIT_REPORT, F_RAND_NODE_WRONG, {M.RBKN(s.i)});
      STOP(RunEnd::SupportsWrong);
    }
    slots.push_back({q, M.RBWERT(s.i, s.j)});
  });
  return slots;
}

void UNBOUNDED_PHASES(const RunOptions& options, const StructureInput& input,
                      ResultListener* listener) {
  // Assembly, supports, factorization: once.
  console_word(F_WORD_GESAMT);
  sparse::SymmetricMatrix K = assemble_stiffness();
  console_word(F_WORD_RAND);
  show_progress("RAND (Lager)");
  const std::vector<sparse::ConstrainedSlot> slots = constrained_slots();
  const std::optional<std::vector<double>> diagonal = sparse::impose_supports(K, slots);
  if (!diagonal) throw std::logic_error("support outside the structure");
  console_word(F_WORD_CHOLBA);
  sparse::Factorization F = factor(K);

  // The load cases a block of right-hand sides at a time: each one's right-hand side as BELA1
  // builds it (and the loads on the supports), the block solved from the one factor, then the
  // reports of its load cases from their displacements in RS. Memory: one block.
  const sparse::Index n = M.NGL;
  const int cases = std::max(0, input.LFMAX - input.LF1 + 1);
  const bool reactions_wanted = options.print_reactions || (listener && options.keep_reaction_rows);
  std::vector<double> B;
  std::vector<std::vector<double>> load_on_slot;
  const int block = static_cast<int>(SOLVE_BLOCK);
  for (int c0 = 0; c0 < cases; c0 += block) {
    const int k = std::min(block, cases - c0);
    B.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(k), 0.0);
    load_on_slot.assign(static_cast<std::size_t>(k), {});
    for (int c = 0; c < k; ++c) {
      show_progress("BELA (Lastfall)", c0 + c, cases);
      BELA1(input.LF1 + c0 + c, input.NBEL, input.IVORG);
      std::copy_n(M.RS.at(1), n, B.begin() + c * n);
      for_each_constrained_slot([&](const ConstrainedSlot& s) {
        load_on_slot[static_cast<std::size_t>(c)].push_back(M.RBLAST(s.i, s.j));
      });
    }
    show_progress("VORRUE (Lastfall)", c0, cases);
    const sparse::Result r = F.solve(std::span<double>(B), k, SOLVE_BLOCK);
    if (!r.ok()) solver_failed(r);

    for (int c = 0; c < k; ++c) {
      show_progress("Bericht (Lastfall)", c0 + c, cases);
      const int LF = input.LF1 + c0 + c;
      WRITE(UNIT_REPORT, F_LOAD_CASE_BANNER, {LF});
      console_word(F_WORD_BELA);
      console_word(F_WORD_VORRUE);
      const std::span<const double> u(B.data() + c * n, static_cast<std::size_t>(n));
      std::copy(u.begin(), u.end(), M.RS.at(1));
      if (listener) listener->load_case_solved(LF, input.NBEL);
      if (options.print_displacements) AUSVER(options.write_p);
      if (options.print_element_results || listener)
        AUSSPA(options.print_element_results, listener);
      if (reactions_wanted)
        reaction_report(sparse::support_reactions(K, slots, *diagonal,
                                                  load_on_slot[static_cast<std::size_t>(c)], u),
                        options.print_reactions, options.keep_reaction_rows ? listener : nullptr);
      if (listener) listener->load_case_done(LF);
    }
  }
  end_progress();
}
