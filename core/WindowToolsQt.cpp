#include "core/WindowToolsQt.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QStringDecoder>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace fenmap::WindowTools {

QLabel* MakePicture(QWidget* parent) {
    QLabel* label = new QLabel(parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

bool HitTestChild(QPoint point, const QWidget* parent, const QWidget* child, QPoint* local) {
    QPoint origin = child->mapTo(parent, QPoint(0, 0));
    QRect rectangle(origin, child->size());
    if (local != nullptr) {
        *local = point - origin;
    }
    return point.x() >= rectangle.left() && point.x() < rectangle.left() + rectangle.width() &&
           point.y() >= rectangle.top() && point.y() < rectangle.top() + rectangle.height();
}

void PlaceBeside(QWidget* window, const QWidget* anchor, int dx, int dy, int width, int height) {
    QPoint offset = anchor->pos();
    QSize size(width < 0 ? window->width() : width, height < 0 ? window->height() : height);
    window->setGeometry(QRect(offset + QPoint(dx, dy), size));
    window->update();
}

void SetUpSlider(QSlider* slider, int lineSize, int pageSize, int minimum, int maximum,
                 int position) {
    slider->setSingleStep(lineSize);
    slider->setPageStep(pageSize);
    slider->setRange(minimum, maximum);
    slider->setValue(position);
}

namespace {

// The room a window's frame takes around it: measured once the window is
// shown, estimated before (a title bar and thin borders).
QSize FrameExtent(const QWidget* window) {
    if (window->isVisible() && window->windowHandle() != nullptr) {
        const QMargins margins = window->windowHandle()->frameMargins();
        return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    }
    const int titleBar =
        std::max(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window),
                 2 * window->fontMetrics().height());
    return QSize(8, titleBar + 8);
}

}  // namespace

QScrollArea* FitToScreen(QWidget* window, QWidget* contents) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return nullptr;
    }
    return FitToArea(window, contents, screen->availableGeometry());
}

QScrollArea* FitToArea(QWidget* window, QWidget* contents, const QRect& available) {
    const QSize natural = window->sizeHint().expandedTo(window->size());
    const QSize room = (available.size() - FrameExtent(window)).expandedTo(QSize(1, 1));
    if (natural.width() <= room.width() && natural.height() <= room.height()) {
        return nullptr;
    }
    QScrollArea* area = new QScrollArea(window);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(false);
    QLayout* layout = window->layout();
    if (layout == nullptr) {
        layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(area);
    } else {
        delete layout->replaceWidget(contents, area);
    }
    area->setWidget(contents);
    contents->show();
    // The window may now be smaller than its contents.
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    // Where one way is cut short, its scroll bar takes room the other way.
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    QSize size = natural;
    if (natural.height() > room.height()) {
        size.rwidth() += bar;
    }
    if (natural.width() > room.width()) {
        size.rheight() += bar;
    }
    window->resize(size.boundedTo(room));
    window->move(available.topLeft());
    return area;
}

QString TextFromBytes(const std::string& bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(view);
    if (decoder.hasError()) {
        return QString::fromLatin1(view);
    }
    return text;
}

QFont MakeFont(int height, int width, int weight) {
    QFont font;
    font.setStyleStrategy(QFont::PreferDefault);
    // The cell height includes the internal leading; the em is about 4/5 of it.
    font.setPixelSize(std::max(1, height * 4 / 5));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    if (width > 0) {
        QFontMetricsF metrics(font);
        double average = metrics.averageCharWidth();
        if (average > 0) {
            int stretch = static_cast<int>(std::lround(100.0 * width / average));
            font.setStretch(std::clamp(stretch, 1, 4000));
        }
    }
    return font;
}

namespace {

// Text of a label laid out once, as QPainter::drawText(box, AlignLeft |
// AlignTop, text) lays it out, to be drawn at many places: carriage returns
// and tabs become blanks, line feeds end lines, lines do not wrap, each line
// starts on the first whole pixel below the one before it plus the font's
// leading, and no line is made after the first that reaches the box's bottom.
// Its glyph runs drawn from a box's corner then paint what drawText paints
// in that box, without laying out and shaping the text again each time (the
// clip to the box is the caller's). Texts with several length
// variants (U+009C), which drawText picks from by the room they take, are
// left to drawText; so is the empty text, which draws nothing.
class LaidOutLabel {
  public:
    LaidOutLabel(const QString& text, const QFont& font, const QPainter& painter, int boxHeight) {
        if (text.isEmpty() || text.contains(QChar(0x9C))) {
            return;
        }
        QString shown = text;
        for (QChar& c : shown) {
            if (c == u'\r' || c == u'\t') {
                c = u' ';
            } else if (c == u'\n') {
                c = QChar::LineSeparator;
            }
        }
        QTextLayout layout(shown, font);
        QTextOption option;
        option.setTextDirection(painter.layoutDirection());
        option.setAlignment(Qt::AlignLeft);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        const qreal leading = QFontMetricsF(font).leading();
        // Wide enough never to wrap, as drawText without word wrap.
        constexpr qreal kUnwrapped = 0x01000000;
        layout.beginLayout();
        qreal height = -leading;
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) {
                break;
            }
            line.setLineWidth(kUnwrapped);
            height = std::ceil(height + leading);
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent();
            if (height >= boxHeight) {
                break;
            }
        }
        layout.endLayout();
        runs_ = layout.glyphRuns();
        laidOut_ = true;
    }

    // False when the text is drawn with drawText instead.
    bool LaidOut() const { return laidOut_; }

    void Draw(QPainter& painter, QPoint corner) const {
        for (const QGlyphRun& run : runs_) {
            painter.drawGlyphRun(QPointF(corner), run);
        }
    }

  private:
    QList<QGlyphRun> runs_;
    bool laidOut_ = false;
};

}  // namespace

int DrawLabel(const std::string& text, PixelSurface& surface, int32_t y, int32_t x,
              int32_t charWidth, int32_t charHeight, uint32_t colour, uint32_t flags) {
    if (surface.width <= 0 || surface.height <= 0 || surface.pixels == nullptr) {
        return 0;
    }
    QImage image(reinterpret_cast<uchar*>(surface.pixels), surface.width, surface.height,
                 surface.width * 4, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setFont(MakeFont(charHeight, charWidth, 700));
        const QString label = TextFromBytes(text);
        // The text is drawn up to 37 times (shadow, halo, text): it is laid
        // out once for all of them.
        const LaidOutLabel laidOut(label, painter.font(), painter, charHeight);
        const int right = surface.width;
        auto drawAt = [&](int left, int top) {
            QRect box(QPoint(left, top), QPoint(right - 1, top + charHeight - 1));
            painter.setClipRect(box);
            if (laidOut.LaidOut()) {
                laidOut.Draw(painter, box.topLeft());
            } else {
                painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, label);
            }
        };
        // The shadow and the halo in black, then the text in its colour.
        painter.setPen(Qt::black);
        if (flags & kLabelShadow) {
            drawAt(x + 3, y + 3);
        }
        if (flags & kLabelHalo) {
            const int w = static_cast<int>(charWidth * 1.25);
            const int h = static_cast<int>(charHeight * 1.25);
            const int dx = (w - charWidth) / 2;
            const int dy = (h - charHeight) / 2;
            const int nx = static_cast<int>(w * 0.25);
            const int ny = static_cast<int>(h * 0.25);
            for (int j = 0; j < ny; ++j) {
                for (int i = 0; i < nx; ++i) {
                    drawAt(x + i - dx, y + j - dy);
                }
            }
        }
        painter.setPen(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        drawAt(x, y);
    }
    const size_t count = static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height);
    for (size_t i = 0; i < count; ++i) {
        surface.pixels[i] &= 0x00FFFFFFu;
    }
    return 0;
}

int DrawLabel(const std::string& text, SurfaceBuffer& surfaceBuffer, int32_t y, int32_t x,
              int32_t charWidth, int32_t charHeight, uint32_t colour, uint32_t flags) {
    return DrawLabel(text, surfaceBuffer.surface, y, x, charWidth, charHeight, colour, flags);
}

}  // namespace fenmap::WindowTools
