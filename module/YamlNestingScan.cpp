#include "module/YamlNestingScan.h"

namespace fenmap {

namespace {

bool IsBlank(uint8_t c) {
    return c == ' ' || c == '\t';
}

// What the scan carries from one character to the next.
struct ScanState {
    enum class Quote : uint8_t { None, Single, Double };
    Quote quote = Quote::None;
    size_t flow = 0;
    // Indentations of the open block nodes, outermost first.
    std::vector<size_t> indents;
    // Inside a block scalar ("|" or ">"): its lines are indented deeper than
    // the line that opened it.
    bool blockScalar = false;
    size_t blockScalarParent = 0;
};

}  // namespace

std::optional<YamlNestingScan::Mark> YamlNestingScan::FindDeeperThan(
    const std::vector<uint8_t>& text, size_t limit) {
    ScanState state;
    size_t line = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = start;
        while (end < text.size() && text[end] != '\n') {
            ++end;
        }
        const size_t next = end < text.size() ? end + 1 : end;
        size_t pos = start;
        while (pos < end && text[pos] == ' ') {
            ++pos;
        }
        const size_t indent = pos - start;
        const bool blank = pos >= end || text[pos] == '\r' || text[pos] == '#';
        if (state.blockScalar && (blank || indent > state.blockScalarParent)) {
            start = next;
            ++line;
            continue;
        }
        state.blockScalar = false;
        if (blank && state.quote == ScanState::Quote::None) {
            start = next;
            ++line;
            continue;
        }
        size_t block = state.indents.size();
        if (state.flow == 0 && state.quote == ScanState::Quote::None) {
            // A line of block structure: it closes the nodes indented as
            // deep or deeper and opens one of its own.
            while (!state.indents.empty() && state.indents.back() >= indent) {
                state.indents.pop_back();
            }
            state.indents.push_back(indent);
            block = state.indents.size();
            // "- - - x" and "? ? x" open a node per indicator on one line.
            while (pos + 1 <= end && (text[pos] == '-' || text[pos] == '?' || text[pos] == ':') &&
                   (pos + 1 == end || IsBlank(text[pos + 1]) || text[pos + 1] == '\r')) {
                ++block;
                if (block > limit) {
                    return Mark{line, pos - start};
                }
                ++pos;
                while (pos < end && IsBlank(text[pos])) {
                    ++pos;
                }
            }
            if (block > limit) {
                return Mark{line, indent};
            }
        }
        size_t lastSignificant = end;
        for (; pos < end; ++pos) {
            const uint8_t c = text[pos];
            if (state.quote == ScanState::Quote::Double) {
                if (c == '\\') {
                    ++pos;
                } else if (c == '"') {
                    state.quote = ScanState::Quote::None;
                }
                continue;
            }
            if (state.quote == ScanState::Quote::Single) {
                if (c == '\'') {
                    if (pos + 1 < end && text[pos + 1] == '\'') {
                        ++pos;
                    } else {
                        state.quote = ScanState::Quote::None;
                    }
                }
                continue;
            }
            if (c == '#' && (pos == start || IsBlank(text[pos - 1]))) {
                break;
            }
            if (!IsBlank(c) && c != '\r') {
                lastSignificant = pos;
            }
            if (c == '"') {
                state.quote = ScanState::Quote::Double;
            } else if (c == '\'') {
                state.quote = ScanState::Quote::Single;
            } else if (c == '[' || c == '{') {
                ++state.flow;
                if (block + state.flow > limit) {
                    return Mark{line, pos - start};
                }
            } else if ((c == ']' || c == '}') && state.flow > 0) {
                --state.flow;
            }
        }
        // A value that ends in "|" or ">" (with its chomping and indentation
        // indicators) starts a block scalar on the next lines.
        if (state.flow == 0 && state.quote == ScanState::Quote::None && lastSignificant < end) {
            size_t k = lastSignificant;
            while (k > start &&
                   (text[k] == '+' || text[k] == '-' || (text[k] >= '1' && text[k] <= '9'))) {
                --k;
            }
            if ((text[k] == '|' || text[k] == '>') && (k == start || IsBlank(text[k - 1]))) {
                state.blockScalar = true;
                state.blockScalarParent = indent;
            }
        }
        start = next;
        ++line;
    }
    return std::nullopt;
}

}  // namespace fenmap
