// hint_lower_case_flags: a flag of the *DRU record is compared with one upper-case letter, so
// "j" is any other character and switches its table off; the run reads it so as it always has,
// and says so on standard error.
// Reads   FLAGS(1..6), their columns in F_DRU_RECORD; the name of the command file.
#include <string>

#include "driver/command_file_notes.hpp"
#include "format/formats.hpp"
#include "input/input_notes.hpp"
#include "units/line_source.hpp"
#include "units/units.hpp"

namespace {

struct FlagMeaning {
  char letter;             // the upper-case letter the flag is compared with
  std::string_view lower;  // what the flag does when it holds the letter in lower case
};

// Per flag the letters it is compared with (flag 5 with two).
constexpr FlagMeaning MEANINGS[][2] = {
    {{'T', "es wird gerechnet, nicht nur geprueft"}, {}},
    {{'N', "die Eingabe wird im Bericht wiederholt"}, {}},
    {{'J', "die Verschiebungen werden nicht gedruckt"}, {}},
    {{'J', "die Elementkraefte werden nicht gedruckt"}, {}},
    {{'J', "die Auflagerkraefte werden nicht gedruckt"},
     {'N', "die Daten der Auflagerkraefte werden behalten"}},
    {{'N', "die Datei P wird geschrieben"}, {}},
};

}  // namespace

void hint_lower_case_flags(const LineSource& lines, const RunFlags& FLAGS) {
  const std::string name = lines.file_name();
  const std::vector<RecordField> fields = record_fields(F_DRU_RECORD, 7);  // keyword, six flags
  for (int f = 1; f <= 6; ++f) {
    for (const FlagMeaning& m : MEANINGS[f - 1]) {
      if (m.letter == 0 || FLAGS(f) != m.letter - 'A' + 'a') continue;
      note_on_error_stream("Hinweis: Befehlsdatei \"" + name + "\", Satz 1, Spalte " +
                           std::to_string(fields[static_cast<std::size_t>(f)].first) +
                           ": Schalter " + std::to_string(f) + " ist \"" +
                           std::string(1, FLAGS(f)) + "\"; klein geschrieben gilt er " +
                           "nicht als \"" + std::string(1, m.letter) +
                           "\": " + std::string(m.lower));
    }
  }
}
