#include "cad/MTextColumnSets.h"

#include <string>

namespace cad {

bool MTextColumnSets::join(DrawingBuilder& builder, std::uint64_t handle,
                           std::string_view content) {
    const auto head = heads_.find(handle);
    if (head == heads_.end())
        return false;
    MText& first = builder.drawing().store<MText>()[head->second];
    if (first.columns.type == 1) {
        // Writers end each column but the last with its break, or leave it out.
        std::string joined(builder.drawing().text(first.content));
        if (!joined.ends_with("\\N"))
            joined += "\\N";
        joined += content;
        first.content = builder.intern(joined);
    }
    return true;
}

} // namespace cad
