// The work remembered between sessions: on quit the style in use, the five parameters of
// every style and the finishing options are written as a parameter file beside the
// settings file; the next start reads them back. The file is an ordinary parameter file
// (it loads with "Load parameters" too) followed by a finishing-options section of
// "name=value" lines, which the parameter-file reader does not look at.
#pragma once

#include <string>
#include <string_view>

#include "engine/parameter_model.h"

namespace velloria {

inline constexpr char kRememberedWorkFileName[] = "LastWork.vlr";
inline constexpr char kFinishingOptionsHeader[] = "[Finishing options]";

// The file beside the settings file at `settingsPath`.
std::string RememberedWorkPath(const std::string& settingsPath);

// The whole text as it is written.
std::string FormatRememberedWork(const ParameterModel& model);

// Applies the finishing-options section of `text` to `options`; names it does not know
// and values that are not numbers are skipped, numbers are brought within their ranges.
void ApplyFinishingOptionsText(std::string_view text, FinishingOptions& options);

// Writes the file crash-safely; false with the reason.
bool SaveRememberedWork(const std::string& path, const ParameterModel& model, std::string& error);

// Reads the file into the model (style, parameters, finishing options). A missing file
// gives false with kParameterFileNotFound and leaves the model alone.
bool LoadRememberedWork(const std::string& path, ParameterModel& model, std::string& error);

}  // namespace velloria
