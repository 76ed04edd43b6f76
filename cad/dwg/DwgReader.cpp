#include "cad/dwg/DwgReader.h"

#include "cad/DwgSignature.h"
#include "cad/MappedFile.h"
#include "cad/ReadError.h"
#include "cad/dwg/DwgEntities.h"
#include "cad/dwg/DwgLayouts.h"
#include "cad/dwg/DwgTables.h"

#include <optional>

namespace cad {

namespace dwg {

DwgReaderContext::DwgReaderContext(std::span<const std::uint8_t> fileBytes, Drawing& drawing)
    : bytes(fileBytes), file(readDwgDirectory(fileBytes, decoder)), builder(drawing) {
    if (!file.objectSection.empty())
        bytes = file.objectSection;
}

EntityProps DwgReaderContext::props(const DwgObject& object) {
    const auto& common = object.common;
    EntityProps p;
    p.handle = object.handle;
    p.layer = lookup(layers, common.layer, kLayerZero);
    switch (common.linetypeFlags) {
    case 1:
        p.linetype = kLinetypeByBlock;
        break;
    case 2:
        p.linetype = kLinetypeContinuous;
        break;
    case 3:
        p.linetype = lookup(linetypes, common.linetype, kLinetypeByLayer);
        break;
    default:
        p.linetype = kLinetypeByLayer;
        break;
    }
    p.color = common.rgb != kNoRgb ? Color::fromRgbValue(common.rgb)
                                   : Color::fromColorNumber(std::abs(common.colorNumber));
    p.linetypeScale = float(std::clamp(common.linetypeScale, -1e30, 1e30));
    p.lineweight = common.lineweight;
    p.invisible = common.invisible;
    return p;
}

void DwgReaderContext::unread(int type) {
    builder.unread(objectType(file, type).name);
}

namespace {

// A file of which most objects cannot be read is taken as damaged.
void checkFailures(std::size_t failed, std::size_t total, const std::optional<ReadError>& first) {
    if (first && failed * 2 > total)
        throw ReadError(std::string("most objects cannot be read; the first: ") + first->what());
}

// The first pass: the common part of every object, for its type and owner.
void indexObjects(DwgReaderContext& c) {
    std::size_t failed = 0;
    std::optional<ReadError> first;
    c.objects.reserve(c.file.objects.size());
    for (const auto& location : c.file.objects) {
        try {
            const DwgObject o = readObject(c.file, c.bytes, location.offset, c.codings());
            ObjectEntry entry{location.offset, o.handle, o.type, o.entity, o.common.mode, o.owner};
            if (entry.entity && entry.mode == EntityMode::Owned)
                c.children[entry.owner].push_back(c.objects.size());
            c.objects.push_back(entry);
        } catch (const ReadError& error) {
            const auto* typed = dynamic_cast<const ObjectReadError*>(&error);
            c.builder.unread(typed ? objectType(c.file, typed->type).name : "UNKNOWN");
            ++failed;
            if (!first)
                first = error;
        }
    }
    checkFailures(failed, c.file.objects.size(), first);
}

void readTables(DwgReaderContext& c) {
    for (int pass = 0; pass < kTablePasses; ++pass)
        for (const auto& entry : c.objects) {
            if (!tableEntryInPass(c.file, entry.type, pass))
                continue;
            try {
                DwgObject o = c.read(entry);
                readTableEntry(c, o);
            } catch (const ReadError&) {
                // An unreadable entry is left out; what names it gets a default.
                c.unread(entry.type);
            }
        }
    resolveLinetypeStyles(c);
}

// Where a top-level entity goes: true with `owner` set for model space
// (kNoBlock) or a block (paper spaces among them); false for entities that
// other entities own (vertices, attributes, sequence ends) and for those whose
// block the file does not hold.
bool placeOf(const DwgReaderContext& c, const ObjectEntry& entry, BlockIndex& owner) {
    if (entry.type == kBlock || entry.type == kEndBlock || entry.type == kSeqEnd)
        return false;
    if (entry.mode == EntityMode::ModelSpace) {
        owner = kNoBlock;
        return true;
    }
    const bool paperSpace = entry.mode == EntityMode::PaperSpace;
    if (!paperSpace && entry.mode != EntityMode::Owned)
        return false;
    if (!paperSpace && entry.owner == c.modelSpaceBlock) {
        owner = kNoBlock;
        return true;
    }
    auto it = c.blocks.find(paperSpace ? c.paperSpaceBlock : entry.owner);
    if (it == c.blocks.end())
        return false;
    owner = it->second;
    return true;
}

// Draws an entity from the graphics its object carries, where it carries any.
bool drawGraphicsOf(DwgReaderContext& c, const ObjectEntry& entry, const ObjectType& type,
                    BlockIndex owner) {
    try {
        DwgObject o = c.read(entry);
        return readProxyGraphics(c, o, owner, type.name);
    } catch (const ReadError&) {
        return false;
    }
}

void readEntity(DwgReaderContext& c, const ObjectEntry& entry, const ObjectType& type,
                BlockIndex owner) {
    try {
        DwgObject o = c.read(entry);
        type.reader(c, o, owner);
    } catch (const ReadError&) {
        // An entity its reader cannot read is drawn from its graphics if it has
        // any, or left out; the drawing keeps the others.
        if (!drawGraphicsOf(c, entry, type, owner))
            c.unread(entry.type);
    }
}

void readEntities(DwgReaderContext& c) {
    for (const auto& entry : c.objects) {
        BlockIndex owner = kNoBlock;
        if (!entry.entity || !placeOf(c, entry, owner))
            continue;
        const ObjectType type = objectType(c.file, entry.type);
        if (type.reader)
            readEntity(c, entry, type, owner);
        else if (!drawGraphicsOf(c, entry, type, owner) && owner == kNoBlock)
            c.builder.skip(type.name);
    }
}

Drawing readDwgData(std::span<const std::uint8_t> bytes) {
    Drawing drawing;
    drawing.format = FileFormat::Dwg;
    DwgReaderContext c(bytes, drawing);
    drawing.header.version = c.file.version;
    drawing.header.codePage = c.file.codePage;
    indexObjects(c);
    readTables(c);
    readLayouts(c);
    readEntities(c);
    c.builder.finish();
    return drawing;
}

} // namespace

} // namespace dwg

Drawing readDwg(std::span<const std::uint8_t> bytes) {
    if (!startsLikeDwg(bytes))
        throw ReadError("not a DWG drawing");
    try {
        return dwg::readDwgData(bytes);
    } catch (const UnsupportedRelease&) {
        throw;
    } catch (const ReadError& error) {
        throw ReadError(std::string("the file is damaged: ") + error.what());
    }
}

Drawing readDwgFile(const std::string& path) {
    MappedFile file(path);
    try {
        return readDwg(file.bytes());
    } catch (const UnsupportedRelease& error) {
        throw UnsupportedRelease(path + ": " + error.what());
    } catch (const ReadError& error) {
        throw ReadError(path + ": " + error.what());
    }
}

} // namespace cad
