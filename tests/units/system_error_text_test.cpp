// The German words for system errors: one wording per cause, never the C library's text.
#include "units/system_error_text.hpp"

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

namespace {

// One row of the table below: an errno value and the exact text expected for it. The test body
// runs once per row.
struct Cause {
  int number;
  const char* words;
};

class SystemErrorText : public ::testing::TestWithParam<Cause> {};

TEST_P(SystemErrorText, IsTheProgramsWordsForTheCause) {
  EXPECT_EQ(GetParam().words, system_error_text(GetParam().number));
  // Fails if the C library's text is passed through; the std::string makes this compare contents,
  // not pointers.
  EXPECT_NE(std::string(std::strerror(GetParam().number)), system_error_text(GetParam().number));
}

// EACCES and EPERM share one wording. The last two rows cover numbers without a cause of their
// own: 0 gives a fixed text, 4095 one that carries the number.
INSTANTIATE_TEST_SUITE_P(
    FileLayerCauses, SystemErrorText,
    ::testing::Values(
        Cause{ENOENT, "besteht nicht"}, Cause{EEXIST, "besteht schon"},
        Cause{EACCES, "keine Zugriffsberechtigung"}, Cause{EPERM, "keine Zugriffsberechtigung"},
        Cause{EISDIR, "ist ein Verzeichnis, keine Datei"}, Cause{ENOSPC, "Datentraeger voll"},
        Cause{EFBIG, "Datei zu gross (Groessengrenze fuer Dateien erreicht)"},
        Cause{EROFS, "Dateisystem nur lesbar"}, Cause{EIO, "Ein-/Ausgabefehler des Datentraegers"},
        Cause{EMFILE, "zu viele offene Dateien"},
        Cause{EWOULDBLOCK, "Datei wird von einem anderen Lauf benutzt"},
        Cause{0, "Ursache unbekannt"}, Cause{4095, "Systemfehler 4095"}));

TEST(FileExistsText, NamesTheFileAndWhatToDo) {
  // Compared as a whole, so the quoted name and the option offered for the restart are both
  // pinned.
  EXPECT_EQ(
      "die Datei \"E\" besteht schon, vermutlich von einem frueheren Lauf uebrig; sie wird "
      "nicht ueberschrieben: bitte entfernen oder umbenennen, oder mit \"tragwerk --ueberschreiben\" "
      "neu starten",
      file_exists_text("E"));
}

}  // namespace
