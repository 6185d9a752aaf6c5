#include <cstdio>

int main() {
  std::fputs("usage: velloria-cli (sample | adjust) ...\n", stderr);
  return 2;
}
