// CSV exports for the tests of tragwerk-auswertung, in the layout of tragwerk --csv: written
// from tables given by hand, or from a deck solved in-process by the program's own phases
// (reader, band solver, the reactions from the saved rows) as the exporter would write it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "driver/driver.hpp"
#include "in_process/in_process.hpp"
#include "elements/elements.hpp"
#include "input/input.hpp"
#include "model/model.hpp"
#include "solver/solver.hpp"
#include "support/dense_reference.hpp"
#include "support/workspace.hpp"
#include "units/units.hpp"

namespace auswertung_test {

inline std::string g17(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// The five texts of one export.
struct ExportFiles {
  std::string knoten, lasten, verschiebungen, elemente, reaktionen;

  void write(const testing_support::Workspace& ws, const std::string& stem) const {
    ws.write(stem + "-knoten.csv", knoten);
    ws.write(stem + "-lasten.csv", lasten);
    ws.write(stem + "-verschiebungen.csv", verschiebungen);
    ws.write(stem + "-elemente.csv", elemente);
    ws.write(stem + "-reaktionen.csv", reaktionen);
  }
};

inline std::string dof_header(const std::vector<std::string>& dofs) {
  std::string h = "LASTFALL,KNOTEN";
  for (const std::string& d : dofs) h += "," + d;
  return h + "\n";
}

// What a solved deck gives per load case: the loads of its records, every node's
// displacements, one reaction per constrained slot.
struct SolvedDeck {
  int ndim = 0;
  std::vector<std::string> dofs;
  std::vector<std::vector<double>> coordinates;  // node n at n-1
  struct LoadCase {
    int lf = 0;
    std::vector<std::pair<int, std::vector<double>>> loads;  // node, components
    std::vector<std::vector<double>> u;                      // node n at n-1
    std::vector<std::pair<std::pair<int, std::string>, double>> reactions;
    std::vector<std::string> element_rows;  // ELEMENT,ART,KNOTEN,GROESSE,WERT
  };
  std::vector<LoadCase> cases;

  ExportFiles files() const {
    ExportFiles f;
    f.knoten = ndim == 2 ? "KNOTEN,X,Y\n" : "KNOTEN,X,Y,Z\n";
    for (std::size_t n = 0; n < coordinates.size(); ++n) {
      f.knoten += std::to_string(n + 1);
      for (double x : coordinates[n]) f.knoten += "," + g17(x);
      f.knoten += "\n";
    }
    f.lasten = f.verschiebungen = dof_header(dofs);
    f.elemente = "LASTFALL,ELEMENT,ART,KNOTEN,GROESSE,WERT\n";
    f.reaktionen = "LASTFALL,KNOTEN,FREIHEITSGRAD,WERT\n";
    for (const LoadCase& c : cases) {
      const std::string lf = std::to_string(c.lf);
      for (const auto& [node, v] : c.loads) {
        f.lasten += lf + "," + std::to_string(node);
        for (double x : v) f.lasten += "," + g17(x);
        f.lasten += "\n";
      }
      for (std::size_t n = 0; n < c.u.size(); ++n) {
        f.verschiebungen += lf + "," + std::to_string(n + 1);
        for (double x : c.u[n]) f.verschiebungen += "," + g17(x);
        f.verschiebungen += "\n";
      }
      for (const std::string& row : c.element_rows) f.elemente += lf + "," + row + "\n";
      for (const auto& [key, r] : c.reactions)
        f.reaktionen +=
            lf + "," + std::to_string(key.first) + "," + key.second + "," + g17(r) + "\n";
    }
    return f;
  }
};

// The end forces of the bars and plane beams from their stiffness times the displacements,
// F = k * U, turned into the element's axes as the report prints them (bars: F tension
// positive and SIGMA = F / A; plane beams per end FLAENGS, FQUER, MBZ). Other kinds give no
// rows here.
inline std::vector<std::string> element_rows(const std::vector<DeckElement>& elements) {
  std::vector<std::string> rows;
  for (const DeckElement& e : elements) {
    const ElementKind kind = element_kind(reference_type_code(e.reference));
    if (kind != ElementKind::Truss && kind != ElementKind::PlaneBeam) continue;
    if (kind == ElementKind::Truss && M.NDIM != 2) continue;
    ElementNodes KNE;
    KNE(1) = e.nodes[0];
    KNE(2) = e.nodes[1];
    load_element_coordinates(KNE, 2);
    element_stiffness(kind, M.XE, e.reference);
    const int n = 2 * M.NFG;
    std::vector<double> F(static_cast<std::size_t>(n), 0.0);
    for (int r = 1; r <= n; ++r)
      for (int c = 1; c <= n; ++c) {
        const int node = KNE((c - 1) / M.NFG + 1), k = (c - 1) % M.NFG + 1;
        F[static_cast<std::size_t>(r - 1)] +=
            M.ElementStiffness(std::min(r, c), std::max(r, c)) * M.RS(equation_of(node, k));
      }
    const double dx = M.XE(2, 1) - M.XE(1, 1), dy = M.XE(2, 2) - M.XE(1, 2);
    const double L = std::hypot(dx, dy), cx = dx / L, cy = dy / L;
    const std::string number = std::to_string(e.number);
    if (kind == ElementKind::Truss) {
      const std::size_t j = static_cast<std::size_t>(M.NFG);
      const double force = cx * F[j] + cy * F[j + 1];
      rows.push_back(number + ",STAB,,F," + g17(force));
      rows.push_back(number + ",STAB,,SIGMA," + g17(force / M.REF(e.reference, 3)));
      continue;
    }
    for (int end = 0; end < 2; ++end) {
      const std::size_t j = static_cast<std::size_t>(end * M.NFG);
      const std::string at = number + ",BALKEN2," + std::to_string(KNE(end + 1)) + ",";
      rows.push_back(at + "FLAENGS," + g17(cx * F[j] + cy * F[j + 1]));
      rows.push_back(at + "FQUER," + g17(-cy * F[j] + cx * F[j + 1]));
      rows.push_back(at + "MBZ," + g17(F[j + 2]));
    }
  }
  return rows;
}

inline std::string dof_name(int k) {
  std::string s(M.FGNAME(k).c, 2);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s.empty() ? "FG" + std::to_string(k) : s;
}

// Solves the deck (command and structure texts) in the workspace, load case by load case;
// extra_load_case, when given, is run after the deck's own as load case LFMAX+1 with the
// loads of the deck's load cases times the factors (load case -> factor).
inline SolvedDeck solve_deck(const testing_support::Workspace& ws, const std::string& commands,
                             const std::string& structure,
                             const std::map<int, double>& extra_load_case = {}) {
  ws.write("B", commands);
  ws.write("S", structure);
  // The element list as the reader gives it, for the element results.
  const std::vector<DeckElement> elements = read_deck_texts(commands, structure).elements;
  testing_support::fresh_run("B\nS\n");
  RunFlags FLAGS;
  read_command_file(FLAGS);
  const RunOptions options = decode_run_flags(FLAGS);
  StructureInput in = read_structure_file(options.echo_input);
  SolvedDeck d;
  if (in.IFEHL != 0) return d;
  if (!extra_load_case.empty()) {
    const int records = in.NBEL;
    for (int i = 1; i <= records; ++i) {
      const auto factor = extra_load_case.find(M.BLLF(i));
      if (factor == extra_load_case.end()) continue;
      ++in.NBEL;
      M.BLKN(in.NBEL) = M.BLKN(i);
      M.BLLF(in.NBEL) = in.LFMAX + 1;
      for (int k = 1; k <= M.NFG; ++k) M.BLWERT(in.NBEL, k) = factor->second * M.BLWERT(i, k);
    }
    ++in.LFMAX;
  }
  d.ndim = M.NDIM;
  for (int k = 1; k <= M.NFG; ++k) d.dofs.push_back(dof_name(k));
  for (int n = 1; n <= M.NKN; ++n) {
    std::vector<double> x;
    for (int i = 1; i <= M.NDIM; ++i) x.push_back(M.XKN(coordinate_index(n, i)));
    d.coordinates.push_back(x);
  }
  GESAMT();
  RAND1(true);
  CHOLBA();
  for (int LF = in.LF1; LF <= in.LFMAX; ++LF) {
    auto lc = load_case_of(LF, in.NBEL);
    BELA1(lc, in.IVORG);
    VORRUE();
    SolvedDeck::LoadCase c;
    c.lf = LF;
    for (int i = 1; i <= in.NBEL; ++i) {
      if (M.BLLF(i) != LF) continue;
      std::vector<double> v;
      for (int k = 1; k <= M.NFG; ++k) v.push_back(M.BLWERT(i, k));
      c.loads.push_back({M.BLKN(i), v});
    }
    for (int n = 1; n <= M.NKN; ++n) {
      std::vector<double> u;
      for (int k = 1; k <= M.NFG; ++k) u.push_back(M.RS(equation_of(n, k)));
      c.u.push_back(u);
    }
    const std::vector<double> r = testing_support::program_reactions(lc);
    std::size_t s = 0;
    for_each_constrained_slot([&](const ConstrainedSlot& slot) {
      c.reactions.push_back({{M.RBKN(slot.i), dof_name(slot.k)}, r[s++]});
    });
    c.element_rows = element_rows(elements);
    d.cases.push_back(c);
  }
  reset_units();
  // The work files and the report go, so that the next solve in the folder starts afresh.
  for (const char* file : {"E", "G", "R", "LPT1", "P"}) std::filesystem::remove(ws.path() / file);
  return d;
}

}  // namespace auswertung_test
