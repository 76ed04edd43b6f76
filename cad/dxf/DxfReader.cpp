/*
 * Reads a whole DXF into a Drawing. It first rejects empty data and DWG data, then walks each
 * SECTION, handing it to the reader that its name selects. After all sections it draws the queued
 * multileaders and finishes the builder. The file variant maps the file, lets the reader release
 * pages it has passed, and puts the path in front of any ReadError message.
 */
#include "cad/dxf/DxfReader.h"

#include "cad/DwgSignature.h"
#include "cad/MappedFile.h"
#include "cad/ReadError.h"
#include "cad/dxf/DxfEntities.h"
#include "cad/dxf/DxfSections.h"

namespace cad::dxf {

namespace {

using SectionReader = void (*)(DxfReaderContext&);

// Section names not listed here are skipped, not rejected.
SectionReader sectionReader(std::string_view name) {
    if (name == "HEADER")
        return readHeaderSection;
    if (name == "TABLES")
        return readTablesSection;
    if (name == "BLOCKS")
        return readBlocksSection;
    if (name == "ENTITIES")
        return readEntitiesSection;
    if (name == "OBJECTS")
        return readObjectsSection;
    return skipSection; // CLASSES, THUMBNAILIMAGE, ACDSDATA, ...
}

void readSections(DxfReaderContext& c) {
    bool anySection = false;
    // Outside sections, only comments (999), SECTION and EOF are accepted; any other group fails
    // with its position.
    while (c.next()) {
        if (c.group.code == 999)
            continue; // a comment
        if (c.group.code != 0)
            c.fail("a section was expected, found group code " + std::to_string(c.group.code));
        // EOF stops reading even if data follows it; without an EOF, reading stops when the groups
        // run out.
        if (c.name() == "EOF")
            break;
        if (c.name() != "SECTION")
            c.fail("a section was expected, found " + std::string(c.name()));
        c.sectionStart = c.group.position;
        // The section name must be the very next group, with code 2; a fault is reported at the
        // SECTION group.
        if (!c.next() || c.group.code != 2)
            c.tokens.failAt(c.sectionStart, "the section has no name");
        c.section = c.name();
        sectionReader(c.section)(c);
        anySection = true;
    }
    // Data with no section, such as a lone 0/EOF pair, is rejected as not a drawing.
    if (!anySection)
        throw ReadError("the file holds no DXF sections");
}

Drawing readDxfData(std::span<const std::uint8_t> bytes, MappedFile* file, DxfScanAhead scanAhead) {
    if (bytes.empty())
        throw ReadError("the file is empty");
    if (startsLikeDwg(bytes))
        throw ReadError("this is a DWG drawing, not a DXF file");
    Drawing drawing;
    DxfReaderContext context(bytes, drawing, scanAhead);
    // The mark says how the text is stored, whatever the header says.
    if (context.tokens.utf8Marked())
        context.decoder.setUtf8();
    // The callback releases the mapped file up to the current group. It captures context by
    // reference, so it is valid only during this call.
    if (file)
        context.releaseConsumed = [file, &context] { file->release(context.tokens.groupOffset()); };
    readSections(context);
    // Multileaders are drawn only after every section is read, because their styles come from
    // OBJECTS.
    composeMultileaders(context);
    context.builder.finish();
    drawing.format = FileFormat::Dxf;
    return drawing;
}

} // namespace

} // namespace cad::dxf

namespace cad {

Drawing readDxf(std::span<const std::uint8_t> bytes, dxf::DxfScanAhead scanAhead) {
    return dxf::readDxfData(bytes, nullptr, scanAhead);
}

Drawing readDxfFile(const std::string& path, dxf::DxfScanAhead scanAhead) {
    MappedFile file(path);
    try {
        return dxf::readDxfData(file.bytes(), &file, scanAhead);
    } catch (const ReadError& error) {
        // Only ReadError gets the path added; a failure in the MappedFile constructor, which runs
        // outside the try, propagates unchanged.
        throw ReadError(path + ": " + error.what());
    }
}

} // namespace cad
