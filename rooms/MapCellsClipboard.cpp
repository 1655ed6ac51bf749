/*
 * Moves copied map cells between MapClipboardCells and the system clipboard. Put offers one copy
 * in up to three forms: the editor's own bytes, a PNG and a plain image. Take reads only the
 * editor's own bytes, so a picture copied elsewhere is not taken for cells. Both use MimeType for
 * the name, which keeps the two sides in step.
 */
#include "rooms/MapCellsClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "core/PngFile.h"

namespace fenmap::MapCellsClipboard {

namespace {

// The length is passed along because a string_view does not promise a terminating zero.
QString MimeType() {
    return QString::fromLatin1(MapClipboardCells::kMimeType.data(),
                               static_cast<qsizetype>(MapClipboardCells::kMimeType.size()));
}

// This QByteArray constructor copies the bytes, so the vector may be a temporary, as it is in Put.
QByteArray ToByteArray(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// The surface's 0x00RRGGBB pixels as an opaque image.
QImage ToImage(const PixelSurface& surface) {
    QImage image(surface.width, surface.height, QImage::Format_RGB32);
    for (int32_t y = 0; y < surface.height; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int32_t x = 0; x < surface.width; ++x) {
            // Format_RGB32 expects 0xFF in the top byte: 0x00112233 is stored as 0xFF112233.
            line[x] = surface.At(x, y) | 0xFF000000u;
        }
    }
    return image;
}

}  // namespace

void Put(const MapClipboardCells& cells, const PixelSurface* picture) {
    auto* data = new QMimeData;
    data->setData(MimeType(), ToByteArray(cells.ToBytes()));
    if (picture != nullptr && picture->width > 0 && picture->height > 0) {
        std::vector<uint8_t> png;
        std::string error;
        // If encoding fails, only the PNG form is left out; the cells and the plain image are
        // still offered.
        if (PngFile::Encode(*picture, png, error)) {
            data->setData(QStringLiteral("image/png"), ToByteArray(png));
        }
        data->setImageData(ToImage(*picture));
    }
    // The clipboard owns the data from here on.
    QGuiApplication::clipboard()->setMimeData(data);
}

bool Take(MapClipboardCells& cells) {
    // The clipboard keeps ownership of this object, so it is not deleted here.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasFormat(MimeType())) {
        return false;
    }
    const QByteArray bytes = data->data(MimeType());
    return MapClipboardCells::FromBytes(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                        static_cast<size_t>(bytes.size()), cells);
}

}  // namespace fenmap::MapCellsClipboard
