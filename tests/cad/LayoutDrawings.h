#pragma once
// The drawings with layouts that tests/cad/layout_drawings.py writes with
// Debian's python3-ezdxf, made once per test program into a temporary folder
// that goes with the program.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace layouttest {

class GeneratedDrawings {
public:
    GeneratedDrawings() {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                             ("tessvane-layouts-" + std::to_string(::getpid()));
        const std::string command = "/usr/bin/python3 '" + std::string(TESSVANE_SOURCE_DIR) +
                                    "/tests/cad/layout_drawings.py' '" + folder.string() +
                                    "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0)
            folder_ = folder;
    }
    ~GeneratedDrawings() {
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }
    GeneratedDrawings(const GeneratedDrawings&) = delete;
    GeneratedDrawings& operator=(const GeneratedDrawings&) = delete;

    // The drawing's path, or an empty path where Python or ezdxf is missing.
    std::filesystem::path operator()(const std::string& name) const {
        return folder_.empty() ? folder_ : folder_ / name;
    }

private:
    std::filesystem::path folder_;
};

inline std::filesystem::path layoutDrawing(const std::string& name) {
    static const GeneratedDrawings drawings;
    return drawings(name);
}

} // namespace layouttest
