#include "imaging/pixel_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace velloria {
namespace {

// Small stores come from the heap, large ones are mapped: both paths start zeroed and copy,
// move and assign like values.
TEST(PixelStore, ZeroedCopiedMovedOnBothPaths) {
  for (size_t size : {size_t{2}, size_t{4096}, size_t{3} << 20, size_t{36000000}}) {
    PixelStore a(size);
    ASSERT_EQ(a.size(), size);
    EXPECT_EQ(a.data()[0], 0);
    EXPECT_EQ(a.data()[size - 1], 0);
    a.data()[0] = 7;
    a.data()[size - 1] = 9;

    PixelStore copy(a);
    EXPECT_NE(copy.data(), a.data());
    EXPECT_EQ(copy.data()[0], 7);
    EXPECT_EQ(copy.data()[size - 1], 9);

    PixelStore moved(std::move(copy));
    EXPECT_EQ(moved.data()[size - 1], 9);
    EXPECT_EQ(copy.size(), 0u);

    PixelStore assigned(16);
    assigned = moved;
    EXPECT_EQ(assigned.size(), size);
    EXPECT_EQ(std::memcmp(assigned.data(), a.data(), size), 0);
    assigned = PixelStore(5);
    EXPECT_EQ(assigned.size(), 5u);
  }
}

}  // namespace
}  // namespace velloria
