// Working room for cells that are all written before any is read, so they are not cleared
// first: clearing several megabytes is a sizeable share of a fast filter's run, more so with
// the Win32 runtime's slower memset.
#pragma once

#include <cstddef>

#include "allocation.h"

namespace tamarind {

template <typename T>
class UnclearedBuffer {
  public:
    explicit UnclearedBuffer(std::size_t count)
        : bytes_(plugin::ArrayBytes<T>(count)),
          cells_(static_cast<T*>(plugin::TakeWorkingBlock(bytes_))) {}
    ~UnclearedBuffer() { plugin::ReturnWorkingBlock(cells_, bytes_); }
    UnclearedBuffer(const UnclearedBuffer&) = delete;
    UnclearedBuffer& operator=(const UnclearedBuffer&) = delete;

    T* data() { return cells_; }

  private:
    std::size_t bytes_;
    T* cells_;
};

}  // namespace tamarind
