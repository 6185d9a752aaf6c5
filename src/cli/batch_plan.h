// What velloria-cli batch will do with its inputs, decided before any picture is read:
// the sorted list without repeats, each entry's output name, the entries that cannot be
// converted and why, and which entries belong to this shard.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace velloria::cli {

// --shard K/N: this run converts the entries whose position in the sorted list is K
// modulo N (K from 0 to N - 1).
struct Shard {
  int index = 0;
  int count = 1;
};

// Reads "K/N"; false when it is not two numbers with 0 <= K < N.
bool ParseShard(const std::string& text, Shard& shard);

// Appends the entries of a list: one path per line; blank lines and a line end's CR are
// left out.
void ReadInputList(std::istream& in, std::vector<std::string>& inputs);

struct BatchEntry {
  std::string input;
  std::string output;
  // Set when the entry is not converted: why, in a few words.
  std::string refusal;
  // Set when the refusal is a skip the user asked for (the output exists), not a fault.
  bool skipped = false;
};

// The plan for `inputs` into `folder`, in sorted order: a path given twice (the same file,
// however it is written) counts once; a name that is not a picture name (.jpg, .jpeg,
// .png, .bmp), an input that does not exist, is not a file or cannot be read is refused
// with the reason; of two inputs that would write the same output name, the later one in
// the sorted list is refused (a second name such as "photo_Velloria-2.jpg" would not be
// found again by the next run, so a stopped batch could not resume); an existing output is
// skipped unless `overwrite`. Every shard computes the same plan, so they agree on every
// decision. Then only this shard's entries are kept.
std::vector<BatchEntry> PlanBatch(std::vector<std::string> inputs, const std::string& folder,
                                  bool overwrite, const Shard& shard);

}  // namespace velloria::cli
