#include "LayoutChoice.h"

#include "cad/Names.h"

#include <charconv>

std::optional<std::size_t> chooseLayout(const cad::Drawing& drawing, const std::string& choice) {
    const auto& layouts = drawing.layouts;
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if (cad::sameName(drawing.text(layouts[i].name), choice))
            return i;
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(choice.data(), choice.data() + choice.size(), number);
    if (error == std::errc() && end == choice.data() + choice.size() && number >= 1 &&
        number <= layouts.size())
        return number - 1;
    return std::nullopt;
}

std::string layoutNames(const cad::Drawing& drawing) {
    std::string names;
    for (const cad::Layout& layout : drawing.layouts)
        names += (names.empty() ? "" : ", ") + std::string(drawing.text(layout.name));
    return names;
}
