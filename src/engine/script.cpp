/*
 * Keeps a script as a grid of kScriptColumns columns by a row count: row 0 is the header, column 0
 * the action name, columns 1 to 5 the values, and kScriptCodeColumn the style number or command
 * code. The grid is edited row by row and written as text: the column count, the row count, then
 * every cell column by column, each on its own CRLF line. ReadScriptText reads that text back,
 * refusing what cannot be a script and reporting lesser damage as messages. ScriptSteps then turns
 * each coded row into a style or command step, naming bad cells by their file line.
 */
#include "engine/script.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/text_file_lines.h"
#include "imaging/codecs/file_bytes.h"

namespace velloria {
namespace {

constexpr char kLineEnd[] = "\r\n";
// The header row: "Action" over the names, the value numbers over columns 1..5.
constexpr CatalogueText kActionHeader{226, "Action"};
constexpr std::array<const char*, kScriptColumns> kHeaderCells{"", "1", "2", "3", "4", "5", ""};

// Codes 101 to 114 in order; FindScriptCommand indexes this array by code minus 101, which the
// static_assert below keeps true.
constexpr ScriptCommandInfo kCommands[] = {
    {ScriptCommand::ResizeSource, {219, "Resize left image"}},
    {ScriptCommand::AutomaticContrast, {17, "Automatic contrast and sharpening"}},
    {ScriptCommand::RotateLeft, {11, "Rotate left"}},
    {ScriptCommand::RotateRight, {10, "Rotate right"}},
    {ScriptCommand::StoreSource, {213, "Store left image"}},
    {ScriptCommand::StoreDrawing, {214, "Store right image"}},
    {ScriptCommand::RetrieveToSource, {215, "Retrieve stored image to left"}},
    {ScriptCommand::RetrieveToDrawing, {216, "Retrieve stored image to right"}},
    {ScriptCommand::ResizeDrawing, {220, "Resize right image"}},
    {ScriptCommand::Swap, {217, "Swap left and right images"}},
    {ScriptCommand::RestoreSource, {218, "Restore source image"}},
    {ScriptCommand::Invert, {236, "Invert colors"}},
    {ScriptCommand::KeepBackground, {241, "Don't erase background"}},
    {ScriptCommand::StopNextAfter, {243, "Stop next effect after X%"}},
};

constexpr bool CommandsInCodeOrder() {
  for (size_t i = 0; i < std::size(kCommands); ++i)
    if (static_cast<int>(kCommands[i].code) != 101 + static_cast<int>(i)) return false;
  return true;
}
static_assert(CommandsInCodeOrder(), "kCommands must list the commands in code order");

// The percentage a new stop-after row proposes.
constexpr int32_t kProposedStopPercent = 50;

std::string WithoutLineBreaks(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

std::string Quoted(std::string_view text) {
  constexpr size_t kShown = 40;
  std::string shown(text.substr(0, kShown));
  // Example: a 50-character text shows its first 40 characters followed by "...", all in double
  // quotes.
  if (text.size() > kShown) shown += "...";
  return "\"" + shown + "\"";
}

std::string LineLabel(int64_t line) { return "line " + std::to_string(line) + ": "; }

}  // namespace

std::span<const ScriptCommandInfo> ScriptCommands() { return kCommands; }

const ScriptCommandInfo* FindScriptCommand(int64_t code) {
  // Example: 105 gives index 4, StoreSource; 100 or 115 give nullptr.
  const int64_t index = code - static_cast<int>(ScriptCommand::ResizeSource);
  if (index < 0 || index >= static_cast<int64_t>(std::size(kCommands))) return nullptr;
  return &kCommands[index];
}

// At least one row, so the header row always exists.
Script::Script(int rows) : rows_(std::max(rows, 1)) {
  cells_.resize(static_cast<size_t>(kScriptColumns) * rows_);
  for (int column = 0; column < kScriptColumns; ++column)
    cells_[Index(column, 0)] = kHeaderCells[column];
  cells_[Index(0, 0)] = kActionHeader.english;
}

void Script::setCell(int column, int row, std::string text) {
  // A line break inside a cell would split it over two lines in the file and shift every later
  // cell.
  cells_[Index(column, row)] = WithoutLineBreaks(std::move(text));
}

void Script::setStyleRow(int row, const StyleInfo& style,
                         std::span<const std::optional<int32_t>> values) {
  setCell(0, row, MasterListEnglishLine(style.styleListIndex));
  for (int slot = 0; slot < kParamCount; ++slot) {
    // A missing or empty value leaves the cell empty, which ScriptSteps reads as no value.
    const bool given = slot < static_cast<int>(values.size()) && values[slot].has_value();
    setCell(1 + slot, row, given ? std::to_string(*values[slot]) : std::string());
  }
  setCell(kScriptCodeColumn, row, std::to_string(style.number));
}

void Script::setCommandRow(int row, ScriptCommand command, int32_t value1, int32_t value2) {
  // Precondition: command is one listed in kCommands; the lookup result is dereferenced directly.
  const ScriptCommandInfo& info = *FindScriptCommand(static_cast<int>(command));
  setCell(0, row, info.name.english);
  for (int column = 1; column <= kParamCount; ++column) setCell(column, row, {});
  if (command == ScriptCommand::ResizeSource || command == ScriptCommand::ResizeDrawing) {
    setCell(1, row, std::to_string(value1));
    setCell(2, row, std::to_string(value2));
  } else if (command == ScriptCommand::StopNextAfter) {
    // A stop-after row with no positive percentage proposes 50.
    setCell(1, row, std::to_string(value1 > 0 ? value1 : kProposedStopPercent));
  }
  setCell(kScriptCodeColumn, row, std::to_string(static_cast<int>(command)));
}

void Script::insertRow(int row) {
  // row may equal rows_ to append at the end; row 0, the header, cannot be pushed down; nothing
  // happens at kMostScriptRows rows.
  if (row < 1 || row > rows_ || rows_ >= kMostScriptRows) return;
  std::vector<std::string> cells(static_cast<size_t>(kScriptColumns) * (rows_ + 1));
  // Rows from row onward move one down in the new column-by-column array, leaving row empty; e.g.
  // inserting at 2 in a 4-row grid moves rows 2 and 3 to 3 and 4.
  for (int column = 0; column < kScriptColumns; ++column) {
    for (int r = 0; r < rows_; ++r)
      cells[static_cast<size_t>(column) * (rows_ + 1) + (r < row ? r : r + 1)] =
          std::move(cells_[Index(column, r)]);
  }
  cells_ = std::move(cells);
  ++rows_;
}

void Script::deleteRow(int row) {
  // Deleting keeps the row count: the rows below move up one and the last row is emptied; the
  // header row cannot be deleted.
  if (row < 1 || row >= rows_) return;
  for (int column = 0; column < kScriptColumns; ++column) {
    for (int r = row; r + 1 < rows_; ++r) cells_[Index(column, r)] = cells_[Index(column, r + 1)];
    cells_[Index(column, rows_ - 1)].clear();
  }
}

void Script::swapRows(int first, int second) {
  // Both rows must be data rows, from 1 to rows_ - 1.
  if (first < 1 || second < 1 || first >= rows_ || second >= rows_) return;
  for (int column = 0; column < kScriptColumns; ++column)
    std::swap(cells_[Index(column, first)], cells_[Index(column, second)]);
}

Script DefaultScript() {
  Script script;
  const auto values = [](std::initializer_list<int32_t> list) {
    std::vector<std::optional<int32_t>> out(list.begin(), list.end());
    return out;
  };
  script.setStyleRow(1, Style(0), values({20, 100, 80, 160, 25}));
  script.setCommandRow(2, ScriptCommand::StoreDrawing);
  script.setStyleRow(3, Style(24), values({63, 211, 75, 30, 255}));
  script.setCommandRow(4, ScriptCommand::RetrieveToSource);
  // Three values only; the last two value cells stay empty.
  script.setStyleRow(5, Style(13), values({190, 0, 50}));
  return script;
}

std::string FormatScript(const Script& script) {
  std::string text =
      std::to_string(kScriptColumns) + kLineEnd + std::to_string(script.rows()) + kLineEnd;
  for (int column = 0; column < kScriptColumns; ++column) {
    for (int row = 0; row < script.rows(); ++row) text += script.cell(column, row) + kLineEnd;
  }
  return text;
}

int64_t ScriptCellLine(const Script& script, int column, int row) {
  return 3 + int64_t{column} * script.rows() + row;
}

ScriptReadResult ReadScriptText(std::string_view text) {
  ScriptReadResult result;
  LineReader reader(text);
  std::string_view line;
  int64_t lineNumber = 0;
  // next() stops reading both at the end of the text and on an overlong line; only the latter sets
  // result.error, which is how the checks below tell the two apart.
  const auto next = [&]() -> bool {
    if (!reader.Next(line)) return false;
    ++lineNumber;
    if (line.size() > kLongestScriptLine) {
      result.error = LineLabel(lineNumber) + "the line is longer than " +
                     std::to_string(kLongestScriptLine) + " characters; this is not a script";
      return false;
    }
    return true;
  };
  if (!next()) {
    if (result.error.empty()) result.error = "the file is empty; this is not a script";
    return result;
  }
  // An unparsable first line compares as an empty optional, unequal to 7, and is refused too.
  if (ParseTextInteger(line) != kScriptColumns) {
    result.error = LineLabel(1) + "a script starts with its column count 7, not " + Quoted(line);
    return result;
  }
  if (!next()) {
    if (result.error.empty()) result.error = "the file ends before the row count on line 2";
    return result;
  }
  const std::optional<int32_t> rows = ParseTextInteger(line);
  if (!rows || *rows < 1 || *rows > kMostScriptRows) {
    result.error = LineLabel(2) + "the row count must be a number from 1 to " +
                   std::to_string(kMostScriptRows) + ", not " + Quoted(line);
    return result;
  }
  Script script(*rows);
  const int64_t cellCount = int64_t{kScriptColumns} * *rows;
  int64_t read = 0;
  // Cells are filled in file order, the same column-by-column order FormatScript writes.
  for (; read < cellCount && next(); ++read) {
    script.cells_[static_cast<size_t>(read)] = std::string(line);
  }
  if (!result.error.empty()) return result;
  // Unread cells keep what the constructor gave them; the message names the line where the first
  // missing cell would be.
  if (read < cellCount) {
    result.messages.push_back(LineLabel(lineNumber + 1) + "the file ends before its last " +
                              std::to_string(cellCount - read) + " cells; they are taken as empty");
  } else {
    const int64_t firstExtra = lineNumber + 1;
    int64_t extra = 0;
    while (reader.Next(line)) ++extra;
    if (extra > 0)
      result.messages.push_back("lines " + std::to_string(firstExtra) + " to " +
                                std::to_string(firstExtra + extra - 1) +
                                " come after the last cell and are ignored");
  }
  result.script = std::move(script);
  return result;
}

ScriptReadResult LoadScriptFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  // The size cap is passed to ReadSmallFile, and its failure reason becomes the result's error.
  if (!ReadSmallFile(path, kLargestScriptFile, bytes, error)) {
    ScriptReadResult refused;
    refused.error = error;
    return refused;
  }
  return ReadScriptText(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool SaveScriptFile(const std::string& path, const Script& script, std::string& error) {
  const std::string text = FormatScript(script);
  // Written through ReplaceFileBytes, the same writer the picture saving uses.
  return ReplaceFileBytes(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
}

std::vector<ScriptStep> ScriptSteps(const Script& script, std::vector<std::string>* messages) {
  std::vector<ScriptStep> steps;
  const auto tell = [&](int column, int row, const std::string& what) {
    if (messages) messages->push_back(LineLabel(ScriptCellLine(script, column, row)) + what);
  };
  const auto number = [&](int column, int row) -> std::optional<int64_t> {
    const std::string& text = script.cell(column, row);
    // An empty cell means no value, distinct from 0; a non-number is reported and read as 0.
    if (text.empty()) return std::nullopt;
    const std::optional<int32_t> value = ParseTextInteger(text);
    if (!value) tell(column, row, Quoted(text) + " is not a number; it is read as 0");
    return value.value_or(0);
  };
  // Row 0 is the header; rows with an empty code cell are skipped without a message.
  for (int row = 1; row < script.rows(); ++row) {
    if (script.cell(kScriptCodeColumn, row).empty()) continue;
    ScriptStep step;
    step.row = row;
    // The code cell is non-empty here, so number() always yields a value.
    step.code = static_cast<int>(*number(kScriptCodeColumn, row));
    const StyleInfo* style = FindStyle(step.code);
    const ScriptCommandInfo* command = FindScriptCommand(step.code);
    if (!style && !command) {
      tell(kScriptCodeColumn, row,
           "code " + std::to_string(step.code) +
               " is neither a style (0 to 31) nor a command (101 to 114); the row does nothing");
      continue;
    }
    // A code is taken as a style first, and as a command only when no style has it.
    step.kind = style ? ScriptStepKind::Style : ScriptStepKind::Command;
    for (int slot = 0; slot < kParamCount; ++slot) step.values[slot] = number(1 + slot, row);
    if (style) {
      for (int slot = 0; slot < kParamCount; ++slot) {
        const ParamInfo& param = style->params[slot];
        const std::optional<int64_t>& value = step.values[slot];
        // Out-of-range values are only reported here; the step keeps the value as read.
        if (value && (*value < param.min || *value > param.max))
          tell(1 + slot, row,
               "parameter " + std::to_string(slot + 1) + " of " + style->english + " is " +
                   std::to_string(*value) + ", outside " + std::to_string(param.min) + " to " +
                   std::to_string(param.max) + "; the nearest end is used");
      }
    } else if (command->code == ScriptCommand::ResizeSource ||
               command->code == ScriptCommand::ResizeDrawing) {
      // A missing size counts as 0 and is reported like any size of 1 or less.
      if (step.values[0].value_or(0) <= 1 || step.values[1].value_or(0) <= 1)
        tell(1, row,
             std::string(command->name.english) +
                 " to a width or height of 1 pixel or less does nothing");
    }
    steps.push_back(step);
  }
  return steps;
}

}  // namespace velloria
