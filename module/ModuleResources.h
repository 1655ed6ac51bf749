#pragma once

#include <cstdint>
#include <string>

#include "core/Dialogs.h"
#include "module/ColourTables.h"
#include "module/ModuleBitmaps.h"
#include "module/NameLists.h"

namespace fenmap {

// The module loader's second stage, after data.yaml: the NES palette, the
// colour tables, the physics icons and door images (all from the working
// directory) and the module's name lists.
class ModuleResources {
  public:
    virtual ~ModuleResources() = default;

    // In this order: baseFolder/fr_nesB.pal, the sixteen physics icons under
    // baseFolder/bitmap/, the four door images, then the name lists from
    // moduleFolder (taken relative to baseFolder unless absolute), of which
    // rooms Room names. A palette or bitmap that cannot be used has been
    // reported and the program ended (exit code 0) when the result is false;
    // the caller then stops loading.
    bool Load(const std::string& baseFolder, const std::string& moduleFolder, uint32_t rooms,
              Dialogs& dialogs);

    ColourTables colours;
    ModuleBitmaps bitmaps;
    NameLists names;
};

}  // namespace fenmap
