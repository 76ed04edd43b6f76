#pragma once
// The DWG releases whose files differ in layout, in the order they came out,
// and the version strings files open with.

#include <cstdint>
#include <string>
#include <string_view>

namespace cad::dwg {

class Release {
public:
    enum Id : std::uint8_t { R13, R14, R2000, R2004, R2007, R2010, R2013, R2018 };

    constexpr Release(Id id = R2000) : id_(id) {}

    // True for this release and every later one: the test of every field that
    // a release added.
    constexpr bool since(Release first) const { return id_ >= first.id_; }
    constexpr Id id() const { return id_; }
    friend constexpr bool operator==(Release, Release) = default;

private:
    Id id_;
};

// The release of a version string ("AC1015"). Throws UnsupportedRelease naming
// the release for the version strings of releases this reader does not read,
// and ReadError for a version string that names no release.
Release releaseOfVersion(std::string_view version);

} // namespace cad::dwg
