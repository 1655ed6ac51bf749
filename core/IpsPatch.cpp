#include "core/IpsPatch.h"

#include <algorithm>
#include <cstdio>

namespace fenmap {

namespace {

constexpr uint8_t kHeader[] = {'P', 'A', 'T', 'C', 'H'};
constexpr uint8_t kFooter[] = {'E', 'O', 'F'};
// A run this long or longer is cheaper as a run record (8 bytes) than inside
// a record of plain bytes.
constexpr uint32_t kShortestRun = 9;
// Unchanged bytes up to this many between two changes are carried in one
// record rather than starting a new one (5 bytes of record head).
constexpr uint32_t kLongestGap = 5;

// A record as written: plain bytes of modified, or a run of one value.
struct Record {
    uint32_t offset = 0;
    uint32_t length = 0;
    bool run = false;
};

void Put24(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

uint32_t Get24(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} << 16 | uint32_t{bytes[at + 1]} << 8 | bytes[at + 2];
}

uint32_t Get16(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} << 8 | bytes[at + 1];
}

std::string Hex(uint32_t offset) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", offset);
    return text;
}

// Splits the changed range [from, to) of modified into records of at most
// kMaxRecord bytes, long runs of one value as run records.
void AddRecords(const std::vector<uint8_t>& modified, uint32_t from, uint32_t to,
                std::vector<Record>& records) {
    uint32_t i = from;
    uint32_t plainStart = from;
    auto flushPlain = [&](uint32_t end) {
        for (uint32_t at = plainStart; at < end; at += IpsPatch::kMaxRecord) {
            records.push_back({at, std::min(IpsPatch::kMaxRecord, end - at), false});
        }
    };
    while (i < to) {
        uint32_t j = i + 1;
        while (j < to && modified[j] == modified[i]) {
            ++j;
        }
        if (j - i >= kShortestRun) {
            flushPlain(i);
            for (uint32_t at = i; at < j; at += IpsPatch::kMaxRecord) {
                records.push_back({at, std::min(IpsPatch::kMaxRecord, j - at), true});
            }
            plainStart = j;
        }
        i = j;
    }
    flushPlain(to);
}

// Moves a record that would start at kEofOffset one byte earlier, taking that
// byte from the record before it (or from the unchanged bytes).
void AvoidEofOffset(std::vector<Record>& records) {
    for (size_t n = 0; n < records.size(); ++n) {
        Record& record = records[n];
        if (record.offset != IpsPatch::kEofOffset) {
            continue;
        }
        if (n > 0 && records[n - 1].offset + records[n - 1].length == record.offset) {
            Record& before = records[n - 1];
            --before.length;
        }
        // The record now starts one byte earlier and holds that byte as
        // plain data, so a run becomes plain bytes.
        record.offset -= 1;
        record.length += 1;
        record.run = false;
        if (record.length > IpsPatch::kMaxRecord) {
            // The byte that no longer fits starts the next record.
            Record rest{record.offset + IpsPatch::kMaxRecord, record.length - IpsPatch::kMaxRecord,
                        false};
            record.length = IpsPatch::kMaxRecord;
            records.insert(records.begin() + static_cast<std::ptrdiff_t>(n) + 1, rest);
        }
    }
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const Record& record) { return record.length == 0; }),
                  records.end());
}

}  // namespace

bool IpsPatch::IsIps(const std::vector<uint8_t>& patch) {
    return patch.size() >= sizeof kHeader &&
           std::equal(kHeader, kHeader + sizeof kHeader, patch.begin());
}

bool IpsPatch::Make(const std::vector<uint8_t>& original, const std::vector<uint8_t>& modified,
                    std::vector<uint8_t>& patch, std::string& error) {
    patch.clear();
    error.clear();
    // Positions are kept in 64 bits until they are known to be below 16 MiB.
    const size_t size = modified.size();
    auto differs = [&](size_t i) { return i >= original.size() || original[i] != modified[i]; };

    // The changed ranges, with short unchanged gaps carried along.
    std::vector<Record> records;
    size_t i = 0;
    while (i < size) {
        if (!differs(i)) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        uint32_t gap = 0;
        for (size_t j = end; j < size && gap <= kLongestGap; ++j) {
            if (differs(j)) {
                end = j + 1;
                gap = 0;
            } else {
                ++gap;
            }
        }
        if (end > kOffsetLimit) {
            error =
                "The images differ beyond 16 MiB, which an IPS patch cannot reach; make a BPS "
                "patch instead.";
            return false;
        }
        AddRecords(modified, static_cast<uint32_t>(i), static_cast<uint32_t>(end), records);
        i = end;
    }
    AvoidEofOffset(records);
    const bool cut = modified.size() < original.size();
    if (cut && modified.size() >= kOffsetLimit) {
        error =
            "The modified image is 16 MiB or larger, a size an IPS patch cannot give; make a BPS "
            "patch instead.";
        return false;
    }

    patch.assign(kHeader, kHeader + sizeof kHeader);
    for (const Record& record : records) {
        Put24(patch, record.offset);
        if (record.run) {
            Put16(patch, 0);
            Put16(patch, record.length);
            patch.push_back(modified[record.offset]);
        } else {
            Put16(patch, record.length);
            patch.insert(patch.end(), modified.begin() + record.offset,
                         modified.begin() + record.offset + record.length);
        }
    }
    patch.insert(patch.end(), kFooter, kFooter + sizeof kFooter);
    if (cut) {
        Put24(patch, static_cast<uint32_t>(size));
    }
    return true;
}

bool IpsPatch::Apply(const std::vector<uint8_t>& base, const std::vector<uint8_t>& patch,
                     std::vector<uint8_t>& out, std::string& error, uint64_t largestImage) {
    out.clear();
    error.clear();
    if (!IsIps(patch)) {
        error = "The file is not an IPS patch (it does not begin with \"PATCH\").";
        return false;
    }
    auto damaged = [&](const std::string& why) {
        error = "The IPS patch is damaged: " + why + ".";
        return false;
    };
    auto cutInside = [&](const std::string& what) {
        return damaged("it ends inside a record, before the EOF mark: " + what);
    };
    std::vector<uint8_t> result = base;
    size_t at = sizeof kHeader;
    while (true) {
        if (patch.size() - at < 3) {
            return damaged("it ends before its EOF mark");
        }
        const uint32_t offset = Get24(patch, at);
        at += 3;
        if (offset == kEofOffset) {
            break;
        }
        if (patch.size() - at < 2) {
            return cutInside("the record at " + Hex(offset) + " has no size");
        }
        uint32_t length = Get16(patch, at);
        at += 2;
        const uint8_t* data = nullptr;
        uint8_t value = 0;
        if (length == 0) {
            if (patch.size() - at < 3) {
                return cutInside("the run at " + Hex(offset) + " has no count and byte");
            }
            length = Get16(patch, at);
            value = patch[at + 2];
            at += 3;
        } else {
            if (patch.size() - at < length) {
                return cutInside("the record at " + Hex(offset) + " has " +
                                 std::to_string(patch.size() - at) + " of its " +
                                 std::to_string(length) + " bytes");
            }
            data = patch.data() + at;
            at += length;
        }
        const uint64_t recordEnd = uint64_t{offset} + length;
        if (recordEnd > result.size()) {
            if (recordEnd > largestImage) {
                error = "The IPS patch makes an image of at least " + std::to_string(recordEnd) +
                        " bytes, larger than the largest image the editor can load (" +
                        std::to_string(largestImage) + " bytes).";
                return false;
            }
            result.resize(static_cast<size_t>(recordEnd), 0);
        }
        if (data != nullptr) {
            std::copy_n(data, length, result.begin() + offset);
        } else {
            std::fill_n(result.begin() + offset, length, value);
        }
    }
    // After "EOF": nothing, or the size to cut the result to.
    const size_t tail = patch.size() - at;
    if (tail == 3) {
        const uint32_t size = Get24(patch, at);
        if (size < result.size()) {
            result.resize(size);
        }
    } else if (tail != 0) {
        return damaged("it has " + std::to_string(tail) +
                       " bytes of data after the EOF mark, where only a 3-byte size to cut the "
                       "image to may follow");
    }
    out = std::move(result);
    return true;
}

}  // namespace fenmap
