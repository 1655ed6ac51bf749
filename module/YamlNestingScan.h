#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace fenmap {

// A quick look at how deeply a YAML text nests, before the parser sees it:
// libyaml's scanner takes time that grows with the square of the nesting
// (seconds for a hundred thousand open brackets) before it gives its first
// event. The scan counts the levels of block structure (indentation and the
// compact "- " and "? " indicators) and of flow collections ("[" and "{"
// outside quoted scalars, comments and block scalars) in one pass. It may
// count a level more than the parser would, never fewer, which is all a
// bound needs: a real game definition nests a few levels.
class YamlNestingScan {
  public:
    // Where a text first nests deeper than a limit, counted from 0 as
    // libyaml's marks are.
    struct Mark {
        size_t line = 0;
        size_t column = 0;
    };

    // The place where text first goes deeper than limit levels, or nothing.
    static std::optional<Mark> FindDeeperThan(const std::vector<uint8_t>& text, size_t limit);
};

}  // namespace fenmap
