// The undo/redo history of the workspace: two stacks of lossless snapshots, one of the
// source and one of the drawing, and a list that records in which order the steps were
// taken. Undo and redo walk that list, so one step restores whichever pictures changed at
// it; an action that changes both pictures is one step of kind kBothSteps, so that the two
// panes always come back to a state they were in together.
//
// Plain logic without windows. The caller does the window side around each call: it sets
// the stop flag before Undo/Redo so that a running preview stops before the pictures
// change, keeps and restores the zoom, shows DrawingCaption + "   " under the drawing and
// the status text, refreshes the views and the parameters window's preview, and mirrors
// UndoEnabled()/RedoEnabled() in the menu items and icons.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/workspace.h"

namespace velloria {

class History {
 public:
  // Step kinds as the kind list stores them; 0 means no step.
  static constexpr int kSourceStep = 1;
  static constexpr int kDrawingStep = 2;
  // The source and the drawing changed together (open, paste, invert, rotate, swap):
  // one snapshot on each stack, undone and redone as one step.
  static constexpr int kBothSteps = 3;
  // The kind list has this many entries; entry 0 is never used.
  static constexpr int kKindListSize = 512;
  // Most steps kept; saving at this position first evicts the oldest step.
  static constexpr int kMaxSteps = 510;
  // The byte budget when the machine's memory is unknown.
  static constexpr size_t kFallbackByteBudget = size_t{2} << 30;
  // The default budget: a quarter of the machine's memory, between 256 MiB and 16 GiB
  // (kFallbackByteBudget when the memory is unknown).
  static size_t DefaultByteBudget(std::optional<uint64_t> machineBytes);

  // Stores a snapshot of the workspace's source (kind 1), drawing (kind 2) or both
  // (kind 3) as a new step, discarding the redo chain. A source snapshot keeps SourceName
  // beside it and recomputes the mean colour from the workspace source. A drawing snapshot
  // keeps `caption` (the parameters window's style box text, or empty when that window
  // does not exist yet), or empty while SourceChanged is set.
  // Returns false with a reason when the kind is not 1, 2 or 3 (nothing changes) or when
  // a picture cannot be stored (the counters have moved and the step holds no picture).
  bool SaveToHistory(Workspace& ws, int kind, const std::string& caption,
                     std::string* error = nullptr);

  // A one-picture step's picture packed ahead of time, on the thread that made the picture
  // (packing 12 MP takes about half a second), so that storing the step costs the caller
  // only the bookkeeping. A source keeps its mean colour beside it.
  struct PackedPicture {
    int kind = 0;  // kSourceStep or kDrawingStep
    std::vector<uint8_t> packed;
    int64_t meanRed = 0, meanGreen = 0, meanBlue = 0;
  };
  // Packs `picture` as the snapshot a step of `kind` (kSourceStep or kDrawingStep) stores:
  // the same bytes SaveToHistory makes from it. Safe on any thread.
  static PackedPicture PackForStep(const Bitmap& picture, int kind);
  // SaveToHistory for a step of `picture.kind` whose picture, the workspace's picture of
  // that kind as it stands now, was packed by PackForStep. False with a reason when the
  // kind is not 1 or 2 (nothing changes) or the picture could not be packed.
  bool SavePackedStep(Workspace& ws, PackedPicture picture, const std::string& caption,
                      std::string* error = nullptr);

  // Steps back one snapshot of each kind the current step changed, or restores the bottom
  // snapshot of a kind again when it is the only one left. Returns false with a reason
  // when the snapshot cannot be decoded (the counters have moved; the picture is kept).
  bool Undo(Workspace& ws, std::string* error = nullptr);
  // Steps forward to the next step of the redo chain; does nothing but disable Redo when
  // there is none. Failure as for Undo.
  bool Redo(Workspace& ws, std::string* error = nullptr);

  bool UndoEnabled() const { return undoEnabled_; }
  bool RedoEnabled() const { return redoEnabled_; }

  // The number of the current step in the kind list (0 before the first save).
  int Position() const { return position_; }
  // Kind-list entry i (0 outside 0..kKindListSize-1).
  int KindAt(int i) const;
  // Top index of each stack (-1 when empty) and the snapshots held, including those of
  // the redo chain above the top.
  int SourceTop() const { return sourceTop_; }
  int DrawingTop() const { return drawingTop_; }
  int SourceCount() const { return static_cast<int>(sources_.size()); }
  int DrawingCount() const { return static_cast<int>(drawings_.size()); }
  // Bytes of all snapshots held (compressed).
  size_t ByteSize() const { return byteSize_; }
  // Most bytes of snapshots kept: a new step evicts the oldest steps until the history fits
  // again (the newest step always stays). A smaller budget takes effect at the next step,
  // so that a redo chain is not cut by a change of setting.
  size_t ByteBudget() const { return byteBudget_; }
  void SetByteBudget(size_t bytes) { byteBudget_ = bytes; }

 private:
  // One snapshot: the packed picture (see history_snapshot.h) and the text kept beside it
  // (the source name or the drawing caption).
  struct Snapshot {
    std::vector<uint8_t> packed;
    std::string label;
  };
  using Stack = std::vector<Snapshot>;

  void EvictOldestStep();
  void DiscardRedoChain();
  bool CanUndo() const;
  void DropAbove(Stack& stack, int top);
  // Stores the workspace's picture of `kind`, packing it unless `packed` holds it already.
  bool Store(Workspace& ws, int kind, const std::string& caption, PackedPicture* packed = nullptr);
  // The step bookkeeping around Store: a new position, the redo chain dropped, eviction.
  bool SaveStep(Workspace& ws, int kind, const std::string& caption, PackedPicture* packed,
                std::string* error);
  void DropOldest(int kind);
  bool Restore(Workspace& ws, int kind, std::string* error);
  // Restores every kind step `kind` covers; false when any of them failed.
  bool RestoreStep(Workspace& ws, int kind, std::string* error);

  std::array<int32_t, kKindListSize> kinds_{};
  int32_t position_ = 0;
  Stack sources_;
  Stack drawings_;
  int sourceTop_ = -1;
  int drawingTop_ = -1;
  size_t byteSize_ = 0;
  size_t byteBudget_ = kFallbackByteBudget;
  bool undoEnabled_ = false;
  bool redoEnabled_ = false;
};

}  // namespace velloria
