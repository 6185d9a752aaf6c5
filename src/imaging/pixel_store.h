// PixelStore: the zero-initialised byte store behind a Bitmap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velloria {

// Large stores (whole photographs) are mapped straight from the kernel in transparent
// huge pages: a 12-megapixel picture then costs a handful of page faults instead of
// thousands, which makes allocating and copying pictures several times faster. Small
// stores come from the ordinary heap. Either way the bytes start as zero.
class PixelStore {
 public:
  PixelStore() = default;
  explicit PixelStore(size_t size);
  PixelStore(const PixelStore& other);
  PixelStore(PixelStore&& other) noexcept;
  PixelStore& operator=(const PixelStore& other);
  PixelStore& operator=(PixelStore&& other) noexcept;
  ~PixelStore();

  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void release() noexcept;
  void swap(PixelStore& other) noexcept;

  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  void* mapping_ = nullptr;  // the whole mapping when the store was mapped, else null
  size_t mappingSize_ = 0;
};

}  // namespace velloria
