// velloria-cli as other tools call it: exit codes, the overwrite rule, the adjustments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "cli_folder_test_base.h"
#include "imaging/bitmap.h"
#include "imaging/codecs/jpeg_dpi.h"
#include "imaging/codecs/picture_io.h"
#include "imaging/filters.h"
#include "imaging/run_context.h"

namespace velloria {
namespace {

namespace fs = std::filesystem;

// Adds helpers over the base fixture's folder `dir_`: a small input picture with a known colour in
// each pixel, a reader that keeps only the bitmap, and a listing of the files the program left
// behind.
class CliTest : public CliFolderTest {
 protected:
  // Runs velloria-cli with `arguments`; returns its exit status.
  int Run(const std::string& arguments) { return Cli(arguments); }
  // Runs a program of the build (path below the build folder); stdout goes to out.txt.
  int RunProgram(const std::string& program, const std::string& arguments) {
    return Shell("@BIN@/" + program + " " + arguments);
  }
  // The files of the test folder other than the captured output.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      // The two capture files are skipped because every run rewrites them. The set then changes
      // only when the program itself creates or removes a file, and as a `std::set` it compares
      // independent of directory order.
      if (name != "out.txt" && name != "err.txt") names.insert(name);
    }
    return names;
  }
  // A 4 x 3 picture with a different colour in every pixel.
  std::string WriteInput(const std::string& name) {
    // Red is 40*x (0..120), green 60*y (0..120) and blue 10+x+y (10..15), so no two pixels match
    // and any moved pixel shows. For example pixel (1,2) is (40,120,13), which the inversion check
    // relies on.
    Bitmap b(4, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) b.setColour(x, y, RgbColour(40 * x, 60 * y, 10 + x + y));
    // EXPECT rather than ASSERT, because the helper returns a value: a failed write is recorded
    // and the test goes on with the path.
    EXPECT_TRUE(WritePictureFile(Path(name), b, PictureFormat::Png));
    return Path(name);
  }
  // The result's ok() is not checked, so an unreadable file shows up as a failed comparison in the
  // caller.
  Bitmap Read(const std::string& name) { return ReadPictureFile(Path(name)).bitmap; }
};

// Exit code 2 covers usage errors: no command, an unknown command, adjust without two paths or
// without any adjustment, a resize value not in WxH form, a crop with three numbers, an unknown
// option, and sample or artwork with no target.
TEST_F(CliTest, WrongUsageExitsWithTwo) {
  for (const char* args :
       {"", "frobnicate", "adjust in.png", "adjust in.png out.png", "adjust a b --resize 12",
        "adjust a b --crop 1,2,3", "adjust a b --bogus", "sample", "artwork"})
    EXPECT_EQ(Run(args), 2) << args;
}

TEST_F(CliTest, FailuresExitWithOneAndKeepExistingOutput) {
  const std::string in = WriteInput("in.png");
  EXPECT_EQ(Run("adjust " + Path("missing.png") + " " + Path("o.png") + " --invert"), 1);
  EXPECT_EQ(Run("adjust " + in + " " + Path("o.gif") + " --invert"), 1);
  // An existing output stays unless --overwrite.
  EXPECT_EQ(Run("adjust " + in + " " + Path("o.png") + " --invert"), 0);
  const Bitmap first = Read("o.png");
  // The refused run must leave o.png untouched, so it still equals the inverted picture read just
  // before.
  EXPECT_EQ(Run("adjust " + in + " " + Path("o.png") + " --rotate-left"), 1);
  EXPECT_EQ(Read("o.png"), first);
  EXPECT_EQ(Run("adjust " + in + " " + Path("o.png") + " --rotate-left --overwrite"), 0);
  // A quarter turn of the 4 x 3 input is 3 wide, so this width proves --overwrite replaced the
  // file.
  EXPECT_EQ(Read("o.png").width(), 3);
  // A crop outside the picture is refused.
  EXPECT_EQ(Run("adjust " + in + " " + Path("c.png") + " --crop 0,0,5,3"), 1);
}

// Each output is made from in.png on its own, so every check compares against the same original.
TEST_F(CliTest, AdjustmentsApplyInOrder) {
  const std::string in = WriteInput("in.png");
  const Bitmap original = Read("in.png");

  // Inverting twice must give back the input exactly, which also needs the PNG round trip to lose
  // nothing.
  ASSERT_EQ(Run("adjust " + in + " " + Path("twice.png") + " --invert --invert"), 0);
  EXPECT_EQ(Read("twice.png"), original);

  // BMP output. Input pixel (1,2) is (40,120,13), so its inverse is (215,135,242).
  ASSERT_EQ(Run("adjust " + in + " " + Path("inv.bmp") + " --invert"), 0);
  EXPECT_EQ(Read("inv.bmp").colourAt(1, 2), RgbColour(255 - 40, 255 - 120, 255 - 13));

  // Right turn: the old bottom-left corner comes to the top-left.
  ASSERT_EQ(Run("adjust " + in + " " + Path("r.png") + " --rotate-right"), 0);
  const Bitmap r = Read("r.png");
  ASSERT_EQ(r.width(), 3);
  ASSERT_EQ(r.height(), 4);
  // After a right turn the size swaps to 3 x 4, and the new (0,0) is the old (0, height-1) =
  // (0,2).
  EXPECT_EQ(r.colourAt(0, 0), original.colourAt(0, 2));

  // The four crop numbers act as two corners with the far edge excluded: 1,1,3,3 keeps columns
  // 1..2 and rows 1..2. The result is 2 x 2, and its pixels map back by adding 1 to each
  // coordinate.
  ASSERT_EQ(Run("adjust " + in + " " + Path("c.png") + " --crop 1,1,3,3"), 0);
  const Bitmap c = Read("c.png");
  ASSERT_EQ(c.width(), 2);
  ASSERT_EQ(c.height(), 2);
  EXPECT_EQ(c.colourAt(0, 0), original.colourAt(1, 1));
  EXPECT_EQ(c.colourAt(1, 1), original.colourAt(2, 2));

  // Auto-contrast's pixel values are not compared; only the kept width is checked.
  ASSERT_EQ(Run("adjust " + in + " " + Path("ac.png") + " --auto-contrast"), 0);
  EXPECT_EQ(Read("ac.png").width(), 4);

  // --resize takes WIDTHxHEIGHT; 8x6 doubles both sides of the 4 x 3 input.
  ASSERT_EQ(Run("adjust " + in + " " + Path("big.png") + " --resize 8x6"), 0);
  EXPECT_EQ(Read("big.png").width(), 8);
  EXPECT_EQ(Read("big.png").height(), 6);
}

// sample must write a JPEG that decodes and is wider than 100 pixels. artwork must write a folder
// that holds at least the two named sheets.
TEST_F(CliTest, SampleAndArtworkAreWritten) {
  ASSERT_EQ(Run("sample " + Path("sample.jpg")), 0);
  const PictureResult sample = ReadPictureFile(Path("sample.jpg"));
  ASSERT_TRUE(sample.ok());
  EXPECT_GT(sample.bitmap.width(), 100);
  ASSERT_EQ(Run("artwork " + Path("art")), 0);
  EXPECT_TRUE(fs::exists(dir_ / "art" / "hatching_sheet.png"));
  EXPECT_TRUE(fs::exists(dir_ / "art" / "default_brush_tiles.png"));
}

// What style 14 makes of `source` with P1..P5 and optionally soft edges.
Bitmap NoEffect(const Bitmap& source, int p1, int p2, int p3, int p4, int p5, bool soften) {
  // The reference is made in-process with the same library calls, so the program's output must
  // match it pixel for pixel.
  RunContext quiet;
  Bitmap out;
  ColourAdjust(source, out, p1, p2, p3, p4, p5, quiet);
  // Softening runs after the colour adjustment, the order the --soften output is checked against.
  if (soften) SoftenImage(out);
  return out;
}

// Style 14 can be named by number or by its catalogue name. With no --params the second run
// matches the parameters 128,128,50,128,0.
TEST_F(CliTest, DrawRunsTheNoEffectStyleInEveryOutputFormat) {
  const std::string in = WriteInput("in.png");
  const Bitmap original = Read("in.png");
  ASSERT_EQ(Run("draw " + in + " " + Path("d.png") + " --style 14 --params 150,90,70,160,40"), 0);
  EXPECT_EQ(Read("d.png"), NoEffect(original, 150, 90, 70, 160, 40, false));
  // --quiet and --seed 7 leave this style's pixels as they are: the result still equals the
  // in-process reference.
  ASSERT_EQ(Run("draw " + in + " " + Path("d.bmp") +
                " --style 'frame, texture AND text only' --soften --quiet --seed 7"),
            0);
  EXPECT_EQ(Read("d.bmp"), NoEffect(original, 128, 128, 50, 128, 0, true));

  // JPEG: the source's size and resolution.
  const std::string jpeg = std::string(VELLORIA_TEST_DATA) + "/jfif_96dpi.jpg";
  const PictureResult source = ReadPictureFile(jpeg);
  ASSERT_TRUE(source.ok());
  // JPEG in and JPEG out: the output keeps the source's pixel size, and the 96 dpi resolution is
  // read back from the written file.
  ASSERT_EQ(Run("draw " + jpeg + " " + Path("d.jpg") + " --style 14 --params 128,128,80,128,0"), 0);
  const Bitmap drawn = Read("d.jpg");
  EXPECT_EQ(drawn.width(), source.bitmap.width());
  EXPECT_EQ(drawn.height(), source.bitmap.height());
  EXPECT_EQ(ReadJpegDpi(Path("d.jpg")), 96);
}

// Every refused request must exit with its expected code, write one line to stderr and leave the
// folder's set of files as it was.
TEST_F(CliTest, DrawRefusesBadRequestsAndLeavesNoFile) {
  const std::string in = WriteInput("in.png");
  // kept.png exists before the cases, so drawing onto it without --overwrite can be shown to leave
  // it as it was.
  ASSERT_EQ(Run("adjust " + in + " " + Path("kept.png") + " --invert"), 0);
  const Bitmap kept = Read("kept.png");
  const std::set<std::string> before = Files();
  const std::string out = " " + Path("o.png");
  struct Case {
    std::string args;
    int code;
  };
  // Code 2 marks malformed requests: style 32 or -1, an unknown style name, a parameter out of
  // range or not a number, too few or too many parameters, a non-numeric seed, texture 11, --svg
  // with style 14, an unknown option, or a missing output. Code 1 marks failures while running: a
  // missing input or output folder, a .gif output, or an existing output.
  const Case cases[] = {
      {"draw " + Path("missing.png") + out + " --style 14", 1},
      {"draw " + in + out + " --style 32", 2},
      {"draw " + in + out + " --style -1", 2},
      {"draw " + in + out + " --style 'No such style'", 2},
      {"draw " + in + out + " --style 14 --params 300,128,50,128,0", 2},
      {"draw " + in + out + " --style 14 --params a,b,c,d,e", 2},
      {"draw " + in + out + " --style 14 --params 1,2", 2},
      {"draw " + in + out + " --style 14 --params 1,2,3,4,5,6", 2},
      {"draw " + in + out + " --style 14 --seed x", 2},
      {"draw " + in + out + " --style 14 --texture 11", 2},
      {"draw " + in + out + " --style 14 --svg " + Path("s.svg"), 2},
      {"draw " + in + out + " --style 14 --bogus", 2},
      {"draw " + in, 2},
      {"draw " + in + " " + Path("no/such/folder/o.png") + " --style 14", 1},
      {"draw " + in + " " + Path("o.gif") + " --style 14", 1},
      {"draw " + in + " " + Path("kept.png") + " --style 14", 1},
      {"styles --bogus", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.code) << c.args;
    const std::string err = Slurp("err.txt");
    // Exactly one newline in err.txt, so each refusal gives a single line of message.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.args << ": " << err;
    EXPECT_EQ(Files(), before) << c.args;
  }
  EXPECT_EQ(Read("kept.png"), kept);
  ASSERT_EQ(Run("draw " + in + " " + Path("kept.png") + " --style 14 --overwrite"), 0);
  // Style 14 at its default parameters leaves the picture unchanged, so after --overwrite kept.png
  // equals the input and no longer the inverted picture.
  EXPECT_EQ(Read("kept.png"), Read("in.png"));
}

// The JSON is checked as text: it must open with '[' and its last character before any trailing
// newlines must be ']'. The style objects are counted by repeatedly finding the text that opens
// each one.
TEST_F(CliTest, StylesListsTheCatalogue) {
  ASSERT_EQ(Run("styles --json"), 0);
  const std::string json = Slurp("out.txt");
  ASSERT_FALSE(json.empty());
  EXPECT_EQ(json.front(), '[');
  EXPECT_EQ(json[json.find_last_not_of("\n")], ']');
  size_t count = 0;
  for (size_t at = json.find("{\"number\": "); at != std::string::npos;
       at = json.find("{\"number\": ", at + 1))
    ++count;
  EXPECT_EQ(count, 32u);
  // The exact key order, spacing and values of style 14's entry, up to its first parameter, are
  // fixed by this match.
  EXPECT_NE(
      json.find("{\"number\": 14, \"family\": \"No effect\", \"name\": \"Frame, texture "
                "and text only\", \"available\": true, \"params\": [{\"name\": \"Luminosity\", "
                "\"min\": 0, \"max\": 255, \"default\": 128, \"hidden\": false}"),
      std::string::npos);
  // The plain listing without --json must still name the style.
  ASSERT_EQ(Run("styles"), 0);
  EXPECT_NE(Slurp("out.txt").find("Frame, texture and text only"), std::string::npos);
}

TEST_F(CliTest, SilentFormDrawsAndSavesAJpeg) {
  const std::string in = WriteInput("in.png");
  const Bitmap original = Read("in.png");
  // List position 31 stands for style 14. The first y/n flag turns softening on, which is why the
  // reference below is softened.
  ASSERT_EQ(RunProgram("src/app/velloria",
                       "-silent " + in + " " + Path("s") + " 31 150 90 70 160 40 y n n 3"),
            0);
  // Position 31 is style 14; the name gets ".jpg"; quality 95.
  const std::vector<uint8_t> expected =
      EncodeJpeg(NoEffect(original, 150, 90, 70, 160, 40, true), 95);
  // The reference goes through the same encoder at quality 95 and is decoded again, so both sides
  // carry the same JPEG loss.
  EXPECT_EQ(Read("s.jpg"), ReadPictureMemory(expected.data(), expected.size()).bitmap);

  // Position 32 is refused as a run failure (1), not as a usage error.
  EXPECT_EQ(RunProgram("src/app/velloria", "-silent " + in + " " + Path("p.jpg") + " 32"), 1);
  EXPECT_EQ(RunProgram("src/app/velloria", "-silent " + in + " " + Path("x.jpg") +
                                               " 31 128 128 50 128 0 n n n 1 extra"),
            2);  // one argument too many
  // Without a display the program says so and exits with 2 instead of opening windows.
  const std::string program = std::string(VELLORIA_BINARY_DIR) + "/src/app/velloria";
  // std::system returns a wait status, from which WEXITSTATUS takes the exit code. The display
  // variables are removed so that no window can open.
  const int status = std::system(
      ("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + program + " >/dev/null 2>&1")
          .c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace velloria

namespace velloria {
namespace {

// --threads goes anywhere on the line of any command; the drawing is the same whatever
// the count, and a count that is not 1..64 is a usage error that writes nothing.
TEST_F(CliTest, ThreadsOptionKeepsTheDrawingAndRefusesBadCounts) {
  // The sample photo gives a larger input than the 4 x 3 picture.
  ASSERT_EQ(Run("sample " + Path("photo.jpg")), 0);
  const std::string in = Path("photo.jpg");
  // --threads comes before the paths here. Seed, soften and texture are set so that the comparison
  // covers those steps as well.
  for (const char* threads : {"1", "2", "3"}) {
    const std::string out = Path(std::string("t") + threads + ".png");
    ASSERT_EQ(Run("draw --threads " + std::string(threads) + " " + in + " " + out +
                  " --style 14 --seed 5 --soften --texture 3"),
              0)
        << threads;
  }
  // The PNG files are compared byte for byte, which is stricter than comparing decoded bitmaps.
  EXPECT_EQ(Slurp("t2.png"), Slurp("t1.png"));
  EXPECT_EQ(Slurp("t3.png"), Slurp("t1.png"));
  // --threads is also accepted after the adjustments of another command.
  ASSERT_EQ(Run("adjust " + in + " " + Path("r.png") + " --rotate-left --threads 2"), 0);

  // Zero, 65, negatives, words, a number with a suffix, and an empty string that leaves --threads
  // with no value all give exit 2 and the same single line.
  for (const char* bad : {"0", "65", "-1", "two", "2x", ""}) {
    EXPECT_EQ(Run("draw " + in + " " + Path("bad.png") + " --threads " + std::string(bad)), 2)
        << bad;
    EXPECT_EQ(Slurp("err.txt"), "velloria-cli: --threads takes a number of threads 1..64\n") << bad;
    EXPECT_FALSE(fs::exists(Path("bad.png"))) << bad;
  }
}

}  // namespace
}  // namespace velloria
