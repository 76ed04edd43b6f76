// Writes small hand-built DWG drawings of the paged releases, and drawings with
// layouts and with multi-line texts, into the folder given on the command line,
// as starting inputs for fuzzing the DWG reader (and to look at).

#include "tests/cad/dwg/DwgFileBuilder.h"
#include "tests/cad/dwg/DwgLayoutObjects.h"
#include "tests/cad/dwg/DwgMTextObjects.h"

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

// Writes one seed into the folder; false, with a message, when it cannot.
bool writeSeed(const char* program, const std::string& folder, const char* name,
               const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (out)
        return true;
    std::fprintf(stderr, "%s: cannot write %s\n", program, name);
    return false;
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
    for (const auto& [name, release] : seeds)
        if (!writeSeed(argv[0], argv[1], name, dwgFileOf(seedObjects(release), release)))
            return 1;
    // Two layouts with paper space and a viewport.
    const std::pair<const char*, Release> layoutSeeds[] = {{"layouts2000.dwg", Release::R2000},
                                                           {"layouts2018.dwg", Release::R2018}};
    for (const auto& [name, release] : layoutSeeds)
        if (!writeSeed(argv[0], argv[1], name, dwgFileOf(layoutDrawingObjects(release), release)))
            return 1;
    // Texts with background fills and columns, in each form of the columns.
    const std::pair<const char*, Release> mtextSeeds[] = {{"mtext2004.dwg", Release::R2004},
                                                          {"mtext2013.dwg", Release::R2013},
                                                          {"mtext2018.dwg", Release::R2018}};
    for (const auto& [name, release] : mtextSeeds)
        if (!writeSeed(argv[0], argv[1], name, dwgFileOf(mtextDrawingObjects(release), release)))
            return 1;
    return 0;
}
