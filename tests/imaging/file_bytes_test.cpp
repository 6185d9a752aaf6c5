// Whole-file writes that never leave debris nor replace what must stay: read-only files,
// temporaries of writes that were killed, and the names that lead to one file.
#include "imaging/codecs/file_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/scratch_folder.h"

namespace velloria {
namespace {

namespace fs = std::filesystem;

// Each test gets its own ScratchFolder. The helpers write, read and list files only inside it, so
// Names() shows everything the code under test leaves behind.
class FileBytesTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.path(name); }
  // The unnamed ofstream is destroyed at the end of the statement, so the file is closed and its
  // bytes are on disk before the next step reads the folder.
  void Put(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  std::string Get(const std::string& name) const {
    const std::vector<uint8_t> bytes = folder_.read(Path(name));
    return std::string(bytes.begin(), bytes.end());
  }
  // Only file names are collected, not full paths, so the result compares directly with literal
  // sets. Dot-files are listed as well, which is how the temporary-file checks see names such as
  // ".out.png.<pid>.0.tmp".
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.folder()))
      names.insert(entry.path().filename());
    return names;
  }
  bool Replace(const std::string& name, const std::string& text, std::string& error) const {
    return ReplaceFileBytes(Path(name), reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                            error);
  }
  ScratchFolder folder_;
};

// After the failed replace, both the content and the folder listing must be unchanged, so no
// temporary is left behind. Once write permission is restored, the same call succeeds, showing the
// mode alone caused the failure.
TEST_F(FileBytesTest, AReadOnlyFileIsNotReplaced) {
  Put("locked.png", "keep");
  ::chmod(Path("locked.png").c_str(), 0444);
  std::string error;
  EXPECT_FALSE(Replace("locked.png", "new", error));
  EXPECT_EQ(error, "The file is read-only.");
  EXPECT_EQ(Get("locked.png"), "keep");
  EXPECT_EQ(Names(), std::set<std::string>{"locked.png"});
  ::chmod(Path("locked.png").c_str(), 0644);
  EXPECT_TRUE(Replace("locked.png", "new", error)) << error;
  EXPECT_EQ(Get("locked.png"), "new");
}

// A process id that runs no process: a child that has ended and been reaped.
pid_t EndedProcess() {
  // The child leaves with _exit, so it runs none of this process's exit handlers or test teardown.
  // Reaping it with waitpid leaves an id that no running process holds.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Temporaries are named "." + target name + "." + process id + "." + counter + ".tmp". Replacing
// out.png must remove only those whose target is out.png, whose counter is numeric and whose
// process has ended. getppid supplies the id of a process that is still running.
TEST_F(FileBytesTest, TemporariesOfKilledWritesAreSweptAndNothingElse) {
  const std::string dead = std::to_string(EndedProcess());
  const std::string alive = std::to_string(::getppid());
  // The counters 0 and 17 show that any numeric counter matches, not only the first one.
  const std::vector<std::string> stale = {".out.png." + dead + ".0.tmp",
                                          ".out.png." + dead + ".17.tmp"};
  const std::set<std::string> kept = {
      ".out.png." + alive + ".0.tmp",   // a write still going on in another process
      ".other.png." + dead + ".0.tmp",  // another file's: left to that file's next write
      ".out.png." + dead + ".x.tmp",    // not a name this program makes
      "out.png." + dead + ".0.tmp", "notes.tmp"};
  for (const std::string& name : stale) Put(name, "half");
  for (const std::string& name : kept) Put(name, "someone's");
  std::string error;
  ASSERT_TRUE(Replace("out.png", "picture", error)) << error;
  // The stale temporaries must be gone, the kept ones untouched, and this write must leave no
  // temporary of its own.
  std::set<std::string> expected = kept;
  expected.insert("out.png");
  EXPECT_EQ(Names(), expected);
}

// For each signal, a forked child installs the cleanup handler and starts a large replace. The
// parent waits until a ".tmp" name appears, then sends the signal. The child must still die by
// that signal, and the folder must hold only the unchanged original.
TEST_F(FileBytesTest, ASignalDuringTheWriteTakesTheTemporaryAlong) {
  Put("existing.png", "old picture");
  // Big enough that the write is still going on when the signal comes.
  const std::string picture(size_t{64} << 20, 'p');
  for (const int signal : {SIGTERM, SIGINT}) {
    const pid_t child = ::fork();
    if (child == 0) {
      // The handler is installed only in the child, so the test process keeps its own signal
      // handling.
      RemoveTemporaryFilesOnSignal();
      std::string error;
      ::_exit(Replace("existing.png", picture, error) ? 0 : 1);
    }
    // Wait for the temporary to appear, then interrupt.
    bool seen = false;
    // This busy loop rereads the folder. If the child is reaped before any temporary was seen, the
    // write finished too fast to interrupt, and FAIL() ends the test.
    while (!seen) {
      for (const std::string& name : Names()) seen = seen || name.ends_with(".tmp");
      int status = 0;
      if (!seen && ::waitpid(child, &status, WNOHANG) == child) FAIL() << "the write ended unseen";
    }
    ::kill(child, signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    // If WIFSIGNALED is false, the child exited normally, meaning the whole write completed before
    // the signal arrived.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write ended before the signal";
    EXPECT_EQ(WTERMSIG(status), signal);  // ended as the signal ends a program
    EXPECT_EQ(Names(), std::set<std::string>{"existing.png"});
    EXPECT_EQ(Get("existing.png"), "old picture");
  }
}

// The link, the hard link and the ".." path each name the file behind a.jpg. Two paths to a file
// that does not exist yet count as the same when they lead to the same place. A missing file never
// matches an existing one, and a URL never matches a path.
TEST_F(FileBytesTest, NamesOfOneFile) {
  Put("a.jpg", "a");
  Put("b.jpg", "b");
  fs::create_directory(Path("sub"));
  fs::create_symlink(Path("a.jpg"), Path("link.jpg"));
  fs::create_hard_link(Path("a.jpg"), Path("hard.jpg"));
  struct Case {
    std::string first, second;
    bool same;
  };
  const Case cases[] = {
      {Path("a.jpg"), Path("a.jpg"), true},
      {Path("a.jpg"), Path("sub/../a.jpg"), true},
      {Path("a.jpg"), Path("link.jpg"), true},
      {Path("hard.jpg"), Path("a.jpg"), true},
      {Path("new.jpg"), Path("sub/../new.jpg"), true},  // neither exists yet
      {Path("a.jpg"), Path("b.jpg"), false},
      {Path("a.jpg"), Path("new.jpg"), false},
      {"http://example.com/a.jpg", Path("a.jpg"), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SameFile(c.first, c.second), c.same) << c.first << " " << c.second;
}

// The size cap is inclusive: a 100-byte file reads with a limit of 100 and fails with 99.
// /dev/zero never ends, so reading it must fail at the 1 MiB cap instead of growing without bound.
TEST_F(FileBytesTest, SmallFilesAreCapped) {
  Put("small.txt", std::string(100, 'x'));
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(ReadSmallFile(Path("small.txt"), 100, bytes, error)) << error;
  EXPECT_EQ(bytes.size(), 100u);
  EXPECT_FALSE(ReadSmallFile(Path("small.txt"), 99, bytes, error));
  EXPECT_EQ(error, "The file is too large: at most 99 bytes can be opened.");
  // bytes held 100 bytes from the earlier call; a failed read must leave it empty.
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(ReadSmallFile("/dev/zero", 1 << 20, bytes, error));
  EXPECT_FALSE(ReadSmallFile(Path("missing.txt"), 100, bytes, error));
  EXPECT_EQ(error, "The file does not exist.");
}

}  // namespace
}  // namespace velloria
