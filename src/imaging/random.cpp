/*
 * One function-local generator, seeded zero, built on first call.
 */
#include "imaging/random.h"

namespace velloria {

RandomGenerator& ProgramRandom() {
  static RandomGenerator generator;
  return generator;
}

}  // namespace velloria
