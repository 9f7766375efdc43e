// The VTK export of a build without tinyxml2: there is none, and tragwerk refuses --vtk.
#include "export/export.hpp"
#include "export/export_files.hpp"

bool vtk_export_available() { return false; }

std::unique_ptr<export_detail::Writer> export_detail::make_vtk_writer(const std::string&, bool) {
  return nullptr;
}
