/*
 * A Qt widget that paints the schedule's grid and turns the mouse into hover tooltips, cell
 * selections and booking moves and resizes. A press on a bar selects it and arms the drag timer;
 * when it fires, the pointer_ state machine decides between a move and a resize, mouse moves then
 * update drag_ and a feedback frame, and the left button's release writes the new placement into
 * the plan under an undo name. The selected and the dragged booking are kept as SelectedBooking
 * handles, resolved through the plan's booking collection each time they are read. CancelAll and
 * EndMouse bring timers, pointer state, drag, feedback and tooltip back to rest.
 */
#include "schedule_grid_wnd.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <algorithm>

#include "booking_placement.h"
#include "booking_tooltip.h"
#include "context_menu.h"
#include "drag_tooltip.h"
#include "drawing.h"
#include "host_messages.h"
#include "plugin_base.h"
#include "res_cursor.h"
#include "schedule_chart_paint.h"
#include "schedule_chart_wnd.h"
#include "schedule_geometry.h"
#include "schedule_view_wnd.h"
#include "string_ids.h"
#include "support/setting_ranges.h"
#include "support/time_bar_labels.h"
#include "ui/message.h"
#include "ui/prompts.h"
#include "ui/scroll_bar.h"

namespace {

// Kinds cached in cursorKind_, so SetCursorKind only touches the cursor when the kind changes; 0
// restores the widget's default.
constexpr int kCursorArrow = 0, kCursorMove = 1, kCursorBody = 2, kCursorBorder = 3;

// Grows a rectangle by n on every side; callers pass 2 to repaint a bar with the pixels just
// around it.
ui::Rect Inflated(const ui::Rect& r, int n) { return {r.left - n, r.top - n, r.right + n, r.bottom + n}; }
QRect ToQRect(const ui::Rect& r) { return r.ToQRect(); }

}  // namespace

CScheduleGridWnd::CScheduleGridWnd(CScheduleViewWnd* view, CScheduleChartWnd* chart, CScheduleModel& model,
                                   QWidget* parent)
    : QWidget(parent), view_(view), chart_(chart), model_(model) {
    setObjectName("CScheduleGridWnd");
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse tracking lets moves without a button reach HoverStep.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Right presses are handled in mousePressEvent, not as context menu events.
    setContextMenuPolicy(Qt::NoContextMenu);
    // The drag timer fires once per press; the hover timer repeats until stopped.
    dragTimer_.setSingleShot(true);
    connect(&dragTimer_, &QTimer::timeout, this, [this] { OnDragTimer(); });
    connect(&hoverTimer_, &QTimer::timeout, this, [this] { OnHoverTimer(); });
    tooltip_.Create(this);
}

void CScheduleGridWnd::LoadSettings() {
    const SettingGetter get = PluginSettingGetter();
    std::string face = GetStringSetting(get, "ViewFont", "Arial");
    // An empty face falls back just as a missing one does.
    if (face.empty()) face = "Arial";
    const int size = GetViewFontSize(get, "ViewScheduleBookingFontSize", 77);
    const int barFactor = GetIntSettingIn(get, "ViewScheduleBookingHeightRowFactor", 127, 0, kMaxPercentSetting);
    const int lineFactor = GetIntSettingIn(get, "ViewScheduleHeightRowFactor", 160, 0, kMaxPercentSetting);
    borderDetect_ = std::max(0, GetIntSetting(get, "ViewScheduleBookingMinBorderDetect", 4));
    // The hover delay is kept between 0 and one minute.
    hoverDelay_ = std::clamp(GetIntSetting(get, "ViewTimerDelay", 500), 0, 60000);
    model_.horzGridColor = GetColorSetting(get, "ViewScheduleColorHorzGrid", 0);
    barFrameColor_ = GetColorSetting(get, "ViewScheduleColorBookingGrid", 0);
    const QFont font = CreatePointFont(logicalDpiY(), size, face, 400);
    setFont(font);
    // With notes a bar holds two lines of text, the name above the note; the
    // line height takes the row factor of one and adds the second.
    barHeight_ = std::max(1, barFactor * QFontMetrics(font).height() / 100) * (model_.notesOnBookings ? 2 : 1);
    // With font height 15 and factor 127 the bar is 19, 38 with notes, and the line then 160 × 19
    // / 100 + 19 = 49.
    lineHeight_ = GridLineHeight(barHeight_, lineFactor, model_.notesOnBookings);
}

GridGeometry CScheduleGridWnd::Geometry() const {
    // Line height and first line come from the view, not from lineHeight_; the bar is never taller
    // than the line.
    const int lineHeight = view_->LineHeight();
    return {width(), height(), view_->FirstVisibleLine(), lineHeight, std::min(barHeight_, lineHeight)};
}

GridHit CScheduleGridWnd::HitTest(const QPoint& p) const {
    return HitTestBooking(model_, Geometry(), p.x(), p.y(), borderDetect_);
}

CBooking* CScheduleGridWnd::FindBooking(int id) const {
    // Id 0 finds nothing.
    if (id == 0) return nullptr;
    const ScheduleBar* bar = FindBarById(model_, id, lastLine_);
    if (bar == nullptr) return nullptr;
    // The line where the bar was found becomes the hint for the next search.
    lastLine_ = bar->line;
    return bar->booking;
}

WorkingTime CScheduleGridWnd::Wt() const {
    const CPlanData* plan = model_.Context().plan;
    // Without a plan or its properties the default working time is used.
    return plan != nullptr && plan->properties != nullptr ? WorkingTimeOf(*plan->properties) : WorkingTime{};
}

DragRules CScheduleGridWnd::Rules() const {
    const SettingGetter get = PluginSettingGetter();
    // Read afresh at each call: keeping working time defaults to on, real-time durations to off.
    return {GetBoolSetting(get, "ViewBookingMoveKeepWorkingTime", true), GetBoolSetting(get, "DurationRealTime", false)};
}

bool CScheduleGridWnd::WriteProtected() const {
    CPlanData* plan = model_.Context().plan;
    // With no plan or no properties the plan counts as write-protected.
    return plan == nullptr || plan->properties == nullptr || plan->properties->IsWriteProtected();
}

// --- Painting --------------------------------------------------------------

void CScheduleGridWnd::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    const QRect box = e->rect();
    const ui::Rect clip = ui::Rect::FromQRect(box);
    CMemDC mem(painter, clip);
    // Nothing is drawn when the memory DC is not active.
    if (!mem.IsActive()) return;
    QelDC& dc = mem.dc();
    dc.SelectFont(font());
    const GridGeometry g = Geometry();
    const ChartPaintGeometry geometry{{0, 0, width(), height()}, g.firstLine, g.lineHeight, g.barHeight,
                                      barFrameColor_};
    ChartMarks marks;
    marks.selected = Selected();
    // Cells are marked only while a selection exists; a drag's feedback frame is drawn along with
    // them.
    marks.cells = hasSelection_ ? &selection_ : nullptr;
    marks.feedback = feedback_;
    PaintScheduleChart(dc, model_, geometry, clip, marks);
}

void CScheduleGridWnd::SetFeedback(const ui::Rect& rect) {
    // An unchanged frame costs nothing; otherwise both the old area and the new are repainted, so
    // the old frame is erased.
    if (rect == feedback_) return;
    update(ToQRect(feedback_));
    feedback_ = rect;
    update(ToQRect(feedback_));
}

void CScheduleGridWnd::RedrawBooking(int id) {
    // Repaints the bar and 2 pixels around it, when a bar for the id is laid out.
    if (const ScheduleBar* bar = FindBarById(model_, id)) update(ToQRect(Inflated(BarRectOf(*bar, Geometry()), 2)));
}

CBookingCollection* CScheduleGridWnd::Bookings() const {
    const CPlanData* plan = model_.Context().plan;
    return plan != nullptr ? plan->bookings : nullptr;
}

CBooking* CScheduleGridWnd::Selected() const { return selected_.Get(Bookings()); }

CBooking* CScheduleGridWnd::Dragged() const { return drag_.booking.Get(Bookings()); }

ui::Rect CScheduleGridWnd::CellsRect(const CellSelection& cells) const {
    const GridGeometry g = Geometry();
    const auto& rows = model_.Rows();
    // From the top of the lowest selected row to the bottom of the highest, rows clamped to the
    // list, in pixels from the first visible line, so the top is negative when the row is scrolled
    // above; no rows give an empty rectangle.
    if (rows.empty()) return {};
    const int low = std::clamp(cells.LowRow(), 0, static_cast<int>(rows.size()) - 1);
    const int high = std::clamp(cells.HighRow(), 0, static_cast<int>(rows.size()) - 1);
    const ScheduleRow& last = rows[static_cast<std::size_t>(high)];
    const int top = (rows[static_cast<std::size_t>(low)].firstLine - g.firstLine) * g.lineHeight;
    const int bottom = (last.firstLine + last.lineCount - g.firstLine) * g.lineHeight;
    const ColumnPixels columns = SelectedColumnPixels(cells, model_.ColumnWidth(), g.clientWidth);
    return {columns.left, top, columns.right, bottom};
}

void CScheduleGridWnd::RedrawCells(const CellSelection& cells) { update(ToQRect(CellsRect(cells))); }

// --- Selection -------------------------------------------------------------

void CScheduleGridWnd::ClearSelection(bool redraw) {
    // With redraw false the state is dropped without repainting; OnDataChanged repaints everything
    // afterwards.
    if (hasSelection_ && redraw) RedrawCells(selection_);
    hasSelection_ = false;
    if (selected_.booking != nullptr && redraw) RedrawBooking(selected_.id);
    selected_ = {};
}

bool CScheduleGridWnd::SelectBooking(const SelectedBooking& booking) {
    // A booking that no longer resolves leaves the current selection as it was and returns false.
    if (booking.Get(Bookings()) == nullptr) return false;
    selected_ = booking;
    RedrawBooking(booking.id);
    return true;
}

void CScheduleGridWnd::ShiftSelection(int n) {
    // Moves the cell selection by n and adds n to drag_.scrolled, which DragBar uses to shift the
    // pressed bar's rectangle.
    if (hasSelection_) ::ShiftSelection(selection_, n);
    if (drag_.booking.id != 0) drag_.scrolled += n;
}

bool CScheduleGridWnd::ClampSelection() {
    if (!hasSelection_) return true;
    // Re-finds the selected rows from their items; when they are gone the selection is dropped and
    // false returned.
    hasSelection_ = FindSelectionRows(selection_, selectedCells_, model_.Rows());
    return hasSelection_;
}

BookingRange CScheduleGridWnd::ColumnPeriod(int column) const {
    BookingRange period;
    // The result of ColumnSpanPeriod is not checked, so with no columns the default range comes
    // back.
    ColumnSpanPeriod(model_, Wt(), column, column, Rules().realTime, period);
    return period;
}

bool CScheduleGridWnd::GetVisiblePeriod(int visibleColumns, BookingRange& period) const {
    // Clamped inside ColumnSpanPeriod, so a count beyond the columns still gives a period.
    return ColumnSpanPeriod(model_, Wt(), 0, visibleColumns - 1, Rules().realTime, period);
}

void CScheduleGridWnd::GetSelection(SelectionRecord& record) const {
    GridSelectionSnapshot snapshot;
    // The selected booking is reported even when no cells are selected.
    snapshot.booking = Selected();
    snapshot.resourceMode = rowSelectMode_;
    const auto& rows = model_.Rows();
    if (hasSelection_ && !rows.empty()) {
        const BookingRange period = selectedCells_.Period();
        snapshot.hasCells = true;
        snapshot.start = period.start;
        snapshot.end = period.end;
        const int lowRow = std::clamp(selection_.LowRow(), 0, static_cast<int>(rows.size()) - 1);
        const int highRow = std::clamp(selection_.HighRow(), 0, static_cast<int>(rows.size()) - 1);
        // The rows may be older than the last change (the host asks before the
        // view heard of it): only records still in the plan are reported.
        CPlanData* plan = model_.Context().plan;
        const auto alive = [plan](const ScheduleRowItem& item) {
            return plan != nullptr && (item.resourceGroup == nullptr || plan->resourceGroups->Contains(item.resourceGroup)) &&
                   (item.resource == nullptr || plan->resources->Contains(item.resource)) &&
                   (item.taskGroup == nullptr || plan->taskGroups->Contains(item.taskGroup)) &&
                   (item.task == nullptr || plan->tasks->Contains(item.task));
        };
        // Rows are clamped to the list before they are walked.
        for (int row = lowRow; row <= highRow; ++row) {
            const ScheduleRowItem& item = rows[static_cast<std::size_t>(row)].item;
            if (alive(item)) snapshot.rows.push_back(item);
        }
    }
    FillSelectionRecord(record, snapshot);
}

void CScheduleGridWnd::OnDataChanged(std::uint32_t mask) {
    // Everything under way is cancelled before the selection is looked up again.
    CancelAll();
    // A replaced document keeps no booking; otherwise the same handle is resolved again and
    // SelectBooking drops it when it has gone.
    const SelectedBooking kept = (mask & kChangeDocumentReplaced) != 0 ? SelectedBooking{} : selected_;
    ClearSelection(false);
    SelectBooking(kept);
    update();
}

void CScheduleGridWnd::OnFilterChanged() {
    OnDataChanged(0);
    // After reselecting, a booking the public filter hides is deselected.
    if (!PublicFilterKeeps(model_.Context(), Selected())) selected_ = {};
}

// --- Cursor, hover and status ------------------------------------------------

void CScheduleGridWnd::SetCursorKind(int kind) {
    if (kind == cursorKind_) return;
    cursorKind_ = kind;
    switch (kind) {
    case kCursorMove: setCursor(LoadResCursor(kCursorMoving)); break;
    case kCursorBody: setCursor(LoadResCursor(kCursorOverBooking)); break;
    case kCursorBorder: setCursor(LoadResCursor(kCursorOverBorder)); break;
    // Unknown kinds restore the default cursor.
    default: unsetCursor(); break;
    }
}

void CScheduleGridWnd::HoverStep(const QPoint& p) {
    const GridHit hit = HitTest(p);
    // The cursor follows the part under the pointer: arrow, body or grip.
    SetCursorKind(hit.part == BarPart::None ? kCursorArrow
                  : hit.part == BarPart::Body ? kCursorBody
                                              : kCursorBorder);
    const int before = pointer_.State();
    // Hover returns true when the hover timer should start again; a state that falls from armed
    // back to idle stops it.
    if (pointer_.Hover(hit, p.x(), p.y())) hoverTimer_.start(hoverDelay_);
    else if (before == kHoverArmed && pointer_.State() == kHoverIdle) hoverTimer_.stop();
}

void CScheduleGridWnd::UpdateStatusBar(const QPoint& p) {
    std::string name;
    const int row = RowAtY(model_, Geometry(), p.y());
    if (row >= 0 && row < static_cast<int>(model_.Rows().size())) {
        const ScheduleRowItem& item = model_.Rows()[static_cast<std::size_t>(row)].item;
        // A resource name wins over a task, then the groups.
        if (item.resource != nullptr) name = item.resource->name;
        else if (item.task != nullptr) name = item.task->name;
        else if (item.resourceGroup != nullptr) name = item.resourceGroup->name;
        else if (item.taskGroup != nullptr) name = item.taskGroup->name;
    }
    std::string at;
    // A date is shown only where x falls inside the grid's columns.
    if (!model_.Columns().empty() && ColumnFromX(p.x(), width(), model_.ColumnWidth()) >= 0)
        at = FormatDateForUnit(chart_->GetDateTimeAtX(p.x(), false), model_.baseUnit);
    SendStatusBarText(name.c_str(), at.c_str());
}

void CScheduleGridWnd::RefreshStatusBar() {
    // Only while visible and with the cursor inside the widget.
    if (!isVisible()) return;
    const QPoint p = mapFromGlobal(QCursor::pos());
    if (rect().contains(p)) UpdateStatusBar(p);
}

void CScheduleGridWnd::OnHoverTimer() {
    const QPoint p = mapFromGlobal(QCursor::pos());
    // A tip may show only while the window is active and the widget visible.
    const bool shown = window()->isActiveWindow() && isVisible();
    // Read before HoverTimer changes it, so the stop below tests the state the timer fired in.
    const int state = pointer_.State();
    bool keep = false, hide = false;
    const bool show = pointer_.HoverTimer(p.x(), p.y(), shown, keep, hide);
    if (show) {
        const GridHit hit = HitTest(p);
        if (hit.bar != nullptr) ShowTip(BookingTipText(hit.bar->booking->id), hit.rect);
    }
    if (hide) HideTip();
    // A kept tip is checked again every kHoverRepeatMs.
    if (keep) hoverTimer_.start(kHoverRepeatMs);
    else if (state == kHoverArmed || state == kHoverBookingTip) hoverTimer_.stop();
}

void CScheduleGridWnd::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    SendStatusBarText("", "");
    // A drag or pending drag keeps its tooltip and state when the pointer leaves, so it goes on
    // outside.
    if (!pointer_.Dragging() && !pointer_.DragPending()) {
        HideTip();
        pointer_.Reset();
        hoverTimer_.stop();
    }
}

void CScheduleGridWnd::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Hiding cancels any drag, hover and feedback; the selections stay.
    CancelAll();
}

// --- Tooltip -------------------------------------------------------------------

std::string CScheduleGridWnd::BookingTipText(int bookingId) const {
    return BuildBookingTooltip(model_.Context(), FindBooking(bookingId));
}

std::string CScheduleGridWnd::DragTipText() const {
    const CBooking* booking = Dragged();
    if (booking == nullptr) return "";
    // A resize or pending resize shows the new range; a move shows the target row, or the
    // booking's own resource and task while no valid row is known.
    if (pointer_.State() == kHoverResizing || pointer_.State() == kHoverResizePending)
        return BuildResizeTooltip(model_.Context(), *booking, drag_.range);
    const auto& rows = model_.Rows();
    const ScheduleRowItem target = drag_.row >= 0 && drag_.row < static_cast<int>(rows.size())
                                       ? rows[static_cast<std::size_t>(drag_.row)].item
                                       : ScheduleRowItem{nullptr, booking->resource, nullptr, booking->task};
    return MoveTooltip(*booking, target, model_.resourceMode, drag_.range);
}

std::string CScheduleGridWnd::SelectionTipText() const {
    if (!hasSelection_) return "";
    const BookingRange period = selectedCells_.Period();
    return BuildPeriodTooltip(model_.Context(), period.start, period.end);
}

// Shown below and right of the bar (avoiding it), or only given its new
// text while a drag moves.
void CScheduleGridWnd::ShowTip(const std::string& text, const ui::Rect& bar) {
    // Empty text hides the tip instead.
    if (text.empty()) {
        HideTip();
        return;
    }
    if (tooltip_.isVisible() && pointer_.Dragging()) {
        tooltip_.UpdateText(text);
        return;
    }
    // The bar grown by 2 pixels, in screen coordinates, is the area the tip keeps off.
    const QRect avoid(mapToGlobal(ToQRect(Inflated(bar, 2)).topLeft()), ToQRect(Inflated(bar, 2)).size());
    // 10 pixels right of the pointer, 6 below the bar's bottom.
    const QPoint anchor(QCursor::pos().x() + 10, mapToGlobal(QPoint(0, bar.bottom + 6)).y());
    tooltip_.ShowAt(anchor.x(), anchor.y(), text, 0, avoid);
}

void CScheduleGridWnd::HideTip() { tooltip_.Hide(); }

void CScheduleGridWnd::HideTooltip() {
    // The hover timer is stopped only when EndHover returns true.
    if (pointer_.EndHover()) hoverTimer_.stop();
    HideTip();
}

void CScheduleGridWnd::ShowContextMenuAt(const QPoint& point) { ShowContextMenu(this, point.x(), point.y(), this); }

// --- Mouse -------------------------------------------------------------------

void CScheduleGridWnd::CancelAll() {
    // Stops timers, pointer state, selection tracking, drag and feedback, but leaves the selected
    // booking and cells.
    dragTimer_.stop();
    hoverTimer_.stop();
    pointer_.Reset();
    selecting_ = false;
    drag_ = {};
    SetFeedback({});
    HideTip();
    SetCursorKind(kCursorArrow);
}

void CScheduleGridWnd::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        // A left press always starts from rest with nothing selected.
        CancelAll();
        ClearSelection(true);
        BeginDrag(p, true);
    } else if (e->button() == Qt::RightButton) {
        // Right presses are ignored while selecting, cancel a drag or pending drag, and otherwise
        // select what is under the pointer, showing the menu only when something was there.
        if (selecting_) return;
        if (pointer_.Dragging() || pointer_.DragPending()) {
            CancelDrag();
            return;
        }
        if (BeginDrag(p, false)) ShowContextMenuAt(p);
    }
}

bool CScheduleGridWnd::BeginDrag(const QPoint& p, bool leftButton) {
    // Cursor and hover are brought up to the press point first.
    HoverStep(p);
    const GridHit hit = HitTest(p);
    if (hit.bar != nullptr) {
        CBooking* booking = hit.bar->booking;
        CancelAll();
        ClearSelection(true);
        selected_ = SelectedBooking::Of(booking);
        update(ToQRect(Inflated(hit.rect, 2)));
        // The booking is selected whatever Press says; when it refuses a drag, drag_ stays as
        // CancelAll left it.
        if (!pointer_.Press(hit.part, leftButton, WriteProtected())) return true;
        drag_ = {};
        drag_.booking = SelectedBooking::Of(booking);
        drag_.resizeStart = hit.part == BarPart::Start;
        drag_.barRect = hit.rect;
        // The bar's first and last cells; barEnd is read two pixels inside the exclusive right
        // edge.
        drag_.barStart = CellStart(model_, ClampedCellAtX(model_, hit.rect.left, width()));
        drag_.barEnd = CellStart(model_, ClampedCellAtX(model_, hit.rect.right - 2, width()));
        drag_.original = RangeOf(*booking);
        drag_.range = drag_.original;
        // The cell under the press anchors the offset MovedRange applies.
        drag_.pressed = CellStart(model_, ClampedCellAtX(model_, p.x(), width()));
        SetCursorKind(hit.part == BarPart::Body ? kCursorBody : kCursorBorder);
        // The drag starts only when this timer fires; mouseReleaseEvent stops it, so an early
        // release starts none.
        dragTimer_.start(kDragDelayMs);
        return true;
    }
    const GridGeometry g = Geometry();
    const int row = RowAtY(model_, g, p.y());
    GridCell cell;
    // Outside every row or column nothing is selected, and false tells a right press to show no
    // menu.
    if (row < 0 || g.lineHeight < 1 || !CellAtX(model_, p.x(), width(), cell)) return false;
    rowSelectMode_ = model_.resourceMode;
    if (selected_.booking != nullptr) {
        RedrawBooking(selected_.id);
        selected_ = {};
    }
    // A right press inside the current cell selection keeps it for the menu.
    if (!leftButton && hasSelection_ && selection_.Holds(cell.column, row)) return true;
    ClearSelection(true);
    hasSelection_ = true;
    // Anchor and end start on the same cell; selectedCells_ keeps their periods and row items.
    selection_ = {cell.column, cell.column, row, row};
    const ScheduleRowItem& item = model_.Rows()[static_cast<std::size_t>(row)].item;
    const BookingRange period = ColumnPeriod(cell.column);
    selectedCells_ = {period, period, item, item};
    RedrawCells(selection_);
    // Only the left button goes on to extend the selection as the mouse moves.
    selecting_ = leftButton;
    return true;
}

void CScheduleGridWnd::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    UpdateStatusBar(p);
    // Selection extension first, then an active resize or move; plain hover only while the left
    // button is up, so a pending drag shows no hover changes.
    if (selecting_) TrackSelection(p);
    else if (pointer_.State() == kHoverResizing) TrackResize(p);
    else if (pointer_.State() == kHoverMoving) TrackMove(p);
    else if (!(e->buttons() & Qt::LeftButton)) HoverStep(p);
}

void CScheduleGridWnd::TrackSelection(const QPoint& p) {
    GridCell cell{-1, 0};
    // Outside the columns the column is passed as -1.
    if (!CellAtX(model_, p.x(), width(), cell)) cell.column = -1;
    const int row = RowAtY(model_, Geometry(), p.y());
    // The selection tip is shown once, while hidden; after that only its text changes.
    if (tooltip_.isHidden()) {
        // Below and right of the cells, so the row being selected stays in sight.
        const ui::Rect cells = CellsRect(selection_);
        const QPoint at = mapToGlobal(QPoint(cells.right + 3, cells.bottom + 2));
        tooltip_.ShowAt(at.x(), at.y(), SelectionTipText(), 0);
        pointer_.ShowSelectionTip();
    }
    const CellSelection old = selection_;
    // Nothing is repainted when the selection did not change.
    if (!ExtendSelection(selection_, cell.column, row, rowSelectMode_)) return;
    // The end's column is the one under the mouse, in view: its period is
    // taken now. The anchor's was taken when it was.
    if (selection_.endColumn != old.endColumn) selectedCells_.endPeriod = ColumnPeriod(selection_.endColumn);
    if (selection_.endRow != old.endRow)
        selectedCells_.endRow = model_.Rows()[static_cast<std::size_t>(selection_.endRow)].item;
    // Both the old area and the new repaint, so cells left out are cleared.
    RedrawCells(old);
    RedrawCells(selection_);
    tooltip_.UpdateText(SelectionTipText());
}

void CScheduleGridWnd::OnDragTimer() {
    // The pointer state decides whether the press becomes a resize, a move or nothing.
    const DragKind kind = pointer_.DragTimer();
    if (kind == DragKind::None) return;
    // A booking that no longer resolves ends the drag.
    if (Dragged() == nullptr) {
        CancelDrag();
        return;
    }
    if (kind == DragKind::Resize) {
        SetCursorKind(kCursorBorder);
        // A resize starts from the cell of the edge being dragged, with the bar itself as the
        // frame.
        drag_.cell = drag_.resizeStart ? drag_.barStart : drag_.barEnd;
        SetFeedback(DragBar());
    } else {
        SetCursorKind(kCursorMove);
        // A move has no cell yet, so its first step computes the range.
        drag_.cell.reset();
        drag_.minFeedbackWidth = MinFeedbackWidth(model_.baseUnit, model_.ColumnWidth());
    }
    ShowTip(DragTipText(), DragBar());
    // The current pointer position is applied at once rather than at the next move.
    ResendMouseMove();
}

ui::Rect CScheduleGridWnd::DragBar() const {
    // The pressed bar's rectangle, shifted by what the grid has scrolled since the press.
    return ScrolledBar(drag_.barRect, drag_.scrolled, model_.ColumnWidth(), width());
}

void CScheduleGridWnd::ShowDragTip() {
    const std::string text = DragTipText();
    // The tip is rebuilt only when its text changes.
    if (text != tooltip_.Text()) ShowTip(text, DragBar());
}

void CScheduleGridWnd::TrackResize(const QPoint& p) {
    // No cell yet means the drag timer has not started a resize.
    if (!drag_.cell) return;
    GridCell under;
    // x is kept inside the widget; outside a column the current cell stays, and the new edge is
    // bounded by LimitResizeCell against the bar's start and end cells.
    const CDateTime cell =
        LimitResizeCell(CellAtX(model_, std::clamp(p.x(), 0, width()), width(), under) ? CellStart(model_, under)
                                                                                      : *drag_.cell,
                        drag_.resizeStart, drag_.barStart, drag_.barEnd);
    SetFeedback(ResizeFeedback(model_, DragBar(), drag_.resizeStart, cell));
    // The range is recomputed only when the cell changes; the frame follows every step.
    if (cell != *drag_.cell) {
        drag_.cell = cell;
        drag_.range = ResizedRange(model_, Wt(), drag_.original, drag_.resizeStart,
                                   drag_.resizeStart ? drag_.barStart : drag_.barEnd, cell, Rules().realTime);
    }
    ShowDragTip();
}

void CScheduleGridWnd::TrackMove(const QPoint& p) {
    const auto& rows = model_.Rows();
    if (rows.empty()) return;
    const GridGeometry g = Geometry();
    // The point is kept inside the widget, and below the last row the last row is the target.
    const int x = std::clamp(p.x(), 0, width() - 1), y = std::clamp(p.y(), 0, height() - 1);
    int row = RowAtY(model_, g, y);
    if (row < 0) row = static_cast<int>(rows.size()) - 1;
    drag_.row = row;
    GridCell under;
    if (CellAtX(model_, x, width(), under)) {
        const CDateTime cell = CellStart(model_, under);
        // Only a change of column cell recomputes the range; the row is taken from drag_.row at
        // commit.
        if (cell != drag_.cell) {
            drag_.range = MovedRange(model_, Wt(), drag_.original, drag_.pressed, cell, Rules());
            drag_.cell = cell;
        }
    }
    ShowDragTip();
    // No frame is shown before the pointer has been over a column once.
    if (!drag_.cell) return;
    const ScheduleRow& target = rows[static_cast<std::size_t>(row)];
    const int rowBottom = (target.firstLine + target.lineCount - g.firstLine) * g.lineHeight;
    // The frame's cells are found afresh at every step: a scroll moves them.
    SetFeedback(MoveFeedback(model_, CellOfStart(model_, drag_.range.start), CellOfEnd(model_, drag_.range.end), y,
                             rowBottom, g.barHeight, height(), drag_.minFeedbackWidth));
}

void CScheduleGridWnd::mouseReleaseEvent(QMouseEvent* e) {
    // Only the left button ends a drag.
    if (e->button() != Qt::LeftButton) return;
    // Stopping the timer first keeps a pending drag from starting after the release.
    dragTimer_.stop();
    // Release reports the kind of drag that was under way; only a resize or a move commits.
    const DragKind kind = pointer_.Release();
    SetFeedback({});
    if (kind == DragKind::Resize) CommitResize();
    else if (kind == DragKind::Move) CommitMove();
    EndMouse();
}

void CScheduleGridWnd::EndMouse() {
    // Ends selection tracking and any drag but keeps the selections; the resent move refreshes
    // cursor and hover where the pointer now is.
    selecting_ = false;
    drag_ = {};
    hoverTimer_.stop();
    pointer_.Reset();
    HideTip();
    ResendMouseMove();
}

void CScheduleGridWnd::CancelDrag() {
    // Cancelling writes nothing: the frame goes and the state is reset.
    dragTimer_.stop();
    SetFeedback({});
    EndMouse();
}

void CScheduleGridWnd::CommitResize() {
    CBooking* booking = Dragged();
    CPlanData* plan = model_.Context().plan;
    // An unchanged range writes nothing; resource and task stay those of the booking.
    if (booking == nullptr || plan == nullptr || drag_.range == RangeOf(*booking)) return;
    WriteBookingPlacement(*plan, booking, {drag_.range.start, drag_.range.end, booking->resource, booking->task},
                          ids::UNDO_RESIZE_BOOKING, &RequestBookingConflictCheck);
}

void CScheduleGridWnd::CommitMove() {
    CBooking* booking = Dragged();
    CPlanData* plan = model_.Context().plan;
    // Nothing is written without a valid target row.
    if (booking == nullptr || plan == nullptr || drag_.row < 0 || drag_.row >= static_cast<int>(model_.Rows().size()))
        return;
    const MoveTarget target =
        MoveTargetOf(model_.Rows()[static_cast<std::size_t>(drag_.row)].item, model_.resourceMode, *booking);
    // A drop on a group row is refused with a message and writes nothing.
    if (target.onGroup) {
        ui::MessageBoxById(this, ids::SCHEDULE_DROP_ON_GROUP, ui::MB_ICONSTOP);
        return;
    }
    WriteBookingPlacement(*plan, booking, {drag_.range.start, drag_.range.end, target.resource, target.task},
                          ids::UNDO_MOVE_BOOKING, &RequestBookingConflictCheck);
}

void CScheduleGridWnd::ResendMouseMove() {
    const QPoint p = mapFromGlobal(QCursor::pos());
    // A drag follows the pointer outside too, as the captured mouse does.
    if (!rect().contains(p) && !pointer_.Dragging()) return;
    // The synthetic move names no changed button but carries the buttons and modifiers held now.
    QMouseEvent move(QEvent::MouseMove, p, mapToGlobal(p), Qt::NoButton, QGuiApplication::mouseButtons(),
                     QGuiApplication::keyboardModifiers());
    mouseMoveEvent(&move);
}

void CScheduleGridWnd::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const GridHit hit = HitTest(e->position().toPoint());
    if (hit.bar != nullptr) {
        const SelectedBooking booking = SelectedBooking::Of(hit.bar->booking);
        CancelAll();
        // Editing goes through the host command only when the host API is bound; the booking is
        // then selected again, if it still resolves.
        if (g_hostApi.IsBound()) g_hostApi.command("EditBooking", booking.booking);
        SelectBooking(booking);
        return;
    }
    // Selected cells open the new-booking window on a double click only when the setting allows
    // it; tracking stops so later moves do not extend the selection.
    if (hasSelection_ && GetBoolSetting(PluginSettingGetter(), "ViewOpenAddBookingsWndOnDblClick", false)) {
        selecting_ = false;
        ui::SendMessage(window(), WM_COMMAND, ID_HOST_NEW_BOOKING, 0);
    }
}

void CScheduleGridWnd::keyPressEvent(QKeyEvent* e) {
    // Escape cancels a drag or pending drag before anything else; other keys go on to QWidget.
    if (e->key() == Qt::Key_Escape && (pointer_.Dragging() || pointer_.DragPending())) {
        CancelDrag();
        return;
    }
    // The cells stay selected; only their extension by the mouse ends.
    if (e->key() == Qt::Key_Escape && selecting_) {
        EndMouse();
        return;
    }
    QWidget::keyPressEvent(e);
}
