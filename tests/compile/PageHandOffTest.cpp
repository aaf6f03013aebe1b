#include "compile/PageHandOff.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace nbx {
namespace {

// Files 1, 3, 4 and 6 of 8 are the index's pages 0 to 3.
TEST(PageHandOffTest, HandsOverWhatWasOfferedAndLeavesTheRestToRead) {
    PageHandOff handOff(8, {1, 3, 4, 6});
    std::string worker = "page three";
    handOff.Offer(3, worker);
    EXPECT_TRUE(worker.empty());
    worker = "page one";
    handOff.Offer(1, worker);  // out of order, as two workers finish
    handOff.Decline(4);
    worker = "not a page";
    handOff.Offer(0, worker);
    EXPECT_EQ(worker, "not a page");  // not the index's: the worker keeps it
    handOff.Close();

    std::string index;
    EXPECT_TRUE(handOff.Take(0, index));
    EXPECT_EQ(index, "page one");
    EXPECT_TRUE(handOff.Take(1, index));
    EXPECT_EQ(index, "page three");
    const std::string last = index;
    EXPECT_FALSE(handOff.Take(2, index));  // declined
    EXPECT_FALSE(handOff.Take(3, index));  // never offered before the close
    EXPECT_FALSE(handOff.Take(4, index));  // past the pages
    EXPECT_EQ(index, last);                // a page not handed over leaves the buffer alone

    // Offers after the close are not taken either.
    worker = "late";
    handOff.Offer(6, worker);
    EXPECT_EQ(worker, "late");
}

TEST(PageHandOffTest, TheIndexBuffersGoBackToTheWorkers) {
    PageHandOff handOff(3, {0, 1, 2});
    std::string worker = "first";
    handOff.Offer(0, worker);
    std::string index(5000, 'x');
    const char* indexBuffer = index.data();
    ASSERT_TRUE(handOff.Take(0, index));
    worker = "second";
    handOff.Offer(1, worker);
    EXPECT_EQ(worker.data(), indexBuffer);  // read the next file into it, not fresh memory
}

TEST(PageHandOffTest, PagesPastTheByteLimitAreLeftToTheIndex) {
    PageHandOff handOff(4, {0, 1, 2, 3}, 10);
    std::string a = "123456", b = "abcdef", c = "ABCDEF";
    handOff.Offer(0, a);
    handOff.Offer(1, b);  // 12 bytes held would pass 10
    EXPECT_EQ(b, "abcdef");
    std::string index;
    EXPECT_TRUE(handOff.Take(0, index));
    EXPECT_FALSE(handOff.Take(1, index));
    handOff.Offer(2, c);  // room again once the index has taken its page
    EXPECT_TRUE(handOff.Take(2, index));
    EXPECT_EQ(index, "ABCDEF");
}

// The index waits for pages the workers have not read yet, and for the close of the pages that
// will not come: it neither misses a page nor sleeps for ever.
TEST(PageHandOffTest, TheIndexWaitsForItsPagesOrForTheClose) {
    constexpr std::size_t kPages = 200;
    std::vector<std::size_t> wanted;
    for (std::size_t i = 0; i < kPages; ++i) {
        wanted.push_back(i);
    }
    PageHandOff handOff(kPages + 10, wanted);
    std::vector<std::string> got(kPages);
    std::vector<bool> handed(kPages);
    std::thread index([&] {
        std::string bytes;
        for (std::size_t k = 0; k < kPages; ++k) {
            handed[k] = handOff.Take(k, bytes);
            got[k] = handed[k] ? bytes : std::string();
        }
    });
    // Two workers, each the other's pages out of step, the last pages never offered.
    const auto work = [&](std::size_t first) {
        for (std::size_t i = first; i < kPages - 20; i += 2) {
            std::string bytes = "page " + std::to_string(i);
            i % 7 == 0 ? handOff.Decline(i) : handOff.Offer(i, bytes);
            std::this_thread::yield();
        }
    };
    std::thread odd(work, 1), even(work, 0);
    odd.join();
    even.join();
    handOff.Close();
    index.join();
    for (std::size_t k = 0; k < kPages; ++k) {
        const bool offered = k < kPages - 20 && k % 7 != 0;
        EXPECT_EQ(handed[k], offered) << k;
        EXPECT_EQ(got[k], offered ? "page " + std::to_string(k) : "") << k;
    }
}

}  // namespace
}  // namespace nbx
