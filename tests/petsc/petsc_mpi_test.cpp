// The PETSc solver on 1, 2 and 4 processes under mpirun: every exported value as CHOLMOD's within
// GAMG's tolerance, only process 0 writing (the report, P, the exports, the console), the
// processes named in the report; GAMG's iterations nearly the same for every count of processes
// and for two meshes of one plate; a mechanism refused as in one process, nothing left waiting.
// Skipped, with the reason, where mpirun is missing.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "petsc/petsc_test_support.hpp"
#include "support/deck.hpp"

using petsc_test::DeckRun;

namespace {

// mpirun on the search path; empty where there is none.
std::string mpirun() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / "mpirun";
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// The command that starts n processes of the program: more processes than cores allowed, and
// as root where the tests run as root.
std::vector<std::string> processes(int n) {
  std::vector<std::string> p{mpirun(), "--oversubscribe"};
  if (::geteuid() == 0) p.push_back("--allow-run-as-root");
  p.insert(p.end(), {"-n", std::to_string(n)});
  return p;
}

// A plate of nx*ny squares, two triangles each, held along x = 0, pulled and pressed at x = nx.
testing_support::Deck plate(int nx, int ny) {
  testing_support::Deck d;
  d.type_codes = {1};
  const auto node = [ny](int i, int j) { return i * (ny + 1) + j + 1; };
  for (int i = 0; i <= nx; ++i)
    for (int j = 0; j <= ny; ++j) d.nodes.push_back({node(i, j), {0.5 * i, 0.5 * j, 0}});
  int e = 0;
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < ny; ++j) {
      d.elements.push_back({++e, 1, {node(i, j), node(i + 1, j), node(i + 1, j + 1)}});
      d.elements.push_back({++e, 1, {node(i, j), node(i + 1, j + 1), node(i, j + 1)}});
    }
  }
  d.references = {{1, {1, 3e4, 0.2, 0.2, 0, 0, 0}}};
  for (int j = 0; j <= ny; ++j) d.supports.push_back({node(0, j), {{"UX", 0.0}, {"UY", 0.0}}});
  d.loads = {{node(nx, ny), 1, {0, -1}}, {node(nx, 0), 2, {1, 0}}};
  return d;
}

struct Model {
  std::string name;
  std::string command_file, structure_file;
};

Model bundled(const std::string& stem) {
  return {std::filesystem::path(stem).filename(), testing_support::source_file(stem + ".bef"),
          testing_support::source_file(stem + ".str")};
}

Model plate_model(int nx, int ny) {
  const testing_support::Deck d = plate(nx, ny);
  return {"Plate" + std::to_string(nx) + "x" + std::to_string(ny), d.command_file(),
          d.structure_file()};
}

DeckRun solved(const Model& m, int ranks) {
  return petsc_test::solve_texts(m.command_file, m.structure_file, {"--loeser=petsc", "--csv", "x"},
                                 processes(ranks));
}

class OnProcesses : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (mpirun().empty()) GTEST_SKIP() << "mpirun fehlt auf dem Suchpfad: keine Laeufe mit MPI";
  }
};

Model model_named(const std::string& name) {
  if (name == "raumrahm") return bundled("examples/raumrahm");
  if (name == "scheibe") return bundled("examples/scheibe");
  return plate_model(24, 12);
}

TEST_P(OnProcesses, EveryValueAsCholmodsAndOnlyProcessZeroWrites) {
  const Model m = model_named(GetParam());
  const DeckRun direct =
      petsc_test::solve_texts(m.command_file, m.structure_file, {"--loeser=cholmod", "--csv", "x"});
  ASSERT_EQ(0, direct.run.status) << direct.run.err;
  std::set<std::string> direct_names;
  for (const auto& [name, bytes] : direct.files) direct_names.insert(name);
  for (const int ranks : {1, 2, 4}) {
    const DeckRun r = solved(m, ranks);
    EXPECT_EQ(0, r.run.status) << ranks << r.run.err;
    EXPECT_EQ("", r.run.err) << ranks;
    EXPECT_EQ(direct.run.out, r.run.out) << ranks;
    std::set<std::string> names;
    for (const auto& [name, bytes] : r.files) names.insert(name);
    ASSERT_EQ(direct_names, names) << ranks;
    const std::string& report = r.files.at("LPT1");
    EXPECT_NE(std::string::npos, report.find("PROZESSE    " + std::to_string(ranks) + ","))
        << ranks;
    for (const auto& [name, bytes] : direct.files)
      if (name.ends_with(".csv"))
        petsc_test::expect_near_table(bytes, r.files.at(name), 1e-8,
                                      name + " on " + std::to_string(ranks));
  }
}

INSTANTIATE_TEST_SUITE_P(Models, OnProcesses, ::testing::Values("raumrahm", "scheibe", "plate"),
                         [](const auto& info) { return info.param; });

class Mpi : public ::testing::Test {
 protected:
  void SetUp() override {
    if (mpirun().empty()) GTEST_SKIP() << "mpirun fehlt auf dem Suchpfad: keine Laeufe mit MPI";
  }
};

TEST_F(Mpi, GamgIterationsNearlyTheSameForProcessesAndMeshes) {
  std::vector<int> iterations;
  for (const Model& m : {plate_model(16, 8), plate_model(32, 16)}) {
    for (const int ranks : {1, 2, 4}) {
      const DeckRun r = solved(m, ranks);
      ASSERT_EQ(0, r.run.status) << m.name << " " << ranks << r.run.err;
      const std::vector<int> k = petsc_test::numbers_after(r.files.at("LPT1"), "GELOEST IN");
      ASSERT_EQ(2u, k.size()) << m.name;
      iterations.insert(iterations.end(), k.begin(), k.end());
    }
  }
  const auto [fewest, most] = std::minmax_element(iterations.begin(), iterations.end());
  EXPECT_GT(*fewest, 0);
  EXPECT_LE(*most, *fewest * 3 / 2 + 2) << testing::PrintToString(iterations);
}

TEST_F(Mpi, MechanismIsRefusedAsInOneProcess) {
  testing_support::Deck d = plate(4, 2);
  d.supports = {{1, {{"UX", 0.0}}}};  // one node held along x: the plate turns and slides
  const DeckRun alone =
      petsc_test::solve_texts(d.command_file(), d.structure_file(), {"--loeser=petsc"});
  const DeckRun two = petsc_test::solve_texts(d.command_file(), d.structure_file(),
                                              {"--loeser=petsc"}, processes(2));
  EXPECT_EQ(1, alone.run.status);
  EXPECT_EQ(1, two.run.status);
  EXPECT_NE(std::string::npos, alone.run.err.find("singulaer")) << alone.run.err;
  // The program's one line first; mpirun adds its own account of a process that ended with 1.
  EXPECT_EQ(alone.run.err, two.run.err.substr(0, alone.run.err.size()));
  EXPECT_EQ(alone.run.out, two.run.out);
  EXPECT_EQ(alone.files, two.files);
}

}  // namespace
