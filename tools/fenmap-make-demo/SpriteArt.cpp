/*
 * Draws small sprite pictures pixel by pixel in four colour indexes, with shapes placed by fixed
 * coordinates. Draw passes a picture number to one large switch that builds a fresh canvas, while
 * DrawItem builds its canvas from an item number. Nothing is kept between calls, so a picture
 * depends only on its number. Later shapes paint over earlier ones, which makes the order of the
 * calls within a picture matter. Where a picture has a generated outline, Outline runs once the
 * shapes it should surround are complete. Animation frames of one subject share a case and differ
 * in a few offsets or colours.
 */
#include "tools/fenmap-make-demo/SpriteArt.h"

namespace fenmap::demo::SpriteArt {

namespace {

using C = PixelCanvas;

// Surrounds the drawn pixels with a dark outline in the transparent pixels
// next to them, as NES sprites usually are.
void Outline(C& c) {
    // Tests read this snapshot while writes go to c, so every decision rests on the picture as it
    // was drawn.
    C copy = c;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (copy.Get(x, y) != 0) {
                // Only transparent pixels may change, so the outline never eats into the drawing.
                continue;
            }
            // Only colours 2 and 3 count as neighbours. Dark parts such as a rifle or boots
            // therefore get no second border, and running this twice adds nothing. Diagonal
            // neighbours are not tested, which leaves outer corners open. At the border the reads
            // go to -1 and to the width or height, one step outside the canvas. The canvas does
            // not grow, so a shape touching its edge has no outline on that side.
            const bool next = (copy.Get(x - 1, y) > 1) || (copy.Get(x + 1, y) > 1) ||
                              (copy.Get(x, y - 1) > 1) || (copy.Get(x, y + 1) > 1);
            if (next) {
                c.Set(x, y, 1);
            }
        }
    }
}

// A person 16 x 24: head at the top, legs by walk phase (0 apart, 1 together).
void Person(C& c, int phase, bool helmet, int armY) {
    // The figure faces right: the eye is at x 9 and the arm starts at x 11. Head, body, legs and
    // boots fill rows 1 to 22, which leaves row 0 free for the outline above the head.
    if (helmet) {
        c.Rect(4, 1, 8, 3, 2);
        c.HLine(3, 4, 10, 2);
    } else {
        // Without a helmet row 4 stays transparent between hair and face. Outline later fills it
        // from x 4 to 11, because row 3 above it is coloured, and so draws the hairline.
        c.Rect(5, 1, 6, 2, 2);
        c.Rect(4, 3, 8, 1, 2);
    }
    c.Rect(5, 5, 6, 4, 3);  // face
    c.Set(9, 6, 1);
    c.Rect(4, 9, 8, 6, 2);  // body
    c.HLine(4, 14, 8, 1);   // belt
    // The arm covers rows armY and armY + 1 and overlaps the body in column 11. Callers raise or
    // lower it through armY alone.
    c.Rect(11, armY, 3, 2, 3);
    if (phase == 0) {
        c.Rect(3, 15, 4, 6, 2);
        c.Rect(9, 15, 4, 6, 2);
        c.Rect(2, 21, 5, 2, 1);
        c.Rect(9, 21, 5, 2, 1);
    } else {
        c.Rect(5, 15, 6, 6, 2);
        c.VLine(7, 17, 4, 1);
        c.Rect(4, 21, 8, 2, 1);
    }
}

// Call this after Person, so that the dark barrel lies over the body and arm. The barrel starts at
// x 8 and ends at 8 + length - 1: length 6 ends at x 13, and 8 ends at x 15, the last column of a
// 16 pixel canvas. The sight sits one row above that end.
void Rifle(C& c, int y, int length) {
    c.Rect(8, y, length, 2, 1);
    c.Set(8 + length - 1, y - 1, 1);
}

// The body stays at the same place in both poses and only the wing tips move, from rows 3 and 4
// when up to rows 13 and 14 when down. Bats and birds share it and set themselves apart with what
// they draw afterwards.
void Wings(C& c, bool up) {
    c.Disc(8, 9, 3, 2);
    c.Set(7, 8, 3);
    c.Set(9, 8, 3);
    if (up) {
        c.Line(5, 9, 1, 3, 2);
        c.Line(5, 10, 0, 4, 2);
        c.Line(11, 9, 15, 3, 2);
        c.Line(11, 10, 15, 4, 2);
    } else {
        c.Line(5, 9, 1, 13, 2);
        c.Line(5, 10, 1, 14, 2);
        c.Line(11, 9, 14, 13, 2);
        c.Line(11, 10, 14, 14, 2);
    }
}

// The centre comes from the width alone, so the canvas must be square. The light core has two
// thirds of the radius in whole numbers: r = 4 gives 2 and r = 6 gives 4. The rays are drawn last,
// so they cross both discs and reach two pixels beyond the outer one.
void Blast(C& c, int r) {
    const int m = c.Width() / 2;
    c.Disc(m, m, r, 2);
    c.Disc(m, m, r * 2 / 3, 3);
    for (int k = 0; k < 8; ++k) {
        const int dx = (k % 3) - 1, dy = ((k / 3) % 3) - 1;
        c.Line(m, m, m + dx * (r + 2), m + dy * (r + 2), 2);
    }
}

// Each case sizes its own canvas and returns it, so the size belongs to the picture and the caller
// must read it from the result. Frames of one animation use the same size, which keeps them
// aligned when they are swapped.
C Pic(Picture p) {
    switch (p) {
        case kHeroClaw: {
            C c(8, 8);
            c.Line(0, 0, 4, 4, 2);
            c.Line(0, 1, 3, 4, 2);
            c.Line(1, 0, 4, 3, 3);
            c.Rect(4, 4, 3, 3, 2);
            c.Set(7, 7, 1);
            c.Set(0, 3, 2);
            c.Set(3, 0, 2);
            return c;
        }
        case kHeroClawClosed: {
            C c(8, 8);
            c.Rect(1, 1, 4, 4, 2);
            c.Set(1, 1, 3);
            c.Rect(5, 5, 2, 2, 2);
            return c;
        }
        case kHeroChainFlat: {
            C c(8, 8);
            c.HLine(0, 3, 8, 2);
            c.HLine(0, 4, 8, 1);
            // The highlights are four pixels apart, at x 2 and 6, so the spacing carries on when
            // tiles are set side by side.
            c.Set(2, 3, 3);
            c.Set(6, 3, 3);
            return c;
        }
        case kHeroChain: {
            C c(8, 8);
            // The line runs from corner to corner, so tiles placed diagonally join into one chain,
            // with a light edge above it and a dark edge below.
            c.Line(0, 0, 7, 7, 2);
            c.Line(1, 0, 7, 6, 3);
            c.Line(0, 1, 6, 7, 1);
            return c;
        }
        case kHeroWalk1:
        case kHeroWalk2:
        case kHeroReach: {
            C c(16, 24);
            Person(c, p == kHeroWalk2 ? 1 : 0, true, 10);
            // The rectangle of colour 0 erases the arm that Person just drew, so its position must
            // match the armY of 10 passed above. It also takes two body pixels in column 11, which
            // Outline then turns dark.
            if (p == kHeroReach) {
                // The arm thrown up to the top-left, where the chain starts.
                c.Rect(11, 10, 3, 2, 0);
                c.Line(4, 9, 0, 1, 3);
                c.Line(5, 9, 1, 1, 3);
                c.Rect(0, 0, 2, 2, 2);
            }
            // Drawn after the raised arm, so the sleeve covers the shoulder where both arm lines
            // begin.
            c.Rect(4, 9, 2, 5, 3);  // the bionic sleeve
            Outline(c);
            return c;
        }
        case kHeroParachute: {
            C c(16, 16);
            for (int y = 0; y < 7; ++y) {
                // The canopy grows by one pixel on each side per row, from 6 wide at y = 0 to the
                // full 16 at y = 5, in alternating light and main colour bands.
                const int half = 3 + y;
                c.HLine(8 - half, y + 1, half * 2, y % 2 ? 2 : 3);
            }
            c.Line(1, 8, 7, 15, 1);
            c.Line(14, 8, 8, 15, 1);
            c.Line(8, 8, 8, 15, 1);
            return c;
        }
        case kBullet: {
            C c(8, 8);
            c.Disc(4, 4, 2, 3);
            c.Set(4, 4, 2);
            return c;
        }
        case kBlastSmall: {
            C c(16, 16);
            Blast(c, 4);
            return c;
        }
        case kBlastLarge: {
            C c(16, 16);
            Blast(c, 6);
            c.Speckle(3, 0, 5, 11);
            return c;
        }
        case kExitDoor: {
            C c(16, 32);
            c.Rect(1, 2, 14, 30, 2);
            c.Frame(0, 1, 16, 31, 1);
            c.Rect(3, 5, 10, 10, 1);
            c.Rect(4, 6, 8, 8, 3);
            c.HLine(3, 19, 10, 1);
            c.Rect(11, 21, 2, 3, 3);
            // Drawn last because its rows 0 and 1 overlap the top edge of the frame in row 1.
            c.Rect(3, 0, 10, 2, 3);  // the lamp over the door
            return c;
        }
        case kMedkit: {
            C c(16, 16);
            c.Rect(2, 4, 12, 10, 3);
            c.Rect(6, 2, 4, 2, 2);
            c.Rect(7, 6, 2, 6, 2);
            c.Rect(5, 8, 6, 2, 2);
            Outline(c);
            return c;
        }
        case kAmmoBox: {
            C c(16, 16);
            c.Rect(2, 6, 12, 8, 2);
            c.HLine(2, 6, 12, 3);
            // This gives rounds at x 4, 7 and 10, each two pixels wide. Outline fills the single
            // columns between them, which is what separates them visually.
            for (int x = 4; x < 13; x += 3) {
                c.Rect(x, 2, 2, 4, 3);
            }
            Outline(c);
            return c;
        }
        case kSwitchLever: {
            C c(16, 16);
            c.Rect(3, 10, 10, 5, 2);
            c.HLine(3, 10, 10, 3);
            c.Line(8, 10, 12, 3, 3);
            c.Disc(12, 3, 2, 2);
            Outline(c);
            return c;
        }
        case kFlag: {
            C c(16, 16);
            c.VLine(3, 1, 15, 3);
            c.Rect(4, 1, 10, 7, 2);
            c.Rect(6, 3, 4, 3, 3);
            Outline(c);
            return c;
        }
        case kSoldierWalk1:
        case kSoldierWalk2:
        case kSoldierShoot: {
            C c(16, 24);
            // Only the second walk frame has the legs together; the shooting pose stands with them
            // apart.
            Person(c, p == kSoldierWalk2 ? 1 : 0, true, 11);
            // When shooting, the rifle rises from row 12 to row 10 and grows from 6 to 8 pixels,
            // so its end touches the right edge.
            Rifle(c, p == kSoldierShoot ? 10 : 12, p == kSoldierShoot ? 8 : 6);
            if (p == kSoldierShoot) {
                // The flash covers column 15 from row 9 to 12, and with it the sight and the end
                // of the barrel, so it has to follow Rifle.
                c.Rect(15, 9, 1, 4, 3);
            }
            Outline(c);
            return c;
        }
        case kGrenadier1:
        case kGrenadier2: {
            C c(16, 24);
            // The legs stay the same in both frames. The throw is shown by the arm moving from row
            // 11 up to row 6, where it meets the grenade.
            Person(c, 0, false, p == kGrenadier1 ? 11 : 6);
            if (p == kGrenadier2) {
                c.Disc(13, 4, 2, 3);
            }
            Outline(c);
            return c;
        }
        case kMine1:
        case kMine2: {
            C c(8, 8);
            c.Rect(1, 4, 6, 4, 2);
            c.HLine(1, 4, 6, 3);
            c.Rect(3, 2, 2, 2, p == kMine1 ? 3 : 1);
            return c;
        }
        case kFlame1:
        case kFlame2: {
            C c(8, 16);
            const int lean = p == kFlame1 ? 0 : 1;
            for (int y = 0; y < 16; ++y) {
                // Whole number division makes the flame widen in steps: 2 pixels in rows 0 to 4,
                // then 4, then 6, and 8 in row 15, which is the full width. The second frame
                // shifts only rows 0 to 7 to the right, so the tip flickers while the base stands
                // still.
                const int half = 1 + y / 5;
                c.HLine(4 - half + (y < 8 ? lean : 0), y, half * 2, y > 10 ? 2 : 3);
            }
            return c;
        }
        case kParatrooper: {
            C c(16, 32);
            for (int y = 0; y < 6; ++y) {
                const int half = 3 + y;
                c.HLine(8 - half, y, half * 2, y % 2 ? 2 : 3);
            }
            c.Line(1, 6, 5, 11, 1);
            c.Line(14, 6, 10, 11, 1);
            // The body is outlined on its own canvas before it is copied, so the canopy and cords
            // stay without an outline. The copy comes after the cords, whose ends at row 11 are
            // covered by the helmet. Row 23 of the body would land on row 32, below the canvas,
            // but it is empty: the boots are colour 1 and get no outline.
            C body(16, 24);
            Person(body, 1, true, 10);
            Outline(body);
            c.Blit(body, 0, 9, true);
            return c;
        }
        case kFrog1:
        case kFrog2: {
            C c(16, 16);
            // A lift of 3 is the most that fits, since it puts the eye centres at row 2 and their
            // radius of 2 reaches row 0. The legs drawn for the leap still end at row 15, so the
            // feet stay on the ground.
            const int lift = p == kFrog1 ? 0 : 3;
            c.Disc(8, 10 - lift, 5, 2);
            c.Rect(3, 13 - lift, 10, 2, 2);
            c.Disc(5, 5 - lift, 2, 3);
            c.Disc(11, 5 - lift, 2, 3);
            c.Set(5, 5 - lift, 1);
            c.Set(11, 5 - lift, 1);
            c.HLine(5, 10 - lift, 6, 3);
            if (lift) {
                c.Line(3, 12, 0, 15, 2);
                c.Line(12, 12, 15, 15, 2);
            }
            Outline(c);
            return c;
        }
        case kFish1:
        case kFish2: {
            C c(16, 16);
            c.Disc(7, 8, 5, 2);
            c.HLine(3, 10, 8, 3);
            // Both lines and the closing column use the same offset so that the tail stays a
            // closed triangle. With 0 it spans rows 4 to 12, with 2 rows 6 to 10, a length of 9 -
            // 4 = 5.
            const int tail = p == kFish1 ? 0 : 2;
            c.Line(12, 8, 15, 4 + tail, 2);
            c.Line(12, 8, 15, 12 - tail, 2);
            c.VLine(15, 4 + tail, 9 - 2 * tail, 2);
            c.Set(4, 7, 1);
            c.Set(4, 6, 3);
            Outline(c);
            return c;
        }
        case kSpider1:
        case kSpider2: {
            C c(16, 16);
            c.Disc(8, 7, 4, 2);
            c.Set(6, 6, 3);
            c.Set(10, 6, 3);
            // The two sides step in turn. With s = 0 the left feet are at rows 11, 13 and 15 and
            // the right ones at 10, 12 and 14; with s = 1 they swap.
            const int s = p == kSpider1 ? 0 : 1;
            for (int k = 0; k < 3; ++k) {
                c.Line(5, 7 + k, 1, 11 + k * 2 - s, 1);
                c.Line(11, 7 + k, 15, 11 + k * 2 - (1 - s), 1);
            }
            c.VLine(8, 0, 3, 3);
            return c;
        }
        case kSnake1:
        case kSnake2: {
            C c(16, 16);
            // The wave repeats every 4 columns, so a phase of 2 exchanges high and low parts: the
            // first frame starts 11, 11, 13, 13 and the second 13, 13, 11, 11. The head is drawn
            // separately and does not move.
            const int ph = p == kSnake1 ? 0 : 2;
            for (int x = 0; x < 12; ++x) {
                const int y = 11 + ((x + ph) % 4 < 2 ? 0 : 2);
                c.Rect(x, y, 1, 3, 2);
                c.Set(x, y, 3);
            }
            c.Disc(12, 8, 3, 2);
            c.Set(13, 7, 1);
            c.HLine(15, 9, 1, 3);
            Outline(c);
            return c;
        }
        case kBat1:
        case kBat2: {
            C c(16, 16);
            Wings(c, p == kBat1);
            Outline(c);
            return c;
        }
        case kBird1:
        case kBird2: {
            C c(16, 16);
            Wings(c, p == kBird1);
            c.Rect(10, 8, 4, 2, 3);  // the beak
            Outline(c);
            return c;
        }
        case kSentry1:
        case kSentry2: {
            C c(16, 24);
            c.Rect(3, 2, 10, 8, 2);
            c.Rect(5, 4, 6, 3, 1);
            c.HLine(6, 5, 4, p == kSentry1 ? 3 : 2);
            c.Rect(4, 11, 8, 6, 2);
            c.HLine(4, 11, 8, 3);
            c.Rect(1, 12, 2, 5, 3);
            c.Rect(13, 12, 2, 5, 3);
            // The legs move towards each other by 2 pixels. They stand at x 4 and 9 in the first
            // frame; in the second, at x 6 and 7, they overlap into one block 4 pixels wide.
            const int step = p == kSentry1 ? 0 : 2;
            c.Rect(4 + step, 17, 3, 5, 2);
            c.Rect(9 - step, 17, 3, 5, 2);
            c.Rect(3, 22, 10, 2, 3);
            Outline(c);
            return c;
        }
        case kCrawler1:
        case kCrawler2: {
            C c(16, 16);
            c.Rect(2, 5, 12, 6, 2);
            c.HLine(2, 5, 12, 3);
            c.Rect(10, 6, 2, 2, 3);
            // Half of the spacing of 4, so the feet seem to walk on: x 2, 6, 10 in one frame and
            // 4, 8, 12 in the other.
            const int s = p == kCrawler1 ? 0 : 2;
            for (int x = 2 + s; x < 14; x += 4) {
                c.Rect(x, 11, 2, 3, 1);
            }
            Outline(c);
            return c;
        }
        case kDrone1:
        case kDrone2: {
            C c(16, 16);
            c.Disc(8, 9, 4, 2);
            c.Disc(8, 9, 2, 3);
            c.Set(8, 9, 1);
            c.VLine(8, 3, 3, 1);
            // A long blade and a short one with offset tips alternate, which reads as a turning
            // rotor.
            if (p == kDrone1) {
                c.HLine(1, 2, 14, 3);
            } else {
                c.HLine(5, 2, 6, 3);
                c.Set(4, 1, 2);
                c.Set(11, 3, 2);
            }
            Outline(c);
            return c;
        }
        case kSpark1:
        case kSpark2:
        case kSpark3: {
            C c(8, 8);
            // Relies on the three spark values following each other in the enum, so that k is 0, 1
            // or 2. A larger k pulls the line ends inwards and narrows the cross: k = 2 draws from
            // (2, 0) to (5, 7).
            const int k = p - kSpark1;
            c.Line(k, 0, 7 - k, 7, 3);
            c.Line(7 - k, 0, k, 7, 3);
            c.Set(4, 4, 2);
            c.Set(3, 4, 2);
            return c;
        }
        case kLift: {
            C c(32, 8);
            c.Rect(0, 1, 32, 5, 2);
            c.HLine(0, 1, 32, 3);
            c.HLine(0, 5, 32, 1);
            for (int x = 2; x < 32; x += 6) {
                c.Set(x, 3, 1);
            }
            return c;
        }
        case kBalloonMine: {
            C c(16, 16);
            c.Disc(8, 6, 5, 2);
            c.Disc(6, 4, 2, 3);
            c.VLine(8, 12, 4, 1);
            for (int k = 0; k < 4; ++k) {
                // Places studs at x 3, 6, 9 and 12, alternately at row 1 and row 10.
                c.Set(3 + k * 3, 1 + (k % 2) * 9, 3);
            }
            Outline(c);
            return c;
        }
        case kTurretLeft:
        case kTurretDiagonal:
        case kTurretUp: {
            C c(16, 16);
            c.Rect(2, 10, 12, 6, 2);
            c.HLine(2, 10, 12, 3);
            c.Disc(8, 10, 4, 2);
            c.Disc(7, 9, 1, 3);
            // Only the barrel differs between the three aims, so the base does not jump when the
            // picture changes.
            if (p == kTurretLeft) {
                c.Rect(0, 8, 6, 2, 1);
            } else if (p == kTurretDiagonal) {
                c.Line(7, 8, 2, 3, 1);
                c.Line(8, 8, 3, 3, 1);
            } else {
                c.Rect(7, 1, 2, 7, 1);
            }
            return c;
        }
        case kTank1:
        case kTank2: {
            C c(32, 16);
            c.Rect(6, 3, 12, 4, 2);
            c.HLine(6, 3, 12, 3);
            c.Rect(0, 4, 8, 2, 1);  // the gun
            c.Rect(2, 7, 28, 5, 2);
            c.HLine(2, 7, 28, 3);
            c.Rect(1, 12, 30, 4, 1);
            // Moves the wheels by half their spacing of 4, so swapping the frames makes the track
            // run. Even shifted, the last wheel covers x 29 and 30 and stays on the track, which
            // ends at x 30.
            const int s = p == kTank1 ? 0 : 2;
            for (int x = 3 + s; x < 30; x += 4) {
                c.Rect(x, 13, 2, 2, 3);
            }
            return c;
        }
        case kCannon1:
        case kCannon2: {
            C c(16, 16);
            c.Disc(10, 11, 4, 2);
            c.Disc(10, 11, 2, 1);
            c.Rect(0, 6, 10, 4, 2);
            c.HLine(0, 6, 10, 3);
            if (p == kCannon2) {
                c.Disc(1, 8, 2, 3);
            }
            Outline(c);
            return c;
        }
        case kCoreClosed:
        case kCoreOpen: {
            C c(32, 32);
            c.Disc(16, 16, 14, 1);
            c.Disc(16, 16, 12, 2);
            c.Disc(13, 12, 4, 3);
            // The blocks along the top and bottom are staggered: the top ones start at x 0, 8, 16
            // and 24, the bottom ones 4 further right, ending at x 31.
            for (int k = 0; k < 32; k += 8) {
                c.Rect(k, 0, 4, 3, 2);
                c.Rect(k + 4, 29, 4, 3, 2);
            }
            if (p == kCoreOpen) {
                c.Disc(16, 16, 6, 3);
                c.Disc(16, 16, 3, 1);
                c.Set(15, 15, 3);
            } else {
                c.HLine(8, 16, 17, 1);
                c.HLine(10, 17, 13, 3);
            }
            return c;
        }
        case kRadioman1:
        case kRadioman2: {
            C c(16, 24);
            Person(c, 1, false, 11);
            c.Rect(0, 10, 4, 6, 2);  // the radio set on his back
            // The aerial keeps its length of 7 and moves down 2 rows. It ends at row 9, just above
            // the set, in the first frame and overlaps the set in the second, so it must be drawn
            // after it.
            c.VLine(1, p == kRadioman1 ? 3 : 5, 7, 3);
            Outline(c);
            return c;
        }
        case kBoulder: {
            C c(16, 16);
            c.Disc(8, 8, 7, 2);
            c.Disc(6, 6, 3, 3);
            c.Line(9, 4, 12, 10, 1);
            Outline(c);
            return c;
        }
        case kSupplyCrate: {
            C c(16, 16);
            c.Rect(1, 3, 14, 12, 2);
            c.Frame(1, 3, 14, 12, 1);
            c.Line(2, 4, 13, 13, 3);
            c.Line(13, 4, 2, 13, 3);
            // Comes last to replace the dark top edge of the frame with a light one.
            c.HLine(1, 3, 14, 3);
            return c;
        }
        case kChopperSide1:
        case kChopperSide2: {
            C c(16, 16);
            c.Disc(9, 9, 4, 2);
            c.Rect(0, 8, 8, 2, 2);   // the tail boom
            c.Rect(0, 5, 2, 4, 2);   // the tail fin
            c.Rect(10, 7, 3, 2, 3);  // the canopy
            c.HLine(4, 14, 10, 1);   // the skids
            c.VLine(9, 3, 2, 1);
            // Only the rotor changes, between a long and a short line around the same mast.
            if (p == kChopperSide1) {
                c.HLine(1, 2, 15, 3);
            } else {
                c.HLine(5, 2, 8, 3);
            }
            return c;
        }
        case kChopperFront1:
        case kChopperFront2: {
            C c(16, 16);
            c.Disc(8, 9, 4, 2);
            c.Rect(6, 7, 4, 3, 3);
            c.HLine(3, 14, 10, 1);
            c.VLine(8, 3, 2, 1);
            if (p == kChopperFront1) {
                c.HLine(0, 2, 16, 3);
            } else {
                c.HLine(4, 2, 8, 3);
            }
            return c;
        }
        case kTruckSide: {
            C c(16, 16);
            c.Rect(0, 4, 10, 7, 2);  // the load
            c.HLine(0, 4, 10, 3);
            c.Rect(10, 6, 5, 5, 2);  // the cab
            c.Rect(11, 7, 3, 2, 3);
            c.Disc(3, 12, 2, 1);
            c.Disc(12, 12, 2, 1);
            return c;
        }
        case kTruckFront:
        case kTruckBack: {
            C c(16, 16);
            c.Rect(3, 2, 10, 11, 2);
            c.HLine(3, 2, 10, 3);
            if (p == kTruckFront) {
                c.Rect(5, 4, 6, 3, 3);
                c.Set(4, 10, 3);
                c.Set(11, 10, 3);
            } else {
                c.VLine(8, 3, 9, 1);
            }
            c.Rect(3, 13, 2, 2, 1);
            c.Rect(11, 13, 2, 2, 1);
            return c;
        }
        case kPathDot: {
            C c(8, 8);
            c.Disc(4, 4, 1, 3);
            return c;
        }
        case kPathArrow: {
            C c(8, 8);
            c.HLine(0, 4, 6, 3);
            c.Line(7, 4, 4, 1, 3);
            c.Line(7, 4, 4, 7, 3);
            return c;
        }
        case kPathArrowDiagonal: {
            C c(8, 8);
            c.Line(0, 7, 6, 1, 3);
            c.HLine(3, 1, 4, 3);
            c.VLine(6, 1, 4, 3);
            return c;
        }
        // Catches kPictureCount and values outside the enum with a canvas on which nothing is
        // drawn. A new picture without a case ends up here too, and because a default exists,
        // compilers usually do not warn about the missing case.
        default:
            return C(8, 8);
    }
}

}  // namespace

PixelCanvas Draw(Picture picture) {
    return Pic(picture);
}

PixelCanvas DrawItem(int item) {
    C c(16, 16);
    // The nine shapes repeat, and the round an item belongs to is shown by the mark added below.
    // Item 20 has shape 20 % 9 = 2, a key card, with the dark mark.
    const int shape = item % 9;
    switch (shape) {
        case 0:  // a rifle
            c.Rect(1, 7, 13, 2, 2);
            c.Rect(2, 9, 4, 3, 2);
            c.Rect(9, 9, 2, 3, 1);
            c.HLine(1, 7, 13, 3);
            break;
        case 1:  // a grenade
            c.Disc(8, 9, 5, 2);
            c.Rect(7, 2, 3, 3, 3);
            c.Set(6, 7, 3);
            break;
        case 2:  // a key card
            c.Rect(2, 4, 12, 8, 3);
            c.Rect(3, 6, 4, 2, 1);
            c.HLine(3, 10, 9, 2);
            break;
        case 3:  // a battery
            c.Rect(5, 3, 6, 11, 2);
            c.Rect(7, 1, 2, 2, 3);
            c.HLine(5, 7, 6, 3);
            break;
        case 4:  // a radio
            c.Rect(3, 5, 10, 9, 2);
            c.VLine(11, 1, 4, 3);
            c.Rect(5, 7, 4, 2, 3);
            c.Disc(10, 11, 1, 3);
            break;
        case 5:  // boots
            c.Rect(2, 3, 4, 9, 2);
            c.Rect(2, 12, 6, 2, 3);
            c.Rect(9, 3, 4, 9, 2);
            c.Rect(9, 12, 6, 2, 3);
            break;
        case 6:  // a shield
            c.Rect(3, 2, 10, 7, 2);
            for (int y = 9; y < 15; ++y) {
                // Each row starts one pixel further right and is two pixels narrower, from width
                // 10 at y = 9 to 2 at y = 13 and 0 at y = 14, so the shield ends in a point.
                c.HLine(3 + (y - 9), y, 10 - 2 * (y - 9), 2);
            }
            c.VLine(8, 3, 10, 3);
            break;
        case 7:  // a medal
            c.Line(5, 1, 8, 7, 2);
            c.Line(11, 1, 8, 7, 2);
            c.Disc(8, 10, 4, 3);
            c.Disc(8, 10, 2, 2);
            break;
        default:  // a fuel can
            c.Rect(3, 4, 10, 10, 2);
            c.Rect(9, 1, 3, 3, 3);
            c.Line(4, 5, 11, 12, 3);
            break;
    }
    // Items past the first nine get a mark that tells them apart.
    if (item >= 9) {
        // Items 9 to 17 get a light mark and those from 18 on a dark one. It is painted over the
        // finished shape but before Outline, which gives the light mark a border of its own where
        // it meets transparent pixels.
        c.Rect(12, 12, 3, 3, item >= 18 ? 1 : 3);
    }
    Outline(c);
    return c;
}

}  // namespace fenmap::demo::SpriteArt
