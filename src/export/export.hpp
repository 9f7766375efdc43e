// The export files of a run: the results of every load case at full precision, beside the
// unchanged report, as CSV tables and as VTK files for ParaView.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "results/results.hpp"

struct ExportRequest {
  std::string csv_stem;  // STAMM of --csv: STAMM-knoten.csv and the others; empty: no CSV
  std::string vtk_stem;  // STAMM of --vtk: STAMM.pvd, STAMM-lf<N>.vtu; empty: no VTK
  bool replace = false;  // --ueberschreiben: existing export files are replaced
};

// The endings of the tables that --csv STAMM writes: the five of every run first, then those
// only some structures have (loads on elements twice, loads on beams, plane elements).
inline constexpr std::array<const char*, 9> CSV_TABLE_SUFFIXES = {
    "-knoten.csv",       "-lasten.csv",          "-verschiebungen.csv",
    "-elemente.csv",     "-reaktionen.csv",      "-elementlasten.csv",
    "-ersatzlasten.csv", "-schnittgroessen.csv", "-knotenspannungen.csv"};

// Whether this build writes VTK files (it needs tinyxml2).
bool vtk_export_available();

// The listener that writes the requested files; the VTK part only when vtk_export_available().
std::unique_ptr<ResultListener> make_exporter(const ExportRequest& request);
