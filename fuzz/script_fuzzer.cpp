// A script's text read, its steps listed and the grid written again: reading must never
// crash, and a grid that was taken must come back the same from its own file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const velloria::ScriptReadResult read =
      velloria::ReadScriptText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.script) {
    if (read.error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::vector<std::string> messages;
  const auto steps = velloria::ScriptSteps(*read.script, &messages);
  for (const velloria::ScriptStep& step : steps) {
    if (step.row < 1 || step.row >= read.script->rows()) std::abort();
  }
  const std::string written = velloria::FormatScript(*read.script);
  const velloria::ScriptReadResult again = velloria::ReadScriptText(written);
  if (!again.script || !(*again.script == *read.script) || !again.messages.empty()) std::abort();
  if (velloria::FormatScript(*again.script) != written) std::abort();
  return 0;
}
