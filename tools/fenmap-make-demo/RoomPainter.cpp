/*
 * Paints a Room from a theme and a shape. Paint() picks the steps for the kind of Room, then adds
 * doors and standing places and hands the map out. The steps share the map, the list of ladder
 * columns and one random generator: the ground comes first, and later steps look for it with
 * FloorTop() and test cells for being free before they paint. The order of the steps therefore
 * matters, and adding or dropping a random draw changes what is painted after it.
 */
#include "tools/fenmap-make-demo/RoomPainter.h"

#include <algorithm>

namespace fenmap::demo {

namespace {

// The styles whose horizontal Rooms are closed off by walls at both ends. Caverns are not among
// them, though they do get a ceiling.
bool Indoor(Style s) {
    return s == Style::Fortress || s == Style::Industry || s == Style::Chamber;
}

}  // namespace

RoomPainter::RoomPainter(const Theme& theme, const RoomShape& shape)
    : theme_(theme), shape_(shape), random_(shape.seed), map_(shape.cols, shape.rows, theme) {}

// Air is what a figure can stand in front of: the background and the flat things painted on it.
// Ladders, platforms, crates, bushes and trees do not count, nor does anything outside the map.
bool RoomPainter::IsAir(int x, int y) const {
    if (!map_.Inside(x, y)) {
        return false;
    }
    const Role r = map_.RoleAt(x, y);
    return r == Role::Background || r == Role::Band || r == Role::WallDecoA ||
           r == Role::WallDecoB || r == Role::WallDecoC || r == Role::Pillar;
}

// What can be stood on. Crates and platforms count here, while FloorTop() passes over them.
bool RoomPainter::IsGround(Role r) const {
    return r == Role::Top || r == Role::TopLeft || r == Role::TopRight || r == Role::Platform ||
           r == Role::Fill || r == Role::FillAlt || r == Role::Crate;
}

// Finds the ground of one screen row in a column and returns its map row, or -1 for a pit or no
// ground. The search starts at the third row, below the ceiling. In screen row 1 it covers rows 17
// to 29, and ordinary ground is found at 27.
int RoomPainter::FloorTop(int x, int screenRow) const {
    for (int y = screenRow * 15 + 2; y < screenRow * 15 + 15; ++y) {
        const Role r = map_.RoleAt(x, y);
        if (r == Role::Top || r == Role::TopLeft || r == Role::TopRight) {
            return y;
        }
        if (r == Role::LiquidTop || r == Role::Hazard) {
            return -1;
        }
    }
    return -1;
}

// To be called once per painter, because the finished map is moved out at the end.
RoomMap RoomPainter::Paint() {
    switch (shape_.kind) {
        case RoomKind::Shaft:
            Shaft();
            break;
        case RoomKind::Chamber:
            Chamber();
            break;
        case RoomKind::Sparse:
            // Sparse() needs the floors for its ladders and then fills the unused screens, so it
            // comes after floors and ceiling. Platforms and decoration follow it because they skip
            // the screens it has marked as filler.
            Floors();
            Ceiling();
            Sparse();
            Platforms();
            Decorate();
            break;
        case RoomKind::Arena:
            Floors();
            Walls();
            Ceiling();
            Decorate();
            break;
        case RoomKind::Horizontal:
        default:
            Floors();
            // Walls go up before ladders and platforms, which then find no floor or free air in
            // the wall columns.
            if (Indoor(theme_.GetStyle())) {
                Walls();
            }
            Ceiling();
            Ladders();
            Platforms();
            Decorate();
            break;
    }
    Doors();
    // Comes last, since standing places depend on everything painted before, doors included.
    FindSpots();
    return std::move(map_);
}

// Lays the ground of each screen row from left to right in runs of 4 to 12 cells. A run is
// ordinary ground at row 12, raised ground at row 10 or 8, or a pit. All lengths are even, so a
// run always starts in an even column, which the rounding of the ends below relies on.
void RoomPainter::Floors() {
    const bool flat = shape_.kind == RoomKind::Arena;
    const bool liquid = theme_.Has(Role::LiquidTop);
    const bool hazard = theme_.Has(Role::Hazard);
    const bool outdoor = theme_.GetStyle() == Style::Outdoor;
    for (int r = 0; r < map_.Rows(); ++r) {
        const int base = r * 15;
        int x = 0;
        while (x < map_.Width()) {
            int len = 4 + 2 * random_.Below(5);
            int top = 12;
            bool pit = false;
            const int roll = random_.Below(100);
            // Keeps pits and steps away from the outer six columns, so both ends of the map have
            // ordinary ground. Arenas are flat throughout.
            if (!flat && x >= 6 && x + len < map_.Width() - 6) {
                // A theme with neither liquid nor hazard has no pits; its rolls below 14 fall
                // through and raise the ground to row 10 instead.
                if (roll < 14 && (liquid || hazard)) {
                    pit = true;
                    len = 4 + 2 * random_.Below(2);
                } else if (roll < 34) {
                    top = 10;
                } else if (roll < 40 && outdoor) {
                    top = 8;
                }
            }
            // The last run may be longer than what is left of the map and is cut off there.
            for (int i = x; i < x + len && i < map_.Width(); ++i) {
                if (pit) {
                    if (liquid) {
                        map_.Paint(i, base + 12, Role::LiquidTop);
                        map_.Paint(i, base + 13, Role::Liquid);
                        map_.Paint(i, base + 14, Role::Liquid);
                    } else {
                        map_.Paint(i, base + 12, Role::Hazard);
                        map_.Paint(i, base + 13, Role::Fill);
                        map_.Paint(i, base + 14, Role::Fill);
                    }
                    continue;
                }
                map_.Paint(i, base + top, Role::Top);
                for (int y = base + top + 1; y < base + 15; ++y) {
                    // Scatters blocks of 2 x 2 cells along diagonals, at least two rows below the
                    // surface. With ground at row 12 of the first screen row that leaves row 14:
                    // 14 / 2 = 7, so columns 0, 1, 14, 15, 28 and 29 get the other fill.
                    const bool alt = ((i / 2 + y / 2) % 7 == 0) && y >= base + top + 2;
                    map_.Paint(i, y, alt ? Role::FillAlt : Role::Fill, Role::Fill);
                }
            }
            x += len;
        }
        // Rounded ends where the ground meets a pit or a lower step.
        for (int i = 0; i < map_.Width(); ++i) {
            const int y = FloorTop(i, r);
            if (y < 0) {
                continue;
            }
            // A run starts in an even column and ends in an odd one, so left ends are looked for
            // in even columns and right ends in odd ones. Ground at row 10 beside ground at row 12
            // has air next to its surface and is rounded. The map's own edges stay square.
            const bool leftOpen = i > 0 && IsAir(i - 1, y) && (i % 2 == 0);
            const bool rightOpen = i + 1 < map_.Width() && IsAir(i + 1, y) && (i % 2 == 1);
            if (leftOpen) {
                map_.Paint(i, y, Role::TopLeft, Role::Top);
            } else if (rightOpen) {
                map_.Paint(i, y, Role::TopRight, Role::Top);
            }
        }
    }
}

// Two columns of solid fill on either side, over the full height. They replace the ground there,
// so FloorTop() gives -1 in these columns.
void RoomPainter::Walls() {
    for (int y = 0; y < map_.Height(); ++y) {
        for (int x : {0, 1, map_.Width() - 2, map_.Width() - 1}) {
            map_.Paint(x, y, Role::Fill);
        }
    }
}

void RoomPainter::Ceiling() {
    const Style s = theme_.GetStyle();
    if (s == Style::Outdoor) {
        return;
    }
    // Covers the top two rows of the map alone; lower screen rows stay open to the screen above
    // them.
    for (int x = 0; x < map_.Width(); ++x) {
        map_.Paint(x, 0, Role::Fill);
        if (s == Style::Cavern) {
            // Every third pair of columns gets the ceiling part: 0 and 1, 6 and 7, 12 and 13.
            map_.Paint(x, 1, ((x / 2) % 3 == 0) ? Role::Ceiling : Role::Fill, Role::Fill);
        } else {
            map_.Paint(x, 1, Role::Ceiling, Role::Fill);
        }
    }
}

// Paints both end rows too. The column is noted without its rows, so Decorate() keeps standing
// things out of it on all screen rows, not just where the ladder is.
void RoomPainter::LadderColumn(int x, int fromY, int toY) {
    for (int y = fromY; y <= toY; ++y) {
        map_.Paint(x, y, Role::Ladder);
    }
    ladderColumns_.push_back(x);
}

// Joins each screen row to the one below with one ladder, or up to two if the map is wider than a
// screen.
void RoomPainter::Ladders() {
    for (int r = 0; r + 1 < map_.Rows(); ++r) {
        const int count = 1 + (map_.Cols() > 1 ? random_.Below(2) : 0);
        for (int k = 0; k < count; ++k) {
            // A column over a pit is given up and another drawn; after twelve misses this ladder
            // is left out.
            for (int attempt = 0; attempt < 12; ++attempt) {
                const int x = random_.Even(4, map_.Width() - 6);
                const int upper = FloorTop(x, r);
                const int lower = FloorTop(x, r + 1);
                if (upper < 0 || lower < 0 || FloorTop(x + 1, r) < 0) {
                    continue;
                }
                // Starts two cells above the upper ground and cuts through it down to the cell
                // above the lower ground. With ground at rows 12 and 27 the ladder covers rows 10
                // to 26.
                LadderColumn(x, upper - 2, lower - 1);
                break;
            }
        }
    }
}

void RoomPainter::Platforms() {
    for (int r = 0; r < map_.Rows(); ++r) {
        for (int c = 0; c < map_.Cols(); ++c) {
            if (!map_.IsReal(r, c) || !random_.Chance(70)) {
                continue;
            }
            const int y = r * 15 + (random_.Chance(50) ? 6 : 4);
            const int x0 = c * 16 + random_.Even(2, 8);
            const int len = 4 + 2 * random_.Below(2);
            bool clear = true;
            // Asks for free air two rows above and below the platform and one column to each side.
            // A platform at row 6 is therefore refused over ground at row 8, while one at row 4
            // fits and its margin still ends below the ceiling.
            for (int x = x0 - 1; x <= x0 + len; ++x) {
                for (int dy = -2; dy <= 2; ++dy) {
                    clear = clear && IsAir(x, y + dy);
                }
            }
            if (!clear) {
                continue;
            }
            for (int x = x0; x < x0 + len; ++x) {
                map_.Paint(x, y, Role::Platform);
            }
            if (theme_.GetStyle() == Style::Outdoor && theme_.Has(Role::WallDecoA) &&
                random_.Chance(50)) {
                map_.Paint(x0 + 1, y + 1, Role::WallDecoA);
                map_.Paint(x0 + 1, y + 2, Role::WallDecoA);
            }
            if (random_.Chance(60)) {
                const int lx = x0 + len - 2;
                const int floor = FloorTop(lx, r);
                // Also false when FloorTop() gave -1, so no ladder hangs over a pit. The ladder
                // takes the place of a platform cell: from row 6 to ground at row 12 it covers
                // rows 6 to 11.
                if (floor > y + 1) {
                    LadderColumn(lx, y, floor - 1);
                }
            }
        }
    }
}

void RoomPainter::Tree(int x, int top) {
    if (!theme_.Has(Role::Trunk)) {
        return;
    }
    // The whole space of 3 x 4 cells has to be plain background before the first cell is painted,
    // so a tree is never cut short. On ground at row 12 the crown takes rows 8 and 9 and the trunk
    // rows 10 and 11.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int y = top - 4; y < top; ++y) {
            if (!IsAir(x + dx, y) || map_.RoleAt(x + dx, y) != Role::Background) {
                return;
            }
        }
    }
    map_.Paint(x, top - 4, Role::CanopyTop);
    map_.Paint(x, top - 3, Role::CanopyBottom);
    map_.Paint(x, top - 2, Role::Trunk);
    map_.Paint(x, top - 1, Role::Trunk);
    if (theme_.Has(Role::CanopyLeft)) {
        map_.Paint(x - 1, top - 4, Role::CanopyLeft);
        map_.Paint(x + 1, top - 4, Role::CanopyRight);
    }
}

// Adds scenery screen by screen, skipping filler screens. It paints over plain background almost
// throughout, so ladders, platforms and earlier scenery survive. Outdoor screens get clouds,
// standing things and posts; the others get standing things, pillars and wall pieces.
void RoomPainter::Decorate() {
    const Style s = theme_.GetStyle();
    const int busy = shape_.decoration;
    for (int r = 0; r < map_.Rows(); ++r) {
        const int base = r * 15;
        for (int c = 0; c < map_.Cols(); ++c) {
            if (!map_.IsReal(r, c)) {
                continue;
            }
            const int x0 = c * 16;
            // Sky: clouds over the open air of the top screens.
            if (s == Style::Outdoor && theme_.Has(Role::CloudMid) && r == 0 &&
                random_.Chance(40 + busy / 2)) {
                const int cx = x0 + random_.Even(0, 8);
                const int cy = random_.Chance(50) ? 2 : 4;
                const int mid = 1 + random_.Below(2);
                bool clear = true;
                // A cloud is three or four cells wide and is dropped as a whole if one of them is
                // taken.
                for (int x = cx; x < cx + mid + 2; ++x) {
                    clear = clear && map_.RoleAt(x, cy) == Role::Background;
                }
                if (clear) {
                    map_.Paint(cx, cy, Role::CloudLeft);
                    for (int k = 0; k < mid; ++k) {
                        map_.Paint(cx + 1 + k, cy, Role::CloudMid);
                    }
                    map_.Paint(cx + 1 + mid, cy, Role::CloudRight);
                }
            }
            // Things standing on the floor.
            for (int x = x0 + 2; x < x0 + 14; x += 2) {
                const int top = FloorTop(x, r);
                if (top < 0 || std::find(ladderColumns_.begin(), ladderColumns_.end(), x) !=
                                   ladderColumns_.end()) {
                    continue;
                }
                // One roll decides what stands here, and the limits rise with the decoration
                // value. At 50 they are 28 for a bush, 36 for ground decoration, 39 for a crate
                // and 44 for a band. A part that the theme lacks passes its share on to the next
                // branch; an outdoor roll below 18 is spent on a tree even if the tree finds no
                // space.
                const int roll = random_.Below(100);
                if (s == Style::Outdoor && roll < 18) {
                    Tree(x, top);
                } else if (roll < 18 + busy / 5 && theme_.Has(Role::Bush) &&
                           map_.RoleAt(x, top - 1) == Role::Background) {
                    map_.Paint(x, top - 1, Role::Bush);
                } else if (roll < 26 + busy / 5 && map_.RoleAt(x, top - 1) == Role::Background &&
                           theme_.Has(Role::GroundDeco)) {
                    map_.Paint(x, top - 1, Role::GroundDeco);
                } else if (roll < 31 + busy / 6 && map_.RoleAt(x, top - 1) == Role::Background &&
                           theme_.Has(Role::Crate)) {
                    map_.Paint(x, top - 1, Role::Crate);
                    if (random_.Chance(40) && map_.RoleAt(x, top - 2) == Role::Background) {
                        map_.Paint(x, top - 2, Role::Crate);
                    }
                } else if (s == Style::Outdoor && roll < 36 + busy / 6 && theme_.Has(Role::Band)) {
                    for (int k = 0; k < 2; ++k) {
                        // Each of the two cells needs ground at the same height below it, so the
                        // band does not hang over a step.
                        if (map_.RoleAt(x + k, top - 1) == Role::Background &&
                            FloorTop(x + k, r) == top) {
                            map_.Paint(x + k, top - 1, Role::Band);
                        }
                    }
                }
            }
            if (s == Style::Outdoor) {
                if (theme_.Has(Role::Pillar) && random_.Chance(30)) {
                    // A crane post reaching up from the quay.
                    const int x = x0 + random_.Even(4, 10);
                    const int top = FloorTop(x, r);
                    // Leaves out pits as well, where the ground is -1.
                    if (top > base + 6) {
                        for (int y = base + 3; y < top; ++y) {
                            if (map_.RoleAt(x, y) == Role::Background) {
                                map_.Paint(x, y, Role::Pillar);
                            }
                        }
                        map_.Paint(x - 1, base + 2, Role::Platform);
                        map_.Paint(x, base + 2, Role::Platform);
                        map_.Paint(x + 1, base + 2, Role::Platform);
                        if (theme_.Has(Role::WallDecoA)) {
                            map_.Paint(x + 1, base + 3, Role::WallDecoA);
                            map_.Paint(x + 1, base + 4, Role::WallDecoA);
                        }
                    }
                }
                // The rest of the loop is for closed Rooms.
                continue;
            }
            // Indoors and in caverns: pillars, hanging things and wall pieces.
            if (theme_.Has(Role::Pillar) && random_.Chance(45)) {
                const int x = x0 + random_.Even(4, 10);
                const int top = FloorTop(x, r);
                // In the top screen row the pillar starts below the two ceiling rows; further down
                // it starts at the screen's first row.
                const int from = base + (r == 0 ? 2 : 0);
                if (top > from + 2 || s == Style::Cavern) {
                    // A cavern pillar is painted even where there is no ground and then ends above
                    // row 12, the surface row of a pit.
                    const int to = top > 0 ? top : base + 12;
                    for (int y = from; y < to; ++y) {
                        if (map_.RoleAt(x, y) == Role::Background) {
                            map_.Paint(x, y, Role::Pillar);
                        }
                    }
                }
            }
            if (theme_.Has(Role::Band)) {
                if (s == Style::Industry) {
                    const int y = base + (random_.Chance(50) ? 3 : 5);
                    for (int x = x0; x < x0 + 16; ++x) {
                        if (map_.RoleAt(x, y) == Role::Background) {
                            map_.Paint(x, y, Role::Band);
                        }
                    }
                } else if (random_.Chance(50)) {
                    // The added 1 gives an odd column, while pillars and wall pieces stand in even
                    // ones.
                    const int x = x0 + random_.Even(2, 12) + 1;
                    for (int y = base + 2; y < base + 4; ++y) {
                        if (map_.RoleAt(x, y) == Role::Background) {
                            map_.Paint(x, y, Role::Band);
                        }
                    }
                }
            }
            const Role decos[3] = {Role::WallDecoA, Role::WallDecoB, Role::WallDecoC};
            // A decoration value of 20 gives one piece, 50 gives two and 100 gives three. These
            // are tries: a piece that the theme lacks or that finds its cell taken is not drawn
            // again.
            const int pieces = 1 + busy / 34;
            for (int k = 0; k < pieces; ++k) {
                const Role d = decos[random_.Below(3)];
                if (!theme_.Has(d)) {
                    continue;
                }
                const int x = x0 + random_.Even(2, 12);
                int y = base + random_.Even(4, 8);
                // In caverns the first two pieces stand on the ground and the third hangs at row
                // 2, so the height drawn above is replaced.
                if (s == Style::Cavern && d != Role::WallDecoC) {
                    const int top = FloorTop(x, r);
                    if (top < 0) {
                        continue;
                    }
                    y = top - 1;
                } else if (s == Style::Cavern) {
                    y = base + 2;
                }
                if (map_.RoleAt(x, y) == Role::Background) {
                    map_.Paint(x, y, d);
                }
            }
        }
    }
}

void RoomPainter::Doors() {
    if (!shape_.doors || !theme_.Has(Role::DoorTop)) {
        return;
    }
    const int r = map_.Rows() - 1;
    // One door near each end of the bottom screen row; a map one screen wide has them in columns 4
    // and 11. A door may replace scenery but not a ladder, which would be cut in two.
    for (int x : {4, map_.Width() - 5}) {
        const int top = FloorTop(x, r);
        if (top >= r * 15 + 3 && map_.RoleAt(x, top - 1) != Role::Ladder &&
            map_.RoleAt(x, top - 2) != Role::Ladder) {
            map_.Paint(x, top - 2, Role::DoorTop);
            map_.Paint(x, top - 1, Role::DoorBottom);
        }
    }
}

// Builds a climb between two walls: ground at the very bottom, two half-width platforms per screen
// that change sides, and one ladder through the whole height of each screen column.
void RoomPainter::Shaft() {
    const bool indoor = theme_.GetStyle() != Style::Outdoor;
    for (int y = 0; y < map_.Height(); ++y) {
        for (int x : {0, 1, map_.Width() - 2, map_.Width() - 1}) {
            map_.Paint(x, y, Role::Fill);
        }
    }
    if (indoor) {
        Ceiling();
    }
    const int bottom = map_.Rows() - 1;
    for (int x = 0; x < map_.Width(); ++x) {
        map_.Paint(x, bottom * 15 + 12, Role::Top);
        map_.Paint(x, bottom * 15 + 13, Role::Fill);
        map_.Paint(x, bottom * 15 + 14, Role::Fill);
    }
    for (int r = 0; r < map_.Rows(); ++r) {
        for (int c = 0; c < map_.Cols(); ++c) {
            const int x0 = c * 16;
            // Where row + column is even the platform at row 6 is on the left and the one at row
            // 12 on the right; the next screen down has them the other way round. The bottom
            // screen has ground at row 12 and needs no second platform.
            const bool left = (r + c) % 2 == 0;
            const int y = r * 15 + 6;
            const int from = left ? x0 + 2 : x0 + 8;
            for (int x = from; x < from + 6; ++x) {
                map_.Paint(x, y, Role::Platform);
            }
            const int yb = r * 15 + 12;
            if (r != bottom) {
                const int fromB = left ? x0 + 8 : x0 + 2;
                for (int x = fromB; x < fromB + 6; ++x) {
                    map_.Paint(x, yb, Role::Platform);
                }
            }
        }
    }
    for (int c = 0; c < map_.Cols(); ++c) {
        // Painted after the platforms, since it cuts through those that start in column 8. It runs
        // from below the ceiling, or from the top edge outdoors, to the cell above the ground.
        LadderColumn(c * 16 + 8, indoor ? 2 : 0, bottom * 15 + 11);
    }
    // Platforms are no ground to FloorTop(), so standing things appear on the bottom screen alone.
    Decorate();
}

// Furnishes a single screen from fixed positions without any random draw; the seed does no more
// than choose one of four variants. Seeds 0 to 3 give the four in turn, and seed 3001 gives
// variant 1, the one without the middle wall piece.
void RoomPainter::Chamber() {
    Walls();
    Ceiling();
    for (int x = 0; x < map_.Width(); ++x) {
        map_.Paint(x, 12, Role::Top);
        map_.Paint(x, 13, Role::Fill);
        map_.Paint(x, 14, Role::Fill);
    }
    const int variant = static_cast<int>(shape_.seed % 4);
    map_.Paint(6, 5, Role::WallDecoA);
    map_.Paint(10, 5, Role::WallDecoA);
    if (variant != 1) {
        map_.Paint(8, 4, Role::WallDecoB);
    }
    if (variant == 2 || variant == 3) {
        map_.Paint(10, 11, Role::WallDecoC);
    }
    map_.Paint(12, 11, Role::Crate);
    if (variant == 3) {
        map_.Paint(12, 10, Role::Crate);
    }
    map_.Paint(2, 11, Role::GroundDeco);
}

void RoomPainter::Sparse() {
    // A winding passage from the top-left screen: every other screen is solid.
    for (int r = 0; r < map_.Rows(); ++r) {
        for (int c = 0; c < map_.Cols(); ++c) {
            map_.SetReal(r, c, false);
        }
    }
    int r = 0, c = 0;
    map_.SetReal(0, 0, true);
    int steps = 0;
    // The column of the last ladder. Going down twice in one column would put two ladders in line,
    // so the passage first moves right, unless it is already in the last column.
    int lastDown = -1;
    // A step goes one screen right or down, so the walk ends in the bottom-right corner: a grid of
    // 16 x 8 takes 15 + 7 = 22 steps and opens 23 screens, far below the limit of 200.
    while (steps < 200) {
        ++steps;
        const bool canRight = c + 1 < map_.Cols();
        const bool canDown = r + 1 < map_.Rows();
        if (!canRight && !canDown) {
            break;
        }
        const bool down = canDown && (!canRight || (random_.Chance(30) && lastDown != c));
        if (down) {
            // A ladder from this screen's floor to the one below.
            const int x = c * 16 + 8;
            const int upper = FloorTop(x, r);
            const int lower = FloorTop(x, r + 1);
            // A pit above or below leaves no place for a ladder; the passage then goes right if it
            // can.
            if (upper > 0 && lower > 0) {
                LadderColumn(x, upper - 2, lower - 1);
                lastDown = c;
                ++r;
            } else if (canRight) {
                ++c;
            } else {
                ++r;
            }
        } else {
            ++c;
        }
        map_.SetReal(r, c, true);
    }
    // Side passages grown from the main one until the maze has its size:
    // about three screens in ten of the grid.
    const int target = map_.Rows() * map_.Cols() * 3 / 10;
    auto realCount = [&]() {
        int n = 0;
        for (int rr = 0; rr < map_.Rows(); ++rr) {
            for (int cc = 0; cc < map_.Cols(); ++cc) {
                n += map_.IsReal(rr, cc) ? 1 : 0;
            }
        }
        return n;
    };
    // Draws a screen at random and, if it is open, opens a neighbour, so new screens always touch
    // the maze. Many draws hit filler or a neighbour that is open already, hence the generous but
    // fixed number of tries.
    for (int k = 0; k < 2000 && realCount() < target; ++k) {
        const int br = random_.Below(map_.Rows());
        const int bc = random_.Below(map_.Cols());
        if (!map_.IsReal(br, bc)) {
            continue;
        }
        const int dir = random_.Below(4);
        const int nr = br + (dir == 2 ? 1 : (dir == 3 ? -1 : 0));
        const int nc = bc + (dir == 0 ? 1 : (dir == 1 ? -1 : 0));
        if (nr >= 0 && nc >= 0 && nr < map_.Rows() && nc < map_.Cols()) {
            map_.SetReal(nr, nc, true);
        }
    }
    // Filling waits until the maze is complete, because it wipes the ground and ceiling that
    // earlier steps painted on these screens.
    for (int rr = 0; rr < map_.Rows(); ++rr) {
        for (int cc = 0; cc < map_.Cols(); ++cc) {
            if (map_.IsReal(rr, cc)) {
                continue;
            }
            for (int y = rr * 15; y < rr * 15 + 15; ++y) {
                for (int x = cc * 16; x < cc * 16 + 16; ++x) {
                    map_.Paint(x, y, Role::Fill);
                }
            }
        }
    }
}

// Collects standing places row by row, trying every third column. A place needs two free cells one
// above the other with ground right below.
void RoomPainter::FindSpots() {
    for (int y = 1; y < map_.Height(); ++y) {
        for (int x = 2; x + 2 < map_.Width(); x += 3) {
            const int r = y / 15;
            const int c = x / 16;
            if (!map_.IsReal(r, c) || y % 15 == 0) {
                continue;
            }
            const Role below = map_.RoleAt(x, y + 1);
            // Outside the map RoleAt() answers Fill, which counts as ground, so the last test
            // keeps places out of the bottom row.
            if (IsAir(x, y) && IsAir(x, y - 1) && IsGround(below) && y + 1 < map_.Height()) {
                map_.spots.push_back(RoomSpot{x, y});
            }
        }
    }
    // Makes sure that a first and a last place exist: the cell above ordinary ground at row 12,
    // near the left edge of the top-left screen.
    if (map_.spots.empty()) {
        map_.spots.push_back(RoomSpot{4, 11});
    }
}

}  // namespace fenmap::demo
