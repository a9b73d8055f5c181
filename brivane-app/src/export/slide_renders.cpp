#include "brivane-app/src/export/slide_renders.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include "brivane-app/src/error_text.hpp"
#include "brivane-app/src/document/worker_pool.hpp"
#include "brivane-core/src/out_of_memory.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-render/src/gpu_backend/huge_pages.hpp"
#include "brivane-render/src/headless/headless_renderer.hpp"

namespace brivane::app::export_ {
namespace {

using Outcome = std::expected<Commit, ExportError>;

// Render targets in use at once: the calling thread renders into one while a
// worker reads the other back, which it starts at once; a third would hold
// another whole frame for little gain. Fresh pixel memory costs more than
// drawing, so they are kept for the next slides.
constexpr unsigned max_targets = 2;

ExportError out_of_memory() { return {"out of memory"}; }

// What the calling thread and the workers share, under one mutex.
class Slides {
public:
    Slides(std::size_t count, unsigned limit)
        : outcomes_(count), limit_(limit), max_targets_(std::min(limit_, max_targets)) {}

    // Waits for room for one more slide in flight and for a target to render
    // it into, and takes them: a spare target, else leave to make a new one.
    // Finished slides wait for the slower ones before them to be committed;
    // so that they cannot pile up behind one, no slide starts more than twice
    // the limit ahead of the first uncommitted one. False once a failure is
    // known.
    bool reserve(std::optional<render::RenderTarget>& target) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] {
            return failure_ || (in_flight_ < limit_ && reserved_ - committed_ < 2 * std::size_t(limit_) &&
                                (!spare_targets_.empty() || targets_ < max_targets_));
        });
        if (failure_) return false;
        ++in_flight_;
        ++reserved_;
        if (spare_targets_.empty()) {
            ++targets_;
        } else {
            target = std::move(spare_targets_.back());
            spare_targets_.pop_back();
        }
        return true;
    }

    // A target whose pixels were read, free for the next slide.
    void give_back(render::RenderTarget target) {
        std::lock_guard lock(mutex_);
        spare_targets_.push_back(std::move(target));
        changed_.notify_all();
    }

    // An input to read a slide into: a spare one, else a new empty one. There
    // are never more than slides in flight.
    std::vector<std::uint8_t> take_input() {
        std::lock_guard lock(mutex_);
        if (spare_inputs_.empty()) return {};
        std::vector<std::uint8_t> input = std::move(spare_inputs_.back());
        spare_inputs_.pop_back();
        return input;
    }

    void give_back(std::vector<std::uint8_t> input) {
        std::lock_guard lock(mutex_);
        spare_inputs_.push_back(std::move(input));
    }

    bool failed() {
        std::lock_guard lock(mutex_);
        return failure_.has_value();
    }

    // The outcome of a reserved slide; then commits whatever is ready in
    // order, unless another thread is committing (it then takes this one too).
    void deliver(std::size_t index, Outcome outcome) {
        {
            std::lock_guard lock(mutex_);
            outcomes_[index] = std::move(outcome);
            --in_flight_;
            changed_.notify_all();
            if (committing_) return;
            committing_ = true;
        }
        for (;;) {
            Outcome next;
            {
                std::lock_guard lock(mutex_);
                if (failure_ || committed_ == outcomes_.size() || !outcomes_[committed_]) {
                    committing_ = false;
                    changed_.notify_all();
                    return;
                }
                next = std::move(*outcomes_[committed_]);
                outcomes_[committed_].reset();
            }
            std::expected<void, ExportError> done =
                next ? or_out_of_memory(std::move(*next), out_of_memory) : std::unexpected(std::move(next.error()));
            std::lock_guard lock(mutex_);
            if (!done) failure_ = std::move(done.error());
            ++committed_;
            changed_.notify_all();
        }
    }

    // Waits until every reserved slide is committed, or a failure is known
    // and nothing is still running.
    std::expected<void, ExportError> wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] {
            return in_flight_ == 0 && !committing_ && (failure_ || committed_ == reserved_);
        });
        if (failure_) return std::unexpected(*failure_);
        return {};
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<Outcome>> outcomes_;  // by slide, until committed
    std::vector<render::RenderTarget> spare_targets_;
    std::vector<std::vector<std::uint8_t>> spare_inputs_;
    std::optional<ExportError> failure_;  // the earliest slide's, in deck order
    const unsigned limit_;
    const unsigned max_targets_;
    unsigned targets_ = 0;  // made so far
    unsigned in_flight_ = 0;
    std::size_t reserved_ = 0;
    std::size_t committed_ = 0;
    bool committing_ = false;
};

}  // namespace

std::expected<void, ExportError> render_slides(const model::Deck& deck, const render::RenderAssets& assets,
                                               const Progress& progress, unsigned workers, const ReadPixels& read,
                                               const Finish& finish) {
    render::HeadlessRenderer renderer = BRIVANE_TRY_MAP(render::HeadlessRenderer::create(), as_error<ExportError>);
    const std::size_t count = deck.slides.size();
    const unsigned in_flight = std::clamp(workers, 1u, max_slides_in_flight);
    Slides slides(count, in_flight);
    {
        // Declared after `slides`: dropping it first lets every task end.
        document::WorkerPool pool(in_flight);
        for (std::size_t index = 0; index < count && !slides.failed(); ++index) {
            const model::Slide& slide = deck.slides[index];
            if (progress) progress(index + 1, count);
            std::optional<render::RenderTarget> target;
            if (!slides.reserve(target)) break;

            auto size = slide_pixels(slide, render::HeadlessRenderer::max_dimension());
            if (!size) {
                slides.deliver(index, std::unexpected(slide_failure(index + 1, size.error())));
                break;
            }
            auto rendered =
                renderer.render_slide_into(slide, assets, size->width, size->height, export_scale, target);
            if (!rendered) {
                slides.deliver(index, std::unexpected(as_error<ExportError>(rendered.error())));
                break;
            }
            pool.submit([&slides, &read, &finish, index, size = *size, target = std::move(*target)]() mutable {
                std::vector<std::uint8_t> input = slides.take_input();
                Outcome outcome = or_out_of_memory(
                    [&]() -> Outcome {
                        read(target, input);
                        slides.give_back(std::move(target));
                        // A failure before this slide: its work would be dropped.
                        if (slides.failed()) return std::unexpected(ExportError{});
                        return finish(index, input, size);
                    },
                    out_of_memory);
                slides.give_back(std::move(input));
                slides.deliver(index, std::move(outcome));
            });
        }
    }
    return slides.wait();
}

std::span<std::uint8_t> page_buffer(std::vector<std::uint8_t>& input, std::size_t size) {
    if (input.capacity() < size) {
        input = {};  // the smaller buffer goes before the larger one is made
        input.reserve(size);
        render::advise_huge_pages(input.data(), size);
    }
    input.resize(size);
    return input;
}

}  // namespace brivane::app::export_
