// The run context of velloria-cli draw: a progress bar on stderr while the run reports
// progress (only when stderr is a terminal and --quiet is not given).
#pragma once

#include "engine/run_progress.h"

namespace velloria::cli {

class CliProgress : public RunProgress {
 public:
  explicit CliProgress(bool show) : show_(show) {}
  ~CliProgress() override { Clear(); }

 protected:
  void PercentShown(int32_t percent) override;
  void RunEnded() override { Clear(); }

 private:
  void Clear();
  bool show_;
  bool drawn_ = false;
  int32_t last_ = -1;
};

}  // namespace velloria::cli
