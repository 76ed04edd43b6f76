#pragma once
// The column sets of releases 2007 to 2013: the MTEXT entity that heads a set
// names, in its extended data, the MTEXT entities that hold its further
// columns, which files store after it. A set counts, and draws, as the one
// MTEXT that heads it: the texts of a static set's further columns join the
// head's at column breaks; a flowing set's head holds the whole text.

#include "cad/DrawingBuilder.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>

namespace cad {

class MTextColumnSets {
public:
    // Adds an MTEXT through `addMText` (the reader's own adding, which may
    // leave it out) as the head of a set whose further columns are the MTEXT
    // entities `holders` (none where it heads no set).
    template <class Add>
    void add(DrawingBuilder& builder, std::span<const std::uint64_t> holders, Add&& addMText) {
        const auto& store = builder.drawing().store<MText>();
        const auto index = std::uint32_t(store.size());
        addMText();
        if (store.size() > index)
            for (const std::uint64_t holder : holders)
                heads_[holder] = index;
    }
    // True when the MTEXT `handle` holds a further column of a set read before;
    // its text `content` (UTF-8) then joins the head's where the set is static.
    bool join(DrawingBuilder& builder, std::uint64_t handle, std::string_view content);

private:
    // By the handle of each further column, the index of its set's head.
    std::unordered_map<std::uint64_t, std::uint32_t> heads_;
};

} // namespace cad
