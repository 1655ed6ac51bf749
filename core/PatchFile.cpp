/*
 * Picks the patch format and hands the work to IpsPatch or BpsPatch. Making a patch goes by a
 * format, which FormatOfName reads from the file name; applying one goes by the patch's first
 * bytes, so a BPS patch named .ips still applies as BPS.
 */
#include "core/PatchFile.h"

#include <algorithm>
#include <cctype>

#include "core/BpsPatch.h"
#include "core/IpsPatch.h"

namespace fenmap::PatchFile {

Format FormatOfName(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder: "a.ips/game" has no extension and gives
    // Unknown. A name that ends in a dot gives an empty extension, which also ends as Unknown.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return Format::Unknown;
    }
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "ips") {
        return Format::Ips;
    }
    if (extension == "bps") {
        return Format::Bps;
    }
    return Format::Unknown;
}

bool Make(Format format, const std::vector<uint8_t>& original, const std::vector<uint8_t>& modified,
          std::vector<uint8_t>& patch, std::string& error) {
    switch (format) {
        case Format::Ips:
            return IpsPatch::Make(original, modified, patch, error);
        case Format::Bps:
            patch = BpsPatch::Make(original, modified);
            // This branch has no failure to report, so a reason left from an earlier call is
            // removed.
            error.clear();
            return true;
        default:
            patch.clear();
            error = "The patch file name must end in .ips or .bps.";
            return false;
    }
}

bool Apply(const std::vector<uint8_t>& base, const std::vector<uint8_t>& patch,
           std::vector<uint8_t>& out, std::string& error, uint64_t largestImage) {
    if (BpsPatch::IsBps(patch)) {
        return BpsPatch::Apply(base, patch, out, error, largestImage);
    }
    if (IpsPatch::IsIps(patch)) {
        return IpsPatch::Apply(base, patch, out, error, largestImage);
    }
    out.clear();
    error = "The file is neither an IPS nor a BPS patch.";
    return false;
}

}  // namespace fenmap::PatchFile
