// The pipeline both picture exports share: how much of the pages it holds at
// once, whatever the number of workers.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-app/src/export/slide_renders.hpp"
#include "brivane-app/tests/export/export_fixture.hpp"

namespace brivane::app::export_ {
namespace {

// However many workers are asked for, at most max_slides_in_flight inputs
// are ever made or in use at once, each slide is read and finished once, and
// while the first slide is slow the others do not run far ahead of it: what
// they finished waits, holding its page, until the first is committed.
TEST(RenderSlides, HoldsAFewInputsAndPagesWhateverTheWorkers) {
    const model::Deck deck = test::small_deck(24, 96, 54);
    std::mutex mutex;
    unsigned made = 0, in_use = 0, most_in_use = 0;
    std::size_t read_count = 0, most_ahead = 0;
    std::vector<std::size_t> finished, committed;
    const ReadPixels read = [&](const render::RenderTarget& target, std::vector<std::uint8_t>& input) {
        std::lock_guard lock(mutex);
        if (input.capacity() == 0) ++made;
        most_in_use = std::max(most_in_use, ++in_use);
        most_ahead = std::max(most_ahead, ++read_count - committed.size());
        page_buffer(input, std::size_t(target.width()) * target.height());
    };
    const Finish finish = [&](std::size_t index, std::span<const std::uint8_t> input,
                              SlidePixels size) -> std::expected<Commit, ExportError> {
        // Long enough for every other slide to finish, were nothing holding them.
        if (index == 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::lock_guard lock(mutex);
        EXPECT_EQ(input.size(), std::size_t(size.width) * size.height);
        --in_use;
        finished.push_back(index);
        return Commit([&mutex, &committed, index]() -> std::expected<void, ExportError> {
            std::lock_guard lock(mutex);
            committed.push_back(index);
            return {};
        });
    };
    ASSERT_TRUE(render_slides(deck, {}, {}, 16, read, finish).has_value());
    EXPECT_LE(made, max_slides_in_flight);
    EXPECT_LE(most_in_use, max_slides_in_flight);
    EXPECT_LE(most_ahead, 2 * std::size_t(max_slides_in_flight));
    std::ranges::sort(finished);
    std::vector<std::size_t> every(24);
    for (std::size_t i = 0; i < every.size(); ++i) every[i] = i;
    EXPECT_EQ(finished, every);
    EXPECT_EQ(committed, every);
}

}  // namespace
}  // namespace brivane::app::export_
