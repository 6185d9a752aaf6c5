// A parameter file's text applied to a fresh parameter model; the model must stay usable:
// the current style within the catalogue and its values within the slider ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/parameter_files.h"
#include "engine/parameter_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velloria::ParameterModel model;
  velloria::ApplyParameterText(std::string_view(reinterpret_cast<const char*>(data), size), model);
  if (model.CurrentStyle < 0 || model.CurrentStyle >= velloria::kStyleCount) std::abort();
  for (int slot = 0; slot < velloria::kParamCount; ++slot) {
    const auto& info = model.Param(slot);
    const int32_t value = model.CurrentParams()[slot];
    if (value < info.min || value > info.max) std::abort();
  }
  return 0;
}
