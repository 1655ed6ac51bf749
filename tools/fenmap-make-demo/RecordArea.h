#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/fenmap-make-demo/BankImage.h"
#include "tools/fenmap-make-demo/DemoManifest.h"

namespace fenmap::demo {

// Lays records one after another into a data area from its start, writes
// them into the image and notes them in the area's manifest. Unused runs can
// be put between records (what "Delete unused data" finds).
class RecordArea {
  public:
    // Notes in manifest where a data area and its table lie: entries
    // pointers of stride bytes each from tableStart in tableBank, and the
    // data from dataStart up to dataEdge in bank and the bank after it.
    static void Place(DataAreaManifest& manifest, const std::string& key, uint8_t tableBank,
                      uint16_t tableStart, uint32_t entries, uint8_t bank, uint16_t dataStart,
                      uint16_t dataEdge, uint32_t stride = 2);

    RecordArea(DataAreaManifest& manifest, BankImage& image);

    uint16_t Add(const std::vector<uint8_t>& bytes, const std::string& label);
    void AddGap(const std::vector<uint8_t>& bytes, const std::string& label);
    uint16_t Cursor() const { return cursor_; }
    uint32_t Used() const { return static_cast<uint32_t>(cursor_ - manifest_.dataStart); }

    // Checks that everything fits with at least minFree bytes to spare and
    // clears the rest of the area (its free space) to zero.
    void Finish(uint32_t minFree);

    // Writes the pointer table: one pointer per entry, stride bytes apart;
    // extra holds the entry's bytes after the pointer (stride - 2 of them).
    void WriteTable(const std::vector<uint16_t>& pointers,
                    const std::vector<std::vector<uint8_t>>& extra = {});

    // The length of the record that starts at an address (the first one laid
    // there).
    uint32_t LengthAt(uint16_t address) const;

  private:
    DataAreaManifest& manifest_;
    BankImage& image_;
    uint16_t cursor_;
};

}  // namespace fenmap::demo
