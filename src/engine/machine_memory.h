// How much memory the machine has, from /proc/meminfo (Linux).
#pragma once

#include <cstdint>
#include <optional>

namespace velloria {

// Bytes still available to the program (MemAvailable), or nothing when unknown.
std::optional<uint64_t> AvailableMemoryBytes();
// Bytes of memory the machine has (MemTotal), or nothing when unknown.
std::optional<uint64_t> TotalMemoryBytes();

}  // namespace velloria
