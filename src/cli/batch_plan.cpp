/*
 * Decides the whole batch plan before any conversion: parses the shard, reads a list of input
 * paths, and builds the entries this shard handles. PlanBatch first builds the full plan over
 * every input, dropping repeats and giving each output name to the first input that claims it.
 * Only then does it keep this shard's positions and mark their existing outputs as skipped, so
 * every shard reaches the same decisions.
 */
#include "cli/batch_plan.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "cli/cli_support.h"
#include "engine/batch_conversion.h"

namespace velloria::cli {
namespace {

namespace fs = std::filesystem;

// The same file however it is written: the canonical path when the file exists.
std::string Identity(const std::string& path) {
  std::error_code ec;
  // weakly_canonical resolves the part of the path that exists and keeps the rest as written, so a
  // missing file still gets an identity; any error falls back to the path text as given.
  const fs::path canonical = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? path : canonical.string();
}

}  // namespace

bool ParseShard(const std::string& text, Shard& shard) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  int64_t index = 0, count = 0;
  if (!ParseInteger(text.substr(0, slash), index) || !ParseInteger(text.substr(slash + 1), count))
    return false;
  // The upper bound keeps both numbers within int before the casts below; "2/3" gives index 2 of
  // 3, while "3/3" fails because the index must be below the count.
  if (count < 1 || count > 1000000 || index < 0 || index >= count) return false;
  shard = {static_cast<int>(index), static_cast<int>(count)};
  return true;
}

void ReadInputList(std::istream& in, std::vector<std::string>& inputs) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    inputs.push_back(line);
  }
}

std::vector<BatchEntry> PlanBatch(std::vector<std::string> inputs, const std::string& folder,
                                  bool overwrite, const Shard& shard) {
  // Sorting first means the kept input of two that collide is the same on every shard, whatever
  // order the inputs were given in.
  std::sort(inputs.begin(), inputs.end());
  std::vector<BatchEntry> plan;
  std::set<std::string> seen;
  std::map<std::string, std::string> outputOwner;  // output name -> the input writing it
  for (const std::string& input : inputs) {
    if (!seen.insert(Identity(input)).second) continue;  // listed twice: converted once
    BatchEntry entry{input, BatchOutputName(input, folder), BatchInputProblem(input)};
    if (entry.refusal.empty()) {
      // Only entries with no earlier refusal claim a name; emplace keeps the first claim, and for
      // a later input owner points at the input that already holds the name.
      const auto [owner, fresh] = outputOwner.emplace(entry.output, input);
      if (!fresh)
        entry.refusal = "it would write " + entry.output + ", the output of " + owner->second;
    }
    plan.push_back(std::move(entry));
  }
  std::vector<BatchEntry> mine;
  for (size_t position = 0; position < plan.size(); ++position) {
    // Positions count over the whole deduplicated plan, refused entries included: with count 3 and
    // index 1, positions 1, 4, 7 and so on are kept.
    if (static_cast<int>(position % shard.count) != shard.index) continue;
    BatchEntry& entry = plan[position];
    // Existence is checked only for this shard's entries and only after the collision pass, so a
    // skipped entry still holds its output name.
    if (entry.refusal.empty() && !overwrite && OutputExists(entry.output)) {
      entry.refusal = "the output exists (give --overwrite to replace it)";
      entry.skipped = true;
    }
    mine.push_back(std::move(entry));
  }
  return mine;
}

}  // namespace velloria::cli
