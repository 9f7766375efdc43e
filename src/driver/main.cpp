// MAIN: the run driver. Sizes the model by the limits of the run, asks for the command file,
// reads the *DRU and *TYP records, calls the structure input, prints the size of the equation
// system against the limits, and runs the phases in their order.
// Reads   the command file (unit 5): run flags and problem type. In the large mode also the
//         structure file's text before the reader, to size the tables (measure_structure_text).
// Writes  the whole model, sized by LEGACY_LIMITS, or in the large mode by unbounded_limits of
//         what the structure file needs; NDIM, NFG, NTYP, ETYP, FGNAME; the console progress
//         words; the size report and the load-case banners on the report; the results of every
//         load case to the listener, when there is one.
// Stops   always through STOP(): after a command-file fault, after the size report (limits,
//         input errors, check only), after a failed phase, or at the normal end with E and the
//         solver's work files (G, R) deleted; status 1 then when a load case's loads and
//         reactions do not balance (its warning is on the report). The large mode solves on the band solver, with the
//         phase shown on standard error in a long run, or on the sparse solver the mode makes:
//         the rest of the run is the same for both.
#include <cassert>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "driver/analysis.hpp"
#include "driver/ask_file_name.hpp"
#include "driver/driver.hpp"
#include "driver/stop.hpp"
#include "format/format.hpp"
#include "format/formats.hpp"
#include "input/input.hpp"
#include "model/model.hpp"
#include "results/results.hpp"
#include "solver/equation_solver.hpp"
#include "units/units.hpp"

namespace {

// The line on standard error for load cases out of balance: the first, and how many more.
std::string imbalance_detail(const Imbalance& found) {
  char residual[32];
  std::snprintf(residual, sizeof residual, "%.1E", found.residual);
  std::string detail =
      "Lastfall " + std::to_string(found.first_LF) + ": Rest " + residual + " der Lasten";
  if (found.cases > 1) detail += ", " + std::to_string(found.cases - 1) + " weitere Lastfaelle";
  return detail;
}

// The large mode sizes the tables from the structure file: the name is asked for here (the same
// prompt, in the same place of the dialog), the file connected and measured from the text the
// file layer reads (the reader then takes its lines from that text: the file is read once), the
// model sized again with the command file's values kept, and the name handed on to the reader.
// A bound on the load cases given by the call replaces the mode's own.
void size_model_for_structure_file(int load_cases) {
  OPEN(UNIT_CONSOLE, "CON");
  const std::string name = ask_file_name("Bitte Namen der Strukturdatei eingeben:");
  OPEN(UNIT_STRUCTURE, name);
  const InputNeeds need = measure_structure_text(input_text(UNIT_STRUCTURE));

  const int NDIM = M.NDIM, NFG = M.NFG, NTYP = M.NTYP;
  const auto ETYP = M.ETYP;
  const auto FGNAME = M.FGNAME;
  reset_model(unbounded_limits(need, NDIM, NFG));
  if (load_cases > 0) M.limits.load_cases = load_cases;
  M.NDIM = NDIM;
  M.NFG = NFG;
  M.NTYP = NTYP;
  M.ETYP = ETYP;
  M.FGNAME = FGNAME;
  give_next_file_name(name);
}

// The size report's count of released element ends and spring supports (their degrees of
// freedom), for a structure file that has them.
void report_releases_and_springs() {
  if (M.GELE.empty() && M.FEDE.empty()) return;
  int springs = 0;
  for (const SpringSupport& f : M.FEDE)
    for (const double k : f.stiffness) springs += k > 0.0 ? 1 : 0;
  WRITE(UNIT_REPORT, F_SIZE_REPORT_RELEASES, {static_cast<int>(M.GELE.size()), springs});
}

// The size report's count of the element loads, self-weights and settlements, for a structure
// file that has them (the loads read from STLA, not those made from EIGE).
void report_element_loads() {
  if (M.STLA.empty() && M.EIGE.empty() && M.VERS.empty()) return;
  int records = 0;
  for (const ElementLoad& load : M.STLA) records += load.derived ? 0 : 1;
  WRITE(UNIT_REPORT, F_SIZE_REPORT_ELEMENT_LOADS,
        {records, static_cast<int>(M.EIGE.size()), static_cast<int>(M.VERS.size())});
}

// The size report's count of the beams with shear deformation and of their references, for a
// structure that has them.
void report_shear_beams() {
  int beams = 0, references = 0;
  const auto sheared = [](int n) {
    return 1 <= n && n <= M.limits.references && M.REF(n, 1) == TYPE_BEAM &&
           (M.QREF(n, 1) > 0.0 || (M.NFG == 6 && M.QREF(n, 2) > 0.0));
  };
  for (int n = 1; n <= M.limits.references; ++n) references += sheared(n) ? 1 : 0;
  for (const ElementRecord& e : M.ELEMENTS) beams += sheared(e.IREF) ? 1 : 0;
  if (references > 0) WRITE(UNIT_REPORT, F_SIZE_REPORT_SHEAR, {beams, references});
}

}  // namespace

void MAIN(const RunMode& mode) {
  // The limits of this run: the tables take their capacities from them.
  const bool unbounded = mode.unbounded != nullptr;
  reset_model(LEGACY_LIMITS);
  // The input files: within the legacy bound, or in the large mode a regular file of any size.
  set_input_bound({.bytes = input_bound().bytes, .regular_files_unbounded = unbounded});
  // A number beyond its field: asterisks as always, or in the large mode the number whole.
  set_integer_overflow(unbounded ? IntegerOverflow::Widen : IntegerOverflow::Stars);
  ResultListener* const listener = mode.listener;
  if (listener) listener->refuse_existing_files();
  set_interrupt_stop(mode.interruptible ? stop_interrupted : nullptr);
  RunFlags FLAGS;
  read_command_file(FLAGS, mode.replace);
  AnalysisRun run;
  run.options = decode_run_flags(FLAGS);
  run.report = mode.report;

  // Structure input.
  WRITE(UNIT_CONSOLE, F_WORD_EINGAB);
  if (unbounded) size_model_for_structure_file(mode.load_cases);
  run.input = read_structure_file(run.options.echo_input, unbounded);

  // Size of the equation system: against the limits, or in the large mode the mode itself.
  const Limits& limits = M.limits;
  const bool sparse = unbounded && mode.solver != LargeSolver::Band &&
                      (mode.solver == LargeSolver::Sparse || mode.solver == LargeSolver::Petsc ||
                       M.NGL > LEGACY_LIMITS.equations || M.NBAND > LEGACY_LIMITS.band);
  if (unbounded) {
    WRITE(UNIT_REPORT,
          mode.solver == LargeSolver::Petsc ? FormatText(F_SIZE_REPORT_PETSC)
          : sparse                          ? FormatText(F_SIZE_REPORT_UNBOUNDED)
                                            : FormatText(F_SIZE_REPORT_UNBOUNDED_BAND),
          {M.NBAND, M.NGL});
    report_releases_and_springs();
    report_element_loads();
    report_shear_beams();
  } else {
    WRITE(UNIT_REPORT, F_SIZE_REPORT, {M.NBAND, M.NGL, limits.band, limits.equations});
    report_releases_and_springs();
    report_element_loads();
    report_shear_beams();
    if (M.NGL > limits.equations || M.NBAND > limits.band) {
      WRITE(UNIT_REPORT, F_TOO_LARGE);
      STOP(RunEnd::TooLarge);
    }
  }
  check_interrupt();
  if (run.options.check_only || run.input.IFEHL == 1)
    STOP(run.input.IFEHL == 1 ? RunEnd::InputErrors : RunEnd::Complete);
  // Without an input fault the tables held every node: the equations fit RS.
  assert(M.NGL <= limits.equations);
  // The solver: the band solver on G and R, or the large mode's sparse solver.
  run.unbounded = unbounded;
  run.listener = listener;
  if (unbounded && !sparse) size_band_solver(M.NBAND);
  const std::unique_ptr<EquationSolver> solver = sparse ? mode.unbounded() : band_solver();
  const Imbalance imbalance = run_analysis(run, *solver);
  check_interrupt();  // before the export's renames: an interrupted run commits nothing
  if (listener) listener->run_done();

  solver->finish();
  CLOSE(UNIT_E, CloseStatus::Delete);
  if (imbalance.found()) STOP(RunEnd::NotInEquilibrium, imbalance_detail(imbalance));
  STOP(RunEnd::Complete);
}
