/*
 * Qt backend of the report document, whose units are tenths of a millimetre (254 per inch). Bind
 * reads a paint device's resolution, paper size and unprintable margins, and retunes FontMeasure
 * so that text widths computed during layout match that device. Replay maps a recorded page onto a
 * QPainter: FrameOf gives the device frame, Mapper turns document coordinates inside the margins
 * into pixels, and OpPainter is visited once for each recorded op in order. Bind must run before
 * layout for measurements to match the device Replay later paints on.
 */
#include "qt_device.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

#include "qt_fonts.h"

namespace doc {
namespace {

// One unit is a tenth of a millimetre: a paper width in millimetres is multiplied by 10 below.
constexpr double kUnitsPerInch = 254.0;

// How document units land on one device.
struct DeviceFrame {
    // At the default 254 dpi one unit is one pixel.
    double dpiX = kUnitsPerInch;
    double dpiY = kUnitsPerInch;
    Paper paper;
    QPoint paperOrigin;  // the paper's top-left corner in painter coordinates
};

int Units(double value) { return static_cast<int>(std::lround(value)); }

// A null device returns the default frame. A non-positive logical dpi keeps 254 for that axis.
DeviceFrame FrameOf(const QPaintDevice* device) {
    DeviceFrame frame;
    if (device == nullptr) return frame;
    if (device->logicalDpiX() > 0) frame.dpiX = device->logicalDpiX();
    if (device->logicalDpiY() > 0) frame.dpiY = device->logicalDpiY();
    if (const auto* paged = dynamic_cast<const QPagedPaintDevice*>(device)) {
        const QPageLayout layout = paged->pageLayout();
        // The minimum margins come in the layout's own unit, so they are scaled by the ratio of
        // the millimetre width to the own-unit width; for A4 in points this is 210 / 595.28 ≈
        // 0.353.
        const QRectF paperMm = layout.fullRect(QPageLayout::Millimeter);
        const QRectF paperOwn = layout.fullRect();
        const double toMm = paperOwn.width() > 0 ? paperMm.width() / paperOwn.width() : 1.0;
        const QMarginsF minimum = layout.minimumMargins() * toMm;
        frame.paper = {Units(paperMm.width() * 10), Units(paperMm.height() * 10),
                       {Units(minimum.left() * 10), Units(minimum.top() * 10),
                        Units(minimum.right() * 10), Units(minimum.bottom() * 10)}};
        // Painting starts at the corner of the layout's paint rectangle.
        frame.paperOrigin = -layout.paintRectPixels(Units(frame.dpiX)).topLeft();
    } else {
        // A non-paged device has no unprintable border; its pixels convert to units, e.g. 800 px
        // at 96 dpi gives 800 × 254 / 96 ≈ 2116.7, hence 2117.
        frame.paper = {Units(device->width() * kUnitsPerInch / frame.dpiX),
                       Units(device->height() * kUnitsPerInch / frame.dpiY), {}};
    }
    return frame;
}

// The low byte is red, the next green, the third blue: 0x0000FF is red and 0xFF0000 is blue.
QColor ToQColor(ReportColor colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Converts document coordinates of the printable area to device pixels.
class Mapper {
public:
    Mapper(const DeviceFrame& frame, const Margins& margins) : frame_(frame), margins_(margins) {}

    // The left margin is added before scaling, so x = 0 is the edge of the printable area. For
    // example, margin 100 plus x 154 at 600 dpi gives 254 × 600 / 254 = 600 pixels, plus the paper
    // origin.
    int X(int x) const {
        return static_cast<int>(std::lround((margins_.left + x) * frame_.dpiX / kUnitsPerInch)) +
               frame_.paperOrigin.x();
    }
    int Y(int y) const {
        return static_cast<int>(std::lround((margins_.top + y) * frame_.dpiY / kUnitsPerInch)) +
               frame_.paperOrigin.y();
    }
    // Edges map one by one, so boxes that share an edge share its pixel.
    QRect Rect(const Box& box) const {
        const int left = X(box.x);
        const int top = Y(box.y);
        // Width and height are differences of mapped edges, not mapped sizes, so rounding cannot
        // open gaps between neighbours.
        return QRect(left, top, X(box.Right()) - left, Y(box.Bottom()) - top);
    }
    // Averages both resolutions and never returns less than one pixel, so a zero-width pen still
    // draws a hairline. Width 3 at 600 dpi gives 3 × 600 / 254 ≈ 7.09, hence 7 pixels.
    int PenPixels(int width) const {
        return std::max(1, static_cast<int>(std::lround(width * (frame_.dpiX + frame_.dpiY) / 2 /
                                                        kUnitsPerInch)));
    }
    // The paper less the margins, starting at the printable origin; Replay uses it as the clip.
    QRect Printable() const {
        const Paper& paper = frame_.paper;
        return Rect({0, 0, paper.width - margins_.left - margins_.right,
                     paper.height - margins_.top - margins_.bottom});
    }

private:
    const DeviceFrame& frame_;
    Margins margins_;
};

class OpPainter {
public:
    OpPainter(QPainter& painter, const Mapper& map, double fontScale)
        : painter_(painter), map_(map), fontScale_(fontScale) {}

    // A box that maps to no pixels draws neither fill nor outline.
    void operator()(const FillOp& op) const {
        const QRect rect = map_.Rect(op.box);
        if (rect.isEmpty()) return;
        painter_.fillRect(rect, ToQColor(op.fill));
        if (op.outline.Visible()) Outline(rect, op.outline);
    }

    // Horizontal and vertical lines are filled strips centred on the line, so they cover whole
    // pixels and meet box edges exactly; a 7-pixel pen starts 3 pixels above the line. Segments
    // shorter than one pixel are skipped, and only diagonals use a pen.
    void operator()(const LineOp& op) const {
        const int pen = map_.PenPixels(op.pen.width);
        const QColor colour = ToQColor(op.pen.colour);
        if (op.y1 == op.y2) {
            const int left = map_.X(std::min(op.x1, op.x2));
            const int right = map_.X(std::max(op.x1, op.x2));
            if (right > left) painter_.fillRect(QRect(left, map_.Y(op.y1) - pen / 2, right - left, pen), colour);
        } else if (op.x1 == op.x2) {
            const int top = map_.Y(std::min(op.y1, op.y2));
            const int bottom = map_.Y(std::max(op.y1, op.y2));
            if (bottom > top) painter_.fillRect(QRect(map_.X(op.x1) - pen / 2, top, pen, bottom - top), colour);
        } else {
            painter_.setPen(QPen(colour, pen, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            painter_.drawLine(QPoint(map_.X(op.x1), map_.Y(op.y1)), QPoint(map_.X(op.x2), map_.Y(op.y2)));
        }
    }

    void operator()(const PolygonOp& op) const {
        QPolygon polygon;
        for (const ReportPoint& point : op.points) polygon << QPoint(map_.X(point.x), map_.Y(point.y));
        // Without a visible outline the pen is cleared, so only the fill is drawn.
        if (op.outline.Visible())
            painter_.setPen(QPen(ToQColor(op.outline.colour), map_.PenPixels(op.outline.width),
                                 Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        else
            painter_.setPen(Qt::NoPen);
        painter_.setBrush(ToQColor(op.fill));
        painter_.drawPolygon(polygon);
    }

    // save and restore keep the clip, font and pen from leaking into the ops that follow. The
    // line's y is its top, so the baseline sits one ascent below it.
    void operator()(const TextOp& op) const {
        const QFont font = ToQFont(op.font, fontScale_);
        const QFontMetricsF metrics(font, painter_.device());
        painter_.save();
        if (op.clipped) painter_.setClipRect(map_.Rect(op.clip), Qt::IntersectClip);
        painter_.setFont(font);
        painter_.setPen(ToQColor(op.colour));
        for (const TextLine& line : op.lines)
            painter_.drawText(QPointF(map_.X(line.x), map_.Y(line.y) + metrics.ascent()),
                              QString::fromStdString(line.text));
        painter_.restore();
    }

private:
    // Strips inside the rectangle's edges.
    void Outline(const QRect& rect, const Pen& pen) const {
        const QColor colour = ToQColor(pen.colour);
        const int across = std::min(map_.PenPixels(pen.width), rect.height());
        const int down = std::min(map_.PenPixels(pen.width), rect.width());
        painter_.fillRect(QRect(rect.left(), rect.top(), rect.width(), across), colour);
        painter_.fillRect(QRect(rect.left(), rect.bottom() + 1 - across, rect.width(), across), colour);
        painter_.fillRect(QRect(rect.left(), rect.top(), down, rect.height()), colour);
        painter_.fillRect(QRect(rect.right() + 1 - down, rect.top(), down, rect.height()), colour);
    }

    QPainter& painter_;
    const Mapper& map_;
    double fontScale_;
};

}  // namespace

// Text metrics of the fonts at a device's resolution, taken from a probe
// image of that resolution so that no device has to stay alive.
class QtDevice::FontMeasure : public TextMeasure {
public:
    // Widths and line heights depend on resolution, so every cached font is dropped. The probe's
    // dots per metre are dpi / 0.0254, e.g. 600 dpi gives 23622.
    void SetResolution(double dpiX, double dpiY) {
        dpiX_ = dpiX;
        dpiY_ = dpiY;
        probe_ = QImage(1, 1, QImage::Format_RGB32);
        probe_.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / 0.0254)));
        probe_.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / 0.0254)));
        fonts_.clear();
        last_ = nullptr;
    }

    // Long tables measure the same words and cells over and over; shaping
    // is the costly part, so widths are kept per font until the resolution
    // changes (or the cache grows large).
    int Width(const FontStyle& font, std::string_view line) override {
        Font& measured = For(font);
        if (const auto it = measured.widths.find(line); it != measured.widths.end()) return it->second;
        const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        // The advance is measured in probe pixels, so it is divided back by the probe's horizontal
        // dpi into units.
        const int width = Units(measured.metrics.horizontalAdvance(text) * kUnitsPerInch / dpiX_);
        // On reaching 65536 entries the whole table is cleared rather than evicting a single
        // entry.
        if (measured.widths.size() >= kWidthCacheMax) measured.widths.clear();
        measured.widths.emplace(line, width);
        return width;
    }

    // The line height is worked out once, when the font enters the cache.
    int LineHeight(const FontStyle& font) override { return For(font).lineHeight; }

private:
    static constexpr std::size_t kWidthCacheMax = 1 << 16;
    static constexpr std::size_t kFontsMax = 64;

    // Transparent hashing lets find look up a string_view without building a std::string.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    struct Font {
        // Metrics are taken on the probe image, so they follow the resolution last set; the line
        // height uses the vertical dpi.
        Font(const FontStyle& style, const QImage& probe, double dpiY)
            : style(style), metrics(ToQFont(style), &probe),
              lineHeight(Units(metrics.height() * kUnitsPerInch / dpiY)) {}
        FontStyle style;
        QFontMetricsF metrics;
        int lineHeight;
        std::unordered_map<std::string, int, TextHash, std::equal_to<>> widths;
    };

    // Tables ask for the same font many times in a row.
    Font& For(const FontStyle& style) {
        if (last_ != nullptr && last_->style == style) return *last_;
        for (const std::unique_ptr<Font>& font : fonts_)
            if (font->style == style) return *(last_ = font.get());
        // At 64 fonts the whole list is dropped; last_ briefly points at a freed font but is set
        // again before it is used.
        if (fonts_.size() >= kFontsMax) fonts_.clear();
        fonts_.push_back(std::make_unique<Font>(style, probe_, dpiY_));
        return *(last_ = fonts_.back().get());
    }

    double dpiX_ = kUnitsPerInch;
    double dpiY_ = kUnitsPerInch;
    QImage probe_;
    std::vector<std::unique_ptr<Font>> fonts_;
    Font* last_ = nullptr;
};

// Sets a 254 dpi probe so that measuring works before any Bind.
QtDevice::QtDevice() : fontMeasure_(std::make_unique<FontMeasure>()) {
    fontMeasure_->SetResolution(kUnitsPerInch, kUnitsPerInch);
}

QtDevice::~QtDevice() = default;

// The attribute device is preferred for metrics, falling back to the painter's device; with
// neither, the default frame applies.
Paper QtDevice::Bind(ReportDC dc, ReportAttribDC attribDc) {
    const QPaintDevice* device = attribDc != nullptr ? attribDc : dc != nullptr ? dc->device() : nullptr;
    const DeviceFrame frame = FrameOf(device);
    fontMeasure_->SetResolution(frame.dpiX, frame.dpiY);
    return frame.paper;
}

TextMeasure& QtDevice::Measure() {
    // Fonts need a GUI application; without one the layout still works.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return fixedMeasure_;
    return *fontMeasure_;
}

// Returns 1 without painting when there is no active painter, otherwise 0. The frame comes from
// the attribute device as in Bind, while fontScale is its vertical dpi over the painted device's,
// e.g. 600 / 96 = 6.25 when a 600 dpi printer's page is painted at 96 dpi.
int QtDevice::Replay(const Page& page, ReportDC dc, ReportAttribDC attribDc, const Margins& requested) {
    if (dc == nullptr || !dc->isActive()) return 1;
    const DeviceFrame frame = FrameOf(attribDc != nullptr ? attribDc : dc->device());
    const Mapper map(frame, EffectiveMargins(requested, frame.paper));
    const int paintedDpi = dc->device()->logicalDpiY();
    const double fontScale = paintedDpi > 0 ? frame.dpiY / paintedDpi : 1.0;
    // The caller's render hints stand: the preview smooths the pages it
    // shrinks to the screen, printing draws them as they are.
    dc->save();
    // An existing clip is narrowed rather than replaced, so a caller's clip still holds.
    dc->setClipRect(map.Printable(), dc->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    const OpPainter painter(*dc, map, fontScale);
    // std::visit calls the OpPainter overload for each op's type, in recorded order.
    for (const DrawOp& op : page.ops) std::visit(painter, op);
    dc->restore();
    return 0;
}

}  // namespace doc
