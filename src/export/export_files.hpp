// The parts of the export: the results of one load case as collected, the writers of the two
// file kinds, and the file handling they share.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "results/results.hpp"

namespace export_detail {

struct Reaction {
  int node = 0;
  int k = 0;  // degree of freedom
  double value = 0.0;
};

// The relative displacement across a released force r of a beam end (ResultListener::release).
struct Released {
  int IEL = 0;
  int node = 0;
  int release = 0;
  double relative = 0.0;
};

// The stresses of the plane elements at a node averaged over them (nodal_stresses.cpp).
struct NodalStress {
  double sxx = 0.0, syy = 0.0, txy = 0.0, sv = 0.0;
  int elements = 0;  // the plane elements at the node; 0: no stresses there
};

// One load case as the reports computed it.
struct LoadCaseResults {
  int LF = 0;
  std::vector<NodalLoad> loads;         // the nodal loads of the case, in the order of BELA
  std::vector<double> u;                // u[q-1] = RS(q), the displacement of equation q
  std::vector<ElementResult> elements;  // in the order of file E
  std::vector<Reaction> reactions;      // in the order of the reaction lines
  std::vector<Reaction> springs;        // the spring supports' forces, in the order of FEDE
  std::vector<Released> releases;       // in the order of the elements, then of the releases
  std::vector<FixedEndForces> fixed_end_forces;  // of the loaded elements, in the element order
  std::vector<NodalStress> nodal_stresses;       // by node, for a structure of plane elements
};

// One kind of export files.
class Writer {
 public:
  virtual ~Writer() = default;
  // Ends the run, as the file layer does, when a file this writer creates cannot be written or
  // exists (unless replacing an export file of its kind); the stem is claimed already.
  virtual void refuse_existing_files() = 0;
  virtual void write(const LoadCaseResults& results) = 0;
  virtual void finish() = 0;
};

std::unique_ptr<Writer> make_csv_writer(const std::string& stem, bool replace);
// Null when the build has no VTK writer.
std::unique_ptr<Writer> make_vtk_writer(const std::string& stem, bool replace);

// The name of degree of freedom k as typed, trailing blanks dropped; "FG<k>" when blank.
std::string dof_name(int k);
// A double as "%.17g": read back, it is the same number.
std::string full_precision(double value);
// Whether n is a node of the structure.
bool is_node(int n);

// A CSV field as RFC 4180 wants it: quoted when it holds a comma, a quote or a line end.
std::string csv_field(const std::string& text);
// ",<FG1>,...,<FGn>": the degrees of freedom's names as the columns of a CSV header.
std::string csv_dof_header();

// The coordinates of the element at position p of the element list, zeros beyond its nodes
// and NDIM.
ElementCoordinates element_coordinates(int p);

// Whether the structure has elements of a plane kind; their stresses averaged at each node
// (nodal_stresses.cpp), by node 1..NKN.
bool structure_has_plane_elements();
std::vector<NodalStress> nodal_plane_stresses(const LoadCaseResults& r);

// The CSV tables of the loads on elements (csv_element_loads.cpp): whether the structure has
// loads on elements, on beams; each table's header line and the rows of one load case.
bool structure_has_element_loads();
bool structure_has_beam_loads();
std::string element_load_header();
std::string element_load_rows(const LoadCaseResults& r);
std::string equivalent_load_header();
std::string equivalent_load_rows(const LoadCaseResults& r);
std::string section_force_header();
std::string section_force_rows(const LoadCaseResults& r);

// A file of the export, written under a temporary name beside its own (NAME.unfertig) and put
// in place by its FileSet when the set is complete; a failing write ends the run through the
// file layer's one line, naming the file.
class OutputFile {
 public:
  explicit OutputFile(std::string name);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  void write(const std::string& text);
  void close();
  const std::string& name() const { return name_; }
  std::string temporary() const { return temporary_name(name_); }
  // The name a file of the export is written under until its set is complete.
  static std::string temporary_name(const std::string& name) { return name + ".unfertig"; }

 private:
  std::string name_;
  std::FILE* file_ = nullptr;
};

// The files of one writer, replaced together: checked at the start, written under temporary
// names, renamed into place only when all are complete, in the order created (so the file
// created last, the .pvd, comes last). A run that ends before leaves the earlier set as it was;
// with replacing, the files of the earlier set that this run did not write go.
class FileSet {
 public:
  explicit FileSet(bool replace) : replace_(replace) {}
  ~FileSet();  // not committed: the temporaries go
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;
  // At the start: ends the run with the file layer's line when name cannot be written: its
  // folder, its length, a link, folder or special file at it or at its temporary name, or a file
  // there (when replacing: one that does not begin with kind_start, as the writer's files do).
  void check(const std::string& name, std::string_view kind_start);
  // At the start: a temporary left by a run that was killed (a regular file, or the run ends);
  // it goes when the set is complete.
  void check_leftover(const std::string& temporary);
  OutputFile& create(const std::string& name);
  // Every file closed and renamed into place, the signals that end a run held off meanwhile;
  // then the earlier files not written again and the leftovers removed.
  void commit();

 private:
  bool replace_;
  std::vector<std::string> earlier_;    // files of the earlier set found by check
  std::vector<std::string> leftovers_;  // temporaries of a killed run
  std::vector<std::unique_ptr<OutputFile>> files_;
  bool committed_ = false;
};

// The claim of an export stem for one run: a lock file STAMM.sperre beside the files, held
// (flock) until the run ends and then removed, so that a second run writing the same stem, from
// any folder, is refused before it writes anything. An empty lock file left by a killed run is
// taken over.
class StemClaim {
 public:
  explicit StemClaim(const std::string& stem);  // ends the run when another run holds the stem
  ~StemClaim();
  StemClaim(const StemClaim&) = delete;
  StemClaim& operator=(const StemClaim&) = delete;

 private:
  std::string name_;
  int fd_ = -1;
};

// Ends the run with the file layer's line naming the file, for a cause of output_name_fault.
[[noreturn]] void refuse_output(const std::string& name, const std::string& cause);

}  // namespace export_detail
