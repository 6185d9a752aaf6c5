#include "engine/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "scratch_folder.h"

namespace velloria {
namespace {

// Counts LF only, so a text ending in CR LF has one count per line.
int CountLines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

bool AnyMessageHas(const std::vector<std::string>& messages, const std::string& part) {
  return std::any_of(messages.begin(), messages.end(),
                     [&](const std::string& m) { return m.find(part) != std::string::npos; });
}

// Removes every copy of dropped; used to turn CR LF texts into LF-only or CR-only ones.
std::string Without(std::string text, char dropped) {
  text.erase(std::remove(text.begin(), text.end(), dropped), text.end());
  return text;
}

// A 7 x rows file whose cells are given column by column; missing cells are empty.
std::string ScriptText(int rows, const std::vector<std::string>& cells) {
  // Cells past the given ones are written as empty lines, so 7 * rows cell lines always follow the
  // two header lines.
  std::string text = "7\r\n" + std::to_string(rows) + "\r\n";
  for (int i = 0; i < 7 * rows; ++i)
    text += (i < static_cast<int>(cells.size()) ? cells[i] : std::string()) + "\r\n";
  return text;
}

TEST(ScriptTest, DefaultScriptIsWrittenCellByCellColumnByColumn) {
  const std::string text = FormatScript(DefaultScript());
  // 2 header lines plus 7 * 50 cells = 352.
  EXPECT_EQ(CountLines(text), 352);
  EXPECT_TRUE(
      text.starts_with("7\r\n50\r\nAction\r\nPencil sketch 1\r\nStore right image\r\n"
                       "Pencil sketch 5\r\nRetrieve"))
      << text.substr(0, 80);
  const Script script = DefaultScript();
  const std::vector<std::vector<std::string>> rows = {
      {"Action", "1", "2", "3", "4", "5", ""},
      {"Pencil sketch 1", "20", "100", "80", "160", "25", "0"},
      {"Store right image", "", "", "", "", "", "106"},
      {"Pencil sketch 5", "63", "211", "75", "30", "255", "24"},
      {"Retrieve stored image to left", "", "", "", "", "", "107"},
      {"Merge source and result images", "190", "0", "50", "", "", "13"},
      {"", "", "", "", "", "", ""},
  };
  for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    for (int column = 0; column < kScriptColumns; ++column)
      EXPECT_EQ(script.cell(column, row), rows[row][column]) << row << "," << column;
  EXPECT_EQ(script.cell(6, 49), "");
  // Every line ends in CR LF, the last one too.
  EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
  // One CR per line, so no line ends in a bare LF.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 352);
}

TEST(ScriptTest, WhatWasReadIsWrittenBackByteForByte) {
  Script inserted = DefaultScript();
  inserted.insertRow(3);
  const std::vector<std::string> texts = {
      FormatScript(DefaultScript()),
      FormatScript(inserted),
      ScriptText(1, {"Action", "1", "2", "3", "4", "5", ""}),
      // Cells kept as they stand: blanks, signs, text, bytes of another code page.
      ScriptText(3, {"",    "R\xE9sum\xE9",
                     "x",   " 12 ",
                     "+5",  "-0",
                     "abc", "",
                     "",    "\xFF\xFE",
                     "",    "",
                     "",    "",
                     "",    "",
                     "",    "",
                     "0",   "301",
                     "101"}),
  };
  for (const std::string& text : texts) {
    const ScriptReadResult read = ReadScriptText(text);
    ASSERT_TRUE(read.script) << read.error;
    EXPECT_TRUE(read.messages.empty()) << read.messages.front();
    EXPECT_EQ(FormatScript(*read.script), text);
  }
  // Inserting a row adds 7 cells: 2 + 7 * 51 = 359 lines.
  EXPECT_EQ(CountLines(FormatScript(inserted)), 2 + 7 * 51);
}

TEST(ScriptTest, BadTextsAreRefusedOrReadWithAMessagePerLine) {
  const std::string good = FormatScript(DefaultScript());
  // A script whose last cell (the code of the last row) is not empty.
  Script lastRowUsed = DefaultScript();
  lastRowUsed.setCommandRow(49, ScriptCommand::Invert);
  const std::string endsInCode = FormatScript(lastRowUsed);
  std::string longLine = good;
  longLine.insert(good.find("Pencil sketch 1"), std::string(5000, 'x'));
  std::string tenThousandLines = good;
  for (int line = 353; line <= 10000; ++line) tenThousandLines += "garbage\r\n";
  struct Case {
    std::string name;
    std::string text;
    bool taken;
    std::string expected;  // part of the error, or of a message; empty: no message at all
  };
  const std::vector<Case> cases = {
      {"empty", "", false, "empty"},
      {"not a script", "\x89PNG\r\n\x1a\n", false, "line 1:"},
      {"eight columns", "8\r\n50\r\n", false, "line 1: a script starts with its column count 7"},
      {"no row count", "7", false, "line 2"},
      {"row count text", "7\r\nfifty\r\n", false, "line 2: the row count"},
      {"no rows", "7\r\n0\r\n", false, "line 2"},
      {"too many rows", "7\r\n10001\r\n", false, "line 2"},
      {"negative rows", "7\r\n-3\r\n", false, "line 2"},
      {"long line", longLine, false, "line 4: the line is longer than 4096"},
      {"no final line end", endsInCode.substr(0, endsInCode.size() - 2), true, ""},
      {"LF only", Without(good, '\r'), true, ""},
      {"CR only", Without(good, '\n'), true, ""},
      {"short", good.substr(0, good.find("Pencil sketch 5")), true,
       "line 6: the file ends before its last 347 cells"},
      {"10000 lines", tenThousandLines, true, "lines 353 to 10000 come after the last cell"},
  };
  for (const Case& c : cases) {
    const ScriptReadResult read = ReadScriptText(c.text);
    EXPECT_EQ(read.script.has_value(), c.taken) << c.name << ": " << read.error;
    if (!c.taken) {
      EXPECT_NE(read.error.find(c.expected), std::string::npos) << c.name << ": " << read.error;
    } else if (c.expected.empty()) {
      EXPECT_TRUE(read.messages.empty()) << c.name;
      // A taken text without messages must equal one of the two scripts it was made from.
      EXPECT_TRUE(*read.script == DefaultScript() || *read.script == lastRowUsed) << c.name;
    } else {
      EXPECT_TRUE(AnyMessageHas(read.messages, c.expected)) << c.name;
    }
  }
}

TEST(ScriptTest, StepsFollowTheRulesOfTheCells) {
  // Rows: 1 style 24 with text and an out-of-range value; 2 no code; 3 code "abc"; 4
  // unknown code 57; 5 resize to 1 x 80; 6 stop after 30; 7 unknown command 120.
  const int rows = 8;
  Script script(rows);
  const auto set = [&](int row, std::vector<std::string> cells) {
    for (int column = 1; column < kScriptColumns; ++column)
      script.setCell(column, row, cells[column - 1]);
  };
  set(1, {"10", "x", "", "300", "-1", "24"});
  set(2, {"5", "5", "5", "5", "5", ""});
  set(3, {"", "", "", "", "", "abc"});
  set(4, {"", "", "", "", "", "57"});
  set(5, {"1", "80", "", "", "", "101"});
  set(6, {"30", "", "", "", "", "114"});
  set(7, {"", "", "", "", "", "120"});
  std::vector<std::string> messages;
  const std::vector<ScriptStep> steps = ScriptSteps(script, &messages);
  // Four of the seven rows become steps: rows 1, 3, 5 and 6. A row with no code, or with a code
  // that is neither a style nor a command, gives none.
  ASSERT_EQ(steps.size(), 4u);

  EXPECT_EQ(steps[0].row, 1);
  EXPECT_EQ(steps[0].kind, ScriptStepKind::Style);
  EXPECT_EQ(steps[0].code, 24);
  EXPECT_EQ(steps[0].values[0], 10);
  EXPECT_EQ(steps[0].values[1], 0);  // not a number
  EXPECT_FALSE(steps[0].values[2].has_value());
  // A value outside its range is kept as read; only a message reports it.
  EXPECT_EQ(steps[0].values[3], 300);
  EXPECT_EQ(steps[1].row, 3);
  EXPECT_EQ(steps[1].code, 0);  // a code that is not a number reads as 0
  EXPECT_EQ(steps[2].kind, ScriptStepKind::Command);
  EXPECT_EQ(steps[2].code, 101);
  EXPECT_EQ(steps[3].code, 114);
  EXPECT_EQ(steps[3].values[0], 30);

  // Cell (column, row) is on line 3 + column * 8 + row.
  for (const std::string expected :
       {"line 20: \"x\" is not a number", "line 36: parameter 4 of Pencil sketch 5 is 300, outside",
        "line 44: parameter 5 of Pencil sketch 5 is -1", "line 54: \"abc\" is not a number",
        "line 55: code 57 is neither a style", "line 16: Resize left image to a width or height",
        "line 58: code 120"})
    EXPECT_TRUE(AnyMessageHas(messages, expected)) << expected;
  EXPECT_EQ(messages.size(), 7u);
}

TEST(ScriptTest, InsertAndDeleteKeepTheHeaderAndTheOrder) {
  Script script = DefaultScript();
  script.insertRow(3);
  EXPECT_EQ(script.rows(), 51);
  EXPECT_EQ(script.cell(0, 2), "Store right image");
  EXPECT_EQ(script.cell(0, 3), "");
  EXPECT_EQ(script.cell(6, 3), "");
  EXPECT_EQ(script.cell(0, 4), "Pencil sketch 5");
  EXPECT_EQ(script.cell(1, 4), "63");
  script.deleteRow(3);
  // Deleting keeps the row count: the rows below move up and a blank row fills the end, as cell
  // (6, 50) shows.
  EXPECT_EQ(script.rows(), 51);
  EXPECT_EQ(script.cell(0, 3), "Pencil sketch 5");
  EXPECT_EQ(script.cell(6, 50), "");
  script.deleteRow(0);  // the header stays
  script.insertRow(0);
  EXPECT_EQ(script.cell(0, 0), "Action");
  // Neither call touched row 0 or the count.
  EXPECT_EQ(script.rows(), 51);
}

TEST(ScriptTest, SwappingRowsMovesEveryCellAndNeverTheHeader) {
  Script script = DefaultScript();
  script.swapRows(1, 3);
  EXPECT_EQ(script.cell(0, 1), "Pencil sketch 5");
  EXPECT_EQ(script.cell(5, 1), "255");
  EXPECT_EQ(script.cell(6, 1), "24");
  EXPECT_EQ(script.cell(0, 3), "Pencil sketch 1");
  EXPECT_EQ(script.cell(6, 3), "0");
  const Script before = script;
  // Swaps that involve the header, a row past the end (row 50 of 50) or a negative row leave the
  // script unchanged.
  for (auto [first, second] : {std::pair{0, 1}, {1, 0}, {1, 50}, {-1, 2}}) {
    script.swapRows(first, second);
    EXPECT_TRUE(script == before) << first << " " << second;
  }
}

TEST(ScriptTest, CommandRowsCarryTheirNameCodeAndValues) {
  Script script(4);
  script.setCommandRow(1, ScriptCommand::StopNextAfter);
  script.setCommandRow(2, ScriptCommand::ResizeDrawing, 640, 480);
  script.setCell(0, 3, "two\r\nlines");
  EXPECT_EQ(script.cell(0, 1), "Stop next effect after X%");
  // A StopNextAfter row without a value gets 50 in column 1.
  EXPECT_EQ(script.cell(1, 1), "50");
  EXPECT_EQ(script.cell(6, 1), "114");
  EXPECT_EQ(script.cell(1, 2), "640");
  EXPECT_EQ(script.cell(2, 2), "480");
  EXPECT_EQ(script.cell(6, 2), "109");
  // CR and LF in a cell each become a space, so a cell stays on one line of the file.
  EXPECT_EQ(script.cell(0, 3), "two  lines");
  EXPECT_EQ(ScriptCommands().size(), 14u);
  EXPECT_EQ(FindScriptCommand(100), nullptr);
  EXPECT_EQ(FindScriptCommand(115), nullptr);
  EXPECT_EQ(FindScriptCommand(112)->name.line, 236);
}

TEST(ScriptTest, FilesAreSavedAndLoadedWhole) {
  ScratchFolder folder;
  const std::string path = folder.path("chain.vls");
  std::string error;
  Script script = DefaultScript();
  script.insertRow(1);
  ASSERT_TRUE(SaveScriptFile(path, script, error)) << error;
  const ScriptReadResult read = LoadScriptFile(path);
  ASSERT_TRUE(read.script) << read.error;
  // Loading what was saved gives an equal script, and the file holds exactly the formatted text.
  EXPECT_EQ(*read.script, script);
  const std::vector<uint8_t> bytes = folder.read(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), FormatScript(script));

  // A missing file and a folder path both load no script.
  EXPECT_FALSE(LoadScriptFile(folder.path("missing.vls")).script);
  EXPECT_FALSE(LoadScriptFile(folder.folder()).script);
}

}  // namespace
}  // namespace velloria
