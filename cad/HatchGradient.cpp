/*
 * Turns a gradient pattern name read from a file into a GradientPattern by matching it against a
 * fixed table with sameName. A name not in the table gives Linear, so this never returns None.
 */
#include "cad/HatchGradient.h"

#include "cad/Names.h"

namespace cad {

GradientPattern gradientPatternNamed(std::string_view name) {
    constexpr std::pair<std::string_view, GradientPattern> kNames[] = {
        {"LINEAR", GradientPattern::Linear},
        {"CYLINDER", GradientPattern::Cylinder},
        {"INVCYLINDER", GradientPattern::InvCylinder},
        {"SPHERICAL", GradientPattern::Spherical},
        {"INVSPHERICAL", GradientPattern::InvSpherical},
        {"HEMISPHERICAL", GradientPattern::Hemispherical},
        {"INVHEMISPHERICAL", GradientPattern::InvHemispherical},
        {"CURVED", GradientPattern::Curved},
        {"INVCURVED", GradientPattern::InvCurved},
    };
    for (const auto& [known, pattern] : kNames)
        if (sameName(name, known))
            return pattern;
    return GradientPattern::Linear;
}

} // namespace cad
