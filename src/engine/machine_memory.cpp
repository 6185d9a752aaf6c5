/*
 * Reads named fields of /proc/meminfo and turns their kB values into bytes. Both public queries
 * share one line scanner and give nothing when the file cannot be opened or the field is absent or
 * has no number.
 */
#include "engine/machine_memory.h"

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace velloria {

namespace {
// The value of one "Name:   N kB" line of /proc/meminfo, in bytes.
std::optional<uint64_t> MeminfoBytes(std::string_view field) {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    // The field must be followed directly by ':', so "MemTotal" never matches a longer name that
    // merely starts with it.
    if (line.size() <= field.size() || line.compare(0, field.size(), field) != 0 ||
        line[field.size()] != ':') {
      continue;
    }
    std::istringstream fields(line.substr(field.size() + 1));
    uint64_t kib = 0;
    if (fields >> kib) return kib * 1024;
  }
  return std::nullopt;
}
}  // namespace

std::optional<uint64_t> AvailableMemoryBytes() { return MeminfoBytes("MemAvailable"); }
std::optional<uint64_t> TotalMemoryBytes() { return MeminfoBytes("MemTotal"); }

}  // namespace velloria
