#include "engine/run_memory.h"

#include <gtest/gtest.h>

#include "address_space_limit.h"
#include "engine/drawing_run.h"
#include "engine/style_catalogue.h"

namespace velloria {
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;

TEST(RunMemoryDecision, RefusesOnlyWhatExceedsKnownMemory) {
  struct Case {
    uint64_t needed;
    std::optional<uint64_t> available;
    bool refused;
  };
  const Case cases[] = {
      {100, 1000, false},                    // fits
      {1000, 1000, false},                   // just fits
      {1001, 1000, true},                    // one byte too many
      {7'200'000'000, 3'100'000'000, true},  // a large picture on a small machine
      {100, 0, true},                        // nothing left at all
      {7'200'000'000, std::nullopt, false},  // memory unknown: allowed
  };
  for (const Case& c : cases) {
    const std::optional<MemoryShortage> shortage = CheckRunMemory(c.needed, c.available);
    EXPECT_EQ(shortage.has_value(), c.refused) << c.needed;
    if (shortage) {
      EXPECT_EQ(shortage->needed, c.needed);
      EXPECT_EQ(shortage->available, *c.available);
    }
  }
}

// The peak is the style's bytes per pixel over the source's pixels plus its fixed part; the
// history's copy of the drawing adds 3 bytes a pixel.
TEST(RunMemoryEstimate, FollowsTheStylesCostAndTheHistory) {
  for (const StyleInfo& style : Styles()) {
    const uint64_t pixels = uint64_t{20000} * 15000;
    const uint64_t expected = pixels * style.memory.bytesPerPixel + style.memory.fixedMiB * kMiB;
    EXPECT_EQ(EstimatedRunBytes(style, 20000, 15000, false), expected) << style.number;
    EXPECT_EQ(EstimatedRunBytes(style, 20000, 15000, true), expected + 3 * pixels) << style.number;
    // Every run holds at least the source and the drawing (3 bytes a pixel each) and the
    // program itself.
    EXPECT_GE(style.memory.bytesPerPixel, 6) << style.number;
    EXPECT_GE(style.memory.fixedMiB, 8) << style.number;
  }
}

// A frame's margin adds its pixels twice, 3 bytes each; the margin is taken within the
// frame's range of 0 to 5000.
TEST(RunMemoryEstimate, AddsTheFramesMargin) {
  const StyleInfo& style = Style(0);
  const uint64_t unframed = EstimatedRunBytes(style, 100, 50, false);
  EXPECT_EQ(EstimatedRunBytes(style, 100, 50, false, 0), unframed);
  EXPECT_EQ(EstimatedRunBytes(style, 100, 50, false, -20), unframed);
  EXPECT_EQ(EstimatedRunBytes(style, 100, 50, false, 10) - unframed, 6u * (110 * 60 - 100 * 50));
  EXPECT_EQ(EstimatedRunBytes(style, 100, 50, false, 9999) - unframed,
            6u * (5100 * 5050 - 100 * 50));
}

TEST(RunMemoryMessage, SaysWhatIsNeededAndWhatIsAvailable) {
  struct Case {
    uint64_t bytes;
    const char* needed;     // rounded up
    const char* available;  // rounded down
  };
  const Case cases[] = {
      {7'200'000'000, "7.2", "7.2"},  // exact
      {7'210'000'000, "7.3", "7.2"}, {3'190'000'000, "3.2", "3.1"},
      {3'000'000'000, "3.0", "3.0"}, {350'000'000, "0.35", "0.35"},  // below 1 GB: two decimals
      {999'000'000, "1.00", "0.99"}, {0, "0.00", "0.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GigabytesNeeded(c.bytes), c.needed) << c.bytes;
    EXPECT_EQ(GigabytesAvailable(c.bytes), c.available) << c.bytes;
  }
  EXPECT_EQ(NotEnoughMemoryForRunMessage({7'150'000'000, 3'190'000'000}),
            "This drawing needs about 7.2 GB of memory; 3.1 GB are available. Make the picture "
            "smaller (Edit > Resize source image...) or close other programs.");
}

// ulimit -v caps what the process can still map, whatever the machine has free.
TEST(RunMemoryAvailable, HonoursTheAddressSpaceLimit) {
  const std::optional<uint64_t> unlimited = MemoryAvailableToProcess();
  ASSERT_TRUE(unlimited.has_value());  // /proc/meminfo on Linux
  {
    const AddressSpaceLimit limit(64 * kMiB);
    const std::optional<uint64_t> limited = MemoryAvailableToProcess();
    ASSERT_TRUE(limited.has_value());
    EXPECT_LE(*limited, 64 * kMiB);
    EXPECT_GT(*limited, 32 * kMiB);
  }
  EXPECT_GT(*MemoryAvailableToProcess(), 64 * kMiB);
}

// The memory the next run is told is available (the installed source reads it).
uint64_t gAvailable = 0;
std::optional<uint64_t> InjectedAvailable() { return gAvailable; }

class RunMemoryRefusal : public ::testing::Test {
 protected:
  void SetUp() override {
    ws.Source = Bitmap::Filled(40, 30, RgbColour(10, 120, 230));
    ws.Drawing = Bitmap::Filled(7, 2, RgbColour(1, 2, 3));
    ws.UpdateSizes();
    ws.SourceChanged = true;
    model.CurrentStyle = 0;
    InstallAvailableMemorySource(&InjectedAvailable);
  }
  void TearDown() override { InstallAvailableMemorySource(nullptr); }
  uint64_t Needed(bool history) const { return EstimatedRunBytes(Style(0), 40, 30, history); }

  Workspace ws;
  ParameterModel model;
  History history;
  RunContext ctx;
};

TEST_F(RunMemoryRefusal, ARunThatWouldNotFitChangesNothing) {
  gAvailable = Needed(true) - 1;
  const RunResult result = RunDrawing(ws, model, history, ctx);
  EXPECT_EQ(result.status, RunStatus::Refused);
  ASSERT_TRUE(result.memoryShortage.has_value());
  EXPECT_EQ(result.memoryShortage->needed, Needed(true));
  EXPECT_EQ(result.memoryShortage->available, gAvailable);
  EXPECT_EQ(result.error, NotEnoughMemoryForRunMessage(*result.memoryShortage));
  EXPECT_EQ(ws.Drawing, Bitmap::Filled(7, 2, RgbColour(1, 2, 3)));
  EXPECT_EQ(ws.DrawingWidth, 7);
  EXPECT_TRUE(ws.SourceChanged);
  EXPECT_FALSE(ctx.Processing);
  EXPECT_EQ(history.Position(), 0);
}

TEST_F(RunMemoryRefusal, ARunThatJustFitsDraws) {
  gAvailable = Needed(true);
  const RunResult result = RunDrawing(ws, model, history, ctx);
  EXPECT_EQ(result.status, RunStatus::Completed);
  EXPECT_FALSE(result.memoryShortage.has_value());
  EXPECT_EQ(ws.DrawingWidth, 40);
  EXPECT_EQ(history.Position(), 1);

  // Without the history's copy the same memory leaves room to spare; a byte less than the
  // run needs without it is refused.
  DrawingRunOptions oneShot;
  oneShot.RecordHistory = false;
  gAvailable = Needed(false);
  EXPECT_EQ(RunDrawing(ws, model, history, ctx, oneShot).status, RunStatus::Completed);
  gAvailable = Needed(false) - 1;
  EXPECT_EQ(RunDrawing(ws, model, history, ctx, oneShot).status, RunStatus::Refused);
}

}  // namespace
}  // namespace velloria
