#pragma once

#include <cstdint>

#include "tools/fenmap-make-demo/PixelCanvas.h"

namespace fenmap::demo::SpriteArt {

// Every sprite picture of the demo. Colour 0 is transparent; 1 is the
// outline or dark shade, 2 the main colour, 3 the light colour of the
// sprite sub-palette the picture is drawn with.
enum Picture : uint8_t {
    // The hero's own pattern tiles: claw, closed claw, chain pieces.
    kHeroClaw,
    kHeroClawClosed,
    kHeroChainFlat,
    kHeroChain,
    kHeroWalk1,
    kHeroWalk2,
    kHeroReach,
    kHeroParachute,
    // Common objects.
    kBullet,
    kBlastSmall,
    kBlastLarge,
    kExitDoor,
    kMedkit,
    kAmmoBox,
    kSwitchLever,
    kFlag,
    // Enemies.
    kSoldierWalk1,
    kSoldierWalk2,
    kSoldierShoot,
    kGrenadier1,
    kGrenadier2,
    kMine1,
    kMine2,
    kFlame1,
    kFlame2,
    kParatrooper,
    kFrog1,
    kFrog2,
    kFish1,
    kFish2,
    kSpider1,
    kSpider2,
    kSnake1,
    kSnake2,
    kBat1,
    kBat2,
    kSentry1,
    kSentry2,
    kCrawler1,
    kCrawler2,
    kDrone1,
    kDrone2,
    kSpark1,
    kSpark2,
    kSpark3,
    kLift,
    kBird1,
    kBird2,
    kBalloonMine,
    kTurretLeft,
    kTurretDiagonal,
    kTurretUp,
    kTank1,
    kTank2,
    kCannon1,
    kCannon2,
    kCoreClosed,
    kCoreOpen,
    kRadioman1,
    kRadioman2,
    kBoulder,
    kSupplyCrate,
    // World map sprites.
    kChopperSide1,
    kChopperSide2,
    kChopperFront1,
    kChopperFront2,
    kTruckSide,
    kTruckFront,
    kTruckBack,
    kPathDot,
    kPathArrow,
    kPathArrowDiagonal,
    kPictureCount
};

// Items 0 to 25, each a 16 x 16 picture.
constexpr int kItemCount = 26;

// The picture, sized to whole tiles (8 x 8, 16 x 16, 16 x 24, 32 x 16 ...).
PixelCanvas Draw(Picture picture);
PixelCanvas DrawItem(int item);

}  // namespace fenmap::demo::SpriteArt
