#include "block_keeping.h"

#include <atomic>
#include <cstring>

#include "allocation.h"

namespace plugin {
namespace {

// A kept block holds its own size in its first bytes. Blocks move in and out of their places
// by atomic exchange only, so runs on several threads never hand one block out twice.
class KeptBlocks {
  public:
    ~KeptBlocks() {
        for (std::atomic<void*>& place : places_) FreeBytes(place.exchange(nullptr));
    }

    void* Take(std::size_t bytes) {
        for (std::atomic<void*>& place : places_) {
            void* const block = place.exchange(nullptr);
            if (block == nullptr) continue;
            const std::size_t size = SizeOf(block);
            if (size >= bytes && size / 2 <= bytes) return block;
            // Not for this request: back to its place, unless another run has filled it.
            void* empty = nullptr;
            if (!place.compare_exchange_strong(empty, block)) FreeBytes(block);
        }
        return nullptr;
    }

    // The two blocks returned last are kept: a run frees its whole-image buffers after the
    // smaller ones it grew on the way, so they push those out.
    void Keep(void* block, std::size_t bytes) noexcept {
        if (block == nullptr || bytes < kSmallestKeptBlock || bytes > kLargestKeptBlock) {
            FreeBytes(block);
            return;
        }
        std::memcpy(block, &bytes, sizeof bytes);
        void* pushedOut = block;
        for (std::atomic<void*>& place : places_) pushedOut = place.exchange(pushedOut);
        FreeBytes(pushedOut);
    }

  private:
    static std::size_t SizeOf(const void* block) {
        std::size_t size;
        std::memcpy(&size, block, sizeof size);
        return size;
    }

    std::atomic<void*> places_[2] = {};
};

KeptBlocks keptBlocks;

}  // namespace

void* TakeWorkingBlock(std::size_t bytes) {
    if (bytes >= kSmallestKeptBlock && UsingDefaultAllocator()) {
        if (void* const block = keptBlocks.Take(bytes)) return block;
    }
    return AllocateBytes(bytes);
}

void ReturnWorkingBlock(void* block, std::size_t bytes) noexcept {
    keptBlocks.Keep(block, bytes);
}

}  // namespace plugin
