#pragma once

#include "core/PixelSurface.h"
#include "rooms/MapClipboardCells.h"

namespace fenmap::MapCellsClipboard {

// The system clipboard's side of the Map editing page's Copy and Paste.

// Puts cells on the system clipboard as data of MapClipboardCells::kMimeType
// and, when picture is given, the region as a PNG ("image/png") and as an
// image for the programs that take one.
void Put(const MapClipboardCells& cells, const PixelSurface* picture);
// The cells on the system clipboard when it holds data of the editor's own
// type that reads as cells; false, leaving cells alone, otherwise.
bool Take(MapClipboardCells& cells);

}  // namespace fenmap::MapCellsClipboard
