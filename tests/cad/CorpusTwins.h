#pragma once
// The release folders of the shared drawing corpus and the DXF twins that stand
// beside its DWG drawings, for the tests of both readers and of the renderer.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace corpustest {

inline std::filesystem::path corpus() {
    return std::filesystem::path(TESSVANE_SOURCE_DIR) / ".." / "shared" / "corpus";
}

struct ReleaseFolder {
    const char* name;    // for test names
    const char* folder;  // under the corpus
    const char* version; // the DWG version string
    // False where the twins' DXF writer stored entities of classes it did not
    // know as proxies (release R14).
    bool twinsKeepClasses = true;
};

inline constexpr ReleaseFolder kDwgReleases[] = {
    {"R14", "r14", "AC1014", false}, {"R2000", "2000", "AC1015"}, {"R2004", "2004", "AC1018"},
    {"R2007", "2007", "AC1021"},     {"R2010", "2010", "AC1024"}, {"R2013", "2013", "AC1027"},
    {"R2018", "2018", "AC1032"},
};

// The DWG drawings of one release folder, sorted.
inline std::vector<std::filesystem::path> drawingsOf(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    const auto dir = corpus() / folder;
    if (!std::filesystem::is_directory(dir))
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".dwg")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The DXF files of the same drawing as `dwg`: the one of the same name, and for
// the 2018 drawing geoloc also its DXF of release 2007.
inline std::vector<std::filesystem::path> dxfTwins(const std::filesystem::path& dwg) {
    std::vector<std::filesystem::path> twins;
    auto twin = dwg;
    if (std::filesystem::exists(twin.replace_extension(".dxf")))
        twins.push_back(twin);
    const auto release2007 = dwg.parent_path() / "geoloc_AC1021.dxf";
    if (dwg.filename() == "geoloc.dwg" && std::filesystem::exists(release2007))
        twins.push_back(release2007);
    return twins;
}

// What may differ between twins that were saved from different states of
// their drawing.
enum class TwinAspect { Layers, Extents, Layouts };

// The DWG of BLOCKPOLARPARAMETER holds two more lines in its block than the
// DXF; the DXF of the 2007 Helix holds another spline (44 control points
// against 52) approximating the helix; the DXF of the 2018 Leader puts the
// leader on a layer "0 @ 1" that the DWG does not have; the DXF of release R14
// holds none of the (empty) layouts of its DWG.
inline bool twinsDifferIn(const std::filesystem::path& dwg, TwinAspect aspect) {
    const std::string name = dwg.parent_path().filename().string() + "/" + dwg.filename().string();
    if (aspect == TwinAspect::Extents)
        return name == "2018/BLOCKPOLARPARAMETER.dwg" || name == "2007/Helix.dwg";
    if (aspect == TwinAspect::Layouts)
        return name.starts_with("r14/");
    return name == "2018/Leader.dwg";
}

} // namespace corpustest
