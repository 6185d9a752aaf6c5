// ConvertInOrder, the batch window's conversion: list order, a file listed twice, inputs
// that cannot be converted, existing outputs, and a cancel between and inside files.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <vector>

#include "engine/batch_conversion.h"
#include "engine/run_progress.h"
#include "imaging/codecs/picture_io.h"
#include "scratch_folder.h"

namespace velloria {
namespace {

// One record per end callback, holding the file's index, its status and its reason.
struct Ended {
  size_t index;
  BatchFileStatus status;
  std::string reason;
};

// The constructor puts a.png, notes.txt and an empty out folder in the scratch folder, and aims
// the batch's output at out.
class BatchInOrder : public ::testing::Test {
 protected:
  BatchInOrder() {
    Bitmap picture(16, 12);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 48; ++x) picture.row(y)[x] = static_cast<uint8_t>(x * 5 + y * 9);
    std::string error;
    if (!WritePictureFile(scratch.path("a.png"), picture, PictureFormat::Png, 300, &error))
      ADD_FAILURE() << error;
    // notes.txt holds the bytes "hi", so it exists but is not a picture.
    scratch.write("notes.txt", {'h', 'i'});
    std::filesystem::create_directories(scratch.path("out"));
    batch.folder = scratch.path("out");
  }

  // Runs the batch; `onStart(i)` is called as file i starts.
  std::vector<Ended> run(const std::function<void(size_t)>& onStart = {}) {
    std::vector<Ended> ended;
    // The start callback fires before each file and the end callback after it; ended keeps the end
    // calls in the order they arrive.
    ConvertInOrder(
        batch, ctx, cancel,
        [&](size_t i) {
          if (onStart) onStart(i);
        },
        [&](size_t i, const BatchFileResult& r) {
          ended.push_back({i, r.status, r.reason});
        });
    return ended;
  }

  ScratchFolder scratch;
  SerialBatch batch;
  RunProgress ctx;
  std::atomic<bool> cancel{false};
};

TEST_F(BatchInOrder, EachFileEndsWithItsOwnStatusAndTheRestGoOn) {
  struct Case {
    bool overwrite;
    std::vector<BatchFileStatus> expected;
  };
  using S = BatchFileStatus;
  const Case cases[] = {
      // The second "a.png" finds the first one's output.
      {false, {S::Converted, S::Skipped, S::Failed, S::Failed}},
      {true, {S::Converted, S::Converted, S::Failed, S::Failed}},
  };
  for (const Case& c : cases) {
    // The output folder is emptied so each case starts with no a_Velloria.png.
    std::filesystem::remove_all(batch.folder);
    std::filesystem::create_directories(batch.folder);
    // a.png is listed twice, so the second copy targets the output the first one wrote.
    batch.inputs = {scratch.path("a.png"), scratch.path("a.png"), scratch.path("missing.png"),
                    scratch.path("notes.txt")};
    batch.overwrite = c.overwrite;
    const std::vector<Ended> ended = run();
    ASSERT_EQ(ended.size(), 4u);
    for (size_t i = 0; i < ended.size(); ++i) {
      // Index equal to position means each file ends once, in list order.
      EXPECT_EQ(ended[i].index, i);
      EXPECT_EQ(ended[i].status, c.expected[i]) << "file " << i << " overwrite " << c.overwrite;
    }
    EXPECT_EQ(ended[2].reason, "the file does not exist");
    EXPECT_NE(ended[3].reason.find("not a picture name"), std::string::npos);
    // In both cases the first a.png leaves its output, named <stem>_Velloria.png.
    EXPECT_TRUE(ReadPictureFile(scratch.path("out/a_Velloria.png")).ok());
  }
}

TEST_F(BatchInOrder, ACancelInsideAFileWritesNothingForItAndStartsNoOther) {
  batch.inputs = {scratch.path("a.png"), scratch.path("a.png"), scratch.path("a.png")};
  batch.overwrite = true;
  const auto firstWritten = [&] {
    return std::filesystem::exists(batch.folder + "/a_Velloria.png");
  };
  bool firstWasWritten = false;
  // The cancel arrives after file 1 has started: its run is stopped before it draws.
  const std::vector<Ended> ended = run([&](size_t i) {
    if (i != 1) return;
    firstWasWritten = firstWritten();
    std::filesystem::remove(batch.folder + "/a_Velloria.png");
    CancelBatch(cancel, ctx);
  });
  EXPECT_TRUE(firstWasWritten);
  // Only two files end: file 2 never starts or ends.
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[0].status, BatchFileStatus::Converted);
  EXPECT_EQ(ended[1].status, BatchFileStatus::Cancelled);
  EXPECT_FALSE(firstWritten());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(batch.folder),
                          std::filesystem::directory_iterator()),
            0);
}

TEST_F(BatchInOrder, ACancelBetweenFilesStartsNoFurtherFile) {
  batch.inputs = {scratch.path("a.png"), scratch.path("a.png")};
  std::vector<size_t> started;
  ConvertInOrder(
      batch, ctx, cancel, [&](size_t i) { started.push_back(i); },
      [&](size_t, const BatchFileResult&) { CancelBatch(cancel, ctx); });
  EXPECT_EQ(started, std::vector<size_t>{0});
}

}  // namespace
}  // namespace velloria
