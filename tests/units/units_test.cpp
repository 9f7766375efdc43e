// The file layer: the report's printer byte stream, the console, work files, failures.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/stop.hpp"
#include "units/units.hpp"
#include "support/workspace.hpp"

using testing_support::Workspace;

namespace {

// Runs the file layer through its Fortran-like calls and compares the bytes that reach the disk or
// the console, or expects the ProgramStop of a failure. Each test sets up a Workspace and calls
// fresh_run before it opens units by number. Input files are put in place with ws.write, and
// results are looked at with ws.read and ws.exists, mostly after a CLOSE. Work files are instead
// read back through the unit that wrote them, so there the order of write, ENDFILE, REWIND and
// read matters.
struct CarriageCase {
  const char* fmt;
  const char* bytes;
};

class ReportStream : public ::testing::TestWithParam<CarriageCase> {};

TEST_P(ReportStream, SendsTheCarriageControlOfTheFirstCharacter) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(6, "LPT1");
  // No items are passed, so the literals of the format are the whole record.
  WRITE(6, GetParam().fmt);
  CLOSE(6);
  EXPECT_EQ(GetParam().bytes, ws.read("LPT1"));
}

// Line breaks come before the text, not after it, so no case with text ends in CR LF. In
// "(/1H0,'A')" the slash ends an empty record, which gives one CR LF, and the 0 then gives two
// more before the A.
INSTANTIATE_TEST_SUITE_P(
    EachControlCharacter, ReportStream,
    ::testing::Values(CarriageCase{"(1H ,'AB')", "\r\nAB"},           // blank: new line
                      CarriageCase{"(1H0,'AB')", "\r\n\r\nAB"},       // 0: one empty line first
                      CarriageCase{"(1H1,'AB')", "\f\rAB"},           // 1: new page
                      CarriageCase{"(1H+,'AB')", "\rAB"},             // +: overprint
                      CarriageCase{"(1HX,'AB')", "\r\nAB"},           // other: as blank
                      CarriageCase{"(/)", "\r\n\r\n"},                // two empty records
                      CarriageCase{"(/1H0,'A')", "\r\n\r\n\r\nA"}));  // the size report's start

// Records of every length, some longer than a piece of output, whole and in order on both
// kinds of text file.
TEST(FormattedFile, LongAndShortRecordsArriveWholeAndInOrder) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(6, "LPT1");
  OPEN(99, "P", OpenStatus::New);
  std::string report, p;
  for (int n = 0; n <= 40; ++n) {
    // The repeat count grows with n: n = 0 gives 1 * 250 blanks, n = 40 gives 201 * 250 = 50250
    // blanks between the number and the "<".
    const std::string fmt = "(1H0,I5," + std::to_string(5 * n + 1) + "(250X),'<')";
    WRITE(6, fmt, {n});
    WRITE(99, fmt, {n});
    const std::string digits = std::to_string(n);
    const std::string body = std::string(5 - digits.size(), ' ') + digits +
                             std::string(static_cast<std::size_t>(250 * (5 * n + 1)), ' ') + "<";
    // The same record differs by unit: on LPT1 the leading 0 turns into two CR LF before the body,
    // on P it stays as a character and CR LF follows the body.
    report += "\r\n\r\n" + body;
    p += "0" + body + "\r\n";
  }
  CLOSE(6);
  CLOSE(99);
  EXPECT_EQ(report, ws.read("LPT1"));
  EXPECT_EQ(p, ws.read("P"));
}

TEST(Console, WritesEveryRecordWithCrLfAndFirstCharacter) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(1, "CON");
  WRITE(1, "(1H ,'EINGAB')");
  WRITE_TEXT(1, "Bitte");
  // The console keeps the first character as text instead of acting on it; WRITE_TEXT puts a blank
  // in front of "Bitte" by itself.
  EXPECT_EQ(" EINGAB\r\n Bitte\r\n", testing_support::console_out());
}

TEST(Console, StopWritesTheClosingLine) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(1, "CON");
  // STOP ends the run by throwing, so the closing line must be written before the exception leaves
  // it.
  EXPECT_THROW(STOP(RunEnd::Complete), ProgramStop);
  EXPECT_EQ("\r\nExecution terminated : 0\r\n", testing_support::console_out());
}

TEST(FormattedFile, PRecordsEndInCrLfAndReopenAppends) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(99, "P", OpenStatus::New);
  WRITE(99, "(I5)", {1});
  // A real open with New would stop here, since P exists by now; the second record landing behind
  // the first shows that the connection and its position were kept.
  OPEN(99, "P", OpenStatus::New);  // already connected to P: nothing changes
  WRITE(99, "(I5)", {2});
  CLOSE(99);
  EXPECT_EQ("    1\r\n    2\r\n", ws.read("P"));
}

TEST(FormattedFile, OpenNewOfAnExistingFileFailsAndLeavesIt) {
  Workspace ws;
  ws.write("P", "old");
  testing_support::fresh_run("");
  EXPECT_THROW(OPEN(99, "P", OpenStatus::New), ProgramStop);
  EXPECT_EQ("old", ws.read("P"));
}

TEST(FormattedFile, MissingInputFileIsAFailureAndIsNotCreated) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(5, "NIX.DAT");
  EXPECT_FALSE(ws.exists("NIX.DAT"));  // nothing happens at the open
  char key[4];
  EXPECT_THROW(READ(5, "(A4)", {InItem(key, 4)}), ProgramStop);
  EXPECT_FALSE(ws.exists("NIX.DAT"));
}

TEST(FormattedFile, CrLfLinesReadAsLfLinesAndTheFileIsUntouched) {
  Workspace ws;
  // The three lines end in CR LF, in LF and in nothing. The last still counts as a record, and
  // only the fourth read reports End, as a return value and not as a ProgramStop.
  const std::string deck = "  12\r\n  34\n  56";
  ws.write("D", deck);
  testing_support::fresh_run("");
  OPEN(50, "D");
  std::array<int, 3> v{};
  for (int& x : v) ASSERT_EQ(ReadResult::Ok, READ(50, "(I4)", {x}));
  int extra = 0;
  EXPECT_EQ(ReadResult::End, READ(50, "(I4)", {extra}));
  EXPECT_EQ((std::array<int, 3>{12, 34, 56}), v);
  CLOSE(50);
  EXPECT_EQ(deck, ws.read("D"));
}

TEST(FormattedFile, FolderNameIsAFailure) {
  Workspace ws;
  std::filesystem::create_directory("DIR");
  testing_support::fresh_run("");
  // A folder is refused at the open itself, unlike a missing file, which fails at the first read.
  EXPECT_THROW(OPEN(5, "DIR"), ProgramStop);
}

TEST(FormattedFile, SameFileOnTwoUnitsIsAFailure) {
  Workspace ws;
  ws.write("LPT1", "");
  testing_support::fresh_run("");
  OPEN(5, "LPT1");
  EXPECT_THROW(OPEN(6, "LPT1"), ProgramStop);
}

TEST(ClaimedFile, IsEmptiedAtTheFirstWriteAndLeftAsItWasWithoutOne) {
  Workspace ws;
  ws.write("LPT1", "earlier report");
  testing_support::fresh_run("");
  OPEN(6, "LPT1", OpenStatus::Replace);
  EXPECT_EQ("earlier report", ws.read("LPT1"));
  CLOSE(6);
  EXPECT_EQ("earlier report", ws.read("LPT1"));
  // The first claim was closed without a write and changed nothing. This second one is written to,
  // and none of the earlier text may remain, not even behind the shorter new content.
  OPEN(6, "LPT1", OpenStatus::Replace);
  WRITE(6, "(1H ,'AB')");
  close_files();
  EXPECT_EQ("\r\nAB", ws.read("LPT1"));
}

TEST(ClaimedFile, ThatTheClaimCreatedGoesWhenNothingIsWritten) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(6, "LPT1", OpenStatus::Replace);
  EXPECT_TRUE(ws.exists("LPT1"));  // there from the claim on, so that a second run sees it
  CLOSE(6);
  // Only a file made by the claim is removed; one that was there before stays, as the test above
  // shows.
  EXPECT_FALSE(ws.exists("LPT1"));
}

TEST(InputFile, NameOfNoFileOrOfAFolderIsRefusedBeforeAnythingIsWritten) {
  Workspace ws;
  std::filesystem::create_directory("DIR");
  for (const char* name : {"NIX", "DIR"}) {
    testing_support::fresh_run("");
    try {
      check_input_file(name);
      // ADD_FAILURE does not leave the test, so the second name is still tried.
      ADD_FAILURE() << name;
    } catch (const ProgramStop& stop) { EXPECT_EQ(2, stop.status); }
    EXPECT_FALSE(ws.exists("NIX"));
  }
}

TEST(SequentialWorkFile, RecordsReadBackAfterRewindAndEndAtTheMark) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(52, "E", OpenStatus::New, Access::Sequential, Form::Unformatted);
  const std::vector<std::int32_t> a{1, 1, 2, 3, 4}, b{2, 1, 3, 4, 5, 6};
  WRITE_UNF(52, a);
  WRITE_UNF(52, b);
  ENDFILE(52);
  REWIND(52);
  std::array<std::int32_t, 6> got{};
  // The return value is the number of values in the record, so one buffer of six serves both the
  // record of 5 and that of 6.
  EXPECT_EQ(5, READ_UNF(52, got, 3));
  EXPECT_EQ(4, got[4]);
  EXPECT_EQ(6, READ_UNF(52, got, 3));
  EXPECT_EQ(6, got[5]);
  EXPECT_THROW(READ_UNF(52, got, 3), ProgramStop);  // beyond the end-of-file mark
  EXPECT_TRUE(ws.exists("E"));                      // a failure leaves the work files
}

// Records of many pieces of the read-ahead, one larger than a piece: a write and the end-of-file
// mark after some reads land where the records taken end, not where the reading stopped.
TEST(SequentialWorkFile, WriteAfterReadsGoesBehindTheLastRecordTaken) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(80, "R", OpenStatus::New, Access::Sequential, Form::Unformatted);
  const auto record = [](int r) {
    // Record 700 has 6000 doubles, 48000 bytes; the others have 1 to 40 values. The abs keeps the
    // length valid for negative r: record(-700) has 1 + 700 % 40 = 21 values. Steps of 1/64 are
    // exact in binary, so the vectors can be compared for equality.
    std::vector<double> v(r == 700 ? 6000 : static_cast<std::size_t>(1 + std::abs(r) % 40));
    for (std::size_t k = 0; k < v.size(); ++k) v[k] = r + static_cast<double>(k) / 64.0;
    return v;
  };
  const auto read_back = [&](int r) {
    std::vector<double> got(record(r).size());
    READ_UNF(80, got);
    return got;
  };
  // The stops lie after the first record, just before and just after the large one, and far into
  // the file. Each round writes all 1500 records again, which wipes out the shortened file of the
  // round before.
  for (const int taken : {1, 699, 700, 1234}) {
    REWIND(80);
    for (int r = 1; r <= 1500; ++r) WRITE_UNF(80, record(r));
    ENDFILE(80);
    REWIND(80);
    for (int r = 1; r <= taken; ++r) ASSERT_EQ(record(r), read_back(r)) << "record " << r;
    // With 699 taken, this goes where record 700 began, and the mark after it cuts off the rest.
    // The negative number tells it from the records written before.
    WRITE_UNF(80, record(-taken));
    ENDFILE(80);
    REWIND(80);
    for (int r = 1; r <= taken; ++r)
      ASSERT_EQ(record(r), read_back(r)) << "record " << r << " after " << taken;
    EXPECT_EQ(record(-taken), read_back(-taken)) << "the record written after " << taken;
  }
  EXPECT_THROW(read_back(1), ProgramStop);  // the mark behind the record written last
}

// A file read whole is read again after a rewind; once written, the rewind reads what is on
// disk. Both sizes: one piece of the read-ahead, and more.
TEST(SequentialWorkFile, RewoundFileReadsTheRecordsOfItsLastWrite) {
  // A record holds two 4-byte integers, so the data alone come to 160 and 40000 bytes.
  for (const int records : {20, 5000}) {
    Workspace ws;
    testing_support::fresh_run("");
    OPEN(52, "E", OpenStatus::New, Access::Sequential, Form::Unformatted);
    const auto write_all = [&](int version) {
      REWIND(52);
      for (int r = 1; r <= records; ++r) WRITE_UNF(52, std::vector<std::int32_t>{r, version});
      ENDFILE(52);
    };
    const auto read_all = [&](int version) {
      REWIND(52);
      std::array<std::int32_t, 2> got{};
      for (int r = 1; r <= records; ++r) {
        READ_UNF(52, got, 2);
        // A failing ASSERT in a lambda leaves only the lambda; the steps after read_all still run.
        ASSERT_EQ((std::array<std::int32_t, 2>{r, version}), got) << records << " records";
      }
    };
    write_all(1);
    read_all(1);
    read_all(1);
    write_all(2);  // the rewind before it follows a whole read
    read_all(2);
    // Both reads must show version 2; data kept from the reads of version 1 would show up in the
    // second value.
    read_all(2);
    REWIND(52);
    std::array<std::int32_t, 2> got{};
    READ_UNF(52, got, 2);
    // One record has been taken, so this replaces record 2 and the mark drops all later ones:
    // record 1 of version 2, then {-1, 3}, then the end.
    WRITE_UNF(52, std::vector<std::int32_t>{-1, 3});  // over record 2, after a rewound read
    ENDFILE(52);
    REWIND(52);
    READ_UNF(52, got, 2);
    EXPECT_EQ((std::array<std::int32_t, 2>{1, 2}), got);
    READ_UNF(52, got, 2);
    EXPECT_EQ((std::array<std::int32_t, 2>{-1, 3}), got);
    EXPECT_THROW(READ_UNF(52, got, 2), ProgramStop) << records << " records";
  }
}

// A record is served where it stands only once the piece read ahead holds it whole; until
// then nothing is taken, and READ_UNF reads the same record.
TEST(SequentialWorkFile, RecordInMemoryOnlyWhereThePieceHoldsIt) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(52, "E", OpenStatus::New, Access::Sequential, Form::Unformatted);
  const std::vector<std::int32_t> a{1, 1, 2, 3, 4}, b{2, 1, 3, 4, 5, 6}, c{3, 7, 0};
  WRITE_UNF(52, a);
  WRITE_UNF(52, b);
  WRITE_UNF(52, c);
  ENDFILE(52);
  REWIND(52);
  EXPECT_TRUE(integer_record_in_memory(52, 3).empty());  // nothing read ahead yet
  std::array<std::int32_t, 6> got{};
  EXPECT_EQ(5, READ_UNF(52, got, 3));
  EXPECT_EQ(a, std::vector<std::int32_t>(got.begin(), got.begin() + 5));
  const auto values = [](std::span<const char> in) {
    std::vector<std::int32_t> v(in.size() / sizeof(std::int32_t));
    std::memcpy(v.data(), in.data(), in.size());
    return v;
  };
  EXPECT_EQ(b, values(integer_record_in_memory(52, 3)));
  EXPECT_THROW(integer_record_in_memory(52, 4), ProgramStop);  // c holds three values
}

TEST(SequentialWorkFile, CloseWithDeleteRemovesIt) {
  Workspace ws;
  testing_support::fresh_run("");
  OPEN(80, "R", OpenStatus::New, Access::Sequential, Form::Unformatted);
  CLOSE(80, CloseStatus::Delete);
  EXPECT_FALSE(ws.exists("R"));
}

TEST(DirectWorkFile, UnwrittenRecordsReadZerosAndRecordsBeyondAreMissing) {
  Workspace ws;
  testing_support::fresh_run("");
  // The record length of 16 bytes is exactly two doubles.
  OPEN(70, "G", OpenStatus::New, Access::Direct, Form::Unformatted, 16);
  const double row3[2] = {3.0, 4.0};
  WRITE_DIRECT(70, 3, row3);
  // Starting from 9.0 proves that the zeros come from the read and not from an untouched buffer.
  double got[2] = {9.0, 9.0};
  ASSERT_TRUE(read_direct(70, 1, got));
  EXPECT_EQ(0.0, got[0]);
  EXPECT_EQ(0.0, got[1]);
  ASSERT_TRUE(read_direct(70, 3, got));
  EXPECT_EQ(4.0, got[1]);
  // Records count from 1 and 3 is the last one written, so 4 and 0 are both missing; read_direct
  // reports this as false, where READ_DIRECT stops the program.
  EXPECT_FALSE(read_direct(70, 4, got));
  EXPECT_FALSE(read_direct(70, 0, got));
  // Extending makes records 4 and 5 exist with zeros, without a write to either.
  extend_direct(70, 5);
  ASSERT_TRUE(read_direct(70, 5, got));
  EXPECT_EQ(0.0, got[0]);
  EXPECT_THROW(READ_DIRECT(70, 6, got), ProgramStop);
}

// Units of no named file: a report into a text and an anonymous work file. Neither touches the
// folder's files of the same names, the text holds every record also after a failure, and the
// work file reads back what was written, cut at its end mark.
TEST(AnonymousUnits, KeepTheirRecordsAndLeaveTheFolderAlone) {
  Workspace ws;
  ws.write("LPT1", "alt");
  ws.write("E", "alt");
  testing_support::fresh_run("");
  std::string report;
  OPEN_TEXT_OUTPUT(6, "LPT1", &report);
  OPEN_ANONYMOUS(52, "E", Form::Unformatted);
  WRITE(6, "(' EINS')");
  const std::int32_t first[] = {1, 2, 3}, second[] = {4, 5};
  WRITE_UNF(52, first);
  WRITE_UNF(52, second);
  REWIND(52);
  std::array<std::int32_t, 3> back{};
  READ_UNF(52, back, 3);
  EXPECT_EQ((std::array<std::int32_t, 3>{1, 2, 3}), back);
  ENDFILE(52);
  REWIND(52);
  READ_UNF(52, back, 3);
  EXPECT_EQ(1, back[0]);
  WRITE(6, "(' ZWEI')");
  CLOSE(52, CloseStatus::Delete);
  testing::internal::CaptureStderr();
  try {
    file_failure("READ", 6, "Probe");
  } catch (const ProgramStop& stop) { EXPECT_EQ(2, stop.status); }
  EXPECT_EQ("tragwerk: Abbruch bei READ (Datei \"LPT1\"): Probe\n",
            testing::internal::GetCapturedStderr());
  EXPECT_EQ("\r\nEINS\r\nZWEI", report);
  EXPECT_EQ("alt", ws.read("LPT1"));
  EXPECT_EQ("alt", ws.read("E"));
  reset_units();
}

}  // namespace
