/*
 * Hands out zero-filled byte stores in one of two ways: stores of 1 MiB or more come from an
 * anonymous mapping, aligned to a 2 MiB boundary and hinted for huge pages, and smaller ones come
 * from calloc. mapping_ records which way was used, so release unmaps or frees to match. Copies
 * allocate a fresh store of the same size; moves and assignments swap all four fields, which
 * leaves a moved-from store empty.
 */
#include "imaging/pixel_store.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace velloria {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// Below this size the heap is as fast and wastes nothing.
constexpr size_t kMapThreshold = size_t{1} << 20;

}  // namespace

PixelStore::PixelStore(size_t size) : size_(size) {
  if (size == 0) return;
  if (size >= kMapThreshold) {
    // Map one huge page more than needed so the store can start on a huge-page boundary.
    mappingSize_ = (size + 2 * kHugePage - 1) / kHugePage * kHugePage;
    void* m =
        mmap(nullptr, mappingSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    mapping_ = m;
    // Rounds the address up to a multiple of 2 MiB; the mask works because kHugePage is a power of
    // two.
    const uintptr_t start = (reinterpret_cast<uintptr_t>(m) + kHugePage - 1) & ~(kHugePage - 1);
    data_ = reinterpret_cast<uint8_t*>(start);
    madvise(data_, mappingSize_ - (start - reinterpret_cast<uintptr_t>(m)), MADV_HUGEPAGE);
    return;  // anonymous mappings start zeroed
  }
  data_ = static_cast<uint8_t*>(std::calloc(size, 1));
  if (!data_) throw std::bad_alloc();
}

PixelStore::PixelStore(const PixelStore& other) : PixelStore(other.size_) {
  if (size_) std::memcpy(data_, other.data_, size_);
}

PixelStore::PixelStore(PixelStore&& other) noexcept { swap(other); }

PixelStore& PixelStore::operator=(const PixelStore& other) {
  if (this != &other) {
    PixelStore copy(other);
    swap(copy);
  }
  return *this;
}

PixelStore& PixelStore::operator=(PixelStore&& other) noexcept {
  if (this != &other) {
    PixelStore taken(std::move(other));
    swap(taken);
  }
  return *this;
}

PixelStore::~PixelStore() { release(); }

void PixelStore::release() noexcept {
  if (mapping_)
    munmap(mapping_, mappingSize_);
  else
    std::free(data_);
  data_ = nullptr;
  mapping_ = nullptr;
  size_ = mappingSize_ = 0;
}

void PixelStore::swap(PixelStore& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  std::swap(mapping_, other.mapping_);
  std::swap(mappingSize_, other.mappingSize_);
}

}  // namespace velloria
