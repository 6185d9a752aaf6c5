// The store of every picture the program carries, each made by code on first use and kept
// for the rest of the run (the hidden repository of the drawing styles).
#pragma once

#include <span>
#include <string_view>

#include "imaging/bitmap.h"

namespace velloria {

enum class RepositoryPicture {
  HatchingSheet,
  BrushSheet,
  TextureSheet,
  CustomBrush,
  OldPaper,
  PencilTexture,
  OilPastelStroke,
  WatercolorTexture,
  ImpastoTexture,
  BristleBrush1,
  BristleBrush2,
  BristleBrush3,
  BristleBrush4,
  DefaultBrushes,
  CrosshatchBrushes,
  PastelBrushes,
  RoundStampBrush,
  FlatStampBrush,
  SmallStampBrush,
  ReliefStampBrush,
  StraightPencilStroke,
  CurvedPencilStroke,
  SampleSource,  // the picture shown at start-up and used by the demo
  // Frame pictures of the realistic and coloured frames (there is no Frame9).
  Frame1,
  Frame2,
  Frame3,
  Frame4,
  Frame5,
  Frame6,
  Frame7,
  Frame8,
  Frame10,
  Frame11,
  Frame12,
  Frame13,
  Frame14,
  // The custom frame's own pictures, one per source shape.
  TransparentFramePortrait,
  TransparentFrameLandscape,
  TransparentFrameSquare,
};

struct RepositoryEntry {
  RepositoryPicture id;
  std::string_view name;  // a short name, also the file name when written out
  Bitmap (*make)();
};

// Every entry, in the order of the enumeration.
std::span<const RepositoryEntry> RepositoryEntries();

// The picture, made on the first call and kept. Not thread-safe: the program asks for
// its pictures from the user-interface thread.
const Bitmap& RepositoryBitmap(RepositoryPicture id);

// Texture `number` of the texture sheet as a 24-bit 256 x 256 tile: column number mod 5,
// row number div 5. A number below 0 (none chosen yet) gives texture 0.
Bitmap TextureTile(int number);

}  // namespace velloria
