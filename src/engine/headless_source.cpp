/*
 * Turns a file path or a web address into the workspace's source and drawing without touching the
 * history. The picture is fetched or read, checked against the size limits, adopted, and only then
 * recorded with its name and density. Every failure returns before the workspace changes, with the
 * input put in front of the reason.
 */
#include "engine/headless_source.h"

#include <utility>

#include "engine/download.h"
#include "engine/intake.h"
#include "imaging/codecs/jpeg_dpi.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {

bool LoadHeadlessSource(Workspace& ws, const std::string& input, std::string* error) {
  const bool address = IsWebAddress(input);
  Bitmap picture;
  if (address) {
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
  }
  const std::string refusal = SourcePictureRefusal(picture);
  if (!refusal.empty()) {
    if (error) *error = input + ": " + refusal;
    return false;
  }
  // Adoption fails only when memory runs out, and the old source and drawing then stay in place.
  if (!AdoptSourcePicture(ws, std::move(picture))) {
    if (error) *error = input + ": " + kPictureOutOfMemory;
    return false;
  }
  // The same bookkeeping as the windows: a file as the Open command records it, an address
  // as the start-up download does.
  if (address) {
    ws.SourceDpi = kDefaultJpegDpi;
    ws.SourceName = kDefaultSourceName;
  } else {
    RecordOpenedFile(ws, input);
  }
  return true;
}

}  // namespace velloria
