#pragma once

#include <cstdint>
#include <memory>

namespace fenmap {

// An owned heap block of bytes. The contents of a freshly allocated block are
// undefined; a new allocation releases the previous block.
class ByteBuffer {
  public:
    ByteBuffer() = default;
    virtual ~ByteBuffer() = default;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    // A moved-from buffer holds no block and has size 0.
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;

    // Releases the current block and allocates one of n bytes. Should the
    // allocation fail, the buffer is left without a block and with size 0.
    uint8_t* Allocate(uint32_t n = 256);

    uint8_t* Data() { return data_.get(); }
    const uint8_t* Data() const { return data_.get(); }
    uint32_t Size() const { return size_; }

  private:
    std::unique_ptr<uint8_t[]> data_;
    uint32_t size_ = 0;
};

}  // namespace fenmap
