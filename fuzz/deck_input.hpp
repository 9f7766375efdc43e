// The input of the deck fuzz targets: "<command file>\n#STRUKTUR#\n<structure file>"; without
// the separator the whole input is the structure file and its first byte picks one of the
// example command files (every problem kind).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzzing {

inline constexpr std::string_view SEPARATOR = "\n#STRUKTUR#\n";

inline constexpr std::array<std::string_view, 5> COMMAND_FILES = {
    "*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n*TYP    NDIM=2 NFG =2 NTYP=1 ETYP= 4   NAMEN=UXUY\n",
    "*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n*TYP    NDIM=3 NFG =3 NTYP=1 ETYP= 4   NAMEN=UXUYUZ\n",
    "*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n*TYP    NDIM=2 NFG =2 NTYP=1 ETYP= 1   NAMEN=UXUY\n",
    "*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n*TYP    NDIM=2 NFG =3 NTYP=2 ETYP= 9 4 NAMEN=UXUYRZ\n",
    "*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n*TYP    NDIM=3 NFG =6 NTYP=2 ETYP= 9 4 NAMEN=UXUYUZRXRYRZ\n",
};

struct DeckInput {
  std::string_view commands;
  std::string_view structure;
};

inline DeckInput split_deck(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find(SEPARATOR);
  if (split != std::string_view::npos)
    return {input.substr(0, split), input.substr(split + SEPARATOR.size())};
  return {COMMAND_FILES[size == 0 ? 0 : data[0] % COMMAND_FILES.size()], input};
}

}  // namespace fuzzing
