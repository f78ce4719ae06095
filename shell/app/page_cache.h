#pragma once

// The pages the preview drew last, kept within a budget of bytes so that
// scrolling back and forth does not draw them again. A page is kept at one
// size: another zoom is another page.

#include <algorithm>
#include <cstddef>
#include <list>
#include <utility>

template <class Image>
class PageCache {
public:
    explicit PageCache(std::size_t budget) : budget_(budget) {}

    // An image larger than a third of the budget is not kept: the pages on
    // screen together must fit.
    bool Keeps(std::size_t bytes) const { return bytes <= budget_ / 3; }

    // The page drawn at that size, now the most recent; null when not kept.
    const Image* Find(int page, int width, int height) {
        const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
            return entry.page == page && entry.width == width && entry.height == height;
        });
        if (it == entries_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it);
        return &entries_.front().image;
    }

    // Keeps the image as the most recent (when Keeps allows), dropping the
    // least recent ones beyond the budget.
    const Image* Put(int page, int width, int height, Image image, std::size_t bytes) {
        if (!Keeps(bytes)) return nullptr;
        entries_.remove_if([&](const Entry& entry) { return entry.page == page; });
        entries_.push_front({page, width, height, bytes, std::move(image)});
        bytes_ = 0;
        for (const Entry& entry : entries_) bytes_ += entry.bytes;
        while (bytes_ > budget_) {
            bytes_ -= entries_.back().bytes;
            entries_.pop_back();
        }
        return &entries_.front().image;
    }

    void Clear() {
        entries_.clear();
        bytes_ = 0;
    }
    std::size_t Bytes() const { return bytes_; }
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        int page;
        int width;
        int height;
        std::size_t bytes;
        Image image;
    };

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::list<Entry> entries_;
};
