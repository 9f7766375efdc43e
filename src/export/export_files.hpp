// The parts of the export: the results of one load case as collected, the writers of the two
// file kinds, and the file handling they share.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "results/results.hpp"

namespace export_detail {

struct Reaction {
  int node = 0;
  int k = 0;  // degree of freedom
  double value = 0.0;
};

// One load case as the reports computed it.
struct LoadCaseResults {
  int LF = 0;
  std::vector<NodalLoad> loads;         // the nodal loads of the case, in the order of BELA
  std::vector<double> u;                // u[q-1] = RS(q), the displacement of equation q
  std::vector<ElementResult> elements;  // in the order of file E
  std::vector<Reaction> reactions;      // in the order of the reaction lines
};

// One kind of export files.
class Writer {
 public:
  virtual ~Writer() = default;
  // Ends the run, as the file layer does, when a file this writer creates exists (unless
  // replacing) or its folder does not.
  virtual void refuse_existing_files() const = 0;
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

// A file the export creates: refused when it exists unless replacing; a failing write ends the
// run through the file layer's one line.
class OutputFile {
 public:
  OutputFile(std::string name, bool replace);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  void write(const std::string& text);
  void close();

 private:
  std::string name_;
  std::FILE* file_ = nullptr;
};
// Ends the run with the file layer's line when a file of the name exists; when replacing, only
// when it exists and does not begin as an export file of its kind (begins with prefix): an
// input file is never replaced.
void refuse_existing(const std::string& name, bool replace = false, std::string_view prefix = "");
// Ends the run with the file layer's line, naming the file, when the folder of the file does
// not exist: found at the start, not after the report is written.
void refuse_missing_folder(const std::string& name);

}  // namespace export_detail
