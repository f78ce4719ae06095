#pragma once

// The pages of the print preview in one scrolled column: a page is drawn
// only when it comes into the window, at the zoom shown, and the last ones
// drawn are kept for a while.

#include <functional>

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QSizeF>

#include "page_cache.h"
#include "preview_layout.h"

class CPreviewPages : public QAbstractScrollArea {
public:
    // Draws page `page` with its paper filling `paper` (painter coordinates).
    using PageDrawer = std::function<void(QPainter& painter, int page, const QRect& paper)>;

    explicit CPreviewPages(QWidget* parent = nullptr);

    // Shows `pages` pages of paper of that size (any unit) that `draw`
    // draws; what was drawn before is dropped. The current page stays, or
    // becomes the last when there are fewer.
    void SetPages(int pages, QSizeF paper, PageDrawer draw);
    int PageCount() const { return view_.Pages(); }
    int CurrentPage() const { return view_.CurrentPage(); }
    void GoTo(int page);
    void ZoomIn();
    void ZoomOut();
    // Runs after the current page or the pages changed.
    void SetChangedHandler(std::function<void()> changed) { changed_ = std::move(changed); }
    // Pages drawn and kept, and where a page's paper shows in the viewport
    // (tests).
    std::size_t KeptPages() const { return kept_.Count(); }
    QRect PaperShown(int page) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Brings the scroll bars to the view and repaints; tells when the
    // current page changed.
    void Show(int currentBefore);
    void PaintPage(QPainter& painter, int page, const QRect& paper, const QRect& exposed);
    static void PaintShadow(QPainter& painter, const QRect& paper);

    PreviewView view_;
    PageCache<QImage> kept_;
    PageDrawer draw_;
    std::function<void()> changed_;
    double shownScale_ = 0;
    bool syncing_ = false;
    bool dragging_ = false;
    QPoint dragFrom_;
    QPoint scrollFrom_;
};
