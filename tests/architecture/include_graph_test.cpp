// The include graph of src/: every folder includes only folders on a lower floor (the driver on
// top, the model at the bottom), so that a phase never reaches up to the run driver; and no file
// reaches itself through its includes.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The floors, lowest first; folders on one floor do not include each other.
const std::map<std::string, int>& floors() {
  static const std::map<std::string, int> f = {
      {"model", 0},  {"format", 1}, {"units", 2},      {"elements", 3},
      {"input", 3},  {"solver", 4}, {"results", 5},    {"export", 6},
      {"sparse", 6}, {"driver", 7}, {"in_process", 8},
  };
  return f;
}

struct Include {
  std::string from;  // path below src/, e.g. solver/gesamt.cpp
  std::string to;    // as written, e.g. driver/stop.hpp
};

std::vector<Include> includes_of_src() {
  const fs::path src = fs::path(TRAGWERK_SOURCE_DIR) / "src";
  const std::regex quoted(R"(^\s*#\s*include\s+"([^"]+)\")");
  std::vector<Include> all;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, quoted))
        all.push_back({fs::relative(entry.path(), src).generic_string(), m[1].str()});
  }
  return all;
}

std::string folder_of(const std::string& path) { return path.substr(0, path.find('/')); }

TEST(IncludeGraph, EveryFolderIncludesOnlyFoldersBelowIt) {
  const std::vector<Include> all = includes_of_src();
  ASSERT_GT(all.size(), 100u);  // the sources were found
  for (const Include& i : all) {
    const std::string from = folder_of(i.from), to = folder_of(i.to);
    if (i.from.find('/') == std::string::npos || from == to) continue;  // tragwerk.cpp; own
    ASSERT_TRUE(floors().count(from)) << "folder without a floor: " << from;
    ASSERT_TRUE(floors().count(to)) << i.from << " includes " << i.to;
    EXPECT_LT(floors().at(to), floors().at(from)) << i.from << " includes " << i.to;
  }
}

TEST(IncludeGraph, NoFileReachesItselfThroughItsIncludes) {
  std::map<std::string, std::set<std::string>> edges;
  for (const Include& i : includes_of_src()) edges[i.from].insert(i.to);
  // Depth-first, a file on the current path met again is a loop.
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::vector<std::string> loops;
  auto visit = [&](auto&& self, const std::string& file) -> void {
    state[file] = 1;
    path.push_back(file);
    for (const std::string& next : edges[file]) {
      if (state[next] == 1) {
        std::string loop;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
          loop += *it + " -> ";
        loops.push_back(loop + next);
      } else if (state[next] == 0) {
        self(self, next);
      }
    }
    path.pop_back();
    state[file] = 2;
  };
  for (const auto& [file, _] : edges)
    if (state[file] == 0) visit(visit, file);
  EXPECT_TRUE(loops.empty()) << loops.front();
}

}  // namespace
