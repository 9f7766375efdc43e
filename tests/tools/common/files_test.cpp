// Whole files read and written by the tools, and the messages naming a file at fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

#include "common/files.hpp"
#include "common/guarded.hpp"
#include "support/workspace.hpp"

namespace {

using testing_support::Workspace;

// The tests run the shared file helpers against real files in a Workspace, whose folder the
// relative names refer to. Reading and writing report through their return value, an empty string
// for success and otherwise a message, while the text read comes back through the last argument.
// The guard is tested apart from files, with callables that throw or return.
TEST(WholeFile, WrittenBytesReadBackUnchanged) {
  Workspace ws;
  // The length is given because a string built from the literal alone would end at the zero byte;
  // CR LF must also survive.
  const std::string data("A\r\nB\0C\n", 7);
  EXPECT_EQ("", tools::write_whole_file("Ausgabe", "f", data));
  // The old content shows that reading replaces the text instead of appending to it.
  std::string text = "old";
  EXPECT_EQ("", tools::read_whole_file("Netzdatei", "f", text));
  EXPECT_EQ(data, text);
}

TEST(WholeFile, FaultsNameTheFileWithItsLabel) {
  Workspace ws;
  std::filesystem::create_directory(ws.path() / "ordner");
  std::string text;
  EXPECT_EQ("Netzdatei \"ordner\": ist ein Verzeichnis, keine Datei",
            tools::read_whole_file("Netzdatei", "ordner", text));
  EXPECT_EQ("Netzdatei \"fehlt\": besteht nicht",
            tools::read_whole_file("Netzdatei", "fehlt", text));
  EXPECT_EQ("Tabelle \"ordner\": ist ein Verzeichnis, keine Datei",
            tools::write_whole_file("Tabelle", "ordner", "x"));
  // Writing does not create a missing parent folder.
  EXPECT_EQ("Tabelle \"fehlt/t\": Verzeichnis besteht nicht",
            tools::write_whole_file("Tabelle", "fehlt/t", "x"));
  // Without a label the name alone.
  EXPECT_EQ("\"ordner\": ist ein Verzeichnis, keine Datei",
            tools::write_whole_file("", "ordner", "x"));
}

TEST(SameFile, TrueForOneFileUnderTwoNamesAndForOnePathNotYetWritten) {
  Workspace ws;
  ws.write("a", "x");
  ws.write("b", "x");
  std::filesystem::create_directory(ws.path() / "d");
  EXPECT_TRUE(tools::same_file("a", "d/../a"));
  // Equal content does not make two files the same.
  EXPECT_FALSE(tools::same_file("a", "b"));
  // Neither path exists yet, so there is no file identity to compare and the paths themselves must
  // decide once "d/.." is resolved.
  EXPECT_TRUE(tools::same_file("d/neu", "d/../d/neu"));
  EXPECT_FALSE(tools::same_file("d/neu", "d/alt"));
  // One file under two names of its own: the identity decides, not the name.
  std::filesystem::create_hard_link("a", "d/zweiter_name");
  // A relative link target is resolved from the link's own folder d, hence "../b".
  std::filesystem::create_symlink("../b", "d/verweis");
  EXPECT_TRUE(tools::same_file("a", "d/zweiter_name"));
  EXPECT_TRUE(tools::same_file("d/verweis", "b"));
}

// The last guard of main(): whatever escapes is one line and status 2.
TEST(Guarded, EscapingExceptionIsOneLineAndStatusTwo) {
  std::ostringstream err;
  EXPECT_EQ(2, tools::guarded("werkzeug", err, []() -> int { throw std::bad_alloc(); }));
  EXPECT_EQ(2, tools::guarded("werkzeug", err, []() -> int { throw std::logic_error("x"); }));
  // An int is no std::exception, so the message has no text to quote.
  EXPECT_EQ(2, tools::guarded("werkzeug", err, []() -> int { throw 1; }));
  EXPECT_EQ(
      "werkzeug: Abbruch: zu wenig Speicher\n"
      "werkzeug: Abbruch: unerwarteter Fehler (x)\n"
      "werkzeug: Abbruch: unerwarteter Fehler\n",
      err.str());
  // Without an exception the callable's own status passes through.
  EXPECT_EQ(3, tools::guarded("werkzeug", err, [] { return 3; }));
}

}  // namespace
