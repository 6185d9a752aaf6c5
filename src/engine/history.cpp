#include "engine/history.h"

#include <algorithm>

#include "imaging/codecs/picture_io.h"

namespace velloria {

namespace {

constexpr char kSnapshotNotStored[] = "The history snapshot could not be stored.";
constexpr char kSnapshotNotRestored[] = "The history snapshot could not be restored: ";
constexpr char kUnknownStepKind[] = "Unknown history step kind.";

void SetError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

}  // namespace

int History::KindAt(int i) const {
  return i >= 0 && i < kKindListSize ? kinds_[i] : 0;
}

bool History::SaveToHistory(Workspace& ws, int kind, const std::string& caption,
                            std::string* error) {
  if (kind != kSourceStep && kind != kDrawingStep) {
    SetError(error, kUnknownStepKind);
    return false;
  }
  if (position_ >= kMaxSteps) EvictOldestStep();
  DiscardRedoChain();

  ++position_;
  kinds_[position_] = kind;

  Snapshot snapshot;
  if (kind == kSourceStep) {
    snapshot.jpeg = EncodeJpeg(ws.Source, kSnapshotQuality);
    snapshot.label = ws.SourceName;
    ComputeMeanColour(ws.Source, ws.MeanRed, ws.MeanGreen, ws.MeanBlue);
  } else {
    snapshot.jpeg = EncodeJpeg(ws.Drawing, kSnapshotQuality);
    // A drawing of a freshly replaced source is not labelled with a style.
    if (!ws.SourceChanged) snapshot.label = caption;
  }
  const bool stored = !snapshot.jpeg.empty();
  byteSize_ += snapshot.jpeg.size();
  Stack& stack = kind == kSourceStep ? sources_ : drawings_;
  int& top = kind == kSourceStep ? sourceTop_ : drawingTop_;
  ++top;
  stack.push_back(std::move(snapshot));  // the stack holds exactly 0..top after the discard

  if (position_ > 2) undoEnabled_ = true;
  if (!stored) SetError(error, kSnapshotNotStored);
  return stored;
}

bool History::Undo(Workspace& ws, std::string* error) {
  // The entry at position 0 is never a step (it is 0), so undo before the first save
  // restores nothing.
  const int k = kinds_[position_];
  bool ok = true;
  if (k == kSourceStep || k == kDrawingStep) {
    int& top = k == kSourceStep ? sourceTop_ : drawingTop_;
    if (top > 0) {
      --position_;
      --top;
    }
    // With only one snapshot of this kind left, the same snapshot is restored again.
    ok = Restore(ws, k, error);
  }
  if (position_ <= 2) undoEnabled_ = false;
  if (kinds_[position_] != 0) redoEnabled_ = true;
  return ok;
}

bool History::Redo(Workspace& ws, std::string* error) {
  // Only a step of the redo chain is redone: at the end of the kind list, or when the
  // entry after the position is 0, the position stays where it is (otherwise it would
  // move past the last step taken and later undos would walk empty entries).
  const int next = position_ + 1;
  if (next >= kKindListSize || kinds_[next] == 0) {
    redoEnabled_ = false;
    return true;
  }
  position_ = next;
  const int k = kinds_[position_];
  Stack& stack = k == kSourceStep ? sources_ : drawings_;
  int& top = k == kSourceStep ? sourceTop_ : drawingTop_;
  bool ok = true;
  // Every redo-chain entry of a kind has its snapshot above that stack's top; the check
  // only keeps a broken count from reading past the stack.
  if (top + 1 < static_cast<int>(stack.size())) {
    ++top;
    ok = Restore(ws, k, error);
  }
  if (position_ > 1) undoEnabled_ = true;
  if (position_ + 1 >= kKindListSize || kinds_[position_ + 1] == 0) redoEnabled_ = false;
  return ok;
}

bool History::Restore(Workspace& ws, int kind, std::string* error) {
  const Stack& stack = kind == kSourceStep ? sources_ : drawings_;
  const int top = kind == kSourceStep ? sourceTop_ : drawingTop_;
  // A kind-list entry always has its snapshot in the stack (the bottom one at least);
  // an empty stack is only left by eviction of its last snapshot, whose entry went too.
  if (top < 0 || top >= static_cast<int>(stack.size())) return true;
  const Snapshot& snapshot = stack[top];
  PictureResult decoded =
      ReadPictureMemory(snapshot.jpeg.data(), snapshot.jpeg.size(), PictureFormat::Jpeg);
  if (!decoded.ok()) {
    SetError(error, kSnapshotNotRestored + decoded.error);
    return false;
  }
  if (kind == kSourceStep) {
    ws.Source = std::move(decoded.bitmap);
    ws.SourceName = snapshot.label;
    ComputeMeanColour(ws.Source, ws.MeanRed, ws.MeanGreen, ws.MeanBlue);
  } else {
    ws.Drawing = std::move(decoded.bitmap);
    ws.DrawingCaption = snapshot.label;
  }
  ws.UpdateSizes();
  return true;
}

void History::EvictOldestStep() {
  const int k = kinds_[1];
  // Entries 2..position move down one place; the place they leave becomes 0.
  std::copy(kinds_.begin() + 2, kinds_.begin() + position_ + 1, kinds_.begin() + 1);
  kinds_[position_] = 0;
  --position_;
  if (k != kSourceStep && k != kDrawingStep) return;
  Stack& stack = k == kSourceStep ? sources_ : drawings_;
  int& top = k == kSourceStep ? sourceTop_ : drawingTop_;
  if (top < 0) return;  // entry 1 of this kind always has the bottom snapshot
  byteSize_ -= stack.front().jpeg.size();
  stack.erase(stack.begin());
  --top;
}

void History::DiscardRedoChain() {
  std::fill(kinds_.begin() + position_ + 1, kinds_.end(), 0);
  DropAbove(sources_, sourceTop_);
  DropAbove(drawings_, drawingTop_);
  redoEnabled_ = false;
}

void History::DropAbove(Stack& stack, int top) {
  const size_t keep = static_cast<size_t>(top + 1);
  for (size_t i = keep; i < stack.size(); ++i) byteSize_ -= stack[i].jpeg.size();
  if (stack.size() > keep) stack.resize(keep);
}

}  // namespace velloria
