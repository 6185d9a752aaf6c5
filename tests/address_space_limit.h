// Caps the test process's address space a little above what it uses now, so that an
// allocation the size of a picture fails the way it does on a machine short of memory.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

class AddressSpaceLimit {
 public:
  // Allows `headroom` bytes beyond the address space in use now; the old cap comes back
  // when the object goes out of scope.
  explicit AddressSpaceLimit(size_t headroom) {
    ::getrlimit(RLIMIT_AS, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = InUse() + headroom;
    ::setrlimit(RLIMIT_AS, &limit);
  }
  ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &saved_); }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

  // The process's address space in bytes (the first field of /proc/self/statm, in pages).
  static size_t InUse() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    return pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  }

 private:
  rlimit saved_{};
};
