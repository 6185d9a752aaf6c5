// The workspace: the two pictures (source and drawing) and the state every part of the
// program reads and writes around them.
#pragma once

#include <cstdint>
#include <string>

#include "imaging/bitmap.h"

namespace velloria {

// The name a source has before the user opens a picture of their own.
inline constexpr char kDefaultSourceName[] = "Velloria image";

struct Workspace {
  // The source image (left pane) and the drawing (right pane), both 24-bit.
  Bitmap Source;
  Bitmap Drawing;

  int32_t SourceWidth = 0;
  int32_t SourceHeight = 0;
  int32_t SourceDpi = 300;
  int32_t DrawingWidth = 0;
  int32_t DrawingHeight = 0;

  // A run begins from a fresh copy of the source (false: paint over the drawing).
  bool StartFromSource = true;
  bool ShowParametersWhenIdle = false;
  bool ParallelogramBlitOk = true;
  // The source was replaced since the last completed run.
  bool SourceChanged = true;
  bool SilentMode = false;
  bool SaveParametersInFilename = false;
  bool CheckForUpdates = true;

  // Pixel count of the main window's source pane (0 until the window has laid it out);
  // the greedy pencil strokes scale their passes to it in a preview.
  int64_t SourcePaneArea = 0;

  int32_t SavedZoom = 100;
  int32_t SplitterOffset = 0;
  std::string LanguageName = "void";
  int32_t SkinNumber = 3;

  std::string SourceName = kDefaultSourceName;
  // The caption of the drawing shown (the style it was drawn with, or empty).
  std::string DrawingCaption;
  std::string OpenFolder;
  std::string BrushFolder;
  std::string SaveFolder;
  // Full names of the last picture opened through Open and of the last file saved through
  // Save; written into parameter files.
  std::string LastOpenedFile;
  std::string LastSavedFile;

  // Mean colour of the source, recomputed whenever a source snapshot enters or leaves
  // the history. These are the values before any picture has been loaded.
  int64_t MeanRed = 116;
  int64_t MeanGreen = 149;
  int64_t MeanBlue = 69;

  // Refreshes the four size fields from the two pictures.
  void UpdateSizes() {
    SourceWidth = Source.width();
    SourceHeight = Source.height();
    DrawingWidth = Drawing.width();
    DrawingHeight = Drawing.height();
  }
};

// The mean of each channel over all pixels: the channel sum (64-bit) divided by
// width * height, truncating. An empty picture keeps the means as they are.
void ComputeMeanColour(const Bitmap& source, int64_t& red, int64_t& green, int64_t& blue);

}  // namespace velloria
