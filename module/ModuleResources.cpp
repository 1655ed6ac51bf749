/*
 * Runs the resource loading steps as a chain that stops at the first palette or bitmap failure.
 */
#include "module/ModuleResources.h"

#include <filesystem>

namespace fenmap {

bool ModuleResources::Load(const std::string& baseFolder, const std::string& moduleFolder,
                           uint32_t rooms, Dialogs& dialogs) {
    // The fixed colour tables exist since construction.
    if (!colours.LoadNesPalette(baseFolder, dialogs) ||
        !bitmaps.LoadPhysicsIcons(baseFolder, colours.PhysicsColors, dialogs) ||
        !bitmaps.LoadDoorImages(baseFolder, dialogs)) {
        return false;
    }
    // Load returns no result: unreadable lists get placeholder names, so this step cannot fail the
    // stage.
    names.Load((std::filesystem::path(baseFolder) / moduleFolder).string(), rooms);
    return true;
}

}  // namespace fenmap
