#pragma once
// Growth of the big stores and pools while a reader fills them. A store grows to
// twice its size in a new buffer. The buffers are left on ordinary pages: asking
// for huge pages made the first use of a large drawing's memory faster at best
// and several times slower where the system had to find or back whole 2 MB
// pages, on virtual machines most of all.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace cad {

// Gives the whole pages inside [data, data + bytes) back to the system: their
// contents are not needed any more (they read as zeros if touched again).
void releasePages(const void* data, std::size_t bytes);

// Appends `from` to `to` a few megabytes at a time, `transform`ing each
// element on the way, and gives back the pages of `from` already copied, so
// that joining two big stores needs hardly more memory than the joined one.
// `from` is left empty.
template <class T, class Transform>
void appendReleasing(std::vector<T>& to, std::vector<T>& from, Transform&& transform) {
    constexpr std::size_t kChunk = (std::size_t(4) << 20) / sizeof(T);
    to.reserve(to.size() + from.size());
    for (std::size_t at = 0; at < from.size(); at += kChunk) {
        const std::size_t end = std::min(from.size(), at + kChunk);
        for (std::size_t i = at; i < end; ++i)
            to.push_back(transform(from[i]));
        releasePages(from.data() + at, (end - at) * sizeof(T));
    }
    std::vector<T>().swap(from);
}
// The same, each element as it is.
template <class T> void appendReleasing(std::vector<T>& to, std::vector<T>& from) {
    appendReleasing(to, from, [](const T& item) { return item; });
}

// Makes room for one more element.
template <class T> void growForOneMore(std::vector<T>& v) {
    if (v.size() < v.capacity())
        return;
    constexpr std::size_t kFirst = 64;
    std::vector<T> bigger;
    bigger.reserve(std::max(kFirst, v.capacity() * 2));
    bigger.insert(bigger.end(), std::make_move_iterator(v.begin()),
                  std::make_move_iterator(v.end()));
    v.swap(bigger);
    // A big old buffer's pages go back to the system now: the heap may keep its
    // addresses for later allocations, but the drawing's peak memory should not
    // hold every buffer it outgrew. Small ones are soon used again as they are.
    constexpr std::size_t kReleaseFrom = std::size_t(4) << 20;
    if (bigger.capacity() * sizeof(T) >= kReleaseFrom) {
        bigger.clear();
        releasePages(bigger.data(), bigger.capacity() * sizeof(T));
    }
}

template <class T> void appendGrowing(std::vector<T>& v, T&& value) {
    growForOneMore(v);
    v.push_back(std::move(value));
}
template <class T> void appendGrowing(std::vector<T>& v, const T& value) {
    growForOneMore(v);
    v.push_back(value);
}

// Appends to a pool and extends the range that names an entity's part of it;
// returns the new element's index (pointers would not survive the next append).
template <class T, class Range>
std::size_t appendToRange(std::vector<T>& pool, Range& range, const T& value = T{}) {
    if (range.count == 0)
        range.first = std::uint32_t(pool.size());
    appendGrowing(pool, value);
    ++range.count;
    return pool.size() - 1;
}

} // namespace cad
