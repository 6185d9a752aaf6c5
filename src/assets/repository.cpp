/*
 * Pairs each repository picture id with a name and a generator function. A compile-time check
 * keeps the table in enum order, so an id indexes it directly. RepositoryBitmap generates each
 * picture on its first request and keeps it for the rest of the run, and TextureTile cuts one
 * square tile out of the cached texture sheet.
 */
#include "assets/repository.h"

#include <array>
#include <optional>

#include "assets/artwork.h"
#include "assets/brush_art.h"
#include "assets/frame_art.h"
#include "imaging/tiles.h"

namespace velloria {
namespace {

// Position i must hold the picture whose enum value is i; a new picture needs its enum value and
// its entry at the same place.
constexpr RepositoryEntry kEntries[] = {
    {RepositoryPicture::HatchingSheet, "hatching_sheet", MakeHatchingSheet},
    {RepositoryPicture::BrushSheet, "brush_sheet", MakeBrushSheet},
    {RepositoryPicture::TextureSheet, "texture_sheet", MakeTextureSheet},
    {RepositoryPicture::CustomBrush, "custom_brush", MakeCustomBrush},
    {RepositoryPicture::OldPaper, "old_paper", MakeOldPaper},
    {RepositoryPicture::PencilTexture, "pencil_texture", MakePencilTexture},
    {RepositoryPicture::OilPastelStroke, "oil_pastel_stroke", MakeOilPastelStroke},
    {RepositoryPicture::WatercolorTexture, "watercolour_paper", MakeWatercolorTexture},
    {RepositoryPicture::ImpastoTexture, "impasto_paper", MakeImpastoTexture},
    {RepositoryPicture::BristleBrush1, "bristle_brush_1", MakeBristleBrush1},
    {RepositoryPicture::BristleBrush2, "bristle_brush_2", MakeBristleBrush2},
    {RepositoryPicture::BristleBrush3, "bristle_brush_3", MakeBristleBrush3},
    {RepositoryPicture::BristleBrush4, "bristle_brush_4", MakeBristleBrush4},
    {RepositoryPicture::DefaultBrushes, "default_brush_tiles", MakeDefaultBrushes},
    {RepositoryPicture::CrosshatchBrushes, "crosshatch_brush_tiles", MakeCrosshatchBrushes},
    {RepositoryPicture::PastelBrushes, "pastel_brush_tiles", MakePastelBrushes},
    {RepositoryPicture::RoundStampBrush, "round_stamp_brush", MakeRoundStampBrush},
    {RepositoryPicture::FlatStampBrush, "flat_stamp_brush", MakeFlatStampBrush},
    {RepositoryPicture::SmallStampBrush, "small_stamp_brush", MakeSmallStampBrush},
    {RepositoryPicture::ReliefStampBrush, "relief_stamp_brush", MakeReliefStampBrush},
    {RepositoryPicture::StraightPencilStroke, "pencil_stroke", MakeStraightPencilStroke},
    {RepositoryPicture::CurvedPencilStroke, "pencil_stroke_2", MakeCurvedPencilStroke},
    {RepositoryPicture::SampleSource, "sample_scene", MakeSampleSource},
    {RepositoryPicture::Frame1, "frame_1", MakeFrameGiltOrnate},
    {RepositoryPicture::Frame2, "frame_2", MakeFramePaintedCream},
    {RepositoryPicture::Frame3, "frame_3", MakeFrameWalnut},
    {RepositoryPicture::Frame4, "frame_4", MakeFrameEbonyMat},
    {RepositoryPicture::Frame5, "frame_5", MakeFrameOak},
    {RepositoryPicture::Frame6, "frame_6", MakeFrameSilverRope},
    {RepositoryPicture::Frame7, "frame_7", MakeFrameGalleryMat},
    {RepositoryPicture::Frame8, "frame_8", MakeFrameGreyPainted},
    {RepositoryPicture::Frame10, "frame_10", MakeFrameMahogany},
    {RepositoryPicture::Frame11, "frame_11", MakeFrameBlackLacquer},
    {RepositoryPicture::Frame12, "frame_12", MakeFrameBarnwood},
    {RepositoryPicture::Frame13, "frame_13", MakeFrameGiltMat},
    {RepositoryPicture::Frame14, "frame_14", MakeFrameCherry},
    {RepositoryPicture::TransparentFramePortrait, "custom_frame_portrait",
     MakeTransparentFramePortrait},
    {RepositoryPicture::TransparentFrameLandscape, "custom_frame_landscape",
     MakeTransparentFrameLandscape},
    {RepositoryPicture::TransparentFrameSquare, "custom_frame_square", MakeTransparentFrameSquare},
};

// Evaluated at compile time. If one entry is out of place, every later index would resolve to the
// wrong generator, so the build fails instead.
constexpr bool EntriesFollowTheEnumeration() {
  for (size_t i = 0; i < std::size(kEntries); ++i)
    if (static_cast<size_t>(kEntries[i].id) != i) return false;
  return true;
}
static_assert(EntriesFollowTheEnumeration(), "kEntries must list the pictures in enum order");

}  // namespace

// Views the static table, so the span stays valid for the whole run.
std::span<const RepositoryEntry> RepositoryEntries() { return kEntries; }

const Bitmap& RepositoryBitmap(RepositoryPicture id) {
  // There is one slot per entry, empty until that picture is first requested. Because the array is
  // static and a filled slot is never reset, returned references remain valid.
  static std::array<std::optional<Bitmap>, std::size(kEntries)> made;
  std::optional<Bitmap>& slot = made[static_cast<size_t>(id)];
  // The generator runs only when the slot is still empty.
  if (!slot) slot = kEntries[static_cast<size_t>(id)].make();
  return *slot;
}

Bitmap TextureTile(int number) {
  // A negative number selects tile 0. Tile n is read at column n mod kTextureColumns and row n div
  // kTextureColumns, counting across each row of the sheet before moving down.
  if (number < 0) number = 0;
  Bitmap tile(kTextureTileSize, kTextureTileSize);
  CopyBrushTile(RepositoryBitmap(RepositoryPicture::TextureSheet), tile, kTextureTileSize,
                kTextureTileSize, number % kTextureColumns, number / kTextureColumns);
  return tile;
}

}  // namespace velloria
