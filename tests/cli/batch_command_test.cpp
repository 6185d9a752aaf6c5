// velloria-cli batch: the names it writes, several jobs and several shards against one
// serial run, the entries it must refuse, resuming, and an interruption.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli_folder_test_base.h"
#include "imaging/bitmap.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

namespace fs = std::filesystem;

// Builds on CliFolderTest: Picture writes seeded pictures into the test folder, Inputs names a set
// of them for the command line, and Folder reads an output folder back so two runs can be compared
// byte for byte.
class BatchCommandTest : public CliFolderTest {
 protected:
  // A picture whose colours depend on `seed`, so every input draws differently.
  std::string Picture(const std::string& name, int seed, int width = 40, int height = 30) {
    // Creates the parent folders first, so nested names such as "in/p0.jpg" or "a/same.jpg" can be
    // written.
    fs::create_directories((dir_ / name).parent_path());
    Bitmap b(width, height);
    // Each channel mixes the position with the seed, e.g. seed 1 at (0,0) gives red 31, green 7,
    // blue 1, so no two inputs share their pixels.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        b.setColour(x, y,
                    RgbColour((x * 9 + seed * 31) % 256, (y * 11 + seed * 7) % 256,
                              ((x ^ y) * 5 + seed) % 256));
    EXPECT_TRUE(WritePictureFile(Path(name), b));
    return name;
  }
  // The files of a folder below the test folder, by name, with their bytes.
  std::map<std::string, std::string> Folder(const std::string& folder) const {
    std::map<std::string, std::string> files;
    // Only the top level of the folder is read, keyed by bare file name; the ordered map lets two
    // folders be compared with a single ==.
    for (const auto& entry : fs::directory_iterator(dir_ / folder))
      files[entry.path().filename().string()] =
          Slurp(folder + "/" + entry.path().filename().string());
    return files;
  }
  std::string Inputs(int count) {
    // Inputs cycles through these four extensions, e.g. i = 5 writes "in/p5.png"; every name gets
    // a leading space so the list appends directly to "batch".
    const char* extensions[] = {".jpg", ".png", ".bmp", ".jpeg"};
    std::string list;
    for (int i = 0; i < count; ++i)
      list += " " + Picture("in/p" + std::to_string(i) + extensions[i % 4], i);
    return list;
  }
};

// Fixed style, parameters and seed make every run draw the same bytes; the leading space lets it
// be appended to any command line.
constexpr char kDrawOptions[] = " --style 4 --params 10,100,8,127,25 --seed 1234 --quiet";

TEST_F(BatchCommandTest, TwoJobsWriteTheBytesOfOneJob) {
  const std::string inputs = Inputs(7);
  fs::create_directories(dir_ / "serial");
  fs::create_directories(dir_ / "two");
  // The one-job run is the reference that the two-job run must match exactly.
  ASSERT_EQ(Cli("batch" + inputs + " --out serial --jobs 1" + kDrawOptions), 0) << Err();
  EXPECT_EQ(Out(), "converted 7, skipped 0, failed 0\n");
  ASSERT_EQ(Cli("batch" + inputs + " --out two --jobs 2" + kDrawOptions), 0) << Err();
  const auto serial = Folder("serial");
  ASSERT_EQ(serial.size(), 7u);
  // Equal maps mean the same file names and the same bytes in each file.
  EXPECT_EQ(serial, Folder("two"));
  // Each output name is the input's stem plus "_Velloria" with the input's own extension, checked
  // here for all four extensions.
  for (const char* name :
       {"p0_Velloria.jpg", "p1_Velloria.png", "p2_Velloria.bmp", "p3_Velloria.jpeg"}) {
    ASSERT_TRUE(serial.count(name)) << name;
    const PictureResult read = ReadPictureFile(Path(std::string("serial/") + name));
    ASSERT_TRUE(read.ok()) << name;
    EXPECT_EQ(read.bitmap.width(), 40);
  }
  // The same as draw gives for one of them.
  ASSERT_EQ(Cli("draw in/p1.png single.png" + std::string(kDrawOptions)), 0) << Err();
  // A batch output must equal what draw writes for that input alone with the same options.
  EXPECT_EQ(Slurp("single.png"), serial.at("p1_Velloria.png"));
}

TEST_F(BatchCommandTest, ThreeShardsUnderGnuParallelMakeTheSerialBatch) {
  const std::string inputs = Inputs(8);
  fs::create_directories(dir_ / "serial");
  fs::create_directories(dir_ / "sharded");
  ASSERT_EQ(Cli("batch" + inputs + " --out serial --jobs 1" + kDrawOptions), 0) << Err();
  // The list on standard input, one shard per Parallel job.
  std::string list;
  // The list follows the directory iterator's order; both the sharded run and the single-shard
  // check below read this same file, so positions agree.
  for (const auto& entry : fs::directory_iterator(dir_ / "in"))
    list += "in/" + entry.path().filename().string() + "\n";
  std::ofstream(dir_ / "list.txt") << list;
  // Parallel runs one batch per shard number 0, 1 and 2, each reading the list from standard input
  // ("-"); "--halt now,fail=1" stops all at the first failing shard.
  ASSERT_EQ(Shell("parallel --will-cite --halt now,fail=1 '@CLI@ batch --list - --out sharded "
                  "--shard {}/3 --jobs 1" +
                  std::string(kDrawOptions) + " < list.txt' ::: 0 1 2"),
            0)
      << Err();
  // The three shards together must write exactly the serial run's files.
  EXPECT_EQ(Folder("sharded"), Folder("serial"));
  // Each shard converts its own third: shard 1 of 3 alone writes positions 1, 4 and 7.
  fs::create_directories(dir_ / "one");
  ASSERT_EQ(Cli("batch --list list.txt --out one --shard 1/3" + std::string(kDrawOptions)), 0);
  EXPECT_EQ(Out(), "converted 3, skipped 0, failed 0\n");
}

TEST_F(BatchCommandTest, BadEntriesAreSkippedWithAMessageAndTheRestConverted) {
  Picture("good1.jpg", 1);
  Picture("good2.png", 2);
  Picture("a/same.jpg", 3);
  Picture("b/same.jpg", 4);
  std::ofstream(dir_ / "notes.txt") << "hello";
  std::ofstream(dir_ / "broken.jpg") << "this is not a JPEG";
  fs::create_directories(dir_ / "folder.png");
  fs::create_directories(dir_ / "out");
  // Of these list lines plus the two named on the command line, good2, good1 and a/same convert;
  // missing, notes, broken, folder.png and b/same fail; the blank line and the repeated good1 (as
  // "./good1.jpg" too, with a CRLF ending) count nowhere.
  std::ofstream(dir_ / "list.txt") << "good1.jpg\r\n\r\nmissing.jpg\nnotes.txt\n./good1.jpg\n"
                                      "broken.jpg\nfolder.png\na/same.jpg\nb/same.jpg\n";
  EXPECT_EQ(Cli("batch good2.png good1.jpg --list list.txt --out out --style 1"), 1);
  const std::string out = Out();
  // 3 + 5 = 8 accounted entries, which is why the run exits with 1.
  EXPECT_NE(out.find("converted 3, skipped 0, failed 5"), std::string::npos) << out;
  const std::string err = Err();
  for (const std::string expected :
       {"missing.jpg: the file does not exist", "notes.txt: not a picture name",
        "broken.jpg: ", "folder.png: it is not a file",
        "b/same.jpg: it would write out/same_Velloria.jpg, the output of a/same.jpg"}) {
    // Each refusal is reported both on standard output and on standard error.
    EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
    EXPECT_NE(err.find(expected), std::string::npos) << expected << "\n" << err;
  }
  const auto written = Folder("out");
  EXPECT_EQ(written.size(), 3u);
  if (::geteuid() != 0) {  // the superuser reads any file
    Picture("locked.jpg", 5);
    // With no permissions at all the file exists but cannot be opened for reading.
    fs::permissions(dir_ / "locked.jpg", fs::perms::none);
    EXPECT_EQ(Cli("batch locked.jpg --out out"), 1);
    EXPECT_NE(Err().find("locked.jpg: the file cannot be read"), std::string::npos) << Err();
  }
  EXPECT_TRUE(written.count("good1_Velloria.jpg"));  // listed twice, converted once
  EXPECT_TRUE(written.count("good2_Velloria.png"));
  EXPECT_TRUE(written.count("same_Velloria.jpg"));
}

TEST_F(BatchCommandTest, ExistingOutputsAreKeptSoAStoppedBatchResumes) {
  const std::string inputs = Inputs(3);
  fs::create_directories(dir_ / "out");
  // A file already at p1's output name stands for work a stopped batch finished.
  std::ofstream(dir_ / "out/p1_Velloria.png") << "kept";
  ASSERT_EQ(Cli("batch" + inputs + " --out out" + kDrawOptions), 0) << Err();
  // The summary line is exactly 33 characters including its newline; the lines naming skipped
  // entries follow it.
  EXPECT_EQ(Out().substr(0, 33), "converted 2, skipped 1, failed 0\n");
  EXPECT_NE(Out().find("skipped: in/p1.png: the output exists"), std::string::npos);
  EXPECT_EQ(Slurp("out/p1_Velloria.png"), "kept");
  ASSERT_EQ(Cli("batch" + inputs + " --out out --overwrite" + kDrawOptions), 0) << Err();
  EXPECT_EQ(Out(), "converted 3, skipped 0, failed 0\n");
  EXPECT_NE(Slurp("out/p1_Velloria.png"), "kept");
}

TEST_F(BatchCommandTest, WrongUsageAndUnusableOutputFoldersAreRefusedBeforeStarting) {
  Picture("p.jpg", 1);
  std::ofstream(dir_ / "file") << "x";
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  // Usage mistakes end with status 2, unusable folders or lists with status 1.
  const std::vector<Case> cases = {
      {"batch p.jpg", 2, "batch needs --out FOLDER"},
      {"batch --out .", 2, "at least one INPUT"},
      {"batch p.jpg --out . --jobs 0", 2, "--jobs takes a number"},
      {"batch p.jpg --out . --shard 3/3", 2, "--shard takes K/N"},
      {"batch p.jpg --out . --shard x", 2, "--shard takes K/N"},
      {"batch p.jpg --out . --style 99", 2, "unknown style"},
      {"batch p.jpg --out . --frobnicate", 2, "unknown option --frobnicate"},
      {"batch p.jpg --out missing", 1, "missing: the output folder does not exist"},
      {"batch p.jpg --out file", 1, "file: the output folder is not a folder"},
      {"batch --list nolist.txt --out .", 1, "nolist.txt: the list cannot be read"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cli(c.arguments), c.status) << c.arguments;
    EXPECT_NE(Err().find(c.message), std::string::npos) << c.arguments << "\n" << Err();
    // No refused case may have written an output.
    EXPECT_FALSE(fs::exists(dir_ / "p_Velloria.jpg")) << c.arguments;
  }
  if (::geteuid() != 0) {  // the superuser writes into any folder
    fs::create_directories(dir_ / "locked");
    // Read and search rights only, so files cannot be created inside.
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(Cli("batch p.jpg --out locked"), 1);
    EXPECT_NE(Err().find("cannot be written to"), std::string::npos) << Err();
  }
}

TEST_F(BatchCommandTest, InterruptionKeepsWholeFilesAndPrintsTheSummarySoFar) {
  std::string inputs;
  // 24 pictures of 500 x 400 keep the batch busy long enough for a signal to arrive part way
  // through.
  for (int i = 0; i < 24; ++i)
    inputs += " " + Picture("in/p" + std::to_string(i) + ".png", i, 500, 400);
  for (const char* signal : {"TERM", "INT"}) {
    SCOPED_TRACE(signal);
    fs::remove_all(dir_ / "out");
    fs::create_directories(dir_ / "out");
    // Started in the background (SIGINT set back from ignored, as the shell leaves it for
    // background commands, to its default) and signalled as soon as its first picture is
    // written.
    const int status = Shell(std::string("env --default-signal=INT @CLI@ batch") + inputs +
                             " --out out --jobs 2 --style 4 --quiet & pid=$!; "
                             "until ls out | grep -q _Velloria; do sleep 0.05; done; "
                             "kill -" +
                             signal + " $pid; wait $pid");
    // The shell's wait reports 128 plus the signal number for a child ended by it, e.g. 143 for
    // TERM (15) and 130 for INT (2).
    EXPECT_EQ(status, 128 + (std::string(signal) == "TERM" ? SIGTERM : SIGINT)) << Err();
    EXPECT_NE(Out().find("not converted (interrupted)"), std::string::npos) << Out();
    EXPECT_NE(Err().find("stopped by signal"), std::string::npos) << Err();
    const auto written = Folder("out");
    // At least one file exists because the shell waited for it; fewer than 24 shows the run really
    // stopped early.
    EXPECT_GE(written.size(), 1u);
    EXPECT_LT(written.size(), 24u);
    for (const auto& [name, bytes] : written) {
      // Only finished names may remain, and each must read back as a whole picture.
      EXPECT_NE(name.find("_Velloria.png"), std::string::npos) << name;  // no temporary left
      EXPECT_TRUE(ReadPictureFile(Path("out/" + name)).ok()) << name;
    }
  }
}

}  // namespace
}  // namespace velloria
