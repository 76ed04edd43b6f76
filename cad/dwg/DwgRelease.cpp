#include "cad/dwg/DwgRelease.h"

#include "cad/ReadError.h"

#include <array>

namespace cad::dwg {

namespace {

struct KnownVersion {
    std::string_view version;
    std::string_view name;
    bool read;
    Release release;
};

constexpr std::array<KnownVersion, 16> kVersions{{
    {"AC1.50", "2.05", false, Release::R13},
    {"AC2.10", "2.10", false, Release::R13},
    {"AC1001", "2.5", false, Release::R13},
    {"AC1002", "2.6", false, Release::R13},
    {"AC1003", "9", false, Release::R13},
    {"AC1004", "10", false, Release::R13},
    {"AC1006", "10", false, Release::R13},
    {"AC1009", "R11/R12", false, Release::R13},
    {"AC1012", "R13", true, Release::R13},
    {"AC1014", "R14", true, Release::R14},
    {"AC1015", "2000", true, Release::R2000},
    {"AC1018", "2004", true, Release::R2004},
    {"AC1021", "2007", true, Release::R2007},
    {"AC1024", "2010", true, Release::R2010},
    {"AC1027", "2013", true, Release::R2013},
    {"AC1032", "2018", true, Release::R2018},
}};

} // namespace

Release releaseOfVersion(std::string_view version) {
    for (const auto& known : kVersions) {
        if (known.version != version)
            continue;
        if (!known.read)
            throw UnsupportedRelease("DWG release " + std::string(known.name) + " (" +
                                     std::string(version) + ") is not supported");
        return known.release;
    }
    throw ReadError("its version string names no DWG release");
}

} // namespace cad::dwg
