/*
 * Lays out the print preview. PreviewColumn stacks the pages one under another, each paper inside
 * a slot framed on all sides by a twenty-fifth of its longer side, and tells which pages a band of
 * rows shows. PreviewView holds the paper size, page count, viewport, scroll position and current
 * page. It rebuilds the column whenever scale, paper or pages change and keeps the scroll within
 * the column. In fitting mode, set by Fit and left by a zoom that changes the scale, each change
 * scales one slot to the viewport and centres the current page; otherwise the scroll is clamped
 * and the current page follows what is most shown.
 */
#include "preview_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest pixel, halves away from zero.
int Pixels(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

// A negative page count is taken as none; scale is pixels per paper unit.
PreviewColumn::PreviewColumn(int pages, double paperWidth, double paperHeight, double scale)
    : pages_(std::max(0, pages)), paperWidth_(paperWidth), paperHeight_(paperHeight), scale_(scale) {}

double PreviewColumn::Frame() const { return std::max(paperWidth_, paperHeight_) / 25; }

int PreviewColumn::Width() const { return Pixels((paperWidth_ + 2 * Frame()) * scale_); }

// The top of the slot one past the last page, which is the column's full height.
int PreviewColumn::Height() const { return SlotTop(pages_ + 1); }

// Pages count from 1. Each top is rounded from the exact product, so the slots tile without gaps:
// at 100.4 pixels a slot, the tops are 0, 100 and 201, and the heights are 100 and 101.
int PreviewColumn::SlotTop(int page) const {
    return Pixels((page - 1) * (paperHeight_ + 2 * Frame()) * scale_);
}

PreviewRect PreviewColumn::Slot(int page) const {
    const int top = SlotTop(page);
    return {0, top, Width(), SlotTop(page + 1) - top};
}

PreviewRect PreviewColumn::Paper(int page) const {
    const int frame = Pixels(Frame() * scale_);
    return {frame, SlotTop(page) + frame, Pixels(paperWidth_ * scale_), Pixels(paperHeight_ * scale_)};
}

std::pair<int, int> PreviewColumn::PapersIn(int top, int height) const {
    // {1, 0}, with first past last, is the empty range.
    if (pages_ == 0 || height <= 0) return {1, 0};
    const PreviewRect rows{0, top, Width(), height};
    // The slot under the first row, found by division; rounding may put the
    // paper one slot off, so the search starts one before.
    const double slot = (paperHeight_ + 2 * Frame()) * scale_;
    // floor(top / slot) counts the whole slots above top: top 250 with slots of 100 gives page 2,
    // while row 250 lies in page 3.
    int page = std::clamp(static_cast<int>(std::floor(top / slot)), 1, pages_);
    int first = 0;
    int last = 0;
    for (; page <= pages_ && SlotTop(page) < rows.Bottom(); ++page) {
        // A band that touches only the frames between papers does not count them.
        if (!Paper(page).Meets(rows)) continue;
        if (first == 0) first = page;
        last = page;
    }
    return first == 0 ? std::pair{1, 0} : std::pair{first, last};
}

int PreviewColumn::MostShown(int top, int height) const {
    if (pages_ == 0) return 0;
    const double slot = (paperHeight_ + 2 * Frame()) * scale_;
    int page = std::clamp(static_cast<int>(std::floor(top / slot)), 1, pages_);
    int best = page;
    // Starting at -1 lets the first page checked win even with no row shown; a tie keeps the
    // earlier page.
    int bestRows = -1;
    // A zero height still checks the slot at top.
    for (; page <= pages_ && SlotTop(page) < top + std::max(height, 1); ++page) {
        const PreviewRect place = Slot(page);
        const int rows = std::min(place.Bottom(), top + height) - std::max(place.y, top);
        if (rows > bestRows) {
            best = page;
            bestRows = rows;
        }
    }
    return best;
}

void PreviewView::SetPaper(double width, double height) {
    const bool valid = width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height);
    // Non-positive, infinite or NaN sizes give way to the defaults.
    paperWidth_ = valid ? width : 2100;
    paperHeight_ = valid ? height : 2970;
    Rebuild(Pages(), Scale());
    if (fitting_) FitCurrent();
    else ClampScroll();
}

void PreviewView::SetPages(int pages) {
    pages = std::max(0, pages);
    // current_ is 0 only when there are no pages.
    current_ = pages == 0 ? 0 : std::clamp(current_, 1, pages);
    Rebuild(pages, Scale());
    if (fitting_) FitCurrent();
    else ClampScroll();
}

void PreviewView::SetViewport(int width, int height) {
    viewportWidth_ = std::max(0, width);
    viewportHeight_ = std::max(0, height);
    if (fitting_) {
        FitCurrent();
        return;
    }
    const int x = scrollX_;
    const int y = scrollY_;
    ClampScroll();
    // The current page follows only when clamping moved the scroll.
    if (x != scrollX_ || y != scrollY_) current_ = column_.MostShown(scrollY_ - OffsetY(), viewportHeight_);
}

void PreviewView::Fit() {
    fitting_ = true;
    FitCurrent();
}

void PreviewView::FitCurrent() {
    const double frame = std::max(paperWidth_, paperHeight_) / 25;
    // The scale at which one slot, paper and frames, fits the viewport less kFitMargin on each
    // side; a viewport too small gives a negative scale, which ClampScale raises to its smallest.
    const double across = (viewportWidth_ - 2 * kFitMargin) / (paperWidth_ + 2 * frame);
    const double down = (viewportHeight_ - 2 * kFitMargin) / (paperHeight_ + 2 * frame);
    Rebuild(Pages(), std::min(across, down));
    if (current_ > 0) CentreOn(column_.Slot(current_));
    else ClampScroll();
}

bool PreviewView::ZoomIn() { return Zoom(kZoomStep); }

bool PreviewView::ZoomOut() { return Zoom(1 / kZoomStep); }

bool PreviewView::Zoom(double factor) {
    const double before = Scale();
    const double scale = ClampScale(before * factor, Pages());
    // Already at a limit: nothing changes, and fitting stays on.
    if (scale == before) return false;
    fitting_ = false;
    // The column point at the viewport's centre keeps its place: going from scale 1 to 2, a centre
    // at 300 becomes 600, and the scroll is set so that 600 is the new centre.
    const double centreX = scrollX_ - OffsetX() + viewportWidth_ / 2.0;
    const double centreY = scrollY_ - OffsetY() + viewportHeight_ / 2.0;
    Rebuild(Pages(), scale);
    scrollX_ = Pixels(centreX * scale / before - viewportWidth_ / 2.0);
    scrollY_ = Pixels(centreY * scale / before - viewportHeight_ / 2.0);
    ClampScroll();
    if (current_ > 0) current_ = column_.MostShown(scrollY_ - OffsetY(), viewportHeight_);
    return true;
}

void PreviewView::GoTo(int page) {
    if (Pages() == 0) return;
    current_ = std::clamp(page, 1, Pages());
    if (fitting_) {
        CentreOn(column_.Slot(current_));
        return;
    }
    const PreviewRect paper = column_.Paper(current_);
    // Outside fitting, the paper's top-left corner lands kGoToMargin pixels inside the viewport,
    // unless clamping stops it.
    scrollX_ = paper.x - kGoToMargin;
    scrollY_ = paper.y - kGoToMargin;
    ClampScroll();
}

void PreviewView::ScrollTo(int x, int y) {
    // Fitting mode stays on, so the next viewport or paper change refits and recentres.
    scrollX_ = x;
    scrollY_ = y;
    ClampScroll();
    if (current_ > 0) current_ = column_.MostShown(scrollY_ - OffsetY(), viewportHeight_);
}

int PreviewView::MaxScrollX() const { return std::max(0, column_.Width() - viewportWidth_); }

int PreviewView::MaxScrollY() const { return std::max(0, column_.Height() - viewportHeight_); }

int PreviewView::LineStepY() const {
    // In fitting mode a line or page step moves one whole slot.
    if (fitting_ && Pages() > 0) return std::max(1, column_.Slot(1).height);
    return std::max(1, viewportHeight_ / 20);
}

int PreviewView::PageStepY() const {
    if (fitting_ && Pages() > 0) return std::max(1, column_.Slot(1).height);
    return std::max(1, viewportHeight_);
}

std::pair<int, int> PreviewView::ShownPapers() const {
    const PreviewRect window{scrollX_ - OffsetX(), 0, viewportWidth_, 1};
    const PreviewRect paper = column_.Paper(1);
    // Scrolled sideways past the papers, none is shown; these one-row rectangles compare only x
    // ranges.
    if (Pages() == 0 || !PreviewRect{paper.x, 0, paper.width, 1}.Meets(window)) return {1, 0};
    return column_.PapersIn(scrollY_ - OffsetY(), viewportHeight_);
}

PreviewRect PreviewView::PaperOnScreen(int page) const {
    PreviewRect paper = column_.Paper(page);
    // Column coordinates become viewport coordinates: the centring offset is added and the scroll
    // taken off.
    paper.x += OffsetX() - scrollX_;
    paper.y += OffsetY() - scrollY_;
    return paper;
}

void PreviewView::Rebuild(int pages, double scale) {
    column_ = PreviewColumn(pages, paperWidth_, paperHeight_, ClampScale(scale, pages));
}

double PreviewView::ClampScale(double scale, int pages) const {
    const double longer = std::max(paperWidth_, paperHeight_);
    const double frame = longer / 25;
    // At the smallest scale the longer side is kSmallestPaper pixels. The largest keeps the longer
    // side within kLargestPaper pixels and the whole column, counted as at least one page, within
    // kLongestColumn pixels, yet is never below the smallest.
    const double smallest = kSmallestPaper / longer;
    const double largest = std::max(smallest, std::min(kLargestPaper / longer,
                                                       kLongestColumn / (std::max(1, pages) * (paperHeight_ + 2 * frame))));
    // A NaN or infinite scale becomes the smallest.
    if (!std::isfinite(scale)) return smallest;
    return std::clamp(scale, smallest, largest);
}

// A column narrower than the viewport is centred in it.
int PreviewView::OffsetX() const { return std::max(0, (viewportWidth_ - column_.Width()) / 2); }

int PreviewView::OffsetY() const { return std::max(0, (viewportHeight_ - column_.Height()) / 2); }

void PreviewView::ClampScroll() {
    scrollX_ = std::clamp(scrollX_, 0, MaxScrollX());
    scrollY_ = std::clamp(scrollY_, 0, MaxScrollY());
}

void PreviewView::CentreOn(const PreviewRect& slot) {
    scrollX_ = slot.x + slot.width / 2 - viewportWidth_ / 2;
    scrollY_ = slot.y + slot.height / 2 - viewportHeight_ / 2;
    ClampScroll();
}
