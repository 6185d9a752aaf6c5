#include "assets/repository.h"

#include <array>
#include <optional>

#include "assets/artwork.h"
#include "assets/brush_art.h"
#include "assets/frame_art.h"
#include "imaging/tiles.h"

namespace velloria {
namespace {

constexpr RepositoryEntry kEntries[] = {
    {RepositoryPicture::HatchingSheet, "Form1ImageList1", MakeHatchingSheet},
    {RepositoryPicture::BrushSheet, "Form1ImageList2", MakeBrushSheet},
    {RepositoryPicture::TextureSheet, "Form4ImageList1", MakeTextureSheet},
    {RepositoryPicture::CustomBrush, "CustomBrush", MakeCustomBrush},
    {RepositoryPicture::OldPaper, "OldPaper", MakeOldPaper},
    {RepositoryPicture::PencilTexture, "PencilTexture", MakePencilTexture},
    {RepositoryPicture::PencilImage, "PencilImage", MakePencilImage},
    {RepositoryPicture::WatercolorTexture, "Watercolor_Texture", MakeWatercolorTexture},
    {RepositoryPicture::ImpastoTexture, "impasto_texture", MakeImpastoTexture},
    {RepositoryPicture::Painting4Brush1, "Painting4Brush1", MakePainting4Brush1},
    {RepositoryPicture::Painting4Brush2, "Painting4Brush2", MakePainting4Brush2},
    {RepositoryPicture::Painting4Brush3, "Painting4Brush3", MakePainting4Brush3},
    {RepositoryPicture::Painting4Brush4, "Painting4Brush4", MakePainting4Brush4},
    {RepositoryPicture::DefaultBrushes, "Default_Brushes", MakeDefaultBrushes},
    {RepositoryPicture::CrosshatchBrushes, "Crosshatch_brushes", MakeCrosshatchBrushes},
    {RepositoryPicture::PastelBrushes, "Pastel_Brushes", MakePastelBrushes},
    {RepositoryPicture::PaintBrushSim, "PaintBrushSim", MakePaintBrushSim},
    {RepositoryPicture::PaintBrushSim2, "PaintBrushSim2", MakePaintBrushSim2},
    {RepositoryPicture::PaintBrushSim3, "PaintBrushSim3", MakePaintBrushSim3},
    {RepositoryPicture::PaintBrush3D, "PaintBrush3D", MakePaintBrush3D},
    {RepositoryPicture::PencilStroke, "PencilStroke", MakePencilStroke},
    {RepositoryPicture::PencilStroke2, "PencilStroke2", MakePencilStroke2},
    {RepositoryPicture::SampleSource, "SampleSource", MakeSampleSource},
    {RepositoryPicture::Frame1, "Frame1", MakeFrameGiltOrnate},
    {RepositoryPicture::Frame2, "Frame2", MakeFramePaintedCream},
    {RepositoryPicture::Frame3, "Frame3", MakeFrameWalnut},
    {RepositoryPicture::Frame4, "Frame4", MakeFrameEbonyMat},
    {RepositoryPicture::Frame5, "Frame5", MakeFrameOak},
    {RepositoryPicture::Frame6, "Frame6", MakeFrameSilverRope},
    {RepositoryPicture::Frame7, "Frame7", MakeFrameGalleryMat},
    {RepositoryPicture::Frame8, "Frame8", MakeFrameGreyPainted},
    {RepositoryPicture::Frame10, "Frame10", MakeFrameMahogany},
    {RepositoryPicture::Frame11, "Frame11", MakeFrameBlackLacquer},
    {RepositoryPicture::Frame12, "frame12", MakeFrameBarnwood},
    {RepositoryPicture::Frame13, "frame13", MakeFrameGiltMat},
    {RepositoryPicture::Frame14, "frame14", MakeFrameCherry},
    {RepositoryPicture::TransparentFramePortrait, "TransparentFramePortrait", MakeTransparentFramePortrait},
    {RepositoryPicture::TransparentFrameLandscape, "TransparentFrameLandscape", MakeTransparentFrameLandscape},
    {RepositoryPicture::TransparentFrameSquare, "TransparentFrameSquare", MakeTransparentFrameSquare},
};

constexpr bool EntriesFollowTheEnumeration() {
  for (size_t i = 0; i < std::size(kEntries); ++i)
    if (static_cast<size_t>(kEntries[i].id) != i) return false;
  return true;
}
static_assert(EntriesFollowTheEnumeration(), "kEntries must list the pictures in enum order");

}  // namespace

std::span<const RepositoryEntry> RepositoryEntries() { return kEntries; }

const Bitmap& RepositoryBitmap(RepositoryPicture id) {
  static std::array<std::optional<Bitmap>, std::size(kEntries)> made;
  std::optional<Bitmap>& slot = made[static_cast<size_t>(id)];
  if (!slot) slot = kEntries[static_cast<size_t>(id)].make();
  return *slot;
}

Bitmap TextureTile(int number) {
  if (number < 0) number = 0;
  Bitmap tile(kTextureTileSize, kTextureTileSize);
  CopyBrushTile(RepositoryBitmap(RepositoryPicture::TextureSheet), tile, kTextureTileSize,
                kTextureTileSize, number % kTextureColumns, number / kTextureColumns);
  return tile;
}

}  // namespace velloria
