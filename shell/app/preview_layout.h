#pragma once

// Where the print preview shows its pages: one column of pages of one
// paper size, each paper in a frame a 25th of its longer side wide, at a
// scale of screen pixels per paper unit. The view over the column fits a
// page into the window or shows it at a zoom the user chose; it answers
// which pages are on screen and which one is current, without a window.

#include <utility>

struct PreviewRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool Meets(const PreviewRect& other) const {
        return x < other.Right() && other.x < Right() && y < other.Bottom() && other.y < Bottom();
    }
};

// The pages one below the other, in pixels from the column's top-left.
class PreviewColumn {
public:
    PreviewColumn() = default;
    // paperWidth and paperHeight in any unit above 0; scale in pixels per that unit.
    PreviewColumn(int pages, double paperWidth, double paperHeight, double scale);

    int Pages() const { return pages_; }
    double Scale() const { return scale_; }
    int Width() const;
    int Height() const;
    // A page's place with its frame, and its paper; pages from 1.
    PreviewRect Slot(int page) const;
    PreviewRect Paper(int page) const;
    // The first and last page whose paper meets rows top..top+height-1;
    // {1, 0} when none does.
    std::pair<int, int> PapersIn(int top, int height) const;
    // The page whose place shows most in rows top..top+height-1, the lower
    // one of two that show as much (the nearest when none shows); 0 without
    // pages.
    int MostShown(int top, int height) const;

private:
    // Pixel rows where page `page`'s place begins (page Pages() + 1: the end).
    int SlotTop(int page) const;
    double Frame() const;

    int pages_ = 0;
    double paperWidth_ = 1;
    double paperHeight_ = 1;
    double scale_ = 1;
};

// The view of the column in a window: a page fitted into the window, or a
// zoom of the user's, scrolled to an offset, with a current page.
class PreviewView {
public:
    static constexpr double kZoomStep = 1.138;
    // A page is never smaller than this, nor its longer side longer than
    // kLargestPaper, in pixels; nor the column longer than a scroll bar holds.
    static constexpr int kSmallestPaper = 16;
    static constexpr int kLargestPaper = 20000;
    static constexpr int kLongestColumn = 1 << 30;
    // Pixels kept free around a fitted page, and above and left of a page
    // the user goes to at a zoom of his own.
    static constexpr int kFitMargin = 2;
    static constexpr int kGoToMargin = 10;

    // Paper sizes in any unit above 0 (other values count as A4 portrait).
    void SetPaper(double width, double height);
    // A new count of pages keeps the current page, or the last one when
    // there are fewer; the first page with none before.
    void SetPages(int pages);
    void SetViewport(int width, int height);

    // Fitting: the current page's place fills the window and the view
    // shows it whole; it stays fitted when the window changes size.
    bool Fitting() const { return fitting_; }
    void Fit();
    // One step nearer or farther, keeping the window's centre where it
    // is; false when the scale is at its limit.
    bool ZoomIn();
    bool ZoomOut();
    // Shows a page (clamped to the pages): fitted, its place centred;
    // else its top-left corner near the window's.
    void GoTo(int page);
    // The user moved the view: the current page follows what shows most.
    void ScrollTo(int x, int y);

    const PreviewColumn& Column() const { return column_; }
    int Pages() const { return column_.Pages(); }
    int CurrentPage() const { return current_; }
    double Scale() const { return column_.Scale(); }
    int ScrollX() const { return scrollX_; }
    int ScrollY() const { return scrollY_; }
    int MaxScrollX() const;
    int MaxScrollY() const;
    // Scroll steps: a fitted view moves by whole pages.
    int LineStepY() const;
    int PageStepY() const;
    int LineStepX() const { return viewportWidth_ / 20; }
    int PageStepX() const { return viewportWidth_; }
    // The pages whose paper is in the window ({1, 0} for none), and where a
    // page's paper lies in window pixels.
    std::pair<int, int> ShownPapers() const;
    PreviewRect PaperOnScreen(int page) const;

private:
    // The column of `pages` pages at the scale, held to its limits.
    void Rebuild(int pages, double scale);
    bool Zoom(double factor);
    void FitCurrent();
    double ClampScale(double scale, int pages) const;
    // Where the column's top-left lies in the window when it is narrower or
    // shorter than the window (centred), less the scroll offset.
    int OffsetX() const;
    int OffsetY() const;
    void ClampScroll();
    void CentreOn(const PreviewRect& slot);

    double paperWidth_ = 2100;
    double paperHeight_ = 2970;
    int viewportWidth_ = 0;
    int viewportHeight_ = 0;
    PreviewColumn column_{0, 2100, 2970, 1};
    bool fitting_ = true;
    int current_ = 0;
    int scrollX_ = 0;
    int scrollY_ = 0;
};
