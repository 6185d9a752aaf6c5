// Bringing a picture into the workspace as the new source: from a named file, from the
// Open command, from a bitmap already in memory (download, clipboard) and from the
// start-up argument. Every path ends alike: the source is a 24-bit bitmap, the drawing is
// a copy of it, the size fields follow, and both pictures enter the history.
//
// Plain logic without windows. The caller does the window side: closing side windows,
// zoom, the loading overlay, showing the status text and the parameters window.
#pragma once

#include <string>

#include "engine/history.h"
#include "engine/workspace.h"
#include "imaging/bitmap.h"

namespace velloria {

// The status-bar text describing a picture: name + " - " + width + "x" + height + " - " +
// dpi + " dpi".
std::string PictureStatusText(const std::string& name, int width, int height, int dpi);

// The top-left corner of the parameters window's 200 x 200 preview in the source: 0 when
// the side is 200 or less, else side div 2 - 100, for each axis.
struct PreviewOrigin {
  int x = 0;
  int y = 0;
};
PreviewOrigin PreviewOriginFor(int width, int height);

// What an intake did.
struct IntakeResult {
  bool ok = false;
  // A readable reason when ok is false (the workspace and the history are then unchanged).
  std::string error;
  // The status text to show (see PictureStatusText).
  std::string statusText;
  // Where the preview of the new source starts.
  PreviewOrigin previewOrigin;
};

// Why a picture cannot become the source ("The picture is empty.", the size-limit message),
// or the empty string when it can.
std::string SourcePictureRefusal(const Bitmap& picture);

// The workspace side that every way of taking a new source shares, windows and headless
// runs alike: the source becomes `picture` stored 24-bit, the drawing a copy of it, the size
// fields and the source's mean colour follow, SourceChanged := true, DrawingCaption is
// cleared, and the recorded strokes of the last brushstroke painting (which belong to the
// old picture) are forgotten. The picture must have passed SourcePictureRefusal. Nothing
// enters the history. Returns false, with the workspace untouched, when there is not enough
// memory for the two pictures.
[[nodiscard]] bool AdoptSourcePicture(Workspace& ws, Bitmap picture);

// What opening the file `path` as the source records about it: SourceDpi := the JFIF density
// of a ".jpg"/".jpeg" name (ReadJpegDpi), 300 otherwise; SourceName := the file name without
// its folder; LastOpenedFile := path; OpenFolder := the folder of path.
void RecordOpenedFile(Workspace& ws, const std::string& path);

// The extensions that name a picture the program opens by name: ".jpg", ".jpeg", ".bmp",
// ".png", compared lowered.
bool IsLoadablePictureName(const std::string& path);

// Loads a named picture file as the new source (command line, dropped files, silent mode,
// scripts, batch conversion). Only ".jpg", ".jpeg", ".bmp" and ".png" are taken (any
// case); other names are refused with a message and change nothing. SourceDpi keeps its
// value (the file's resolution is not read) and so does SourceName. The drawing becomes a
// copy of the source; SourceChanged := true; DrawingCaption cleared; the source and then
// the drawing enter the history. Transparent parts of a PNG become white. A picture that
// cannot be read or is over kMaxPictureWidth x kMaxPictureHeight is refused and the
// workspace and the history stay as they were. The status text names the full path.
IntakeResult LoadImageFile(Workspace& ws, const std::string& path, History& history);

// The Open command's loading of the chosen file: as LoadImageFile, then RecordOpenedFile.
// The status text names SourceName.
IntakeResult OpenPictureFile(Workspace& ws, const std::string& path, History& history);

// Makes `picture` the new source (any format; stored 24-bit), the drawing a copy of it,
// and stores both in the history. SourceName and SourceDpi are kept. `statusName` is the
// name the status text starts with. An empty or over-limit picture is refused.
IntakeResult TakeSourcePicture(Workspace& ws, Bitmap picture, History& history,
                               const std::string& statusName);

// A file dropped on the source pane: the file is loaded as by LoadImageFile and SourceName :=
// "Velloria image", so the status text starts with "Velloria image - ". A file that cannot be
// loaded changes nothing (and adds no step).
IntakeResult DropImageFile(Workspace& ws, const std::string& path, History& history);

// Paste: with a picture on the clipboard (`clipboard` not null) the source becomes it
// (24-bit), SourceName := "Velloria image" and DrawingCaption is cleared; without one the
// source stays. The drawing is replaced by a copy of the source only when their sizes
// differ (then SourceChanged := true and DrawingCaption is cleared); a drawing of the same
// size is kept. SourceDpi is not changed. Size fields, then source and drawing enter the
// history as one step. An over-limit picture is refused and changes nothing.
IntakeResult PastePicture(Workspace& ws, const Bitmap* clipboard, History& history);

// What the start-up argument asked for.
enum class StartupArgument {
  Ignored,        // empty, "-silent", or a name of no known kind
  Address,        // "http://..." or "https://..." (any case): downloaded as the source
  Picture,        // ".jpg", ".jpeg", ".bmp", ".png": loaded with LoadImageFile
  ParameterFile,  // ".vlr": for the caller to read as a parameter file
};
StartupArgument ClassifyStartupArgument(const std::string& argument);

// Runs the picture and address branches of the start-up argument. An address is fetched
// with DownloadImage; its status text starts with "Velloria image". A picture goes through
// LoadImageFile. Other kinds return ok = false with an empty error and change nothing.
IntakeResult LoadImageAtStartup(Workspace& ws, const std::string& argument, History& history);

}  // namespace velloria
