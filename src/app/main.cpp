// velloria: the program. With "-silent" as the first argument it makes one drawing
// without showing anything (velloria -silent INPUT OUTPUT POSITION P1 P2 P3 P4 P5 y|n y|n
// y|n TEXTURE) and exits.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/silent_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] != velloria::kSilentFlag) {
    std::fputs("velloria: the windows are not built yet; use -silent INPUT OUTPUT POSITION "
               "P1 P2 P3 P4 P5 y|n y|n y|n TEXTURE, or velloria-cli\n", stderr);
    return 2;
  }
  if (args.size() > velloria::kSilentArgumentCount) {
    std::fprintf(stderr, "velloria: -silent takes at most %d arguments\n",
                 velloria::kSilentArgumentCount - 1);
    return 2;
  }
  std::string error;
  if (!velloria::RunSilent(velloria::ParseSilentArguments(args), &error)) {
    std::fprintf(stderr, "velloria: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
