// The deck through the core's in-process entry; the report turned into plain lines.
// Stops   a file that cannot be read, or a failure of the reader's own files: FileFault.
#include "common/deck_reader.hpp"

#include "common/files.hpp"
#include "druck/druck.hpp"

namespace tools {

namespace {

DeckRead with_messages(DeckReading reading) {
  if (reading.status == 2) throw FileFault(reading.fault);
  DeckRead read;
  static_cast<DeckReading&>(read) = std::move(reading);
  read.messages = druck::plain_text(druck::print(read.report));
  return read;
}

}  // namespace

DeckRead read_deck(const std::filesystem::path& command_file,
                   const std::filesystem::path& structure_file, DeckMode mode) {
  return with_messages(read_deck_files(command_file, structure_file, mode));
}

DeckRead read_deck_texts(std::string_view commands, std::string_view structure,
                         std::string_view command_name, std::string_view structure_name,
                         DeckMode mode) {
  return with_messages(::read_deck_texts(commands, structure, command_name, structure_name, mode));
}

}  // namespace tools
