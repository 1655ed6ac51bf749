/*
 * Keeps one write position, the cursor, moving through a data area whose bounds come from the
 * manifest. Place must fill in those bounds before a RecordArea is built on them. Records and gaps
 * then advance the cursor, Finish clears what lies behind it, and WriteTable stores the addresses
 * that Add handed out. What goes into the image is also noted in the manifest, except the cleared
 * tail.
 */
#include "tools/fenmap-make-demo/RecordArea.h"

#include <stdexcept>

namespace fenmap::demo {

void RecordArea::Place(DataAreaManifest& manifest, const std::string& key, uint8_t tableBank,
                       uint16_t tableStart, uint32_t entries, uint8_t bank, uint16_t dataStart,
                       uint16_t dataEdge, uint32_t stride) {
    manifest.key = key;
    manifest.tableBank = tableBank;
    manifest.tableStart = tableStart;
    manifest.stride = stride;
    // The edge is exclusive: 111 entries of 4 bytes from 0x8000 give 0x81BC.
    manifest.tableEdge = static_cast<uint16_t>(tableStart + stride * entries);
    manifest.banks[0] = bank;
    manifest.banks[1] = static_cast<uint8_t>(bank + 1);
    manifest.dataStart = dataStart;
    manifest.dataEdge = dataEdge;
}

RecordArea::RecordArea(DataAreaManifest& manifest, BankImage& image)
    : manifest_(manifest), image_(image), cursor_(manifest.dataStart) {}

uint16_t RecordArea::Add(const std::vector<uint8_t>& bytes, const std::string& label) {
    const uint16_t at = cursor_;
    // The sum is made in 32 bits so it cannot wrap past 0xFFFF. A record may end exactly at the
    // edge: with an edge of 0xC000, 16 bytes at 0xBFF0 fit and 17 throw.
    if (static_cast<uint32_t>(at) + bytes.size() > manifest_.dataEdge) {
        throw std::logic_error("demo layout: data area " + manifest_.key + " is full at " + label);
    }
    image_.PutCpu(manifest_.banks[0], manifest_.banks[1], at, bytes, manifest_.key + " " + label);
    manifest_.records.push_back(RecordSpan{at, static_cast<uint32_t>(bytes.size()), label});
    cursor_ = static_cast<uint16_t>(at + bytes.size());
    return at;
}

void RecordArea::AddGap(const std::vector<uint8_t>& bytes, const std::string& label) {
    const uint16_t at = cursor_;
    image_.PutCpu(manifest_.banks[0], manifest_.banks[1], at, bytes, manifest_.key + " " + label);
    // Noted apart from the records, so LengthAt does not find a gap.
    manifest_.gaps.push_back(RecordSpan{at, static_cast<uint32_t>(bytes.size()), label});
    cursor_ = static_cast<uint16_t>(at + bytes.size());
}

void RecordArea::Finish(uint32_t minFree) {
    if (static_cast<uint32_t>(cursor_) + minFree > manifest_.dataEdge) {
        throw std::logic_error("demo layout: data area " + manifest_.key +
                               " leaves too little room (" + std::to_string(Used()) +
                               " bytes used)");
    }
    // The check above has shown that the cursor is not past the edge, so this size cannot be
    // negative.
    std::vector<uint8_t> zeros(manifest_.dataEdge - cursor_, 0);
    image_.PutCpu(manifest_.banks[0], manifest_.banks[1], cursor_, zeros,
                  manifest_.key + " free space");
}

void RecordArea::WriteTable(const std::vector<uint16_t>& pointers,
                            const std::vector<std::vector<uint8_t>>& extra) {
    manifest_.pointers = pointers;
    for (size_t i = 0; i < pointers.size(); ++i) {
        std::vector<uint8_t> entry(manifest_.stride, 0);
        // Low byte first: pointer 0x9A40 with extra {5, 2} and a stride of 4 becomes 40 9A 05 02.
        // Missing extra bytes stay zero.
        entry[0] = static_cast<uint8_t>(pointers[i] & 0xFF);
        entry[1] = static_cast<uint8_t>(pointers[i] >> 8);
        if (i < extra.size()) {
            for (size_t k = 0; k < extra[i].size() && k + 2 < entry.size(); ++k) {
                entry[k + 2] = extra[i][k];
            }
        }
        const uint16_t cpu = static_cast<uint16_t>(manifest_.tableStart + i * manifest_.stride);
        // Table entries are taken as mapped at 0x8000: a table running past
        // 0xBFFF continues in the next bank.
        const uint32_t offset = manifest_.tableBank * 0x4000u + (cpu & 0x7FFFu) + 16u;
        image_.Put(offset, entry, manifest_.key + " table");
    }
    // The caller must pass exactly as many pointers as Place was given entries.
    if (manifest_.tableStart + pointers.size() * manifest_.stride != manifest_.tableEdge) {
        throw std::logic_error("demo layout: table " + manifest_.key + " has the wrong size");
    }
}

uint32_t RecordArea::LengthAt(uint16_t address) const {
    for (const RecordSpan& r : manifest_.records) {
        if (r.address == address) {
            return r.length;
        }
    }
    return 0;
}

}  // namespace fenmap::demo
