// InMemoryAssembly: the stiffness of the large mode's solvers assembled in memory.
// Reads   NGL; NRB, RBKN, RBNAME, RBWERT, FGNAME, NFG for the supports.
// Writes  nothing of the model: the matrix, its constrained slots and their diagonals.
// Holds   every node lies in 1..NKN, so every equation in 1..NGL; the supports are checked as
//         RAND1 checks them, in its order, and take its penalty diagonal.
// Stops   a support on an equation the structure has not is the fault SupportNodeWrong, as in
//         RAND1; an element or support outside the pattern is a fault of the program.
#include "sparse/large_mode/in_memory_assembly.hpp"

#include <stdexcept>

#include "model/model.hpp"
#include "solver/solver.hpp"

void InMemoryAssembly::start_assembly() { pattern_.emplace(M.NGL); }

void InMemoryAssembly::add_equations(std::span<const int> equations) {
  if (!pattern_->add_element(equations))
    throw std::logic_error("element equation outside the structure");
}

void InMemoryAssembly::equations_done() {
  K_ = pattern_->finish();
  pattern_.reset();
}

void InMemoryAssembly::add_element(const ElementMatrix& k, std::span<const int> equations) {
  if (!sparse::add_element(K_, sparse::ElementMatrix{k.values, k.leading, k.size}, equations))
    throw std::logic_error("element outside the pattern");
}

Outcome InMemoryAssembly::impose_supports(bool /*keep_reaction_rows*/) {
  slots_.clear();
  Outcome outcome;
  for_each_constrained_slot([this, &outcome](const ConstrainedSlot& s) {
    if (!outcome.ok()) return;
    const int q = equation_of(M.RBKN(s.i), s.k);
    if (q < 1 || q > M.NGL) {
      outcome = {.fault = Fault::SupportNodeWrong, .index = M.RBKN(s.i)};
      return;
    }
    slots_.push_back({q, M.RBWERT(s.i, s.j)});
  });
  if (!outcome.ok()) return outcome;
  std::optional<std::vector<double>> diagonal = sparse::impose_supports(K_, slots_);
  if (!diagonal) throw std::logic_error("support outside the structure");
  diagonal_ = std::move(*diagonal);
  return {};
}
