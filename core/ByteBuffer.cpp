#include "core/ByteBuffer.h"

namespace fenmap {

uint8_t* ByteBuffer::Allocate(uint32_t n) {
    data_.reset();
    size_ = 0;
    data_ = std::make_unique_for_overwrite<uint8_t[]>(n);
    size_ = n;
    return data_.get();
}

}  // namespace fenmap
