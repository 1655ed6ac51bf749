#pragma once

#include <cstdint>

#include "model/GameData.h"
#include "rooms/ExpandedScreen.h"
#include "rooms/FirstSeenTable.h"
#include "rooms/RoomMapView.h"
#include "rooms/Tile32Conversion.h"
#include "rooms/Tile32Set.h"

namespace fenmap::RoomMapConverter {

// Between the two forms of the current Room's map: the stored one (screens of
// 64 Tile32 block numbers and the Room's Tile32 set) and the editable one
// (RoomMapView, every screen as 15 x 16 tiles with tile, palette and physics).

// Expands the screen at address with the current Room's Tile32 set, row by
// row. With a table, every tile group not yet seen there is marked seen with
// the palette and physics of this first occurrence.
void ExpandScreen(const GameData& game, uint16_t address, ExpandedScreen& screen,
                  FirstSeenTable* table);
// The same with the set already read.
void ExpandScreen(const GameData& game, const Tile32Set& set, uint16_t address,
                  ExpandedScreen& screen, FirstSeenTable* table);

// Rebuilds view for the current Room: layout, the screens of its Map
// Allocation list in list order (filling the table, when given, cleared
// first), the Rooms sharing its Tile32 set with another list and their
// screens (each address once among them). The view stays invalid when the layout's stored width or
// height is 0. A screen named by several positions is expanded once (see RoomMapView).
void BuildRoomMapView(const GameData& game, RoomMapView& view, FirstSeenTable* table);

// Replaces conversion by the conversion of view. Blocks are collected in
// scanning order (the Room's screens in list order, then the extra screens;
// inside a screen block row by block row), each candidate taking the number of
// the first equal block or, while fewer than 146 are in use, becoming the next
// block; once 146 are in use a new candidate gets block 0 and overflow is set
// to 146. In block row 7 the candidate's bottom half is a copy of its top half
// (tile row 14), and it matches a block whose top quadrants are equal and
// whose bottom-left physics equals the candidate's, whatever else the bottom
// half holds. The conversion of an invalid view is invalid.
void ConvertRoomMapView(const RoomMapView& view, Tile32Conversion& conversion);

// Writes a valid conversion into the image: all 146 blocks into the current
// Room's Tile32 set (unused blocks as seven 0 bytes), each Room screen at the
// address its list entry holds now, then the extra screens at their
// addresses. Layout, lists and pattern memory are left alone. Screens whose
// list entry no longer exists (the list ends before it) are not written.
void WriteTile32Conversion(GameData& game, const Tile32Conversion& conversion);

}  // namespace fenmap::RoomMapConverter
