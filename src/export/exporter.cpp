// The exporter: listens to the result routines, collects one load case, and hands it to the
// writers of the requested files when the load case is done.
// Holds   the values are those the reports print, taken where the routines compute them; the
//         load case's nodal loads and displacements are copied from its record when it is
//         solved, before anything else runs. Each stem is claimed for the run before its files
//         are checked, and released after the writers are gone.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "export/export.hpp"
#include "export/export_files.hpp"

namespace export_detail {
namespace {

class Exporter final : public ResultListener {
 public:
  explicit Exporter(const ExportRequest& request) {
    if (!request.csv_stem.empty()) {
      writers_.push_back(make_csv_writer(request.csv_stem, request.replace));
      claim(request.csv_stem);
    }
    if (!request.vtk_stem.empty()) {
      if (auto vtk = make_vtk_writer(request.vtk_stem, request.replace)) {
        writers_.push_back(std::move(vtk));
        claim(request.vtk_stem);
      }
    }
  }

  // The stems claimed first (one claim for a stem both kinds use), then every file checked.
  void refuse_existing_files() override {
    for (const std::string& stem : stems_) claims_.push_back(std::make_unique<StemClaim>(stem));
    for (const auto& w : writers_) w->refuse_existing_files();
  }

  void load_case_solved(const LoadCase& lc) override {
    current_ = LoadCaseResults{};
    current_.LF = lc.LF;
    current_.loads = lc.nodal_loads;
    current_.u.assign(lc.displacements.begin(), lc.displacements.end());
    current_.fixed_end_forces = lc.fixed_end_forces;
  }

  void element(const ElementResult& result) override { current_.elements.push_back(result); }

  void reaction(int node, int k, double value) override {
    current_.reactions.push_back(Reaction{node, k, value});
  }

  void release(int IEL, int node, int r, double, double relative) override {
    current_.releases.push_back(Released{IEL, node, r, relative});
  }

  void spring(int node, int k, double value) override {
    current_.springs.push_back(Reaction{node, k, value});
  }

  void load_case_done(int) override {
    if (!plane_) plane_ = structure_has_plane_elements();
    if (*plane_) current_.nodal_stresses = nodal_plane_stresses(current_);
    for (const auto& w : writers_) w->write(current_);
  }

  void run_done() override {
    for (const auto& w : writers_) w->finish();
  }

 private:
  void claim(const std::string& stem) {
    const std::string normal = std::filesystem::path(stem).lexically_normal().string();
    if (std::find(stems_.begin(), stems_.end(), normal) == stems_.end()) stems_.push_back(normal);
  }

  std::vector<std::string> stems_;
  // Released after the writers are gone: their unfinished files are removed under the claim.
  std::vector<std::unique_ptr<StemClaim>> claims_;
  std::vector<std::unique_ptr<Writer>> writers_;
  LoadCaseResults current_;
  std::optional<bool> plane_;  // whether the structure has plane elements, once known
};

}  // namespace
}  // namespace export_detail

std::unique_ptr<ResultListener> make_exporter(const ExportRequest& request) {
  return std::make_unique<export_detail::Exporter>(request);
}
