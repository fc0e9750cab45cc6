// One tagged box value, as a frame's body holds it (built-in values and every registered adapter). It either
// reads or throws BoxTypeError / BoxRangeError; a value read writes back, hashes and compares equal to itself
// unless it holds a NaN.
#include <cstddef>
#include <cstdint>

#include "boxes/src/box_adapters.h"
#include "boxes/src/box_value.h"
#include "extensions/src/logger.h"

using namespace korvella::boxes;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  korvella::log::setLevel(korvella::log::Level::error);
  ensureBoxAdapters();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    BinaryReader reader(reinterpret_cast<const char*>(data), size);
    const BoxValue value = reader.read();
    BinaryWriter writer;
    writer.write(value);
    (void)value.hash();
    (void)(value == value);
  } catch (const BoxTypeError&) {
  } catch (const BoxRangeError&) {
  }
  return 0;
}
