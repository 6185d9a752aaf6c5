#include "engine/headless_source.h"

#include "engine/download.h"
#include "imaging/codecs/jpeg_dpi.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

std::string LastPart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool LoadHeadlessSource(Workspace& ws, const std::string& input, std::string* error) {
  Bitmap picture;
  int dpi = kDefaultJpegDpi;
  if (IsWebAddress(input)) {
    DownloadResult download = DownloadImage(input);
    if (!download.ok()) {
      if (error) *error = input + ": " + download.error;
      return false;
    }
    picture = std::move(download.bitmap);
  } else {
    PictureResult read = ReadPictureFile(input);
    if (!read.ok()) {
      if (error) *error = input + ": " + read.error;
      return false;
    }
    picture = std::move(read.bitmap);
    if (FormatFromExtension(input) == PictureFormat::Jpeg) dpi = ReadJpegDpi(input);
  }
  if (picture.empty()) {
    if (error) *error = input + ": the picture is empty";
    return false;
  }
  if (picture.format() != PixelFormat::Bgr24) picture.setFormat(PixelFormat::Bgr24);
  ws.Source = std::move(picture);
  ws.Drawing = ws.Source;
  ws.UpdateSizes();
  ws.SourceDpi = dpi;
  ws.SourceName = LastPart(input);
  ws.SourceChanged = true;
  ws.DrawingCaption.clear();
  return true;
}

}  // namespace velloria
