#include "engine/history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/history_snapshot.h"

namespace velloria {
namespace {

// A flat picture whose colour spells out n (0..511) in three base-8 digits.
ColourValue ColourOf(int n) {
  return RgbColour(30 + 28 * (n % 8), 30 + 28 * (n / 8 % 8), 30 + 28 * (n / 64));
}
int NumberOf(const Bitmap& b) {
  const ColourValue c = b.colourAt(0, 0);
  auto digit = [](int v) { return static_cast<int>(std::lround((v - 30) / 28.0)); };
  return digit(RedOf(c)) + 8 * digit(GreenOf(c)) + 64 * digit(BlueOf(c));
}
Bitmap Picture(int n, int width = 2, int height = 2) {
  return Bitmap::Filled(width, height, ColourOf(n));
}
// What one snapshot of `b` costs in the byte count.
size_t Bytes(const Bitmap& b) { return PackSnapshot(b).size(); }
// A picture of noise: every byte differs from its neighbours, as in a photograph's grain.
Bitmap Noise(int width, int height, PixelFormat format, uint32_t seed) {
  Bitmap b(width, height, format);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = b.row(y);
    for (int i = 0; i < width * b.bytesPerPixel(); ++i) {
      seed = seed * 1664525u + 1013904223u;
      row[i] = static_cast<uint8_t>(seed >> 24);
    }
  }
  return b;
}
std::string Label(int n) { return "step " + std::to_string(n); }
int LabelNumber(const std::string& label) { return std::stoi(label.substr(5)); }

class HistoryTest : public ::testing::Test {
 protected:
  // A new source enters (as an intake does) and is stored.
  void SaveSource(const Bitmap& picture, const std::string& name) {
    ws.Source = picture;
    ws.SourceName = name;
    ws.SourceChanged = true;
    ws.UpdateSizes();
    ASSERT_TRUE(h.SaveToHistory(ws, History::kSourceStep, "Any style"));
  }
  // A drawing is shown and stored; `ranStyle` clears SourceChanged as a completed run does.
  void SaveDrawing(const Bitmap& picture, const std::string& caption, bool ranStyle = true) {
    ws.Drawing = picture;
    if (ranStyle) ws.SourceChanged = false;
    ws.DrawingCaption = ws.SourceChanged ? "" : caption;
    ws.UpdateSizes();
    ASSERT_TRUE(h.SaveToHistory(ws, History::kDrawingStep, caption));
  }
  // A new source with a copy of it as the drawing, stored as one step (an intake).
  void SaveBoth(const Bitmap& picture, const std::string& name) {
    ws.Source = picture;
    ws.Drawing = picture;
    ws.SourceName = name;
    ws.SourceChanged = true;
    ws.DrawingCaption.clear();
    ws.UpdateSizes();
    ASSERT_TRUE(h.SaveToHistory(ws, History::kBothSteps, "Any style"));
  }
  // Start-up: the sample source (3 x 1) and its copy as the sample drawing.
  void StartUp() { SaveBoth(Picture(1, 3, 1), "Velloria image"); }

  Workspace ws;
  History h;
};

TEST_F(HistoryTest, StartUpStepCannotBeUndoneAndARunEnablesUndo) {
  StartUp();
  EXPECT_EQ(h.Position(), 1);
  EXPECT_EQ(h.KindAt(1), History::kBothSteps);
  EXPECT_FALSE(h.UndoEnabled());
  EXPECT_FALSE(h.RedoEnabled());

  SaveDrawing(Picture(2), "Pencil");
  EXPECT_EQ(h.Position(), 2);
  EXPECT_EQ(h.KindAt(2), History::kDrawingStep);
  EXPECT_EQ(h.DrawingTop(), 1);
  EXPECT_TRUE(h.UndoEnabled());
  EXPECT_FALSE(h.RedoEnabled());
}

// Start-up, open a picture, draw twice; then walk back to the start and forward again.
TEST_F(HistoryTest, UndoWalksBackThroughBothKindsAndRedoWalksForward) {
  StartUp();
  const Bitmap sample = Picture(1, 3, 1);
  const Bitmap opened = Picture(10);
  SaveBoth(opened, "photo.jpg");  // the copy of the source shown on opening
  SaveDrawing(Picture(20), "Pencil");
  SaveDrawing(Picture(30), "Charcoal");
  ASSERT_EQ(h.Position(), 4);

  struct State {
    int position;
    Bitmap source;
    std::string name;
    Bitmap drawing;
    std::string caption;
    bool undo;
  };
  const std::vector<State> back = {
      {3, opened, "photo.jpg", Picture(20), "Pencil", true},  // the first drawing
      // The opening is one step: both panes go back to the sample together.
      {2, opened, "photo.jpg", opened, "", true},        // the copy of the opened source
      {1, sample, "Velloria image", sample, "", false},  // start-up
  };
  for (size_t i = 0; i < back.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(h.Undo(ws));
    const State& s = back[i];
    EXPECT_EQ(h.Position(), s.position);
    EXPECT_EQ(ws.Source, s.source);
    EXPECT_EQ(ws.SourceName, s.name);
    EXPECT_EQ(ws.Drawing, s.drawing);
    EXPECT_EQ(ws.DrawingCaption, s.caption);
    EXPECT_EQ(ws.SourceWidth, s.source.width());
    EXPECT_EQ(ws.DrawingWidth, s.drawing.width());
    EXPECT_EQ(ws.DrawingHeight, s.drawing.height());
    EXPECT_EQ(h.UndoEnabled(), s.undo);
    EXPECT_TRUE(h.RedoEnabled());
  }
  // At the bottom (step 1, start-up) an undo restores both pictures again and moves
  // nothing.
  ws.Drawing = Picture(99);
  ASSERT_TRUE(h.Undo(ws));
  EXPECT_EQ(h.Position(), 1);
  EXPECT_EQ(ws.Drawing, sample);
  EXPECT_EQ(ws.Source, sample);
  EXPECT_EQ(ws.DrawingWidth, 3);

  const std::vector<std::pair<std::string, int>> forward = {
      {"", 10}, {"Pencil", 20}, {"Charcoal", 30}};
  for (size_t i = 0; i < forward.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(h.Redo(ws));
    EXPECT_EQ(h.Position(), 2 + static_cast<int>(i));
    EXPECT_EQ(ws.SourceName, "photo.jpg");
    EXPECT_EQ(NumberOf(ws.Source), 10);
    EXPECT_EQ(ws.DrawingCaption, forward[i].first);
    EXPECT_EQ(NumberOf(ws.Drawing), forward[i].second);
    EXPECT_TRUE(h.UndoEnabled());
    EXPECT_EQ(h.RedoEnabled(), i + 1 < forward.size());
  }
  // Nothing left to redo: the position stays on the last step.
  ASSERT_TRUE(h.Redo(ws));
  EXPECT_EQ(h.Position(), 4);
  EXPECT_EQ(ws.DrawingCaption, "Charcoal");
}

TEST_F(HistoryTest, NewStepDiscardsTheRedoChainAndItsBytes) {
  StartUp();
  SaveDrawing(Picture(2), "Pencil");
  SaveDrawing(Picture(3), "Pastel");
  ASSERT_TRUE(h.Undo(ws));
  ASSERT_TRUE(h.Undo(ws));
  ASSERT_TRUE(h.RedoEnabled());
  EXPECT_EQ(h.DrawingCount(), 3);

  SaveDrawing(Picture(4, 5, 3), "Ink");
  EXPECT_FALSE(h.RedoEnabled());
  EXPECT_TRUE(h.UndoEnabled());
  EXPECT_EQ(h.Position(), 2);
  EXPECT_EQ(h.KindAt(3), 0);
  EXPECT_EQ(h.DrawingCount(), 2);
  EXPECT_EQ(h.DrawingTop(), 1);
  EXPECT_EQ(h.ByteSize(), 2 * Bytes(Picture(1, 3, 1)) + Bytes(Picture(4, 5, 3)));

  ASSERT_TRUE(h.Redo(ws));  // nothing to redo
  EXPECT_EQ(h.Position(), 2);
  ASSERT_TRUE(h.Undo(ws));
  EXPECT_EQ(ws.Drawing, Picture(1, 3, 1));
}

TEST_F(HistoryTest, MeanColourFollowsEverySourceSnapshot) {
  // Source A: 2 x 1, red 10 and 21 -> 15; green 0, 5 -> 2; blue 200, 201 -> 200.
  Bitmap a(2, 1);
  a.setColour(0, 0, RgbColour(10, 0, 200));
  a.setColour(1, 0, RgbColour(21, 5, 201));
  SaveSource(a, "a.png");
  EXPECT_EQ(ws.MeanRed, 15);
  EXPECT_EQ(ws.MeanGreen, 2);
  EXPECT_EQ(ws.MeanBlue, 200);
  SaveDrawing(a, "", false);
  const Bitmap b = Bitmap::Filled(2, 2, RgbColour(100, 120, 140));
  SaveSource(b, "b.png");
  EXPECT_EQ(ws.MeanRed, 100);
  EXPECT_EQ(ws.MeanGreen, 120);
  EXPECT_EQ(ws.MeanBlue, 140);

  // Undoing the source step restores A and its means.
  ASSERT_TRUE(h.Undo(ws));
  EXPECT_EQ(ws.SourceName, "a.png");
  EXPECT_EQ(ws.MeanRed, 15);
  EXPECT_EQ(ws.MeanGreen, 2);
  EXPECT_EQ(ws.MeanBlue, 200);

  ASSERT_TRUE(h.Redo(ws));
  EXPECT_EQ(ws.SourceName, "b.png");
  EXPECT_EQ(ws.MeanRed, 100);
  EXPECT_EQ(ws.MeanBlue, 140);
}

TEST_F(HistoryTest, DrawingCaptionStoredOnlyAfterACompletedRun) {
  struct Case {
    bool sourceChanged;
    std::string caption;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {true, "Pencil", ""},         // the source was replaced since the last run
      {false, "", ""},              // no parameters window yet
      {false, "Pencil", "Pencil"},  // a run's drawing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption + (c.sourceChanged ? " changed" : ""));
    History history;
    Workspace w;
    w.Source = Picture(1);
    w.Drawing = Picture(2);
    w.SourceChanged = c.sourceChanged;
    ASSERT_TRUE(history.SaveToHistory(w, History::kDrawingStep, c.caption));
    w.SourceChanged = false;
    ASSERT_TRUE(history.SaveToHistory(w, History::kDrawingStep, "Other"));
    w.DrawingCaption = "Other";
    ASSERT_TRUE(history.Undo(w));
    EXPECT_EQ(w.DrawingCaption, c.stored);
  }
}

TEST_F(HistoryTest, OldestStepEvictedAtTheLimitWithLabelsMatchingSnapshots) {
  // 255 intakes of a source and a drawing fill the 510 steps; step n shows picture n.
  std::vector<size_t> bytes(512, 0);
  for (int n = 1; n <= 510; ++n) {
    if (n % 2 == 1) {
      SaveSource(Picture(n), Label(n));
    } else {
      SaveDrawing(Picture(n), Label(n));
    }
    bytes[n] = Bytes(Picture(n));
  }
  ASSERT_EQ(h.Position(), 510);
  EXPECT_EQ(h.SourceCount(), 255);
  EXPECT_EQ(h.DrawingCount(), 255);

  // Step 511 (a run) evicts step 1, the bottom source, and keeps 510 steps.
  SaveDrawing(Picture(511), Label(511));
  bytes[511] = Bytes(Picture(511));
  EXPECT_EQ(h.Position(), 510);
  EXPECT_EQ(h.SourceCount(), 254);
  EXPECT_EQ(h.SourceTop(), 253);
  EXPECT_EQ(h.DrawingCount(), 256);
  EXPECT_EQ(h.KindAt(1), History::kDrawingStep);  // step 2 is now the first
  EXPECT_EQ(h.KindAt(2), History::kSourceStep);
  EXPECT_EQ(h.KindAt(509), History::kDrawingStep);
  EXPECT_EQ(h.KindAt(510), History::kDrawingStep);
  EXPECT_EQ(h.KindAt(511), 0);
  size_t total = 0;
  for (int n = 2; n <= 511; ++n) total += bytes[n];
  EXPECT_EQ(h.ByteSize(), total);

  // Walk all the way back: every restored picture carries the name or caption stored
  // with it, and the pictures go back in time.
  int lastSource = 509, lastDrawing = 511, undos = 0;
  while (h.UndoEnabled()) {
    ASSERT_TRUE(h.Undo(ws));
    ++undos;
    ASSERT_EQ(NumberOf(ws.Source), LabelNumber(ws.SourceName));
    ASSERT_EQ(NumberOf(ws.Drawing), LabelNumber(ws.DrawingCaption));
    ASSERT_LE(LabelNumber(ws.SourceName), lastSource);
    ASSERT_LT(LabelNumber(ws.DrawingCaption) + LabelNumber(ws.SourceName),
              lastSource + lastDrawing);
    lastSource = LabelNumber(ws.SourceName);
    lastDrawing = LabelNumber(ws.DrawingCaption);
  }
  EXPECT_EQ(undos, 508);
  EXPECT_EQ(h.Position(), 2);
  EXPECT_EQ(ws.SourceName, Label(3));
  EXPECT_EQ(ws.DrawingCaption, Label(2));
}

TEST_F(HistoryTest, ManyRunsOnOneSourceEvictTheSourceSnapshot) {
  // One source and 509 drawings fill the history; the next run evicts the source.
  SaveSource(Picture(1), Label(1));
  for (int n = 2; n <= 511; ++n) SaveDrawing(Picture(n), Label(n));
  EXPECT_EQ(h.Position(), 510);
  EXPECT_EQ(h.SourceCount(), 0);
  EXPECT_EQ(h.SourceTop(), -1);
  EXPECT_EQ(h.DrawingCount(), 510);
  EXPECT_EQ(h.KindAt(1), History::kDrawingStep);
  size_t total = 0;
  for (int n = 2; n <= 511; ++n) total += Bytes(Picture(n));
  EXPECT_EQ(h.ByteSize(), total);

  while (h.UndoEnabled()) ASSERT_TRUE(h.Undo(ws));
  EXPECT_EQ(h.Position(), 1);
  EXPECT_EQ(ws.DrawingCaption, Label(2));
  EXPECT_EQ(NumberOf(ws.Drawing), 2);
  EXPECT_EQ(ws.Source, Picture(1));  // never restored: it is the picture still shown
  EXPECT_EQ(ws.SourceName, Label(1));

  // A new intake starts the source stack again.
  SaveSource(Picture(7), Label(7));
  EXPECT_EQ(h.SourceTop(), 0);
  EXPECT_EQ(h.Position(), 2);
  EXPECT_EQ(h.DrawingCount(), 1);
}

TEST_F(HistoryTest, TheByteBudgetEvictsTheOldestStepsAndKeepsTheNewest) {
  // Four noisy drawings of 64 x 64 on one source; the budget holds three such pictures, so
  // the source step and then the first drawing go.
  const Bitmap source = Noise(64, 64, PixelFormat::Bgr24, 1);
  std::vector<Bitmap> drawings;
  for (uint32_t n = 0; n < 4; ++n) drawings.push_back(Noise(64, 64, PixelFormat::Bgr24, 10 + n));
  h.SetByteBudget(Bytes(source) + Bytes(drawings[2]) + Bytes(drawings[3]));
  SaveSource(source, "source");
  for (size_t n = 0; n < drawings.size(); ++n) SaveDrawing(drawings[n], Label(int(n)));
  EXPECT_LE(h.ByteSize(), h.ByteBudget());
  EXPECT_EQ(h.Position(), 3);
  EXPECT_EQ(h.SourceCount(), 0);
  ASSERT_TRUE(h.Undo(ws));
  EXPECT_EQ(ws.Drawing, drawings[2]);
  ASSERT_TRUE(h.Undo(ws));
  EXPECT_EQ(ws.Drawing, drawings[1]);
  EXPECT_FALSE(h.UndoEnabled());

  // A budget smaller than one step keeps that newest step alone.
  h.SetByteBudget(1);
  SaveDrawing(drawings[0], Label(9));
  EXPECT_EQ(h.Position(), 1);
  EXPECT_EQ(h.ByteSize(), Bytes(drawings[0]));
}

TEST(HistoryBudget, DefaultIsAQuarterOfTheMachineBetweenItsBounds) {
  constexpr uint64_t MiB = uint64_t{1} << 20;
  constexpr uint64_t GiB = uint64_t{1} << 30;
  EXPECT_EQ(History::DefaultByteBudget(std::nullopt), History::kFallbackByteBudget);
  EXPECT_EQ(History::DefaultByteBudget(512 * MiB), 256 * MiB);  // at least 256 MiB
  EXPECT_EQ(History::DefaultByteBudget(24 * GiB), 6 * GiB);
  EXPECT_EQ(History::DefaultByteBudget(256 * GiB), 16 * GiB);  // at most 16 GiB
}

TEST_F(HistoryTest, CallsOutsideTheStepsChangeNothing) {
  // An empty history: undo and redo leave the workspace alone.
  ws.Source = Picture(5);
  ws.Drawing = Picture(6);
  ASSERT_TRUE(h.Undo(ws));
  ASSERT_TRUE(h.Redo(ws));
  EXPECT_EQ(h.Position(), 0);
  EXPECT_EQ(ws.Source, Picture(5));
  EXPECT_EQ(ws.Drawing, Picture(6));
  EXPECT_FALSE(h.UndoEnabled());
  EXPECT_FALSE(h.RedoEnabled());

  // An unknown kind is refused without a step.
  std::string error;
  EXPECT_FALSE(h.SaveToHistory(ws, 4, "", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(h.Position(), 0);

  // Undo at the start-up bottom restores the sample pictures; there is nothing to redo:
  // Redo keeps the position.
  StartUp();
  ws.Drawing = Picture(9);
  ASSERT_TRUE(h.Undo(ws));
  EXPECT_EQ(h.Position(), 1);
  EXPECT_EQ(ws.Drawing, Picture(1, 3, 1));
  EXPECT_FALSE(h.RedoEnabled());
  ASSERT_TRUE(h.Redo(ws));
  EXPECT_EQ(h.Position(), 1);
  EXPECT_FALSE(h.RedoEnabled());

  // An empty picture cannot be stored: the step is taken and the failure reported.
  ws.Drawing = Bitmap();
  EXPECT_FALSE(h.SaveToHistory(ws, History::kDrawingStep, "", &error));
  EXPECT_EQ(h.Position(), 2);
  ASSERT_TRUE(h.Undo(ws));
  ws.Drawing = Picture(9);
  error.clear();
  EXPECT_FALSE(h.Redo(ws, &error));  // the step forward finds no picture to restore
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(h.Position(), 2);
  EXPECT_EQ(ws.Drawing, Picture(9));
}

// Photographs and paintings come back from undo and redo with every byte as it was, in
// both pixel formats and with widths that leave padded rows.
TEST_F(HistoryTest, UndoAndRedoGiveBackExactlyThePixels) {
  for (PixelFormat format : {PixelFormat::Bgr24, PixelFormat::Bgra32}) {
    SCOPED_TRACE(static_cast<int>(format));
    History history;
    Workspace w;
    const Bitmap photo = Noise(37, 23, format, 1);
    const Bitmap painting = Noise(37, 23, format, 2);
    w.Source = photo;
    w.Drawing = photo;
    ASSERT_TRUE(history.SaveToHistory(w, History::kBothSteps, ""));
    w.Drawing = painting;
    ASSERT_TRUE(history.SaveToHistory(w, History::kDrawingStep, "Painting"));
    ASSERT_TRUE(history.Undo(w));
    EXPECT_EQ(w.Drawing, photo);
    EXPECT_EQ(w.Drawing.format(), format);
    ASSERT_TRUE(history.Redo(w));
    EXPECT_EQ(w.Drawing, painting);
    EXPECT_EQ(w.Source, photo);
  }
}

// A step whose picture was packed on another thread (where a brush stroke or a retouch of
// the source is computed) is the step packing on the caller's thread makes: the same bytes,
// the same mean colour, and undo and redo give back exactly the pixels.
TEST_F(HistoryTest, AStepPackedOnAWorkerEqualsOnePackedInPlace) {
  for (int kind : {History::kSourceStep, History::kDrawingStep}) {
    SCOPED_TRACE(kind);
    const Bitmap start = Noise(61, 17, PixelFormat::Bgr24, 3);
    const Bitmap changed = Noise(61, 17, PixelFormat::Bgr24, 4);
    Workspace inPlace, packedAhead;
    History inPlaceHistory, packedHistory;
    for (auto [w, history] :
         {std::pair{&inPlace, &inPlaceHistory}, {&packedAhead, &packedHistory}}) {
      w->Source = start;
      w->Drawing = start;
      w->UpdateSizes();
      ASSERT_TRUE(history->SaveToHistory(*w, History::kBothSteps, ""));
      (kind == History::kSourceStep ? w->Source : w->Drawing) = changed;
    }
    ASSERT_TRUE(inPlaceHistory.SaveToHistory(inPlace, kind, "Stroke"));
    History::PackedPicture packed;
    std::thread worker([&] { packed = History::PackForStep(changed, kind); });
    worker.join();
    EXPECT_EQ(packed.packed, PackSnapshot(changed));
    ASSERT_TRUE(packedHistory.SavePackedStep(packedAhead, std::move(packed), "Stroke"));

    EXPECT_EQ(packedHistory.ByteSize(), inPlaceHistory.ByteSize());
    EXPECT_EQ(packedHistory.Position(), inPlaceHistory.Position());
    EXPECT_EQ(packedHistory.KindAt(2), kind);
    EXPECT_EQ(packedAhead.MeanRed, inPlace.MeanRed);
    EXPECT_EQ(packedAhead.MeanGreen, inPlace.MeanGreen);
    EXPECT_EQ(packedAhead.MeanBlue, inPlace.MeanBlue);
    if (kind == History::kSourceStep) {
      int64_t r = 0, g = 0, b = 0;
      ComputeMeanColour(changed, r, g, b);
      EXPECT_EQ(packedAhead.MeanRed, r);
      EXPECT_EQ(packedAhead.MeanBlue, b);
    }
    ASSERT_TRUE(packedHistory.Undo(packedAhead));
    EXPECT_EQ(packedAhead.Source, start);
    EXPECT_EQ(packedAhead.Drawing, start);
    ASSERT_TRUE(packedHistory.Redo(packedAhead));
    EXPECT_EQ(kind == History::kSourceStep ? packedAhead.Source : packedAhead.Drawing, changed);
  }
}

// Only one-picture steps take a packed picture; any other kind changes nothing.
TEST_F(HistoryTest, APackedPictureOfNoOnePictureKindIsRefused) {
  StartUp();
  for (int kind : {0, History::kBothSteps, 4}) {
    History::PackedPicture packed = History::PackForStep(Picture(5), History::kDrawingStep);
    packed.kind = kind;
    std::string error;
    EXPECT_FALSE(h.SavePackedStep(ws, std::move(packed), "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(h.Position(), 1);
    EXPECT_EQ(h.DrawingCount(), 1);
  }
}

// One step changes both pictures (rotate, invert, open): one undo brings both back to the
// state they were in together, one redo brings both forward.
TEST_F(HistoryTest, AStepOfBothPicturesIsUndoneAndRedoneAsOne) {
  StartUp();
  SaveDrawing(Picture(2, 3, 1), "Pencil");
  ws.Source = Picture(3, 1, 3);
  ws.Drawing = Picture(4, 1, 3);
  ws.UpdateSizes();
  ASSERT_TRUE(h.SaveToHistory(ws, History::kBothSteps, "Pencil"));
  ASSERT_EQ(h.Position(), 3);
  EXPECT_EQ(h.ByteSize(), 2 * Bytes(Picture(1, 3, 1)) + Bytes(Picture(2, 3, 1)) +
                              Bytes(Picture(3, 1, 3)) + Bytes(Picture(4, 1, 3)));

  ASSERT_TRUE(h.Undo(ws));
  EXPECT_EQ(h.Position(), 2);
  EXPECT_EQ(ws.Source, Picture(1, 3, 1));
  EXPECT_EQ(ws.Drawing, Picture(2, 3, 1));
  EXPECT_EQ(ws.DrawingCaption, "Pencil");
  EXPECT_EQ(ws.SourceWidth, 3);
  EXPECT_EQ(ws.DrawingWidth, 3);

  ASSERT_TRUE(h.Redo(ws));
  EXPECT_EQ(h.Position(), 3);
  EXPECT_EQ(ws.Source, Picture(3, 1, 3));
  EXPECT_EQ(ws.Drawing, Picture(4, 1, 3));
  EXPECT_EQ(ws.DrawingHeight, 3);
}

// Lossless snapshots are still compressed: a drawing with flat areas costs a small part
// of its raw bytes, and a snapshot that is not whole is refused, not shown half.
TEST(HistorySnapshotTest, FlatPicturesPackSmallAndDamagedSnapshotsAreRefused) {
  const Bitmap flat = Bitmap::Filled(400, 300, RgbColour(200, 180, 160));
  const std::vector<uint8_t> packed = PackSnapshot(flat);
  EXPECT_LT(packed.size(), flat.byteSize() / 50);
  Bitmap back;
  std::string error;
  ASSERT_TRUE(UnpackSnapshot(packed, back, &error)) << error;
  EXPECT_EQ(back, flat);

  const std::vector<uint8_t> cut(packed.begin(), packed.begin() + packed.size() / 2);
  Bitmap untouched = Bitmap::Filled(2, 2, RgbColour(1, 2, 3));
  EXPECT_FALSE(UnpackSnapshot(cut, untouched, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(untouched, Bitmap::Filled(2, 2, RgbColour(1, 2, 3)));
  EXPECT_FALSE(UnpackSnapshot({}, untouched, &error));
  EXPECT_TRUE(PackSnapshot(Bitmap()).empty());
}

}  // namespace
}  // namespace velloria
