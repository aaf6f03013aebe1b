#pragma once
// Hands the pages the packing workers have read to the search index's thread, so that the
// index does not read them a second time and indexes exactly the bytes that were packed.
//
// The index takes its pages in list order and reads a page itself when it is not handed over:
// one packed in pieces, one that could not be read ahead, one offered while the pages held
// pass the byte limit (the index is behind), or any not yet offered once the hand-off closes.
// Buffers the index is done with go back to the workers, so that pages are not read into
// fresh memory.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace nbx {

class PageHandOff {
public:
    // The index keeps up with the packing, so it holds a few pages at a time; this is for when
    // it cannot. Besides, at most kSpares buffers of a page read whole each wait for a worker.
    static constexpr std::uint64_t kBytesHeld = 8 << 20;

    // wanted: the numbers of the files (of fileCount) that the index takes, rising.
    PageHandOff(std::size_t fileCount, std::vector<std::size_t> wanted,
                std::uint64_t bytesHeld = kBytesHeld);
    PageHandOff(const PageHandOff&) = delete;
    PageHandOff& operator=(const PageHandOff&) = delete;

    // By a worker that has read file whole and packed it: takes bytes when the file is wanted
    // and there is room, and leaves in bytes a buffer to read the next file into.
    void Offer(std::size_t file, std::string& bytes);
    // By a worker: file will not be offered.
    void Decline(std::size_t file);
    // No more offers: every page not offered yet is the index's to read.
    void Close();

    // By the index, for the k-th wanted file, k rising: true with the file's bytes in bytes
    // (its buffer goes back to the workers), false when the index is to read the file itself.
    bool Take(std::size_t k, std::string& bytes);

private:
    enum class State : unsigned char { Pending, Held, Declined };
    struct Slot {
        State state = State::Pending;
        std::string bytes;
    };
    static constexpr std::size_t kNoSlot = ~std::size_t{0};
    // The index waits for this many pages at a time, so that it wakes once for all of them.
    static constexpr std::size_t kBatch = 16;
    static constexpr std::size_t kSpares = 4;

    void Resolve(std::size_t file, std::string* bytes);
    // Whether the waiting index may go on. REQUIRES: mutex_ held.
    bool Ready() const;

    std::vector<std::size_t> slotOf_;  // by file number: its slot, or kNoSlot
    std::vector<Slot> slots_;
    std::vector<std::string> spares_;
    std::size_t resolved_ = 0;  // slots_[0, resolved_) are no longer pending
    // While the index waits: for the slots from awaitedFrom_ to awaitedTo_.
    bool waiting_ = false;
    std::size_t awaitedFrom_ = 0;
    std::size_t awaitedTo_ = 0;
    std::uint64_t bytesHeld_ = 0;
    const std::uint64_t maxBytesHeld_;
    bool closed_ = false;
    std::mutex mutex_;
    std::condition_variable resolvedMore_;
};

}  // namespace nbx
