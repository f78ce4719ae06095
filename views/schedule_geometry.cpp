/*
 * Stateless arithmetic for the schedule views: scroll ranges and targets, columns and lines from
 * pixels, band, expander and line heights, and the period a run of columns spans. Several
 * functions clamp their inputs, so zero or negative sizes still give a usable value.
 */
#include "schedule_geometry.h"

#include <algorithm>

#include "schedule_model.h"
#include "ui/scroll_bar.h"

// Total 50 with page 20 gives max 49; a page that holds everything gives 0.
int ScrollMaxFor(int total, int page) { return page < total ? total - 1 : 0; }

// The first line of the last full page: max 49 with page 20 gives 30.
int LastScrollPosition(int max, int page) { return std::max(0, max - std::max(1, page) + 1); }

// The position is clamped first; paging stops at 0 and at max, and codes not handled leave it at
// the clamped value.
int ScrollTarget(int code, const ScrollState& s, int thumbPos) {
    const int max = std::max(0, s.max);
    const int page = std::max(1, s.page);
    int pos = std::clamp(s.pos, 0, max);
    switch (code) {
    case ui::SB_LINEUP: if (pos > 0) --pos; break;
    case ui::SB_LINEDOWN: if (pos < max) ++pos; break;
    case ui::SB_PAGEUP: if (pos > 0) pos = std::max(0, pos - page); break;
    case ui::SB_PAGEDOWN: if (pos < max) pos = std::min(max, pos + page); break;
    case ui::SB_TOP: pos = 0; break;
    case ui::SB_BOTTOM: pos = max; break;
    case ui::SB_THUMBPOSITION: pos = std::clamp(thumbPos, 0, max); break;
    default: break;
    }
    return pos;
}

int SnapToRowStart(const CScheduleModel& model, int line, const ScrollState& state) {
    // The last scroll position is kept as it is, even in the middle of a row; any other line moves
    // back to its row's first line, and a line in no row stays.
    if (line == state.max - state.page + 1) return line;
    int row = 0, lineInRow = 0;
    bool isLast = false;
    if (!model.RowFromLine(line, row, lineInRow, isLast)) return line;
    return line - lineInRow;
}

int ClampDivider(int x, int left, int right) {
    // Right is tested first, so when left exceeds right the result is left.
    if (x > right) x = right;
    if (x < left) x = left;
    return x;
}

int ClampColumnWidthMin(int value) { return std::clamp(value, 0, 1 << 16); }

// 700 pixels over 7 units give 100, raised to columnWidthMin when that is larger; never below 1.
int ColumnWidthFor(int clientWidth, int units, int columnWidthMin) {
    units = std::max(1, units);
    int width = clientWidth / units;
    if (width <= 0) width = 1;
    return std::max(columnWidthMin, width);
}

int ColumnFromX(int x, int clientWidth, int columnWidth) {
    if (x < 0 || x > clientWidth || columnWidth <= 0) return -1;
    // x equal to clientWidth still counts, and the plus one moves a column's last pixel into the
    // next: with width 100, x 98 is column 0 and x 99 column 1. The result may pass the last
    // column; callers check.
    return (x + 1) / columnWidth;
}

int WholeUnits(int length, int size) { return size < 1 || length < 0 ? 0 : length / size; }

int LineFromY(int y, int firstLine, int lineHeight) {
    if (y < 0) return -1;
    return firstLine + y / std::max(1, lineHeight);
}

int TimeBarBandAt(int y, int bandHeight) {
    if (y < 0 || y >= 2 * bandHeight) return -1;
    return y < bandHeight ? 0 : 1;
}

int TimeBarBandHeight(int heightFactor, int fontHeight) { return std::max(1, heightFactor * fontHeight / 100); }

int ExpanderSize(int rowHeight, int rowHeightFactor) {
    // A zero factor means 120, and the size is made odd: row height 24 gives 12, raised to 13.
    const int factor = rowHeightFactor == 0 ? 120 : rowHeightFactor;
    const int b = rowHeight * 60 / factor;
    return std::max(1, b % 2 != 0 ? b : b + 1);
}

// Inclusive at both ends, so the hot area is expanderSize + 1 pixels wide.
bool OnExpander(int x, int indent, int expanderSize) { return x >= indent && x <= indent + expanderSize; }

int GridLineHeight(int barHeight, int lineHeightFactor, bool notes) {
    // With notes the factor scales half the bar and the other half is added unscaled: bar 40 with
    // factor 160 gives 32 + 20 = 52, without notes 64.
    int height = lineHeightFactor * (barHeight / (notes ? 2 : 1)) / 100;
    if (notes) height += barHeight / 2;
    return std::max(1, height);
}

bool ColumnSpanPeriod(const CScheduleModel& model, const WorkingTime& wt, int lowColumn, int highColumn,
                      bool realTime, BookingRange& period) {
    const int columns = static_cast<int>(model.Columns().size());
    if (columns == 0) return false;
    // The columns may come in either order and are clamped into range; only an empty column list
    // fails.
    const GridCell low{std::clamp(std::min(lowColumn, highColumn), 0, columns - 1), 0};
    GridCell last{std::clamp(std::max(lowColumn, highColumn), 0, columns - 1), 0};
    period.start = model.AdjustToWorkingDay(CellStart(model, low), std::min(model.baseUnit, 4),
                                            model.hideNonWorkingTime, realTime);
    // For multi-day units the end is taken from the last day of the last column, not its first.
    if (model.IsMultiDayUnit())
        last.day = std::max(0, model.Columns()[static_cast<std::size_t>(last.column)].days - 1);
    period.end = CellEnd(model, wt, CellStart(model, last), realTime);
    return true;
}
