#pragma once
// Which layout of a drawing `tessvane-render --layout` draws.

#include "cad/Drawing.h"

#include <optional>
#include <string>

// The index of the layout `choice` names: by its name (letter case aside) or,
// when no layout has that name, by its number in tab order counted from 1.
std::optional<std::size_t> chooseLayout(const cad::Drawing& drawing, const std::string& choice);

// The drawing's layout names in tab order, separated by commas, for messages.
std::string layoutNames(const cad::Drawing& drawing);
