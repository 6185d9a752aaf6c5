#include "engine/history.h"

#include <algorithm>
#include <utility>

#include "engine/history_snapshot.h"
#include "imaging/english_message.h"

namespace velloria {

namespace {

constexpr char kSnapshotNotStored[] = N_("The history snapshot could not be stored.");
constexpr char kSnapshotNotRestored[] = "The history snapshot could not be restored: ";
constexpr char kUnknownStepKind[] = "Unknown history step kind.";

void SetError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

bool CoversSource(int kind) { return kind == History::kSourceStep || kind == History::kBothSteps; }
bool CoversDrawing(int kind) {
  return kind == History::kDrawingStep || kind == History::kBothSteps;
}
bool IsStepKind(int kind) { return CoversSource(kind) || CoversDrawing(kind); }

}  // namespace

size_t History::DefaultByteBudget(std::optional<uint64_t> machineBytes) {
  if (!machineBytes) return kFallbackByteBudget;
  constexpr uint64_t kLeast = uint64_t{256} << 20;
  constexpr uint64_t kMost = uint64_t{16} << 30;
  return static_cast<size_t>(std::clamp(*machineBytes / 4, kLeast, kMost));
}

int History::KindAt(int i) const { return i >= 0 && i < kKindListSize ? kinds_[i] : 0; }

bool History::SaveToHistory(Workspace& ws, int kind, const std::string& caption,
                            std::string* error) {
  return SaveStep(ws, kind, caption, nullptr, error);
}

History::PackedPicture History::PackForStep(const Bitmap& picture, int kind) {
  PackedPicture result;
  result.kind = kind;
  result.packed = PackSnapshot(picture);
  if (kind == kSourceStep)
    ComputeMeanColour(picture, result.meanRed, result.meanGreen, result.meanBlue);
  return result;
}

bool History::SavePackedStep(Workspace& ws, PackedPicture picture, const std::string& caption,
                             std::string* error) {
  if (picture.kind != kSourceStep && picture.kind != kDrawingStep) {
    SetError(error, kUnknownStepKind);
    return false;
  }
  return SaveStep(ws, picture.kind, caption, &picture, error);
}

bool History::SaveStep(Workspace& ws, int kind, const std::string& caption, PackedPicture* packed,
                       std::string* error) {
  if (!IsStepKind(kind)) {
    SetError(error, kUnknownStepKind);
    return false;
  }
  if (position_ >= kMaxSteps) EvictOldestStep();
  DiscardRedoChain();

  ++position_;
  kinds_[position_] = kind;
  bool stored = true;
  if (CoversSource(kind)) stored = Store(ws, kSourceStep, caption, packed) && stored;
  if (CoversDrawing(kind)) stored = Store(ws, kDrawingStep, caption, packed) && stored;
  // The oldest steps go while the snapshots held outgrow the budget; the newest stays.
  while (byteSize_ > byteBudget_ && position_ > 1) EvictOldestStep();

  undoEnabled_ = CanUndo();
  if (!stored) SetError(error, kSnapshotNotStored);
  return stored;
}

bool History::Store(Workspace& ws, int kind, const std::string& caption, PackedPicture* packed) {
  Snapshot snapshot;
  if (kind == kSourceStep) {
    if (packed != nullptr) {
      snapshot.packed = std::move(packed->packed);
      ws.MeanRed = packed->meanRed;
      ws.MeanGreen = packed->meanGreen;
      ws.MeanBlue = packed->meanBlue;
    } else {
      snapshot.packed = PackSnapshot(ws.Source);
      ComputeMeanColour(ws.Source, ws.MeanRed, ws.MeanGreen, ws.MeanBlue);
    }
    snapshot.label = ws.SourceName;
  } else {
    snapshot.packed = packed != nullptr ? std::move(packed->packed) : PackSnapshot(ws.Drawing);
    // A drawing of a freshly replaced source is not labelled with a style.
    if (!ws.SourceChanged) snapshot.label = caption;
  }
  const bool stored = !snapshot.packed.empty();
  byteSize_ += snapshot.packed.size();
  Stack& stack = kind == kSourceStep ? sources_ : drawings_;
  int& top = kind == kSourceStep ? sourceTop_ : drawingTop_;
  ++top;
  stack.push_back(std::move(snapshot));  // the stack holds exactly 0..top after the discard
  return stored;
}

bool History::CanUndo() const {
  // A step can be undone when every picture it changed has an older snapshot to go back
  // to; the first step (and a step whose older snapshot was evicted) cannot.
  const int k = kinds_[position_];
  if (!IsStepKind(k)) return false;
  if (CoversSource(k) && sourceTop_ <= 0) return false;
  if (CoversDrawing(k) && drawingTop_ <= 0) return false;
  return true;
}

bool History::Undo(Workspace& ws, std::string* error) {
  // The entry at position 0 is never a step (it is 0), so undo before the first save
  // restores nothing.
  const int k = kinds_[position_];
  bool ok = true;
  if (IsStepKind(k)) {
    if (CanUndo()) {
      --position_;
      if (CoversSource(k)) --sourceTop_;
      if (CoversDrawing(k)) --drawingTop_;
    }
    // When the step cannot be undone, its snapshots are restored again.
    ok = RestoreStep(ws, k, error);
  }
  undoEnabled_ = CanUndo();
  if (kinds_[position_ + 1] != 0) redoEnabled_ = true;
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
  // Every redo-chain entry of a kind has its snapshot above that stack's top; the checks
  // only keep a broken count from reading past a stack.
  if (CoversSource(k) && sourceTop_ + 1 < SourceCount()) ++sourceTop_;
  if (CoversDrawing(k) && drawingTop_ + 1 < DrawingCount()) ++drawingTop_;
  const bool ok = RestoreStep(ws, k, error);
  undoEnabled_ = CanUndo();
  if (position_ + 1 >= kKindListSize || kinds_[position_ + 1] == 0) redoEnabled_ = false;
  return ok;
}

bool History::RestoreStep(Workspace& ws, int kind, std::string* error) {
  bool ok = true;
  if (CoversSource(kind)) ok = Restore(ws, kSourceStep, error) && ok;
  if (CoversDrawing(kind)) ok = Restore(ws, kDrawingStep, error) && ok;
  return ok;
}

bool History::Restore(Workspace& ws, int kind, std::string* error) {
  const Stack& stack = kind == kSourceStep ? sources_ : drawings_;
  const int top = kind == kSourceStep ? sourceTop_ : drawingTop_;
  // A kind-list entry always has its snapshot in the stack (the bottom one at least);
  // an empty stack is only left by eviction of its last snapshot, whose entry went too.
  if (top < 0 || top >= static_cast<int>(stack.size())) return true;
  const Snapshot& snapshot = stack[top];
  Bitmap picture;
  std::string reason;
  if (!UnpackSnapshot(snapshot.packed, picture, &reason)) {
    SetError(error, kSnapshotNotRestored + reason);
    return false;
  }
  if (kind == kSourceStep) {
    ws.Source = std::move(picture);
    ws.SourceName = snapshot.label;
    ComputeMeanColour(ws.Source, ws.MeanRed, ws.MeanGreen, ws.MeanBlue);
  } else {
    ws.Drawing = std::move(picture);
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
  if (CoversSource(k)) DropOldest(kSourceStep);
  if (CoversDrawing(k)) DropOldest(kDrawingStep);
}

void History::DropOldest(int kind) {
  Stack& stack = kind == kSourceStep ? sources_ : drawings_;
  int& top = kind == kSourceStep ? sourceTop_ : drawingTop_;
  if (top < 0 || stack.empty()) return;  // entry 1 of this kind always has the bottom snapshot
  byteSize_ -= stack.front().packed.size();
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
  for (size_t i = keep; i < stack.size(); ++i) byteSize_ -= stack[i].packed.size();
  if (stack.size() > keep) stack.resize(keep);
}

}  // namespace velloria
