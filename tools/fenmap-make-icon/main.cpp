#include <QDir>
#include <QImage>
#include <QString>

#include <charconv>
#include <cstring>
#include <iostream>
#include <string>

#include "app/AppIcon.h"

namespace {

constexpr int kLargestSize = 1024;

// A size in pixels from 1 to kLargestSize, or 0 when the word is none.
int ParseSize(const char* word) {
    int size = 0;
    const char* end = word + std::strlen(word);
    const auto [last, error] = std::from_chars(word, end, size);
    return error == std::errc() && last == end && size >= 1 && size <= kLargestSize ? size : 0;
}

}  // namespace

// fenmap-make-icon DIR SIZE...: writes the application icon, drawn as the
// editor draws its window icon, at each SIZE as DIR/<SIZE>x<SIZE>/apps/fenmap.png,
// the layout of an icon theme, for the install rules to copy. It needs no
// window system: the drawing is on a QImage.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "Usage: fenmap-make-icon DIR SIZE...\n";
        return 2;
    }
    const QString base = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = ParseSize(argv[i]);
        if (size == 0) {
            std::cerr << "fenmap-make-icon: " << argv[i] << " is not a size from 1 to "
                      << kLargestSize << "\n";
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(base).arg(size);
        const QString path = folder + QStringLiteral("/fenmap.png");
        if (!QDir().mkpath(folder) || !fenmap::AppIcon::Draw(size).save(path, "PNG")) {
            std::cerr << "fenmap-make-icon: cannot write " << path.toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}
