#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "page_cache.h"
#include "preview_layout.h"

namespace {

// The plain answers, page by page over the whole column.
std::pair<int, int> PapersInByHand(const PreviewColumn& column, int top, int height) {
    int first = 0, last = 0;
    for (int page = 1; page <= column.Pages(); ++page) {
        const PreviewRect paper = column.Paper(page);
        if (height > 0 && paper.y < top + height && top < paper.Bottom()) {
            if (first == 0) first = page;
            last = page;
        }
    }
    return first == 0 ? std::pair{1, 0} : std::pair{first, last};
}

// Rows below 0 tell how far a page lies from the window.
int MostShownByHand(const PreviewColumn& column, int top, int height) {
    int best = column.Pages() > 0 ? 1 : 0;
    int bestRows = INT_MIN;
    for (int page = 1; page <= column.Pages(); ++page) {
        const PreviewRect slot = column.Slot(page);
        const int rows = std::min(slot.Bottom(), top + height) - std::max(slot.y, top);
        if (rows > bestRows) best = page, bestRows = rows;
    }
    return best;
}

TEST(PreviewColumnTest, PagesFollowEachOtherInTheirFrames) {
    const PreviewColumn column(3, 2970, 2100, 0.5);   // A4 landscape in tenths of a millimetre
    const int frame = 2970 / 25 / 2;                   // a 25th of the longer side, at the scale
    EXPECT_EQ(column.Width(), std::lround((2970 + 2 * 2970 / 25.0) * 0.5));
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const PreviewRect slot = column.Slot(page);
        const PreviewRect paper = column.Paper(page);
        EXPECT_EQ(slot.y, page == 1 ? 0 : column.Slot(page - 1).Bottom());
        EXPECT_NEAR(paper.x, frame, 1);
        EXPECT_NEAR(paper.y - slot.y, frame, 1);
        EXPECT_EQ(paper.width, 1485);
        EXPECT_EQ(paper.height, 1050);
        EXPECT_LE(paper.Bottom(), slot.Bottom());
    }
    EXPECT_EQ(column.Height(), column.Slot(3).Bottom());

    // As much of page 1 as of page 2 shows: the lower page is the one shown most.
    const int end = column.Slot(1).Bottom();
    EXPECT_EQ(column.MostShown(end - 300, 600), 1);
    EXPECT_EQ(column.MostShown(end - 299, 600), 2);
}

// Random columns and windows against the answers found page by page.
TEST(PreviewColumnTest, ShownPagesAgreeWithAPlainSearch) {
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        const int pages = int(random() % 40);
        const double width = 100 + random() % 3000, height = 100 + random() % 3000;
        const double scale = std::ldexp(1.0 + random() % 1000 / 1000.0, int(random() % 8) - 7);
        const PreviewColumn column(pages, width, height, scale);
        const int top = int(random() % (column.Height() + 200)) - 100;
        const int rows = int(random() % 2000) - 10;
        SCOPED_TRACE(::testing::Message() << pages << " pages " << width << "x" << height << " scale " << scale
                                          << " rows " << top << "+" << rows);
        EXPECT_EQ(column.PapersIn(top, rows), PapersInByHand(column, top, rows));
        if (rows > 0) {
            EXPECT_EQ(column.MostShown(top, rows), MostShownByHand(column, top, rows));
        }
    }
}

// A long report is answered without a walk over its pages, to its end.
TEST(PreviewColumnTest, HundredThousandPages) {
    const PreviewColumn column(100000, 2100, 2970, 0.3);
    ASSERT_GT(column.Height(), 0);
    const PreviewRect last = column.Slot(100000);
    EXPECT_EQ(last.Bottom(), column.Height());
    EXPECT_EQ(column.PapersIn(last.y, 900).second, 100000);
    EXPECT_EQ(column.MostShown(last.y, last.height), 100000);
    EXPECT_EQ(column.MostShown(column.Slot(50000).y + 5, 900), 50000);
}

class PreviewViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.SetPaper(2970, 2100);
        view.SetViewport(1200, 800);
        view.SetPages(3);
    }
    // The page the view shows most, as a user sees it.
    int MostShown() const { return view.Column().MostShown(view.ScrollY() - Offset(), 800); }
    int Offset() const { return std::max(0, (800 - view.Column().Height()) / 2); }

    PreviewView view;
};

TEST_F(PreviewViewTest, OpensWithTheFirstPageFittedAndCentred) {
    EXPECT_TRUE(view.Fitting());
    EXPECT_EQ(view.CurrentPage(), 1);
    const PreviewRect slot = view.Column().Slot(1);
    // The place fits the window less its margins, touching it on one side.
    EXPECT_LE(slot.width, 1200 - 2 * PreviewView::kFitMargin);
    EXPECT_LE(slot.height, 800 - 2 * PreviewView::kFitMargin);
    EXPECT_TRUE(slot.width >= 1200 - 2 * PreviewView::kFitMargin - 1 ||
                slot.height >= 800 - 2 * PreviewView::kFitMargin - 1);
    EXPECT_EQ(view.MaxScrollX(), 0);   // nothing to move sideways
    EXPECT_GT(view.MaxScrollY(), 0);   // the pages run on below
    const auto [first, last] = view.ShownPapers();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    const PreviewRect paper = view.PaperOnScreen(1);
    EXPECT_GE(paper.x, 0);
    EXPECT_LE(paper.Right(), 1200);
    EXPECT_GE(paper.y, 0);
    EXPECT_LE(paper.Bottom(), 800);
    // Fitted, a step of the scroll bars is a page.
    EXPECT_EQ(view.LineStepY(), slot.height);
    EXPECT_EQ(view.PageStepY(), slot.height);
}

// Every way of moving through the pages leaves the page shown most as the
// current one, the one the display names.
TEST_F(PreviewViewTest, GoingToAPageShowsIt) {
    view.SetPages(5);
    enum Step { Next, Previous, First, Last, ZoomIn, ZoomOut };
    struct Case {
        Step step;
        int current;
    } steps[] = {{Next, 2}, {Next, 3}, {Last, 5}, {Previous, 4}, {ZoomIn, 4}, {ZoomIn, 4}, {Next, 5},
                 {First, 1}, {ZoomOut, 1}, {ZoomOut, 1}, {ZoomOut, 1}, {Last, 5}};
    for (const Case& c : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step << " to " << c.current);
        switch (c.step) {
        case Next: view.GoTo(view.CurrentPage() + 1); break;
        case Previous: view.GoTo(view.CurrentPage() - 1); break;
        case First: view.GoTo(1); break;
        case Last: view.GoTo(view.Pages()); break;
        case ZoomIn: EXPECT_TRUE(view.ZoomIn()); break;
        case ZoomOut: EXPECT_TRUE(view.ZoomOut()); break;
        }
        EXPECT_EQ(view.CurrentPage(), c.current);
        EXPECT_EQ(MostShown(), c.current);
        const auto [first, last] = view.ShownPapers();
        EXPECT_LE(first, c.current);
        EXPECT_GE(last, c.current);
    }
    EXPECT_FALSE(view.Fitting());
    view.GoTo(99);
    EXPECT_EQ(view.CurrentPage(), 5);
    view.GoTo(-3);
    EXPECT_EQ(view.CurrentPage(), 1);
}

// A zoom step scales by the same factor each way and keeps the point at the
// window's centre where it is; it stops at its limits.
TEST_F(PreviewViewTest, ZoomStepsAndLimits) {
    view.GoTo(2);
    const double fitted = view.Scale();
    const auto centre = [this] {
        return (view.ScrollY() - Offset() + 400) / view.Scale();
    };
    const double before = centre();
    ASSERT_TRUE(view.ZoomIn());
    EXPECT_DOUBLE_EQ(view.Scale(), fitted * 1.138);   // the step of the preview before
    EXPECT_NEAR(centre(), before, 2 / view.Scale());
    ASSERT_TRUE(view.ZoomOut());
    EXPECT_DOUBLE_EQ(view.Scale(), fitted);
    EXPECT_GT(view.MaxScrollX(), -1);

    int steps = 0;
    while (view.ZoomIn()) ASSERT_LT(++steps, 200);
    EXPECT_LE(view.Column().Paper(1).width, PreviewView::kLargestPaper);
    EXPECT_GT(view.Column().Paper(1).width, PreviewView::kLargestPaper / PreviewView::kZoomStep);
    while (view.ZoomOut()) ASSERT_LT(++steps, 400);
    EXPECT_GE(view.Column().Paper(1).width, PreviewView::kSmallestPaper);
    EXPECT_EQ(view.CurrentPage(), MostShown());
    // Zoomed out, the pages lie one below the other in the middle.
    const auto [first, last] = view.ShownPapers();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(view.MaxScrollY(), 0);

    // Fitting again brings the current page to fill the window.
    view.Fit();
    EXPECT_DOUBLE_EQ(view.Scale(), fitted);
}

// A new layout keeps the page shown, or the last one when there are fewer;
// with no pages there is none, and nothing divides by zero.
TEST_F(PreviewViewTest, NewPageCounts) {
    struct Case {
        int showing;
        int pages;
        int current;
    } cases[] = {{3, 2, 2}, {2, 5, 2}, {3, 0, 0}, {1, 1, 1}, {1, 100000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.showing << " then " << c.pages << " pages");
        view.SetPages(3);
        view.GoTo(c.showing);
        view.SetPages(c.pages);
        EXPECT_EQ(view.CurrentPage(), c.current);
        if (c.pages > 0) {
            EXPECT_EQ(MostShown(), c.current);
        }
    }
    view.SetPages(0);
    EXPECT_EQ(view.ShownPapers(), std::pair(1, 0));
    EXPECT_EQ(view.MaxScrollY(), 0);
    view.GoTo(1);
    view.ScrollTo(50, 50);
    EXPECT_EQ(view.CurrentPage(), 0);
    view.SetPages(4);
    EXPECT_EQ(view.CurrentPage(), 1);
}

TEST_F(PreviewViewTest, LastPageOfAHundredThousand) {
    view.SetPages(100000);
    view.GoTo(100000);
    EXPECT_EQ(view.CurrentPage(), 100000);
    EXPECT_EQ(MostShown(), 100000);
    EXPECT_EQ(view.ScrollY(), view.MaxScrollY());
    while (view.ZoomIn()) {
    }
    EXPECT_LE(view.Column().Height(), PreviewView::kLongestColumn);
    EXPECT_EQ(view.CurrentPage(), MostShown());
}

// Scrolling moves the current page to the one shown most, the lower one of
// two that show as much; past the ends the view stops.
TEST_F(PreviewViewTest, ScrollingFollowsThePageShownMost) {
    const int slot = view.Column().Slot(1).height;
    view.ScrollTo(0, slot / 2 + 1);
    EXPECT_EQ(view.CurrentPage(), 2);
    view.ScrollTo(0, 1 << 30);
    EXPECT_EQ(view.ScrollY(), view.MaxScrollY());
    EXPECT_EQ(view.CurrentPage(), 3);
    view.ScrollTo(-50, -50);
    EXPECT_EQ(view.ScrollY(), 0);
    EXPECT_EQ(view.CurrentPage(), 1);
}

// A window of no size, or paper of no size, still gives a view.
TEST(PreviewViewEdgeTest, NoWindowAndNoPaper) {
    for (const double paper : {0.0, -5.0, std::nan(""), 1e308}) {
        SCOPED_TRACE(paper);
        PreviewView view;
        view.SetPaper(paper, paper);
        view.SetViewport(0, 0);
        view.SetPages(2);
        EXPECT_EQ(view.CurrentPage(), 1);
        EXPECT_GE(view.Column().Paper(1).width, 1);
        EXPECT_TRUE(std::isfinite(view.Scale()));
        view.GoTo(2);
        EXPECT_EQ(view.CurrentPage(), 2);
        view.SetViewport(-4, 600);
        EXPECT_EQ(view.CurrentPage(), 2);
    }
}

struct Image {
    std::string name;
};

TEST(PageCacheTest, KeepsTheMostRecentWithinItsBudget) {
    PageCache<Image> cache(300);
    EXPECT_FALSE(cache.Keeps(101));
    EXPECT_EQ(cache.Put(9, 1, 1, {"too big"}, 101), nullptr);
    for (int page = 1; page <= 3; ++page) ASSERT_NE(cache.Put(page, 10, 10, {std::to_string(page)}, 100), nullptr);
    ASSERT_NE(cache.Find(1, 10, 10), nullptr);   // page 1 is now the most recent
    cache.Put(4, 10, 10, {"4"}, 100);
    EXPECT_EQ(cache.Find(2, 10, 10), nullptr);   // the least recent went
    for (int page : {1, 3, 4}) {
        const Image* kept = cache.Find(page, 10, 10);
        ASSERT_NE(kept, nullptr) << page;
        EXPECT_EQ(kept->name, std::to_string(page));
    }
    EXPECT_EQ(cache.Bytes(), 300u);
    // A page drawn at another size replaces the one kept.
    cache.Put(3, 20, 20, {"3 larger"}, 50);
    EXPECT_EQ(cache.Find(3, 10, 10), nullptr);
    EXPECT_EQ(cache.Find(3, 20, 20)->name, "3 larger");
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.Bytes(), 250u);
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

}  // namespace
