/*
 * Lays grid lines and text boxes over a zoomed map, painting just those that meet the given patch.
 * The three grids differ in step, colour and alpha and share one path, which turns map positions
 * into display pixels one line at a time. Label boxes start from the zoomed corner of their cell,
 * but their size comes from the text and its scale, not from the cell. Nothing is kept between
 * calls.
 */
#include "rooms/RoomMapGrid.h"

#include <cstdio>

#include "core/PixelFont.h"

namespace fenmap::RoomMapGrid {

namespace {

constexpr int32_t kScreenWidth = 256;
constexpr int32_t kScreenHeight = 240;

// Draws the lines of map positions along one axis: vertical lines for
// vertical, else horizontal ones, each over the whole other axis (extent
// display pixels). The line of the map's end is drawn on its last pixel.
template <typename Positions>
void DrawLines(DisplayPatch& patch, const RoomMapZoom& zoom, bool vertical, int32_t mapEnd,
               int32_t extent, uint32_t colour, uint32_t alpha, Positions&& positions) {
    const int32_t end = zoom.DisplaySize(mapEnd);
    positions([&](int32_t m) {
        // The end position would convert to the first pixel after the map, so it is pulled back by
        // one: a map shown 512 pixels wide gets its end line at 511.
        const int32_t at = m >= mapEnd ? end - 1 : zoom.ToDisplay(m);
        const Area line = vertical ? Area{at, 0, at + 1, extent} : Area{0, at, extent, at + 1};
        if (!patch.Meets(line)) {
            return;
        }
        // An alpha of 256 or more is opaque and needs no mixing with the pixels below.
        if (alpha >= 256) {
            patch.Fill(line, colour);
        } else {
            patch.Blend(line, colour, alpha);
        }
    });
}

// Lines every step pixels from 0 to the map's end, the end included.
auto Every(int32_t step, int32_t mapEnd) {
    // The end is reached only when mapEnd is a multiple of step. Across the map this holds: the
    // width is a multiple of 256 and the steps are 16, 32 or 256.
    return [step, mapEnd](auto&& line) {
        for (int32_t m = 0; m <= mapEnd; m += step) {
            line(m);
        }
    };
}

void DrawEveryScreenLines(DisplayPatch& patch, const RoomMapZoom& zoom, uint32_t rows,
                          uint32_t columns, int32_t stepAcross, int32_t stepDown, uint32_t colour,
                          uint32_t alpha) {
    const int32_t width = static_cast<int32_t>(columns) * kScreenWidth;
    const int32_t height = static_cast<int32_t>(rows) * kScreenHeight;
    const int32_t displayWidth = zoom.DisplaySize(width);
    const int32_t displayHeight = zoom.DisplaySize(height);
    DrawLines(patch, zoom, true, width, displayHeight, colour, alpha, Every(stepAcross, width));
    // Down the map the lines start again at every screen, whose height need
    // not be a multiple of the step.
    DrawLines(patch, zoom, false, height, displayWidth, colour, alpha, [&](auto&& line) {
        for (int32_t top = 0; top < height; top += kScreenHeight) {
            // With a step of 32 the first screen has lines at 0, 32 and so on up to 224, and the
            // next one starts again at 240 instead of 256. The map's lower edge starts no screen,
            // so it is drawn after the loops.
            for (int32_t m = top; m < top + kScreenHeight; m += stepDown) {
                line(m);
            }
        }
        line(height);
    });
}

}  // namespace

Label LabelOf(const RoomMapView& view, uint8_t k) {
    char text[24];
    if (k < view.ScreenCount()) {
        std::snprintf(text, sizeof text, "#%02X $%04X", k, view.ScreenAddress(k));
        return {text, false};
    }
    std::snprintf(text, sizeof text, "#%02X NO SCREEN", k);
    return {text, true};
}

std::vector<Label> Labels(const RoomMapView& view) {
    std::vector<Label> labels;
    labels.reserve(view.layout.size());
    for (uint8_t k : view.layout) {
        labels.push_back(LabelOf(view, k));
    }
    return labels;
}

int32_t LabelScale(const RoomMapZoom& zoom) {
    return zoom.Factor() >= 2.0 ? 2 : 1;
}

Area LabelArea(const RoomMapZoom& zoom, uint32_t row, uint32_t column, const std::string& text) {
    const int32_t scale = LabelScale(zoom);
    // The corner follows the zoom and the inset stays fixed, while the padding grows with the text
    // scale: at scale 2 the box is 4 pixels wider and higher than its text.
    const int32_t left = zoom.ToDisplay(int64_t{column} * kScreenWidth) + kLabelInset;
    const int32_t top = zoom.ToDisplay(int64_t{row} * kScreenHeight) + kLabelInset;
    const int32_t padding = kLabelPadding * scale;
    return {left, top, left + PixelFont::TextWidth(text, scale) + 2 * padding,
            top + PixelFont::TextHeight(scale) + 2 * padding};
}

void DrawTileGrid(DisplayPatch& patch, const RoomMapZoom& zoom, uint32_t rows, uint32_t columns) {
    DrawEveryScreenLines(patch, zoom, rows, columns, 16, 16, kTileColour, kTileAlpha);
}

void DrawTile32Grid(DisplayPatch& patch, const RoomMapZoom& zoom, uint32_t rows, uint32_t columns) {
    DrawEveryScreenLines(patch, zoom, rows, columns, 32, 32, kTile32Colour, kTile32Alpha);
}

void DrawScreenGrid(DisplayPatch& patch, const RoomMapZoom& zoom, uint32_t rows, uint32_t columns) {
    DrawEveryScreenLines(patch, zoom, rows, columns, kScreenWidth, kScreenHeight, kScreenColour,
                         256);
}

void DrawLabels(DisplayPatch& patch, const RoomMapZoom& zoom, uint32_t columns,
                const std::vector<Label>& labels) {
    // The cell of a label is found by dividing its index by columns, which must therefore not be
    // 0. With 4 columns, label 6 belongs to row 1, column 2.
    if (columns == 0) {
        return;
    }
    const int32_t scale = LabelScale(zoom);
    for (uint32_t i = 0; i < labels.size(); ++i) {
        const Label& label = labels[i];
        const Area box = LabelArea(zoom, i / columns, i % columns, label.text);
        if (!patch.Meets(box)) {
            continue;
        }
        patch.Fill(box, kLabelBackground);
        patch.Text(box.left + kLabelPadding * scale, box.top + kLabelPadding * scale, label.text,
                   label.noScreen ? kBadLabelColour : kLabelColour, scale);
    }
}

}  // namespace fenmap::RoomMapGrid
