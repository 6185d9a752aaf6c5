// velloria-cli adjust: the quick source adjustments, applied in the order given.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "imaging/auto_contrast.h"
#include "imaging/colour_ops.h"
#include "imaging/geometry.h"

namespace velloria::cli {
namespace {

// Parses "a<sep>b<sep>..." into exactly `count` integers.
bool ParseInts(const std::string& text, char separator, size_t count, std::vector<int>& out) {
  // Splits at each separator and parses every part: "800x600" with 'x' gives 800 and 600, while
  // "800x" fails on its empty second part.
  out.clear();
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    // With no separator left, substr with npos takes the rest of the text.
    const std::string part = text.substr(start, end == std::string::npos ? end : end - start);
    // Empty parts come from doubled, leading or trailing separators; at most nine characters keeps
    // any digit string within an int.
    if (part.empty() || part.size() > 9) return false;
    size_t used = 0;
    try {
      out.push_back(std::stoi(part, &used));
    } catch (...) {
      return false;
    }
    // A part with trailing junk such as "12a" parses as 12 with used = 2, so it is refused here.
    if (used != part.size()) return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Counted only after every part parsed: "1,2,3" given to --crop fails here.
  return out.size() == count;
}

using Step = std::function<bool(Bitmap&, std::string&)>;

// "20000 x 15000": the largest picture the program opens.
std::string LimitsText() {
  return std::to_string(kMaxPictureWidth) + " x " + std::to_string(kMaxPictureHeight);
}

}  // namespace

// Options are first turned into steps in the order given; only then is the input read and each
// step run on it, and the output is written only when every step succeeded.
int RunAdjust(const Args& args) {
  std::vector<std::string> positional;
  std::vector<Step> steps;
  bool overwrite = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    std::vector<int> v;
    if (a == "--overwrite") {
      overwrite = true;
    } else if (a == "--auto-contrast") {
      steps.push_back([](Bitmap& b, std::string&) {
        AutomaticContrast(b);
        return true;
      });
    } else if (a == "--invert") {
      steps.push_back([](Bitmap& b, std::string&) {
        InvertColours(b);
        return true;
      });
    } else if (a == "--rotate-left" || a == "--rotate-right") {
      // The two spellings differ only in the sign of the angle handed to Rotate90.
      const int angle = a == "--rotate-right" ? 90 : -90;
      steps.push_back([angle](Bitmap& b, std::string& error) {
        // A turned picture must still be one the program can open again.
        if (!WithinPictureLimits(b.height(), b.width())) {
          error = "turning the " + std::to_string(b.width()) + " x " + std::to_string(b.height()) +
                  " picture would make it " + std::to_string(b.height()) + " x " +
                  std::to_string(b.width()) + ", larger than the " + LimitsText() +
                  " pixels the program opens";
          return false;
        }
        Rotate90(b, angle);
        return true;
      });
    } else if (a == "--resize") {
      // The short-circuit means ++i runs only when a value exists, so the value is consumed and
      // not read as an option.
      if (!hasValue || !ParseInts(args[++i], 'x', 2, v))
        return Fail(kUsage, "--resize takes WIDTHxHEIGHT, e.g. --resize 800x600");
      const int w = v[0], h = v[1];
      steps.push_back([w, h](Bitmap& b, std::string& error) {
        // Checked when the step runs, not while parsing; a size of 1 in either direction is
        // refused.
        if (!WithinPictureLimits(w, h) || w < 2 || h < 2) {
          error = "the new size must be between 2 x 2 and " + LimitsText() + " pixels";
          return false;
        }
        Bitmap resized(w, h);
        BilinearStretch(b, resized);
        b = std::move(resized);
        return true;
      });
    } else if (a == "--crop") {
      if (!hasValue || !ParseInts(args[++i], ',', 4, v))
        return Fail(kUsage, "--crop takes X1,Y1,X2,Y2, e.g. --crop 10,10,200,150");
      const int x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3];
      steps.push_back([x1, y1, x2, y2](Bitmap& b, std::string& error) {
        // The block runs from the first corner up to, not including, the second.
        if (x1 < 0 || y1 < 0 || x2 <= x1 || y2 <= y1 || x2 > b.width() || y2 > b.height()) {
          error = "the crop rectangle must lie inside the " + std::to_string(b.width()) + " x " +
                  std::to_string(b.height()) + " picture with X1 < X2 and Y1 < Y2";
          return false;
        }
        CropBitmap(b, x1, y1, x2, y2);
        return true;
      });
    } else if (a.starts_with("--")) {
      // Any other "--" word is refused; every remaining word counts as a positional argument.
      return Fail(kUsage, "unknown option " + a);
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2) return Fail(kUsage, "adjust takes INPUT and OUTPUT");
  if (steps.empty()) return Fail(kUsage, "adjust needs at least one adjustment");

  // A failed read returns kFailure with no message of its own here.
  std::optional<Bitmap> picture = ReadInput(positional[0]);
  if (!picture) return kFailure;
  for (const Step& step : steps) {
    std::string error;
    // The first failing step ends the run; earlier steps changed only the picture in memory, so no
    // output is written.
    if (!step(*picture, error)) return Fail(kFailure, error);
  }
  return WriteOutput(positional[1], *picture, overwrite) ? kSuccess : kFailure;
}

}  // namespace velloria::cli
