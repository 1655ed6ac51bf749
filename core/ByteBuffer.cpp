/*
 * Keeps block and size in step.
 */
#include "core/ByteBuffer.h"

#include <utility>

namespace fenmap {

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    if (this != &other) {
        data_ = std::move(other.data_);
        // Moving empties the unique_ptr but would leave a plain integer unchanged, so exchange
        // zeroes it.
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

uint8_t* ByteBuffer::Allocate(uint32_t n) {
    // Freed first, so two blocks are never held together.
    data_.reset();
    size_ = 0;
    data_ = std::make_unique_for_overwrite<uint8_t[]>(n);
    size_ = n;
    return data_.get();
}

}  // namespace fenmap
