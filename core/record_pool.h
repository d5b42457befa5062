// Storage for the records of one layout: cut from blocks of about 1 MiB, so that a record costs
// its own size and no allocation of its own, with the records that deletion releases taken again
// first. Blocks are never given back: a register only grows between deletions. A block's pages
// are asked of the system a window at a time, ahead of the records that fill them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <new>

#include "bytes/prefault.h"

namespace reg {

template <class Record>
class RecordPool {
 public:
  // Storage for one Record: a released one if any, else the next of the current block. When a new
  // block cannot be had, ends the way operator new does: the new-handler, then std::bad_alloc.
  static void* Take() {
    if (released_ != nullptr) {
      Slot* slot = released_;
      released_ = slot->next;
      return slot;
    }
    if (left_ == 0) Prepare();
    --left_;
    void* record = next_;
    next_ += sizeof(Record);
    return record;
  }

  // Takes back the storage of a Record for the next Take. Cannot fail.
  static void Give(void* record) noexcept {
    if (record != nullptr) released_ = ::new (record) Slot{released_};
  }

  // Gives every block back, so that the next Take starts a block as the first of a process does;
  // only for an owner that holds no record any more, such as a test between whole runs. Cannot
  // fail.
  static void ReleaseAll() noexcept {
    while (blocks_ != nullptr) {
      Block* previous = blocks_->previous;
      ::operator delete(blocks_);
      blocks_ = previous;
    }
    released_ = nullptr;
    next_ = nullptr;
    left_ = 0;
    block_left_ = 0;
    window_ = kFirstWindow;
  }

 private:
  // A released record's storage, holding the link to the one released before it.
  struct Slot {
    Slot* next;
  };
  // The head of a block, linking the blocks so that every one stays reachable.
  struct alignas(std::max_align_t) Block {
    Block* previous;
  };
  // NOLINTNEXTLINE(misc-redundant-expression): both bounds hold, and both sides fold to true.
  static_assert(sizeof(Record) >= sizeof(Slot) && alignof(Record) >= alignof(Slot),
                "a released record holds a link");
  static_assert(alignof(Record) <= alignof(Block), "records follow the block head in step");

  // 1 MiB less the allocator's own header, so that a block takes whole pages and no more.
  static constexpr std::size_t kBlockBytes = (std::size_t{1} << 20) - 64;
  static constexpr std::size_t kPerBlock = (kBlockBytes - sizeof(Block)) / sizeof(Record);
  // The records made ready at a time, their pages asked for in one request: 16 KiB first, twice
  // as many each time up to 256 KiB, which ran fastest of 64 KiB to 1 MiB. So what a register
  // holds mapped and unused is never more than 16 KiB beyond what it has used, nor 256 KiB.
  static constexpr std::size_t kFirstWindow = (std::size_t{16} << 10) / sizeof(Record);
  static constexpr std::size_t kLargestWindow =
      std::min((std::size_t{256} << 10) / sizeof(Record), kPerBlock);

  // Makes the next window of the current block ready, starting a block when this one is used up.
  static void Prepare() {
    if (block_left_ == 0) StartBlock();
    const std::size_t ready = std::min(block_left_, window_);
    Prefault(next_, ready * sizeof(Record));
    block_left_ -= ready;
    left_ = ready;
    window_ = std::min(2 * window_, kLargestWindow);
  }

  static void StartBlock() {
    Block* block = ::new (::operator new(kBlockBytes)) Block{blocks_};
    blocks_ = block;
    next_ = reinterpret_cast<char*>(block + 1);
    block_left_ = kPerBlock;
  }

  static inline Slot* released_ = nullptr;
  static inline Block* blocks_ = nullptr;
  static inline char* next_ = nullptr;        // the next record of the current block
  static inline std::size_t left_ = 0;        // records made ready, not yet taken
  static inline std::size_t block_left_ = 0;  // records of the current block not yet made ready
  static inline std::size_t window_ = kFirstWindow;  // records the next window makes ready
};

}  // namespace reg
