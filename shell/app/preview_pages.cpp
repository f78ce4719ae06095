/*
 * The pages of a preview are shown through a PreviewView that holds the layout, the scroll offset
 * and the current page, and the widget's two scroll bars mirror it. Each change (new pages, going
 * to a page, a zoom step, a resize) goes to the view first and then to Show, with the page that
 * was current before. Show sets the bars, repaints and calls the changed handler when the current
 * page moved. Painting draws each paper the view reports in the window, from an image in kept_
 * when there is one of that pixel size, or else through the page drawer.
 */
#include "preview_pages.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollBar>

namespace {

// Pages kept drawn: a dozen pages of a full-screen window.
constexpr std::size_t kKeptBytes = 96u << 20;

// Used both for images drawn into kept_ and for pages drawn straight into the window.
constexpr QPainter::RenderHints kSmooth =
    QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;

}  // namespace

CPreviewPages::CPreviewPages(QWidget* parent) : QAbstractScrollArea(parent), kept_(kKeptBytes) {
    setObjectName("PreviewPages");
    viewport()->setCursor(Qt::OpenHandCursor);
    // paintEvent fills every exposed rectangle itself, so Qt need not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

// The kept images belong to the old drawer and go first. Passing -1 to Show matches no current
// page (the view's is 0 or from 1), so the changed handler always runs after new pages.
void CPreviewPages::SetPages(int pages, QSizeF paper, PageDrawer draw) {
    kept_.Clear();
    draw_ = std::move(draw);
    view_.SetPaper(paper.width(), paper.height());
    view_.SetPages(pages);
    view_.SetViewport(viewport()->width(), viewport()->height());
    Show(-1);
}

QRect CPreviewPages::PaperShown(int page) const {
    const PreviewRect paper = view_.PaperOnScreen(page);
    return {paper.x, paper.y, paper.width, paper.height};
}

void CPreviewPages::GoTo(int page) {
    const int before = CurrentPage();
    view_.GoTo(page);
    Show(before);
}

void CPreviewPages::ZoomIn() {
    const int before = CurrentPage();
    // The bars and the repaint are left alone when the scale was already at its limit.
    if (view_.ZoomIn()) Show(before);
}

void CPreviewPages::ZoomOut() {
    const int before = CurrentPage();
    if (view_.ZoomOut()) Show(before);
}

// The first Show always clears, since shownScale_ starts at 0.
void CPreviewPages::Show(int currentBefore) {
    if (shownScale_ != view_.Scale()) {
        // Pages drawn at another zoom are of no more use.
        kept_.Clear();
        shownScale_ = view_.Scale();
    }
    // Setting a bar's range or value can call scrollContentsBy; syncing_ keeps that from sending
    // bar values back to the view, which is the source here. Each range is set before its value,
    // so the value is not clamped to the old range.
    syncing_ = true;
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    across->setRange(0, view_.MaxScrollX());
    across->setSingleStep(view_.LineStepX());
    across->setPageStep(view_.PageStepX());
    across->setValue(view_.ScrollX());
    down->setRange(0, view_.MaxScrollY());
    down->setSingleStep(view_.LineStepY());
    down->setPageStep(view_.PageStepY());
    down->setValue(view_.ScrollY());
    syncing_ = false;
    viewport()->update();
    if (changed_ && CurrentPage() != currentBefore) changed_();
}

// A fitted view refits itself to the new size; Show brings the bars to its new limits.
void CPreviewPages::resizeEvent(QResizeEvent*) {
    const int before = CurrentPage();
    view_.SetViewport(viewport()->width(), viewport()->height());
    Show(before);
}

// The shift is ignored: the view takes the bars' absolute values, and the whole viewport is
// repainted rather than scrolled.
void CPreviewPages::scrollContentsBy(int, int) {
    if (syncing_) return;
    const int before = CurrentPage();
    view_.ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
    viewport()->update();
    if (changed_ && CurrentPage() != before) changed_();
}

void CPreviewPages::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), QColor(Qt::gray));
    // ShownPapers gives {1, 0} for none, which leaves the loop empty.
    const auto [first, last] = view_.ShownPapers();
    for (int page = first; page <= last; ++page) {
        const PreviewRect place = view_.PaperOnScreen(page);
        const QRect paper(place.x, place.y, place.width, place.height);
        // The shadow lies outside the paper, so it is drawn even when the paper itself is not
        // exposed.
        PaintShadow(painter, paper);
        if (paper.intersects(event->rect())) PaintPage(painter, page, paper, event->rect());
    }
}

void CPreviewPages::PaintPage(QPainter& painter, int page, const QRect& paper, const QRect& exposed) {
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels: a 400x566 paper at a ratio of 2 needs 800x1132. A
    // change of scale or ratio gives another size, and the lookup by page and size then misses.
    const QSize pixels = (QSizeF(paper.size()) * ratio).toSize();
    if (const QImage* kept = kept_.Find(page, pixels.width(), pixels.height())) {
        painter.drawImage(paper.topLeft(), *kept);
        return;
    }
    // Four bytes per RGB32 pixel: 800x1132 takes 3,622,400 bytes.
    const std::size_t bytes = std::size_t(pixels.width()) * std::size_t(pixels.height()) * 4;
    if (kept_.Keeps(bytes)) {
        QImage image(pixels, QImage::Format_RGB32);
        // With the ratio set, drawImage at the paper's top-left covers the paper in logical
        // pixels, and the drawer is given a logical rectangle from 0,0.
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        if (draw_) {
            QPainter onImage(&image);
            onImage.setRenderHints(kSmooth);
            draw_(onImage, page, QRect(QPoint(0, 0), paper.size()));
        }
        painter.drawImage(paper.topLeft(), *kept_.Put(page, pixels.width(), pixels.height(), std::move(image), bytes));
        return;
    }
    // A page zoomed too large to keep is drawn where it shows, each time.
    painter.save();
    // The clip holds the drawer to the exposed part; here the drawer gets the paper in window
    // coordinates.
    painter.setClipRect(paper & exposed);
    painter.fillRect(paper & exposed, Qt::white);
    painter.setRenderHints(kSmooth);
    if (draw_) draw_(painter, page, paper);
    painter.restore();
}

// A shadow at the right and bottom edges, a hundredth of the page wide.
void CPreviewPages::PaintShadow(QPainter& painter, const QRect& paper) {
    // A paper 450 pixels wide gets a 4-pixel shadow. QRect's right() and bottom() are the last
    // pixel inside, hence the +1. The side strips start one shadow width in from the corners, and
    // the corner square fades radially from its top-left.
    const int width = std::max(1, paper.width() / 100);
    const QRectF right(paper.right() + 1, paper.top() + width, width, paper.height() - width);
    QLinearGradient across(right.topLeft(), right.topRight());
    across.setColorAt(0, QColor(0, 0, 0, 255));
    across.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(right, across);
    const QRectF bottom(paper.left() + width, paper.bottom() + 1, paper.width() - width, width);
    QLinearGradient down(bottom.topLeft(), bottom.bottomLeft());
    down.setColorAt(0, QColor(0, 0, 0, 255));
    down.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(bottom, down);
    const QRectF corner(paper.right() + 1, paper.bottom() + 1, width, width);
    QRadialGradient round(corner.topLeft(), width, corner.topLeft());
    round.setColorAt(0, QColor(0, 0, 0, 255));
    round.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(corner, round);
}

void CPreviewPages::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    dragFrom_ = event->position().toPoint();
    // The bar values at the press are the base that later moves are measured from.
    scrollFrom_ = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void CPreviewPages::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPoint moved = event->position().toPoint() - dragFrom_;
    // Subtracting the movement makes the page follow the mouse. The bars clamp each value and call
    // scrollContentsBy, which moves the view.
    horizontalScrollBar()->setValue(scrollFrom_.x() - moved.x());
    verticalScrollBar()->setValue(scrollFrom_.y() - moved.y());
}

void CPreviewPages::mouseReleaseEvent(QMouseEvent* event) {
    // Only the left button ends a drag it began.
    if (event->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    viewport()->setCursor(Qt::OpenHandCursor);
}
