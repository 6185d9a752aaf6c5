// The settings file's text, read over the defaults; what is read must write back and read
// again to the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const velloria::Settings read = velloria::ReadSettings(text);
  const std::string written = velloria::WriteSettings(read);
  if (velloria::WriteSettings(velloria::ReadSettings(written)) != written) std::abort();
  return 0;
}
