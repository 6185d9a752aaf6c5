// The unattended form: velloria -silent INPUT OUTPUT POSITION P1 P2 P3 P4 P5 y|n y|n y|n
// TEXTURE. One drawing run without windows through the same dispatcher as every other
// run, then the drawing saved as a JPEG.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "engine/parameter_model.h"

namespace velloria {

inline constexpr char kSilentFlag[] = "-silent";
// Arguments, counting "-silent" as the first.
inline constexpr int kSilentArgumentCount = 13;
// Positions of the style list of the unattended form.
inline constexpr int kSilentStyleCount = 31;

// What the arguments ask for; empty optionals were not given.
struct SilentRequest {
  std::string input;                                       // argument 2
  std::string output;                                      // argument 3
  std::optional<int64_t> position;                         // argument 4 (not a number: 1)
  std::array<std::optional<int64_t>, kParamCount> params;  // 5..9 (not a number: 0)
  bool soften = false;                                     // 10 = "y"
  bool frame = false;                                      // 11 = "y"
  bool texture = false;                                    // 12 = "y"
  std::optional<int64_t> textureNumber;  // 13, minus 1 (not a number: counts as 1)
  // The settings file of the windows (not an argument): its frame and text settings apply,
  // and the "Add text" box as the windows last left it (the remembered work beside it).
  // Empty: the program's starting settings, no text.
  std::string settingsPath;
};

// Reads the arguments after the program name; args[0] is "-silent".
SilentRequest ParseSilentArguments(std::span<const std::string> args);

// The master-list position of 1-based position `position` of the unattended form's
// list: the style entries of the master list in their order, without the headings, up to
// the no-effect entry (31 positions; Pencil sketch 6 is not among them). -1 outside 1..31.
int SilentMasterPosition(int64_t position);

// The name written for OUTPUT: ".jpg" appended unless its last four characters are ".jpg".
std::string SilentOutputName(const std::string& output);

// Runs the request: the source from INPUT (the sample picture when none is given), the
// style, sliders and finishing options (the frame and text as the settings file has them,
// the frame added when argument 11 says "y"), one drawing run, and the drawing written as a
// JPEG of quality 95 when OUTPUT is given. An OUTPUT that names the INPUT file (the same
// path, or the same file through a link) is refused before anything is read. Returns false
// with a one-line reason.
bool RunSilent(const SilentRequest& request, std::string* error);

}  // namespace velloria
