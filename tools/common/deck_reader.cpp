#include "common/deck_reader.hpp"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "driver/driver.hpp"
#include "druck/druck.hpp"
#include "model/model.hpp"
#include "driver/stop.hpp"
#include "units/units.hpp"
#include "input/input.hpp"

namespace tools {

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A private folder that is the working folder while it lives.
class ScratchFolder {
 public:
  ScratchFolder() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "tragwerk-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("kein temporaerer Ordner anlegbar");
    dir_ = pattern;
    fs::current_path(dir_);
  }
  ~ScratchFolder() {
    reset_units();
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(dir_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  fs::path previous_;
  fs::path dir_;
};

}  // namespace

DeckRead read_deck(const fs::path& command_file, const fs::path& structure_file) {
  // The files under short names in the scratch folder: the reader asks for names of at most
  // twelve characters.
  const std::string commands = slurp(command_file);
  const std::string structure = slurp(structure_file);
  if (!fs::is_regular_file(command_file))
    throw std::runtime_error("Befehlsdatei \"" + command_file.string() + "\" nicht lesbar");
  if (!fs::is_regular_file(structure_file))
    throw std::runtime_error("Strukturdatei \"" + structure_file.string() + "\" nicht lesbar");

  DeckRead read;
  ScratchFolder scratch;
  std::ofstream("BEF") << commands;
  std::ofstream("STR") << structure;

  reset_units();
  reset_model();
  std::istringstream console_in("BEF\nSTR\n");
  std::ostringstream console_out;
  set_console(&console_in, &console_out);
  try {
    RunFlags FLAGS;
    read_command_file(FLAGS);
    const StructureInput in = EINGAB(false);
    read.IFEHL = in.IFEHL, read.LFMAX = in.LFMAX, read.NBEL = in.NBEL;
    read.IVORG = in.IVORG, read.LF1 = in.LF1;
    // The elements back from file E, when the ELEM block was read whole.
    if (read.IFEHL == 0) {
      REWIND(UNIT_E);
      for (int i = 1; i <= M.NEL; ++i) {
        DeckElement e;
        const ElementRecord r = read_element_record();
        e.number = r.IEL, e.reference = r.IREF;
        for (int j = 1; j <= r.NKE; ++j) e.nodes.push_back(r.KNE(j));
        read.elements.push_back(e);
      }
    }
    read.ok = read.IFEHL == 0;
  } catch (const ProgramStop&) {
    read.ok = false;
  }
  close_all_units();
  read.messages = druck::plain_text(druck::print(slurp("LPT1")));
  return read;
}

}  // namespace tools
