// Scripts (".vls"): a grid of steps that chains drawing styles and picture commands.
//
// The grid has 7 columns: column 0 the step's name as the user reads it, columns 1..5 the
// values of the step (a style's five parameters, a resize's width and height, the stop
// percentage), column 6 the step's code: a style number below 100, or a command 101..114.
// Row 0 is the header ("Action", "1".."5", empty). A row with an empty code does nothing.
//
// The file is text with CR LF line ends: the column count, the row count, then every cell
// column by column (column 0 rows 0..n-1, then column 1, ...), one cell per line. Writing
// what was read gives the same bytes back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/style_catalogue.h"
#include "engine/style_text_lines.h"

namespace velloria {

inline constexpr char kScriptFileExtension[] = ".vls";
inline constexpr int kScriptColumns = 7;
inline constexpr int kScriptCodeColumn = 6;
inline constexpr int kDefaultScriptRows = 50;  // the header and 49 steps
// Far more steps than anyone chains; a file asking for more rows is refused.
inline constexpr int kMostScriptRows = 10000;
// A script the program writes is a few kilobytes; larger files, or lines longer than any
// step name, are refused as they are found.
inline constexpr size_t kLargestScriptFile = size_t{4} << 20;
inline constexpr size_t kLongestScriptLine = 4096;
// Codes from this one on are commands; below it, style numbers.
inline constexpr int kFirstCommandCode = 100;

// The picture commands a script row can hold.
enum class ScriptCommand : int {
  ResizeSource = 101,       // columns 1, 2: the new width and height of the source
  AutomaticContrast = 102,  // automatic contrast of the source
  RotateLeft = 103,         // both pictures a quarter turn left
  RotateRight = 104,        // both pictures a quarter turn right
  StoreSource = 105,        // keep a copy of the source
  StoreDrawing = 106,       // keep a copy of the drawing
  RetrieveToSource = 107,   // the source becomes the kept copy
  RetrieveToDrawing = 108,  // the drawing becomes the kept copy
  ResizeDrawing = 109,      // columns 1, 2: the new width and height of the drawing
  Swap = 110,               // exchange source and drawing
  RestoreSource = 111,      // the source as it was when the run started
  Invert = 112,             // invert both pictures
  KeepBackground = 113,     // the next style step paints over the current drawing
  StopNextAfter = 114,      // column 1: the next style step stops at that percentage
};

struct ScriptCommandInfo {
  ScriptCommand code;
  CatalogueText name;  // the menu command's caption; kNoLine when there is no menu command
};

// The 14 commands in code order.
std::span<const ScriptCommandInfo> ScriptCommands();
// nullptr when `code` is not a command code.
const ScriptCommandInfo* FindScriptCommand(int64_t code);

struct ScriptReadResult;

// The grid of a script. Cells are kept as the text the user typed or the file held.
class Script {
 public:
  // An empty grid of `rows` rows (at least 1) with the header row filled in.
  explicit Script(int rows = kDefaultScriptRows);

  int rows() const { return rows_; }
  const std::string& cell(int column, int row) const { return cells_[Index(column, row)]; }
  // Line breaks in `text` cannot be written to a file and become spaces.
  void setCell(int column, int row, std::string text);
  // Row `row` becomes the step of style `style` with `values` (empty cells where a value is
  // missing) or of a command; the name column takes `name`.
  void setStyleRow(int row, const StyleInfo& style, std::span<const std::optional<int32_t>> values);
  void setCommandRow(int row, ScriptCommand command, int32_t value1 = 0, int32_t value2 = 0);

  // Inserts an empty row before `row` (the grid grows by one), or removes `row` (the rows
  // below move up and the last row becomes empty; the grid keeps its size). The header
  // row stays where it is: row 0 is neither inserted before nor removed.
  void insertRow(int row);
  void deleteRow(int row);
  // Exchanges two step rows (the header row does not move).
  void swapRows(int first, int second);

  bool operator==(const Script&) const = default;

 private:
  friend ScriptReadResult ReadScriptText(std::string_view text);
  size_t Index(int column, int row) const { return static_cast<size_t>(column) * rows_ + row; }
  int rows_;
  std::vector<std::string> cells_;  // column by column, as the file keeps them
};

// The default script: Pencil sketch 1, store the drawing, Pencil sketch 5, the stored
// sketch into the source pane, and the merge of the two.
Script DefaultScript();

// The whole file as it is written: every line, the last included, ends in CR LF.
std::string FormatScript(const Script& script);

// What reading a script's text gave.
struct ScriptReadResult {
  // Set when the text is taken; `error` says why when it is not.
  std::optional<Script> script;
  std::string error;
  // One line for each thing read differently from what the text says ("line 12: ...").
  std::vector<std::string> messages;
};

// Reads a script's text. Lines may end in CR LF, LF or CR, the last one too or not at all.
// Refused (with the line at fault): a first line other than 7, a row count that is not a
// number from 1 to kMostScriptRows, a line longer than kLongestScriptLine. Cells missing
// at the end of a short text are empty; lines after the last cell are ignored; both are
// reported. The cells are kept as they stand (what they mean is the business of
// ScriptSteps).
ScriptReadResult ReadScriptText(std::string_view text);

// Reads a script file (ReadScriptText); an unreadable file, or one over kLargestScriptFile,
// is refused with the reason.
ScriptReadResult LoadScriptFile(const std::string& path);

// Writes the file crash-safely (temporary file, then rename). False with the reason.
bool SaveScriptFile(const std::string& path, const Script& script, std::string& error);

// The file line that holds a cell: 3 + column * rows + row.
int64_t ScriptCellLine(const Script& script, int column, int row);

// What one row asks for when it runs.
enum class ScriptStepKind { Style, Command };

struct ScriptStep {
  int row = 0;
  ScriptStepKind kind = ScriptStepKind::Style;
  int code = 0;  // the style number or the command code
  // Columns 1..5 as numbers; empty where the cell is empty.
  std::array<std::optional<int64_t>, kParamCount> values;
};

// The steps of a script in row order, from row 1 on (the header row is not a step).
// Rows without a code are skipped. A cell that is not a number reads as 0. A code that is
// neither a style number (0..31) nor a command (101..114) runs nothing: its row is left
// out. A style value outside its slider's range is taken to the nearest end when the step
// runs; a resize to 1 pixel or less does nothing. Each of these is reported in `messages`
// with its line, when given.
std::vector<ScriptStep> ScriptSteps(const Script& script,
                                    std::vector<std::string>* messages = nullptr);

}  // namespace velloria
