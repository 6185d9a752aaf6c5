/*
 * Checks the settings file: WriteSettings renders Settings as 49 CR LF lines of bracketed section
 * headers, each followed by its values, and ReadSettings parses such text over a start value,
 * stopping at the first header that does not match exactly. FileOf and LinesOf convert between
 * line lists and file text, so a test can alter one line at a 0-based index, which is its 1-based
 * line number minus one. Changed gives each stored field a non-default value, so a round trip
 * proves each field was read. KeepWindowOnDesktop is checked against screen areas, and the
 * SettingsLocation fixture exercises locating, saving and loading the file in a temporary folder.
 */
#include "engine/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "imaging/codecs/file_bytes.h"

namespace velloria {

// Failures show the settings as the file would hold them.
void PrintTo(const Settings& s, std::ostream* out) {
  // FrameKind and AddFrame are printed after the file text as well, so a mismatch in them shows in
  // the failure message.
  std::string text = WriteSettings(s);
  // The search resumes at the replaced position; " | " holds no CR LF, so the loop always moves
  // forward and ends.
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;)
    text.replace(at, 2, " | ");
  *out << text << " FrameKind " << s.FrameKind << " AddFrame " << s.AddFrame;
}

namespace {

namespace fs = std::filesystem;

// Joins lines, each ended by CR LF.
std::string FileOf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Splits on LF and drops one trailing CR from each line, which undoes FileOf: "a\r\nb\r\n" gives
// {"a", "b"}, with no empty entry after the final line end.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A value other than the default in every field the file carries.
Settings Changed() {
  Settings s;
  s.SkinNumber = 3;  // the file always carries 3
  s.Window = {40, 30, 1300, 900};
  s.LanguageName = "Deutsch";
  s.OpenFolder = "/home/ana/Pictures";
  s.BrushFolder = "/home/ana/brushes";
  s.Frames.Kind = 4;
  s.FrameKind = 4;
  s.Frames.RealisticPicture = 12;
  s.Frames.ColouredPicture = 5;
  s.Frames.SpareCounter = 7;
  s.Frames.TintRed = -255;
  s.Frames.TintGreen = 17;
  s.Frames.TintBlue = 255;
  s.Frames.FrameFillColour = RgbColour(1, 2, 3);
  s.Frames.FrameLineColour = RgbColour(200, 100, 50);
  // Margin and spacing are held both as text and as number, kept in step because the reader fills
  // both from the one line.
  s.Frames.MarginText = "320";
  s.Frames.Margin = 320;
  s.Frames.PanelSpacingText = "12";
  s.Frames.PanelSpacing = 12;
  s.Text.Caption = "Summer 2026";
  s.Text.Anchor = 0;
  s.Text.AnchorX = -40;
  s.Text.AnchorY = 615;
  s.Text.FontName = "DejaVu Serif";
  s.Text.FontSize = 36;
  s.Text.FontStyle = {.Bold = true, .Italic = false, .Underline = true, .Strikeout = true};
  s.Text.FontColour = RgbColour(10, 20, 30);
  s.TextureNumber = 9;
  s.TextureWeight = 2;
  s.CheckForUpdates = false;
  s.ShowPreview = false;
  s.SaveParametersInFilename = true;
  s.Threads = 3;
  s.UpdateSite = "https://updates.example.org";
  s.HistoryMegabytes = 512;
  return s;
}

// The default file, section by section: each bracketed header is followed by exactly the lines of
// its values, 49 lines in all.
TEST(WriteSettings, DefaultFileLineByLine) {
  const std::string expected = FileOf({
      "[Skin number]",
      "3",
      "[Main window size and position]",
      "0",
      "0",
      "1024",
      "800",
      "[Language]",
      "void",
      "[Directories]",
      "",
      "",
      "[Frames]",
      "1",
      "1",
      "1",
      "0",
      "0",
      "0",
      "0",
      "0",
      "16777215",
      "150",
      "75",
      "Unchecked",
      "[Text]",
      "Velloria",
      "-1",
      "-1",
      "-1",
      "DejaVu Sans",
      "-1",
      "",
      "-1",
      "[Texture]",
      "-1",
      "-1",
      "[Update]",
      "True",
      "[Preview]",
      "True",
      "[SaveParametersInFilename]",
      "False",
      "[Threads]",
      "0",
      "[UpdateSite]",
      "",
      "[HistoryMegabytes]",
      "0",
  });
  // The comparison is on the exact text, so CR LF endings and the final line end are part of the
  // expectation.
  EXPECT_EQ(WriteSettings(Settings{}), expected);
}

TEST(WriteSettings, ChangedValuesAndTheFixedLines) {
  Settings s = Changed();
  s.SkinNumber = 2;  // a style the program cannot check: still written as 3
  s.AddFrame = true;
  const std::vector<std::string> lines = LinesOf(WriteSettings(s));
  // 49 lines, so lines[k] is the file's line k + 1.
  ASSERT_EQ(lines.size(), 49u);
  EXPECT_EQ(lines[1], "3");
  EXPECT_EQ(lines[13], "4");        // frame kind
  EXPECT_EQ(lines[20], "197121");   // 1 + 2 * 256 + 3 * 65536
  EXPECT_EQ(lines[24], "Checked");  // add-frame box
  // Each style word is followed by one blank, so the line ends in a blank.
  EXPECT_EQ(lines[32], "Bold Underline Strikeout ");
  // Colours are packed as red + green * 256 + blue * 65536; here 10 + 5120 + 1966080 = 1971210.
  EXPECT_EQ(lines[33], std::to_string(10 + 20 * 256 + 30 * 65536));
  EXPECT_EQ(lines[38], "False");
  EXPECT_EQ(lines[42], "True");
  EXPECT_EQ(lines[44], "3");
  EXPECT_EQ(lines[46], "https://updates.example.org");
  EXPECT_EQ(lines[48], "512");
}

TEST(ReadSettings, UpdateSiteRoundTripsAndAFileWithoutItKeepsItEmpty) {
  Settings s = Changed();
  EXPECT_EQ(ReadSettings(WriteSettings(s)).UpdateSite, "https://updates.example.org");
  // A file of the earlier layout ends after [SaveParametersInFilename].
  std::vector<std::string> lines = LinesOf(WriteSettings(s));
  // Keeping 43 lines leaves the file through the value of [SaveParametersInFilename], so the later
  // fields must keep their defaults.
  lines.resize(43);
  const Settings read = ReadSettings(FileOf(lines));
  EXPECT_EQ(read.UpdateSite, "");
  EXPECT_EQ(read.HistoryMegabytes, 0);
  EXPECT_TRUE(read.SaveParametersInFilename);
}

TEST(ReadSettings, HistoryMegabytesAreClampedAndJunkMeansTheMachineDefault) {
  std::vector<std::string> lines = LinesOf(WriteSettings(Changed()));
  // Negative text reads as 0, an overlarge number is cut to kMostHistoryMegabytes, and text that
  // is not a number or is empty gives 0.
  const std::pair<std::string, int32_t> cases[] = {
      {"512", 512}, {"-3", 0}, {"99999999", kMostHistoryMegabytes}, {"lots", 0}, {"", 0}};
  for (const auto& [text, megabytes] : cases) {
    lines[48] = text;
    EXPECT_EQ(ReadSettings(FileOf(lines)).HistoryMegabytes, megabytes) << text;
  }
}

TEST(WriteSettings, MaximisedWindowIsWrittenAsZeroZeroMinusOneMinusOne) {
  Settings s;
  // Width kMaximised marks the window maximised; the other three numbers are not kept, so it is
  // written as 0, 0, -1, -1.
  s.Window = {150, 80, WindowBounds::kMaximised, 999};
  const std::vector<std::string> lines = LinesOf(WriteSettings(s));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 7),
            (std::vector<std::string>{"0", "0", "-1", "-1"}));

  const Settings back = ReadSettings(WriteSettings(s));
  EXPECT_TRUE(back.Window.IsMaximised());
  EXPECT_EQ(back.Window, WindowBounds::Maximised());
}

// Found by fuzzing: " -1" with blanks was taken as a height of -1 (written back as "-1",
// which the next start reads as "leave the height alone"), while "-1" itself left the
// height alone. Blanks around -1 now mean what -1 means, so a file reads the same twice.
TEST(ReadSettings, MinusOneWithBlanksMeansWhatMinusOneMeans) {
  for (const std::string minusOne : {"-1", " -1", "\t-1\t "}) {
    SCOPED_TRACE(minusOne);
    const std::string head = "[Skin number]\r\n3\r\n[Main window size and position]\r\n";
    // The file ends after the height line, so no later section is read; a height of -1 in any of
    // these spellings keeps the default height.
    const Settings kept = ReadSettings(head + "0\r\n0\r\n1042\r\n" + minusOne + "\r\n");
    EXPECT_EQ(kept.Window.Width, 1042);
    EXPECT_EQ(kept.Window.Height, Settings{}.Window.Height);
    // Writing, reading and writing again must give the same text, so the file is stable across
    // starts.
    EXPECT_EQ(WriteSettings(ReadSettings(WriteSettings(kept))), WriteSettings(kept));
    // Width -1 together with height -1 reads as a maximised window.
    const Settings maximised = ReadSettings(head + "0\r\n0\r\n" + minusOne + "\r\n-1\r\n");
    EXPECT_TRUE(maximised.Window.IsMaximised());
  }
}

TEST(WriteSettings, TextValueWithLineBreakKeepsTheLinesAfterItInPlace) {
  Settings s = Changed();
  // The line breaks are inside values; only the text before the first break survives, and every
  // later value still lands in its own field, as the full comparison shows.
  s.OpenFolder = "/tmp/a\nb";
  s.Text.Caption = "one\r\ntwo";
  const Settings back = ReadSettings(WriteSettings(s));
  Settings expected = Changed();
  expected.OpenFolder = "/tmp/a";
  expected.Text.Caption = "one";
  EXPECT_EQ(back, expected);
}

TEST(ReadSettings, RoundTripOfChangedValues) {
  const Settings s = Changed();
  // Both a changed value and the default must survive a write and a read unchanged.
  EXPECT_EQ(ReadSettings(WriteSettings(s)), s);
  EXPECT_EQ(ReadSettings(WriteSettings(Settings{})), Settings{});
}

TEST(ReadSettings, AddFrameLineAndSkinLineAsStated) {
  Settings s = Changed();
  s.AddFrame = true;
  // The add-frame line is written as Checked but not taken back, so AddFrame reads as false.
  EXPECT_FALSE(ReadSettings(WriteSettings(s)).AddFrame);  // read and skipped

  std::vector<std::string> lines = LinesOf(WriteSettings(Changed()));
  for (const auto& [line, skin] : std::vector<std::pair<std::string, int>>{
           {"1", 1}, {"2", 2}, {"4", 4}, {"5", 3}, {"0", 3}, {" 2", 3}, {"02", 3}, {"x", 3}}) {
    lines[1] = line;
    EXPECT_EQ(ReadSettings(FileOf(lines)).SkinNumber, skin) << line;
  }
}

// The fields each section sets, copied from `from`, so the tests state the sections apart
// from the reader's own table.
using SectionCopy = std::function<void(Settings& to, const Settings& from)>;
// Each entry pairs a header's 1-based line with a copy of that section's fields, so a test can
// build the value a reader should reach when it stops at a given section. The later sections are
// not listed.
const std::vector<std::pair<int, SectionCopy>>& Sections() {
  // 1-based line number of each section's header, and its fields.
  static const std::vector<std::pair<int, SectionCopy>> sections = {
      {1, [](Settings& t, const Settings& f) { t.SkinNumber = f.SkinNumber; }},
      {3, [](Settings& t, const Settings& f) { t.Window = f.Window; }},
      {8, [](Settings& t, const Settings& f) { t.LanguageName = f.LanguageName; }},
      {10,
       [](Settings& t, const Settings& f) {
         t.OpenFolder = f.OpenFolder;
         t.BrushFolder = f.BrushFolder;
       }},
      {13,
       [](Settings& t, const Settings& f) {
         t.Frames = f.Frames;
         t.FrameKind = f.FrameKind;
       }},
      {26, [](Settings& t, const Settings& f) { t.Text = f.Text; }},
      {35,
       [](Settings& t, const Settings& f) {
         t.TextureNumber = f.TextureNumber;
         t.TextureWeight = f.TextureWeight;
       }},
      {38, [](Settings& t, const Settings& f) { t.CheckForUpdates = f.CheckForUpdates; }},
      {40, [](Settings& t, const Settings& f) { t.ShowPreview = f.ShowPreview; }},
      {42, [](Settings& t,
              const Settings& f) { t.SaveParametersInFilename = f.SaveParametersInFilename; }},
      {44, [](Settings& t, const Settings& f) { t.Threads = f.Threads; }},
  };
  return sections;
}

TEST(ReadSettings, HeaderMismatchAtEachSectionKeepsDefaultsFromThere) {
  const Settings file = Changed();
  const std::vector<std::string> lines = LinesOf(WriteSettings(file));
  const auto& sections = Sections();
  for (size_t k = 0; k < sections.size(); ++k) {
    for (const std::string& spoil : {std::string("x"), std::string(" "), std::string("\t")}) {
      std::vector<std::string> spoilt = lines;
      // The index is the 1-based header line minus one; a trailing x, blank or tab each spoils the
      // exact match.
      spoilt[sections[k].first - 1] += spoil;  // "[Frames]x", "[Frames] "
      Settings expected;
      // Only the sections before the spoilt one take the file's values; everything from it on
      // stays default.
      for (size_t j = 0; j < k; ++j) sections[j].second(expected, file);
      EXPECT_EQ(ReadSettings(FileOf(spoilt)), expected) << "header line " << sections[k].first;
    }
  }
  // Headers compare case and all.
  std::vector<std::string> spoilt = lines;
  spoilt[7] = "[language]";
  Settings expected;
  sections[0].second(expected, file);
  sections[1].second(expected, file);
  EXPECT_EQ(ReadSettings(FileOf(spoilt)), expected);
}

TEST(ReadSettings, FileThatStopsAfterTheLanguageKeepsEveryLaterDefault) {
  const std::vector<std::string> lines = LinesOf(WriteSettings(Changed()));
  Settings expected;
  expected.Window = Changed().Window;
  expected.LanguageName = "Deutsch";
  // The first 9 lines run through the language value, so only the window and language differ from
  // the defaults.
  EXPECT_EQ(ReadSettings(FileOf({lines.begin(), lines.begin() + 9})), expected);

  // Ending right after a header, the values of that section are not made up.
  EXPECT_EQ(ReadSettings(FileOf({lines.begin(), lines.begin() + 8})).LanguageName, "void");
}

// One line to replace and how the expected values differ from the file's own.
struct LineCase {
  int line;  // 1-based
  std::string text;
  // Edits a copy of the file's values into what reading the altered file should give.
  std::function<void(Settings&)> expect;  // applied to the values the file holds
};

TEST(ReadSettings, NumbersThatDoNotParseOrLieOutsideTheirRange) {
  // Values in force before reading that differ from every "not a number" value.
  Settings start;
  // A start window unlike every default shows which fields fall back to a default and which keep
  // the start value: only height -1 keeps the start's 444.
  start.Window = {11, 22, 333, 444};
  const Settings file = Changed();
  // Traced cases: width "2147483648" is one past INT_MAX and falls back to 1024, while
  // "2147483647" reads as INT_MAX; " +25 " reads as 25 despite the blanks and plus sign, but
  // "+-25" and "25px" read as 0; frame kind "7" gives Kind 0 and FrameKind 1, while "6" sets both
  // to 6.
  const std::vector<LineCase> cases = {
      {4, "abc", [](Settings& s) { s.Window.Left = 0; }},
      {5, "", [](Settings& s) { s.Window.Top = 0; }},
      {6, "1.5", [](Settings& s) { s.Window.Width = 1024; }},
      {7, "tall", [](Settings& s) { s.Window.Height = 800; }},
      {7, "-1", [](Settings& s) { s.Window.Height = 444; }},  // "-1" leaves the height alone
      {6, "4294967296", [](Settings& s) { s.Window.Width = 1024; }},
      {6, "2147483648", [](Settings& s) { s.Window.Width = 1024; }},
      {6, "2147483647", [](Settings& s) { s.Window.Width = INT_MAX; }},
      {4, "-2147483648", [](Settings& s) { s.Window.Left = INT_MIN; }},
      {4, " +25 ", [](Settings& s) { s.Window.Left = 25; }},
      {4, "+-25", [](Settings& s) { s.Window.Left = 0; }},
      {4, "25px", [](Settings& s) { s.Window.Left = 0; }},
      {4, "99999999999999999999999", [](Settings& s) { s.Window.Left = 0; }},
      {14, "x", [](Settings& s) { s.Frames.Kind = 0, s.FrameKind = 1; }},
      {14, "7", [](Settings& s) { s.Frames.Kind = 0, s.FrameKind = 1; }},
      {14, "6", [](Settings& s) { s.Frames.Kind = 6, s.FrameKind = 6; }},
      {15, "x", [](Settings& s) { s.Frames.RealisticPicture = 1; }},  // no stated value: kept
      {15, "99", [](Settings& s) { s.Frames.RealisticPicture = 12; }},
      {16, "0", [](Settings& s) { s.Frames.ColouredPicture = 1; }},
      {18, "-1000", [](Settings& s) { s.Frames.TintRed = -255; }},
      {20, "4000000000", [](Settings& s) { s.Frames.TintBlue = 0; }},
      {21, "black", [](Settings& s) { s.Frames.FrameFillColour = kBlack; }},
      {21, "16777216", [](Settings& s) { s.Frames.FrameFillColour = kBlack; }},
      {22, "-1", [](Settings& s) { s.Frames.FrameLineColour = kWhite; }},
      {23, "wide", [](Settings& s) { s.Frames.MarginText = "wide", s.Frames.Margin = 0; }},
      {23, "99999", [](Settings& s) { s.Frames.MarginText = "99999", s.Frames.Margin = 5000; }},
      {24, "", [](Settings& s) { s.Frames.PanelSpacingText = "", s.Frames.PanelSpacing = 0; }},
      {25, "garbage", [](Settings&) {}},
      {28, "10", [](Settings& s) { s.Text.Anchor = -1; }},
      {28, "-1", [](Settings& s) { s.Text.Anchor = -1; }},
      {29, "x", [](Settings& s) { s.Text.AnchorX = -1; }},
      {32, "big", [](Settings& s) { s.Text.FontSize = 20; }},
      {32, "0", [](Settings& s) { s.Text.FontSize = 20; }},
      {32, "-1", [](Settings& s) { s.Text.FontSize = -1; }},
      {34, "16777216", [](Settings& s) { s.Text.FontColour = -1; }},
      {36, "ten", [](Settings& s) { s.TextureNumber = 0; }},
      {36, "10", [](Settings& s) { s.TextureNumber = 0; }},
      {36, "-1", [](Settings& s) { s.TextureNumber = -1; }},
      {37, "3", [](Settings& s) { s.TextureWeight = 0; }},
      {43, "true", [](Settings& s) { s.SaveParametersInFilename = false; }},
      {43, "True ", [](Settings& s) { s.SaveParametersInFilename = false; }},
      {45, "two", [](Settings& s) { s.Threads = 0; }},
      {45, "-4", [](Settings& s) { s.Threads = 0; }},
      {45, "1000", [](Settings& s) { s.Threads = 64; }},
      {45, " 2 ", [](Settings& s) { s.Threads = 2; }},
  };
  const std::vector<std::string> lines = LinesOf(WriteSettings(file));
  for (const LineCase& c : cases) {
    std::vector<std::string> changed = lines;
    // c.line is 1-based, hence the minus one.
    changed[c.line - 1] = c.text;
    // Expected starts as the file's values so that each case states only the field its line
    // changes.
    Settings expected = file;
    c.expect(expected);
    // The start value is passed so that a field which keeps its start value differs from one that
    // takes a default.
    EXPECT_EQ(ReadSettings(FileOf(changed), start), expected)
        << "line " << c.line << " = \"" << c.text << "\"";
  }
}

TEST(ReadSettings, BooleansReadTrueOnlyFromTrue) {
  std::vector<std::string> lines = LinesOf(WriteSettings(Settings{}));
  // lines[38], lines[40] and lines[42] are the values under [Update], [Preview] and
  // [SaveParametersInFilename].
  lines[38] = "False";
  // "yes" is not "True", so the preview flag reads false although its default is true.
  lines[40] = "yes";
  lines[42] = "True";
  const Settings s = ReadSettings(FileOf(lines));
  EXPECT_FALSE(s.CheckForUpdates);
  EXPECT_FALSE(s.ShowPreview);
  EXPECT_TRUE(s.SaveParametersInFilename);
}

TEST(ReadSettings, StyleWordsAddTheirStyles) {
  // Style words are matched case and all, in any order, with or without a trailing blank; unknown
  // words add no style.
  const std::vector<std::pair<std::string, TextFontStyle>> cases = {
      {"Bold Italic ", {.Bold = true, .Italic = true}},
      {"Italic Bold", {.Bold = true, .Italic = true}},
      {"Strikeout ", {.Strikeout = true}},
      {"Underline Strikeout Bold ", {.Bold = true, .Underline = true, .Strikeout = true}},
      {"bold italic ", {}},
      {"", {}},
  };
  std::vector<std::string> lines = LinesOf(WriteSettings(Settings{}));
  for (const auto& [words, style] : cases) {
    lines[32] = words;
    EXPECT_EQ(ReadSettings(FileOf(lines)).Text.FontStyle, style) << words;
  }
}

TEST(ReadSettings, LineEndsByteOrderMarkAndTruncation) {
  const Settings file = Changed();
  const std::string crlf = WriteSettings(file);
  std::string lf, cr;
  // lf keeps only LF line ends and cr only CR line ends, so each of the three line-end forms is
  // read.
  for (char c : crlf) {
    if (c != '\r') lf += c;
    if (c != '\n') cr += c;
  }
  EXPECT_EQ(ReadSettings(lf), file);
  EXPECT_EQ(ReadSettings(cr), file);
  // A file prefixed with a byte order mark reads the same as one without it.
  EXPECT_EQ(ReadSettings("\xEF\xBB\xBF" + crlf), file);
  // The last line may end at the end of the text with no line end.
  EXPECT_EQ(ReadSettings(crlf.substr(0, crlf.size() - 2)), file);  // no end on the last line
  EXPECT_EQ(ReadSettings(""), Settings{});

  // Every cut of the file reads without fault; the last value counts only when it is whole.
  for (size_t n = 0; n < crlf.size(); ++n) {
    // Every cut must read without fault; a cut of at least size - 2 keeps the whole final "512",
    // and any shorter cut leaves HistoryMegabytes at some other value.
    const Settings s = ReadSettings(crlf.substr(0, n));
    EXPECT_EQ(s.HistoryMegabytes == file.HistoryMegabytes, n >= crlf.size() - 2) << n;
  }
}

TEST(ReadSettings, BinaryJunkLeavesTheStartValues) {
  Settings start;
  start.Window = {5, 6, 700, 500};
  std::mt19937 generator(1969);  // fixed seed: the same junk every run
  for (int round = 0; round < 200; ++round) {
    // Each round makes 1 to 2000 random bytes.
    std::string junk(1 + generator() % 2000, '\0');
    for (char& c : junk) c = static_cast<char>(generator());
    // Random bytes do not form the exact first header, so nothing is read and the start value is
    // returned whole.
    EXPECT_EQ(ReadSettings(junk, start), start);
  }
  // Junk after a valid start: the valid part is read.
  // Lines 4..6 become "\0\xff", "" and "\x80": not numbers; the file ends before line 7.
  const std::string text = FileOf({"[Skin number]", "2", "[Main window size and position]"}) +
                           std::string("\0\xff\r\r\n\x80", 6);
  const Settings s = ReadSettings(text, start);
  EXPECT_EQ(s.SkinNumber, 2);
  // The non-numeric left, top and width fall back to 0, 0 and 1024, while the height line never
  // comes, so the start's 500 stays.
  EXPECT_EQ(s.Window, (WindowBounds{0, 0, 1024, 500}));
}

// One 1920 x 1080 screen at the origin. Each axis is handled on its own: a span that starts before
// the screen is moved onto it with its size kept, and one that reaches past the screen's far edge
// takes the screen's whole span.
TEST(KeepWindowOnDesktop, WindowsReachingPastTheDesktop) {
  struct Case {
    WindowBounds in, out;
  };
  const std::vector<Case> cases = {
      {{100, 50, 3000, 2000}, {0, 0, 1920, 1080}},
      {{100, 50, 800, 600}, {100, 50, 800, 600}},
      {{1120, 480, 800, 600}, {1120, 480, 800, 600}},  // exactly at the edges
      {{1121, 481, 800, 600}, {0, 0, 1920, 1080}},     // one pixel past
      {{INT_MAX, 10, 100, 100}, {0, 10, 1920, 100}},   // no overflow in left + width
      {WindowBounds::Maximised(), WindowBounds::Maximised()},
      {{5000, 3000, -1, -1}, {5000, 3000, -1, -1}},  // a maximised window stays maximised
      // Left of or above the screen: moved onto it, keeping its size.
      {{-5000, -5000, 800, 600}, {0, 0, 800, 600}},
      {{-1, 10, 800, 600}, {0, 10, 800, 600}},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 1920, 1080}},
      // No size at all: the screen's.
      {{10, 10, 0, -7}, {0, 0, 1920, 1080}},
  };
  for (const Case& c : cases) {
    WindowBounds b = c.in;
    KeepWindowOnDesktop(b, {{0, 0, 1920, 1080}});
    EXPECT_EQ(b, c.out) << c.in.Left << "," << c.in.Top << " " << c.in.Width << "x" << c.in.Height;
  }
}

// With two screens the window is fitted to the screen it overlaps most, or to the first one when
// it overlaps none.
TEST(KeepWindowOnDesktop, TheScreenTheWindowMostlyCovers) {
  // A panel at the top of the first screen; a second screen to its left, lower down.
  const std::vector<ScreenArea> screens = {{0, 30, 1920, 1050}, {-1280, 200, 1280, 1024}};
  struct Case {
    WindowBounds in, out;
  };
  const std::vector<Case> cases = {
      {{100, 0, 800, 600}, {100, 30, 800, 600}},           // under the panel
      {{-1200, 300, 800, 600}, {-1200, 300, 800, 600}},    // whole on the second screen
      {{-600, 300, 800, 600}, {-1280, 300, 1280, 600}},    // mostly on it, past its edge
      {{-1200, 1000, 800, 600}, {-1200, 200, 800, 1024}},  // past its bottom
      {{-9000, -9000, 800, 600}, {0, 30, 800, 600}},       // on no screen: the first
  };
  for (const Case& c : cases) {
    WindowBounds b = c.in;
    KeepWindowOnDesktop(b, screens);
    EXPECT_EQ(b, c.out) << c.in.Left << "," << c.in.Top << " " << c.in.Width << "x" << c.in.Height;
  }
  WindowBounds unchanged{-5000, -5000, 800, 600};
  // With no screens the bounds are left unchanged.
  KeepWindowOnDesktop(unchanged, {});
  EXPECT_EQ(unchanged, (WindowBounds{-5000, -5000, 800, 600}));
}

// A fresh folder and the environment of the location rule, put back afterwards.
class SettingsLocation : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the process id and the test name, so concurrent runs and tests do not
    // share it; it is removed first in case an earlier run left it.
    root_ = fs::temp_directory_path() /
            ("velloria-settings-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "home");
    for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // Unset is kept apart from empty, so TearDown can unset a variable instead of setting it to
      // an empty value.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    // Each variable is put back exactly as it was before the test.
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    fs::remove_all(root_);
  }
  std::string Bin() const { return (root_ / "bin").string(); }
  std::string Path(const char* relative) const { return (root_ / relative).string(); }

  fs::path root_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SettingsLocation, ConfigFolderUnlessAWritableFileIsBesideTheExecutable) {
  ::setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
  ::setenv("HOME", Path("home").c_str(), 1);
  // An absolute XDG_CONFIG_HOME gives its Velloria subfolder.
  EXPECT_EQ(SettingsFilePath(Bin()), Path("config/Velloria/Velloria.ini"));

  ::setenv("XDG_CONFIG_HOME", "relative/config", 1);  // ignored, as is an empty one
  // A relative XDG_CONFIG_HOME falls back to .config under HOME.
  EXPECT_EQ(SettingsFilePath(Bin()), Path("home/.config/Velloria/Velloria.ini"));
  ::setenv("XDG_CONFIG_HOME", "", 1);
  EXPECT_EQ(SettingsFilePath(Bin()), Path("home/.config/Velloria/Velloria.ini"));
  ::unsetenv("XDG_CONFIG_HOME");
  // A trailing slash on the executable's folder does not change the result.
  EXPECT_EQ(SettingsFilePath(Bin() + "/"), Path("home/.config/Velloria/Velloria.ini"));

  // A folder of that name beside the executable is not the file.
  fs::create_directory(root_ / "bin" / "Velloria.ini");
  EXPECT_EQ(SettingsFilePath(Bin()), Path("home/.config/Velloria/Velloria.ini"));
  fs::remove(root_ / "bin" / "Velloria.ini");

  std::ofstream(root_ / "bin" / "Velloria.ini") << "[Skin number]\r\n";
  // A writable file beside the executable takes precedence over the config folder.
  EXPECT_EQ(SettingsFilePath(Bin()), Path("bin/Velloria.ini"));

  // A file that cannot be written is left to be read elsewhere (root may write anything).
  if (::geteuid() != 0) {
    ::chmod(Path("bin/Velloria.ini").c_str(), 0444);
    // A read-only file beside the executable is passed over.
    EXPECT_EQ(SettingsFilePath(Bin()), Path("home/.config/Velloria/Velloria.ini"));
    ::chmod(Path("bin/Velloria.ini").c_str(), 0644);
    ::chmod(Bin().c_str(), 0555);  // the file could not be replaced in a read-only folder
    EXPECT_EQ(SettingsFilePath(Bin()), Path("home/.config/Velloria/Velloria.ini"));
    ::chmod(Bin().c_str(), 0755);
  }
}

TEST_F(SettingsLocation, SaveCreatesTheFolderAndLoadReadsItBack) {
  ::setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
  const std::string path = SettingsFilePath(Bin());
  std::string error;
  // The Velloria folder under the config home does not exist yet; saving must create it.
  ASSERT_TRUE(SaveSettingsFile(path, Changed(), &error)) << error;

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes, error));
  // The bytes on disk are exactly the text WriteSettings produces.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), WriteSettings(Changed()));
  EXPECT_EQ(LoadSettingsFile(path), Changed());

  // Saving again replaces the file whole.
  ASSERT_TRUE(SaveSettingsFile(path, Settings{}, nullptr));
  EXPECT_EQ(LoadSettingsFile(path), Settings{});
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "config" / "Velloria"),
                          fs::directory_iterator()),
            1);
}

TEST_F(SettingsLocation, LoadKeepsTheStartValuesWithoutAUsableFile) {
  Settings start;
  start.Window = {1, 2, 3, 4};
  EXPECT_EQ(LoadSettingsFile(Path("missing/Velloria.ini"), start), start);
  // A path naming a folder gives the start value too.
  EXPECT_EQ(LoadSettingsFile(Bin(), start), start);  // a folder

  // An oversized file is no settings file, even if it starts like one.
  const std::string big = WriteSettings(Changed()) + std::string(2 << 20, 'x');
  std::ofstream(root_ / "big.ini", std::ios::binary) << big;
  EXPECT_EQ(LoadSettingsFile(Path("big.ini"), start), start);
}

TEST_F(SettingsLocation, SaveFailureIsReportedAndTheOldFileStays) {
  // A plain file named plain means no folder can be created under it, so both saves below must
  // fail.
  std::ofstream(root_ / "plain") << "x";
  std::string error;
  EXPECT_FALSE(SaveSettingsFile(Path("plain/Velloria/Velloria.ini"), Settings{}, &error));
  EXPECT_FALSE(error.empty());
  // Failure is reported by the return value even when there is no error string to fill.
  EXPECT_FALSE(SaveSettingsFile(Path("plain/Velloria.ini"), Settings{}, nullptr));

  if (::geteuid() != 0) {
    const std::string path = Path("bin/Velloria.ini");
    ASSERT_TRUE(SaveSettingsFile(path, Changed(), nullptr));
    ::chmod(Bin().c_str(), 0555);
    error.clear();
    // A save into a read-only folder fails and reports why.
    EXPECT_FALSE(SaveSettingsFile(path, Settings{}, &error));
    EXPECT_FALSE(error.empty());
    ::chmod(Bin().c_str(), 0755);
    // The earlier file survives the failed save with its old values.
    EXPECT_EQ(LoadSettingsFile(path), Changed());
  }
}

}  // namespace
}  // namespace velloria
