// Writes small hand-built DWG drawings of the paged releases into the folder
// given on the command line, as starting inputs for fuzzing the DWG reader.

#include "tests/cad/dwg/DwgFileBuilder.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace dwgtest;

namespace {

// A layer, a line, a text, a block with a line and an insert of it, in the
// order of their handles, as the object map needs them.
std::vector<Object> seedObjects(Release release) {
    return {layer(0x10, "Walls", 5, release),
            line(0x40, 1, 2, 3, 4),
            plainText(0x41, 7, 8, 2.5, "Plan B", release),
            blockHeader(0x50, "Box", release),
            ownedBy(0x50, line(0x51, 0, 0, 2, 1)),
            insert(0x70, 0x50, 10, 20, 3)};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::pair<const char*, Release> seeds[] = {
        {"release2007.dwg", Release::R2007},
        {"release2010.dwg", Release::R2010},
        {"release2013.dwg", Release::R2013},
        {"release2018.dwg", Release::R2018},
    };
    for (const auto& [name, release] : seeds) {
        const auto bytes = dwgFileOf(seedObjects(release), release);
        std::ofstream out(std::string(argv[1]) + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], name);
            return 1;
        }
    }
    return 0;
}
