// Sets a run flag for the length of a scope and puts the old value back afterwards.
#pragma once

#include <atomic>

namespace velloria {

class FlagScope {
 public:
  FlagScope(std::atomic<bool>& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = old_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  std::atomic<bool>& flag_;
  bool old_;
};

}  // namespace velloria
