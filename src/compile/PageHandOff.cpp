#include "compile/PageHandOff.h"

#include <algorithm>

namespace nbx {

PageHandOff::PageHandOff(std::size_t fileCount, std::vector<std::size_t> wanted,
                         std::uint64_t bytesHeld)
    : slotOf_(fileCount, kNoSlot), maxBytesHeld_(bytesHeld) {
    for (const std::size_t file : wanted) {
        if (file < fileCount && slotOf_[file] == kNoSlot) {
            slotOf_[file] = slots_.size();
            slots_.emplace_back();
        }
    }
}

void PageHandOff::Offer(std::size_t file, std::string& bytes) {
    Resolve(file, &bytes);
}

void PageHandOff::Decline(std::size_t file) {
    Resolve(file, nullptr);
}

void PageHandOff::Resolve(std::size_t file, std::string* bytes) {
    if (file >= slotOf_.size() || slotOf_[file] == kNoSlot) {
        return;
    }
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[slotOf_[file]];
    if (closed_ || slot.state != State::Pending) {
        return;
    }
    if (bytes != nullptr && bytesHeld_ + bytes->size() <= maxBytesHeld_) {
        slot.state = State::Held;
        bytesHeld_ += bytes->size();
        slot.bytes.swap(*bytes);
        if (!spares_.empty()) {
            bytes->swap(spares_.back());
            spares_.pop_back();
        }
    } else {
        slot.state = State::Declined;
    }
    while (resolved_ < slots_.size() && slots_[resolved_].state != State::Pending) {
        ++resolved_;
    }
    if (waiting_ && Ready()) {
        resolvedMore_.notify_one();
    }
}

void PageHandOff::Close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    resolvedMore_.notify_all();
}

bool PageHandOff::Ready() const {
    // A batch, or what there is once half the room is taken, so that no page waits for room.
    return resolved_ > awaitedFrom_ && (resolved_ >= awaitedTo_ || bytesHeld_ * 2 >= maxBytesHeld_);
}

bool PageHandOff::Take(std::size_t k, std::string& bytes) {
    if (k >= slots_.size()) {
        return false;
    }
    std::unique_lock lock(mutex_);
    if (resolved_ <= k && !closed_) {
        awaitedFrom_ = k;
        awaitedTo_ = std::min(k + kBatch, slots_.size());
        waiting_ = true;
        resolvedMore_.wait(lock, [&] { return closed_ || Ready(); });
        waiting_ = false;
    }
    Slot& slot = slots_[k];
    if (slot.state != State::Held) {
        return false;
    }
    bytesHeld_ -= slot.bytes.size();
    bytes.swap(slot.bytes);
    slot.state = State::Declined;
    if (spares_.size() < kSpares && slot.bytes.capacity() > 0) {
        spares_.push_back(std::move(slot.bytes));
    }
    std::string().swap(slot.bytes);
    return true;
}

}  // namespace nbx
