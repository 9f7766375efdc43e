// Whole files read and written by the tools, and the messages naming a file at fault.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/files.hpp"
#include "support/workspace.hpp"

namespace {

using testing_support::Workspace;

TEST(WholeFile, WrittenBytesReadBackUnchanged) {
  Workspace ws;
  const std::string data("A\r\nB\0C\n", 7);
  EXPECT_EQ("", tools::write_whole_file("Ausgabe", "f", data));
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
  EXPECT_EQ("Netzdatei \"fehlt\": nicht lesbar (besteht nicht)",
            tools::read_whole_file("Netzdatei", "fehlt", text));
  const std::string is_a_folder = "ist ein Verzeichnis, keine Datei";
  EXPECT_EQ("Tabelle \"ordner\": nicht schreibbar (" + is_a_folder + ")",
            tools::write_whole_file("Tabelle", "ordner", "x"));
  // Without a label the name alone.
  EXPECT_EQ("\"ordner\": nicht schreibbar (" + is_a_folder + ")",
            tools::write_whole_file("", "ordner", "x"));
}

TEST(SameFile, TrueForOneFileUnderTwoNamesAndForOnePathNotYetWritten) {
  Workspace ws;
  ws.write("a", "x");
  ws.write("b", "x");
  std::filesystem::create_directory(ws.path() / "d");
  EXPECT_TRUE(tools::same_file("a", "d/../a"));
  EXPECT_FALSE(tools::same_file("a", "b"));
  EXPECT_TRUE(tools::same_file("d/neu", "d/../d/neu"));
  EXPECT_FALSE(tools::same_file("d/neu", "d/alt"));
}

}  // namespace
