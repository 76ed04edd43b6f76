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
    {"R2010", "2010", "AC1024"},     {"R2013", "2013", "AC1027"}, {"R2018", "2018", "AC1032"},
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

inline std::filesystem::path dxfTwin(std::filesystem::path dwg) {
    return dwg.replace_extension(".dxf");
}

// What may differ between twins that were saved from different states of
// their drawing.
enum class TwinAspect { Layers, Extents };

// The DWG of BLOCKPOLARPARAMETER holds two more lines in its block than the
// DXF; the DXF of the 2018 Leader puts the leader on a layer "0 @ 1" that the
// DWG does not have.
inline bool twinsDifferIn(const std::filesystem::path& dwg, TwinAspect aspect) {
    const std::string name = dwg.parent_path().filename().string() + "/" + dwg.filename().string();
    if (aspect == TwinAspect::Extents)
        return name == "2018/BLOCKPOLARPARAMETER.dwg";
    return name == "2018/Leader.dwg";
}

} // namespace corpustest
