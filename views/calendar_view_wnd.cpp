/*
 * A Qt widget that shows the plan's bookings as week rows and weekday columns, with its own week
 * and column scroll bars. Settings and fonts set CalendarGeometry and the model; Relayout sets
 * both scroll ranges and lays out the shown weeks through the week cache; painting draws the
 * model, then inverts drag frames and the sizing line. Mouse input runs as a state machine held in
 * hoverState_, sizing_, moving_, resizing_ and daySelection_.selecting: resting over a bar arms a
 * tooltip timer, a held press on a bar becomes a move or resize committed on release, a press on a
 * cell border starts sizing, and a press on a day starts a day selection. Host messages reload the
 * view, scroll to dates and report the selection and the shown period, with StopInteraction ending
 * whatever runs first.
 */
#include "calendar_view_wnd.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "booking_placement.h"
#include "booking_tooltip.h"
#include "context_menu.h"
#include "drag_tooltip.h"
#include "drawing.h"
#include "host_messages.h"
#include "plat/checked_format.h"
#include "plat/resource_strings.h"
#include "plugin_base.h"
#include "res_cursor.h"
#include "selected_booking.h"
#include "string_ids.h"
#include "support/working_time.h"
#include "tooltip_markup.h"
#include "ui/scroll_bar.h"

namespace {

// How often an armed hover or a shown tooltip is checked again, in milliseconds.
constexpr int kHoverTimerRepeat = 200;
// How long a press on a bar must be held before OnDragTimer turns it into a move or resize.
constexpr int kDragDelay = 300;

// Scales a font height and drops the fraction; e.g. 1.35 times 17 gives 22.
int Trunc(double factor, int height) { return static_cast<int>(factor * height); }

std::string DateText(const CDate& date) { return date.Format(0, nullptr); }

bool IsValidDay(const CDate& date) { return date.IsValid(); }

// Plain lines as tooltip markup: one line each, nothing read as a tag.
std::string PlainTipLines(const std::string& text) {
    std::string markup;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = text.find('\n', from);
        // substr with npos takes the rest of the text, so the last line, or a text without
        // newlines, is escaped whole; the separating newlines are added unescaped.
        markup += TooltipPlainText(std::string_view(text).substr(from, end == std::string::npos ? end : end - from));
        if (end == std::string::npos) return markup;
        markup += '\n';
        from = end + 1;
    }
}

}  // namespace

// The scroll helpers pass each bar's actions to OnVScroll and OnHScroll as a scroll code and a
// thumb position.
CCalendarViewWnd::CCalendarViewWnd(QWidget* parent)
    : ui::MessageWidget<QWidget>(parent),
      model_(PluginPlanContext()),
      vBar_(new QScrollBar(Qt::Vertical, this)),
      hBar_(new QScrollBar(Qt::Horizontal, this)),
      vScroll_(vBar_, [this](int code, int thumb) { OnVScroll(code, thumb); }),
      hScroll_(hBar_, [this](int code, int thumb) { OnHScroll(code, thumb); }) {
    setObjectName("CCalendarViewWnd");
    // Moves without a pressed button are needed for hover tooltips, cursor changes and the status
    // text.
    setMouseTracking(true);
    // The paint covers the client itself, so Qt does not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Right presses are handled in OnRButtonDown, which shows its own menu.
    setContextMenuPolicy(Qt::NoContextMenu);
    // Both timers fire once; the handlers restart the hover timer when it must repeat.
    hoverTimer_.setSingleShot(true);
    dragTimer_.setSingleShot(true);
    QObject::connect(&hoverTimer_, &QTimer::timeout, this, [this] { OnHoverTimer(); });
    QObject::connect(&dragTimer_, &QTimer::timeout, this, [this] { OnDragTimer(); });
    tooltip_.Create(this);
    // Starts hidden; a goto-date sent while hidden is kept in pendingGoto_ for the next
    // activation.
    hide();
}

// ---- settings and layout -------------------------------------------------

void CCalendarViewWnd::Reload() {
    ClearDaySelection();
    // Order matters: BuildFonts clamps the cell sizes LoadSettings reads, and Relayout works from
    // those sizes.
    LoadSettings();
    BuildFonts();
    selectedBooking_ = nullptr;
    model_.UpdateVisibleWeekdays();
    // Every cached week is dropped, so each shown week is laid out again.
    weekCache_.DropAll(LastCommit());
    Relayout();
    update();
}

void CCalendarViewWnd::LoadSettings() {
    // The plan context is refreshed before the model reads its settings.
    model_.Context() = PluginPlanContext();
    model_.SetDefaults();
    model_.LoadSettings();
    const SettingGetter get = PluginSettingGetter();
    model_.markToday = GetBoolSetting(get, "ViewMarkToday", model_.markToday);
    model_.todayColor = GetColorSetting(get, "ViewColorToday", model_.todayColor);
    dayWidthSetting_ = GetIntSetting(get, "ViewCalendarDayWidth", 100);
    dayHeightSetting_ = GetIntSetting(get, "ViewCalendarDayHeight", 100);
    dayWidthMin_ = GetIntSetting(get, "ViewCalendarDayWidthMin", 20);
    // These clamps keep each stored value in a range; the day width and height are clamped later,
    // in BuildFonts.
    visibleMin_ = std::clamp(GetIntSetting(get, "ViewCalendarDayHeightVisibleMin", 10), 0, 10000);
    model_.bookingDistance = std::clamp(GetIntSetting(get, "ViewCalendarBookingDistance", 5), 0, 1000);
    sizingDetect_ = std::clamp(GetIntSetting(get, "ViewCalendarBookingSizingDetect", 3), 0, 1000);
    borderDetect_ = std::clamp(GetIntSetting(get, "ViewCalendarBookingBorderDetect", 5), 0, 1000);
    timerDelay_ = std::clamp(GetIntSetting(get, "ViewTimerDelay", 500), 0, 60000);
}

void CCalendarViewWnd::BuildFonts() {
    const SettingGetter get = PluginSettingGetter();
    std::string face = GetStringSetting(get, "ViewFont", "Arial");
    // An empty face setting falls back to Arial as a missing one does.
    if (face.empty()) face = "Arial";
    // Every font size is clamped into 0..500.
    const auto size = [&](const char* key, int fallback) { return std::clamp(GetIntSetting(get, key, fallback), 0, 500); };
    fonts_.header = CreateSizedFont(size("ViewCalendarFontSizeHeader", 15), face, 700);
    fonts_.weekdayHeader = CreateSizedFont(size("ViewCalendarFontSizeWeekdayHeader", 12), face, 400);
    const int dayHeaderSize = size("ViewCalendarFontSizeDayHeader", 12);
    fonts_.dayHeader = CreateSizedFont(dayHeaderSize, face, 400);
    fonts_.dayHeaderBold = CreateSizedFont(dayHeaderSize, face, 700);
    fonts_.booking = CreateSizedFont(size("ViewCalendarFontSizeBooking", 12), face, 400);
    const auto height = [](const QFont& font) { return QFontMetrics(font).height(); };
    // Header strips are font heights times a factor; e.g. a 20 pixel header font gives a 35 pixel
    // month header.
    geometry_.monthHeaderHeight = Trunc(1.75, height(fonts_.header));
    geometry_.weekdayHeaderHeight = Trunc(1.35, height(fonts_.weekdayHeader));
    geometry_.dayHeaderHeight = Trunc(1.35, height(fonts_.dayHeader));
    // The model keeps its own copies of the text line and day header heights for laying out
    // bookings.
    model_.textLineHeight = Trunc(1.15, height(fonts_.booking));
    model_.dayHeaderHeight = geometry_.dayHeaderHeight;

    // The widget's screen, else the primary one, else a 1024 by 768 area, so the clamps always get
    // a work area.
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The style's scroll bar thickness is the room the clamps keep free.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    geometry_.dayWidth = ClampDayWidth(dayWidthSetting_, dayWidthMin_, work.width(), extent);
    // The height clamp needs the header heights set above.
    geometry_.dayHeight = ClampDayHeight(dayHeightSetting_, geometry_.dayHeaderHeight, visibleMin_, work.height(),
                                         extent, geometry_.HeaderHeight());
    model_.dayWidth = geometry_.dayWidth;
    model_.dayHeight = geometry_.dayHeight;
    geometry_.distance = model_.bookingDistance;
    // Set after the distance and cell sizes; lines counts a partly shown line too and becomes the
    // model's line limit.
    geometry_.barHeight = model_.GetBookingLineHeight();
    model_.GetLinesPerDay(geometry_.lines, geometry_.fullLines);
    model_.lineLimit = geometry_.lines;
}

int CCalendarViewWnd::WeekCount() const {
    // Weeks spanned from firstDay to lastDay, at least 1; e.g. days 0 to 20 give 20 / 7 + 1 = 3
    // weeks.
    return std::max(1, (model_.lastDay.GetJulianDay() - model_.firstDay.GetJulianDay()) / 7 + 1);
}

void CCalendarViewWnd::Relayout() {
    // The vertical bar's width is always reserved; the horizontal bar's height only while that bar
    // is shown.
    const int barWidth = vBar_->sizeHint().width();
    geometry_.clientWidth = std::max(0, width() - barWidth);
    geometry_.columnCount = model_.ShownWeekdayCount();
    // The column state is set before the client height is measured, since hBar_'s visibility, read
    // below, decides the height the rows get.
    const ScrollState columns = ColumnScrollState(geometry_, hScroll_.GetScrollPos());
    // The page is at least 1, so a bar never gets an empty page.
    hScroll_.SetScrollInfo({0, columns.max, std::max(1, columns.page), columns.pos, 0},
                           ui::SIF_RANGE | ui::SIF_PAGE | ui::SIF_POS);
    // firstColumn takes the position the bar kept, which may differ from the one asked for.
    geometry_.firstColumn = hScroll_.GetScrollPos();
    const int barHeight = hBar_->isHidden() ? 0 : hBar_->sizeHint().height();
    geometry_.clientHeight = std::max(0, height() - barHeight);
    vBar_->setGeometry(geometry_.clientWidth, 0, barWidth, geometry_.clientHeight);
    hBar_->setGeometry(0, geometry_.clientHeight, geometry_.clientWidth, barHeight);
    const ScrollState weeks = WeekScrollState(geometry_, WeekCount(), vScroll_.GetScrollPos());
    // With SIF_DISABLENOSCROLL the vertical bar stays, disabled, when all weeks fit.
    vScroll_.SetScrollInfo({0, weeks.max, std::max(1, weeks.page), weeks.pos, 0},
                           ui::SIF_RANGE | ui::SIF_PAGE | ui::SIF_POS | ui::SIF_DISABLENOSCROLL);
    LayoutWeeks();
}

void CCalendarViewWnd::LayoutWeeks() {
    // At least one row is laid out even when the client is too short for one.
    ShowWeeksAt(weekCache_, vScroll_.GetScrollPos(), std::max(1, geometry_.RowsInView()));
}

const CommitRecord* CCalendarViewWnd::LastCommit() const {
    CPlanData* plan = model_.Context().plan;
    // Null without a plan; the week cache is given this with each drop or change.
    return plan != nullptr ? plan->LastCommit() : nullptr;
}

void CCalendarViewWnd::ScrollToDate(const CDate& date) {
    // The bottom target of the week state gives the last reachable position, max - page + 1, which
    // bounds the date's position.
    const ScrollState weeks = WeekScrollState(geometry_, WeekCount(), 0);
    const int last = CalendarScrollTarget(ui::SB_BOTTOM, weeks, 0);
    vScroll_.SetScrollPos(WeekPositionOf(model_, date, last));
    LayoutWeeks();
    update();
    // The content under the cursor moved, so hover, cursor and status are refreshed as if the
    // mouse had moved.
    ResendMouseMove();
}

// ---- scrolling and keys --------------------------------------------------

void CCalendarViewWnd::OnVScroll(int code, int thumbPos) {
    // Dragging the thumb does not scroll; a tooltip next to the bar, at the cursor's height, shows
    // the first day of the week under the thumb.
    if (code == ui::SB_THUMBTRACK) {
        const ScrollState weeks = WeekScrollState(geometry_, WeekCount(), 0);
        CDate first, last;
        // The thumb is clamped into 0..max, and one row is enough to get that week's first shown
        // day.
        VisibleDays(model_, std::clamp(thumbPos, 0, std::max(0, weeks.max)), 1, first, last);
        const std::string text = PlainTipLines(
            plat::FormatChecked(plat::LoadResString(ids::CALENDAR_WEEK_TOOLTIP), {DateText(first)}));
        ShowTip(mapToGlobal(QPoint(geometry_.clientWidth, mapFromGlobal(QCursor::pos()).y())), text);
        hoverState_ = kScrollTip;
        return;
    }
    const ScrollState state = WeekScrollState(geometry_, WeekCount(), vScroll_.GetScrollPos());
    const int pos = CalendarScrollTarget(code, state, thumbPos);
    // The thumb tooltip goes when the thumb is released, even if the position stays.
    if (code == ui::SB_THUMBPOSITION || code == ui::SB_ENDSCROLL) HideTip();
    if (pos == state.pos) return;
    HideTip();
    vScroll_.SetScrollPos(pos);
    LayoutWeeks();
    // repaint paints at once, before the mouse move is replayed.
    repaint();
    ResendMouseMove();
}

void CCalendarViewWnd::OnHScroll(int code, int thumbPos) {
    // Columns move on release of the thumb, through SB_THUMBPOSITION; tracking and end codes are
    // ignored.
    if (code == ui::SB_THUMBTRACK || code == ui::SB_ENDSCROLL) return;
    const ScrollState state = ColumnScrollState(geometry_, hScroll_.GetScrollPos());
    const int pos = CalendarScrollTarget(code, state, thumbPos);
    if (pos == state.pos) return;
    HideTip();
    hScroll_.SetScrollPos(pos);
    // firstColumn mirrors the bar; the week rows are unchanged, so no layout runs.
    geometry_.firstColumn = hScroll_.GetScrollPos();
    repaint();
    ResendMouseMove();
}

int CCalendarViewWnd::OnKeyDown(int virtualKey, int modifiers) {
    bool vertical = true;
    int code = 0;
    // Returns 0 for a key that scrolls nothing, 1 when it scrolled.
    if (!CalendarKeyScroll(virtualKey, modifiers, vertical, code)) return 0;
    if (vertical) OnVScroll(code, 0);
    else OnHScroll(code, 0);
    return 1;
}

// ---- host messages -------------------------------------------------------

bool CCalendarViewWnd::OnMessage(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) {
    // result is 1 for every handled message; a false return leaves the message to the caller.
    result = 1;
    switch (message) {
    // The low word of wParam carries the scroll code, the high word the thumb position.
    case WM_VSCROLL_CODE: OnVScroll(static_cast<int>(wParam & 0xFFFF), static_cast<int>(wParam >> 16)); return true;
    case WM_HSCROLL_CODE: OnHScroll(static_cast<int>(wParam & 0xFFFF), static_cast<int>(wParam >> 16)); return true;
    case WM_VIEW_ACTIVATED:
        StopInteraction();
        Reload();
        // A date asked for while hidden is scrolled to after Reload, then forgotten.
        if (IsValidDay(pendingGoto_)) {
            ScrollToDate(pendingGoto_);
            pendingGoto_ = CDate::FromJulianDay(CDate::kInvalid);
        }
        return true;
    case WM_VIEW_SETTINGS_CHANGED:
        StopInteraction();
        Reload();
        return true;
    case WM_VIEW_DATA_CHANGED: {
        const auto mask = static_cast<std::uint32_t>(lParam);
        StopInteraction();
        // Bits 0 or 1 of the mask need a full reload; other changes update the cached weeks in
        // place.
        if ((mask & 3) != 0) {
            Reload();
            return true;
        }
        CBookingCollection* bookings = g_pluginPlanData != nullptr ? g_pluginPlanData->bookings : nullptr;
        // A selected booking no longer in the collection is dropped, so its pointer is not used
        // again.
        if (selectedBooking_ != nullptr && (bookings == nullptr || !bookings->Contains(selectedBooking_)))
            selectedBooking_ = nullptr;
        weekCache_.ApplyChange(mask, LastCommit());
        Relayout();
        update();
        return true;
    }
    case WM_VIEW_FILTER_CHANGED: {
        StopInteraction();
        weekCache_.DropAll(LastCommit());
        Relayout();
        // The selection goes when the filter no longer keeps the booking.
        if (!PublicFilterKeeps(model_.Context(), selectedBooking_)) selectedBooking_ = nullptr;
        update();
        return true;
    }
    case WM_PLUGIN_GOTO_DATE: {
        auto* dateTime = reinterpret_cast<CDateTime*>(lParam);
        if (dateTime == nullptr) return true;
        // wParam 0 asks for the first shown time, written back through lParam; otherwise the view
        // scrolls there, or keeps the date while hidden.
        if (wParam == 0) {
            *dateTime = model_.Cells().empty() ? CDateTime(model_.firstDay) : model_.Cells().front().start;
        } else if (!isHidden()) {
            ScrollToDate(dateTime->date);
        } else {
            pendingGoto_ = dateTime->date;
        }
        return true;
    }
    case WM_PLUGIN_GET_SELECTION:
        if (auto* record = reinterpret_cast<SelectionRecord*>(lParam))
            FillCalendarSelection(*record, selectedBooking_, daySelection_,
                                  g_pluginPlanData != nullptr ? g_pluginPlanData->bookings : nullptr, selectionCache_);
        return true;
    case WM_PLUGIN_PREPARE_REPORT: {
        // With no cells laid out nothing is written.
        if (model_.Cells().empty()) return true;
        const SettingSetter set = PluginSettingSetter();
        // The report gets the first shown day's start and the last shown day's end, with both
        // times zero.
        SetDateSetting(set, "ViewVisibleDateFirst", model_.Cells().front().start.date);
        SetDateSetting(set, "ViewVisibleDateLast", model_.Cells().back().end.date);
        SetIntSetting(set, "ViewVisibleTimeFirst", 0);
        SetIntSetting(set, "ViewVisibleTimeLast", 0);
        return true;
    }
    default: return false;
    }
}

// ---- painting ------------------------------------------------------------

CalendarPaintState CCalendarViewWnd::PaintState() const {
    // Gathers what painting needs beside the model: weekday numbers and names, working days,
    // today, the day selection and the selected booking.
    CalendarPaintState state;
    state.geometry = geometry_;
    std::vector<int> weekdays;
    model_.GetVisibleWeekdays(weekdays);
    const CLocaleNames* names = model_.Context().localeNames;
    for (int weekday : weekdays) {
        state.weekdays.push_back(weekday);
        // Without locale names each weekday name is empty.
        state.weekdayNames.push_back(names != nullptr ? names->DayNames()[static_cast<std::size_t>(weekday)] : "");
    }
    CPlanData* plan = model_.Context().plan;
    // Without plan properties a default WorkingTime is used.
    const WorkingTime wt = plan != nullptr && plan->properties != nullptr ? WorkingTimeOf(*plan->properties) : WorkingTime{};
    for (std::size_t i = 0; i < 7; ++i) state.workingDays[i] = wt.workingDays[i] != 0;
    state.today = CDate::Today();
    state.hasDaySelection = daySelection_.exists;
    state.selectionFirst = daySelection_.Lower();
    state.selectionLast = daySelection_.Upper();
    state.selectedBooking = selectedBooking_;
    return state;
}

void CCalendarViewWnd::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    const QRect box = e->rect();
    // Painting is kept to the client, clear of the scroll bars.
    const ui::Rect clip =
        ui::Intersect(ui::Rect::FromQRect(box),
                      {0, 0, geometry_.clientWidth, geometry_.clientHeight});
    // Paints through a buffer over the clip; nothing is drawn if it is not active.
    CMemDC mem(painter, clip);
    if (!mem.IsActive()) return;
    QelDC& dc = mem.dc();
    PaintCalendar(dc, model_, PaintState(), fonts_, clip);
    // Drag frames and the sizing line are inverted over the painted calendar, so they show on any
    // colour.
    for (const ui::Rect& frame : feedback_) InvertFrame(dc, frame);
    if (sizing_) {
        // A column line runs from below the month header to the client bottom; a row line spans
        // the grid width.
        if (sizingZone_.kind == kColumnBorder)
            dc.InvertRect({sizingLine_.x, geometry_.monthHeaderHeight, sizingLine_.x + 1, geometry_.clientHeight});
        else
            dc.InvertRect({0, sizingLine_.y, geometry_.GridWidth(), sizingLine_.y + 1});
    }
}

void CCalendarViewWnd::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Relayout();
    update();
}

// ---- mouse ---------------------------------------------------------------

CalendarDragRules CCalendarViewWnd::DragRules() const {
    // Rules for turning dragged days into booking times: working time, hidden non-working time and
    // two settings.
    CalendarDragRules rules;
    CPlanData* plan = model_.Context().plan;
    if (plan != nullptr && plan->properties != nullptr) rules.workingTime = WorkingTimeOf(*plan->properties);
    const SettingGetter get = PluginSettingGetter();
    rules.hideNonWorkingTime = model_.hideNonWorkingTime;
    rules.realTime = GetBoolSetting(get, "DurationRealTime", false);
    rules.keepWorkingTime = GetBoolSetting(get, "ViewBookingMoveKeepWorkingTime", true);
    return rules;
}

bool CCalendarViewWnd::IsWriteProtected() const {
    CPlanData* plan = model_.Context().plan;
    // No plan or no properties counts as protected, so no drag starts.
    return plan == nullptr || plan->properties == nullptr || plan->properties->IsWriteProtected();
}

CDate CCalendarViewWnd::DayUnder(int x, int y, int* rowOut) const {
    const CalendarGeometry& g = geometry_;
    // Rows are limited to the weeks laid out and the point is clamped into the grid, so a drag
    // past the grid's edge picks the nearest day.
    const int rows = std::min<int>(g.RowsInView(), static_cast<int>(model_.Weeks().size()));
    const int gridWidth = g.GridWidth();
    if (rows < 1 || gridWidth < 1) return CDate::FromJulianDay(CDate::kInvalid);
    const int bottom = std::min(g.clientHeight, g.RowTop(rows));
    const int cx = std::clamp(x, 0, gridWidth - 1);
    // y stays below the headers and above the bottom of the last laid-out row or client; e.g.
    // headers 40, bottom 400: y 10 becomes 40, y 500 becomes 399.
    const int cy = std::clamp(y, g.HeaderHeight(), std::max(g.HeaderHeight(), bottom - 1));
    int row = 0, column = 0;
    const CalendarDayCell* cell = CellAt(g, cx, cy, row, column) ? DayCellAt(model_, row, column) : nullptr;
    if (cell == nullptr) return CDate::FromJulianDay(CDate::kInvalid);
    if (rowOut != nullptr) *rowOut = row;
    return cell->start.date;
}

const CalendarDayCell* CCalendarViewWnd::OverflowStripAt(int x, int y) const {
    int row = 0, column = 0;
    if (!CellAt(geometry_, x, y, row, column)) return nullptr;
    const CalendarDayCell* cell = DayCellAt(model_, row, column);
    // Only a cell's day header strip counts, and only when the cell shows the overflow marker for
    // its whole lines.
    if (cell == nullptr || y > geometry_.RowTop(row) + geometry_.dayHeaderHeight) return nullptr;
    return HasOverflowMarker(*cell, geometry_.fullLines) ? cell : nullptr;
}

void CCalendarViewWnd::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) OnLButtonDown(p.x(), p.y());
    else if (e->button() == Qt::RightButton) OnRButtonDown(p.x(), p.y());
}

void CCalendarViewWnd::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // Whether the left button is held decides if a plain move may hover.
    OnMouseMove(p.x(), p.y(), (e->buttons() & Qt::LeftButton) != 0);
}

void CCalendarViewWnd::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) OnLButtonUp();
}

void CCalendarViewWnd::OnMouseMove(int x, int y, bool leftDown) {
    int row = 0, column = 0;
    const CalendarDayCell* cell = CellAt(geometry_, x, y, row, column) ? DayCellAt(model_, row, column) : nullptr;
    // The status bar gets the date under the cursor, sent only when it changes.
    const std::string status = cell != nullptr ? DateText(cell->start.date) : std::string();
    if (status != statusText_) {
        statusText_ = status;
        SendStatusBarText("", status.c_str());
    }
    // hoverRect_ is half-open: left and top inside, right and bottom outside.
    const bool inHover = x >= hoverRect_.left && x < hoverRect_.right && y >= hoverRect_.top && y < hoverRect_.bottom;
    // Each move while idle restarts the hover timer, so it fires only once the mouse rests for
    // timerDelay_.
    if (hoverState_ == kIdle) {
        hoverTimer_.start(timerDelay_);
    } else if (hoverState_ == kHoverArmed && !inHover) {
        hoverTimer_.stop();
        hoverState_ = kIdle;
        hoverRect_ = {};
    }
    // Only one running interaction takes the move, checked in this order; hovering runs only with
    // no button held.
    if (sizing_) {
        // The sizing line is kept within its limits and repainted only when the coordinate its
        // kind uses changes.
        const ui::Point line{std::clamp(x, sizingLimits_.lowX, sizingLimits_.highX),
                             std::clamp(y, sizingLimits_.lowY, sizingLimits_.highY)};
        if ((sizingZone_.kind == kColumnBorder ? line.x != sizingLine_.x : line.y != sizingLine_.y)) {
            sizingLine_ = line;
            update();
        }
    } else if (daySelection_.selecting) {
        SelectionStep(x, y);
    } else if (resizing_) {
        ResizeStep(x, y);
    } else if (moving_) {
        MoveStep(x, y);
    } else if (!leftDown) {
        HoverStep(x, y);
    }
}

void CCalendarViewWnd::HoverStep(int x, int y) {
    const CalendarBarHit hit = HitTestBar(geometry_, model_, x, y, borderDetect_);
    // Over a bar the cursor shows body or border; elsewhere it takes the sizing zone's kind, and a
    // kind without a cursor of its own resets to the default.
    int kind = kArrow;
    if (hit.segment != nullptr) kind = hit.part == kBarBody ? kBodyCursor : kBorderCursor;
    else kind = HitTestZone(geometry_, model_, x, y, sizingDetect_, borderDetect_).kind;
    SetCursorKind(kind);
    // A bar arms the hover tooltip once, with its rectangle as the area the cursor must stay in.
    if (hit.segment != nullptr && hoverState_ == kIdle) {
        hoverState_ = kHoverArmed;
        hoverRect_ = hit.bar;
        hoverTimer_.start(timerDelay_);
    }
}

void CCalendarViewWnd::SetCursorKind(int kind) {
    // A repeated kind is skipped, so the cursor is set only on change.
    if (kind == cursorKind_) return;
    cursorKind_ = kind;
    switch (kind) {
    case kMovingCursor: setCursor(LoadResCursor(kCursorMoving)); break;
    case kBodyCursor: setCursor(LoadResCursor(kCursorOverBooking)); break;
    case kBorderCursor: setCursor(LoadResCursor(kCursorOverBorder)); break;
    case kColumnBorder: setCursor(LoadResCursor(kCursorOverColumnBorder)); break;
    case kRowBorder: setCursor(LoadResCursor(kCursorOverRowBorder)); break;
    default: unsetCursor(); break;
    }
}

void CCalendarViewWnd::OnLButtonDown(int x, int y) {
    // A left press ends everything shown or running before a new drag, sizing or selection starts.
    StopTimers();
    EndSizing(false);
    ClearDaySelection();
    selectedBooking_ = nullptr;
    HideTip();
    update();
    BeginDrag(x, y, false);
}

void CCalendarViewWnd::OnRButtonDown(int x, int y) {
    // Ignored during a selection or sizing; during a drag, or one pending, the press cancels it
    // instead of opening a menu.
    if (daySelection_.selecting || sizing_) return;
    if (moving_ || resizing_ || hoverState_ == kMovePending || hoverState_ == kResizePending) {
        CancelDrag();
        ResendMouseMove();
        return;
    }
    // The host's items act on what the press selected.
    if (BeginDrag(x, y, true)) ShowContextMenu(this, x, y, this);
}

// True when a context menu may follow, false when the press started sizing.
bool CCalendarViewWnd::BeginDrag(int x, int y, bool right) {
    // HoverStep sets cursorKind_ first, and the border check below reads it.
    HoverStep(x, y);
    const CalendarBarHit hit = HitTestBar(geometry_, model_, x, y, borderDetect_);
    if (hit.segment != nullptr) {
        StopTimers();
        EndSizing(false);
        ClearDaySelection();
        HideTip();
        selectedBooking_ = hit.segment->booking;
        update();
        // A right press or a write-protected plan only selects the booking.
        if (right || IsWriteProtected()) return true;
        dragBooking_ = selectedBooking_;
        if (hit.part == kBarBody) {
            hoverState_ = kMovePending;
            // The pressed day is the origin of the move's day offset.
            pressDay_ = DayUnder(x, y);
        } else {
            hoverState_ = kResizePending;
            // A border grip at the booking's start moves its start; the other grip moves its end.
            resizingStart_ = hit.part == kBarStart;
            SetCursorKind(kBorderCursor);
        }
        hoverRect_ = hit.bar;
        // The drag runs only once the press is held kDragDelay; a release before then leaves just
        // the selection.
        dragTimer_.start(kDragDelay);
        return true;
    }
    // Sizing starts only where the hover cursor showed a border, with the zone tested again at the
    // press point.
    if (!right && (cursorKind_ == kColumnBorder || cursorKind_ == kRowBorder)) {
        const CalendarZone zone = HitTestZone(geometry_, model_, x, y, sizingDetect_, borderDetect_);
        if (zone.kind != 0) {
            StartSizing(x, y, zone);
            return false;
        }
    }
    int row = 0, column = 0;
    const CalendarDayCell* cell = CellAt(geometry_, x, y, row, column) ? DayCellAt(model_, row, column) : nullptr;
    // Outside any cell nothing is selected, but a menu may still follow.
    if (cell == nullptr) return true;
    selectedBooking_ = nullptr;
    const CDate day = cell->start.date;
    // A right press inside the day selection keeps it, so the menu acts on the whole range.
    if (right && daySelection_.Holds(day)) return true;
    // A right press makes a one-day selection not being extended; a left press starts extending
    // it.
    daySelection_ = {true, !right, day, day};
    selectionCache_.Drop();
    update();
    return true;
}

void CCalendarViewWnd::SelectionStep(int x, int y) {
    // The selection tooltip is shown once, just right of and below the selected days.
    if (tooltip_.isHidden()) {
        const ui::Rect days = DayRangeRect(geometry_, model_, daySelection_.Lower(), daySelection_.Upper());
        ShowTip(mapToGlobal(QPoint(days.right + 3, days.bottom + 2)), SelectionTipText());
        hoverState_ = kSelectionTip;
    }
    const CDate day = DayUnder(x, y);
    // An invalid day, or the same end day, changes nothing.
    if (!IsValidDay(day) || day == daySelection_.end) return;
    daySelection_.end = day;
    selectionCache_.Drop();
    update();
    tipText_ = SelectionTipText();
    tooltip_.UpdateText(tipText_);
}

void CCalendarViewWnd::OnDragTimer() {
    // Only a pending move or resize turns into a running one.
    if (dragBooking_ == nullptr) return;
    if (hoverState_ == kResizePending) {
        resizing_ = true;
        hoverState_ = kResizing;
        SetCursorKind(kBorderCursor);
    } else if (hoverState_ == kMovePending) {
        moving_ = true;
        hoverState_ = kMoving;
        // With no last day yet, the first MoveStep always computes a period.
        moveLastDay_ = CDate::FromJulianDay(CDate::kInvalid);
        SetCursorKind(kMovingCursor);
    } else {
        return;
    }
    // The drag starts from the booking's own period.
    dragPeriod_ = RangeOf(*dragBooking_);
    tipText_.clear();
    // Replays the mouse so the feedback shows without waiting for a move.
    ResendMouseMove();
}

void CCalendarViewWnd::ResizeStep(int x, int y) {
    if (dragBooking_ == nullptr) return;
    const CDate day = DayUnder(x, y);
    // A point on no day keeps the last period.
    if (IsValidDay(day)) dragPeriod_ = ResizeBookingToDay(*dragBooking_, resizingStart_, day, DragRules());
    const CBooking* booking = dragBooking_;
    const CalendarGeometry& g = geometry_;
    // Frames cover the new period; in each row a frame sits on the booking's own line when that
    // line is shown, else on the first line.
    feedback_ = DayRangeFrames(g, model_, dragPeriod_.start.date, LastDayOf(dragPeriod_), [&](int row) {
        for (const CalendarSegment& segment : model_.Weeks()[static_cast<std::size_t>(row)].segments)
            if (segment.booking == booking && segment.line < g.lines) return g.LineTop(row, segment.line);
        return g.LineTop(row, 0);
    });
    update();
    const std::string text = DragTipText();
    // The tooltip is shown again only when its text changes, below the pressed bar.
    if (text != tipText_) ShowTip(mapToGlobal(QPoint(x + 10, hoverRect_.bottom + 6)), text);
}

void CCalendarViewWnd::MoveStep(int x, int y) {
    if (dragBooking_ == nullptr) return;
    int cursorRow = 0;
    const CDate day = DayUnder(x, y, &cursorRow);
    // The period changes only with the day under the cursor; e.g. pressed on day 100, now over day
    // 103, the booking moves by 3 days.
    if (IsValidDay(day) && day != moveLastDay_) {
        dragPeriod_ = MoveBookingByDays(*dragBooking_, day.GetJulianDay() - pressDay_.GetJulianDay(), DragRules());
        moveLastDay_ = day;
        const std::string text = DragTipText();
        if (text != tipText_) ShowTip(mapToGlobal(QPoint(x + 10, hoverRect_.bottom + 6)), text);
    }
    const CalendarGeometry& g = geometry_;
    // In the cursor's row the frame top follows y, but not above the day header strip; e.g. row
    // top 100, header 20: y 150 gives 150, y 110 gives 120.
    const int offset = std::max(0, y - (g.RowTop(cursorRow) + g.dayHeaderHeight));
    feedback_ = DayRangeFrames(g, model_, dragPeriod_.start.date, LastDayOf(dragPeriod_), [&](int row) {
        return row == cursorRow ? g.RowTop(row) + g.dayHeaderHeight + offset : g.LineTop(row, 0);
    });
    update();
}

void CCalendarViewWnd::OnLButtonUp() {
    // The drag state is copied before CancelDrag clears it.
    CBooking* booking = dragBooking_;
    const BookingRange period = dragPeriod_;
    // Only a running move or resize commits; a release while still pending commits nothing.
    const bool commit = (moving_ || resizing_) && booking != nullptr;
    const unsigned undoName = resizing_ ? ids::UNDO_RESIZE_BOOKING : ids::UNDO_MOVE_BOOKING;
    CancelDrag();
    // A running sizing saves its size and reloads.
    EndSizing(true);
    // A day selection stays but no longer follows the mouse.
    daySelection_.selecting = false;
    StopTimers();
    HideTip();
    if (commit) Commit(booking, period, undoName);
    ResendMouseMove();
}

void CCalendarViewWnd::Commit(CBooking* booking, const BookingRange& period, unsigned undoNameId) {
    CPlanData* plan = model_.Context().plan;
    // A release where the drag began changes nothing and leaves no undo step.
    if (plan == nullptr || period == RangeOf(*booking)) return;
    // Writes the new start and end with the booking's own resource and task under the given undo
    // name, passing RequestBookingConflictCheck along.
    WriteBookingPlacement(*plan, booking, {period.start, period.end, booking->resource, booking->task}, undoNameId,
                          &RequestBookingConflictCheck);
}

void CCalendarViewWnd::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->button() != Qt::LeftButton) return;
    EndSizing(false);
    // A double click on the headers asks the host for the view options.
    if (p.y() < geometry_.HeaderHeight()) {
        ui::SendMessage(window(), WM_COMMAND, ID_HOST_VIEW_OPTIONS, 0);
        return;
    }
    const CalendarBarHit hit = HitTestBar(geometry_, model_, p.x(), p.y(), borderDetect_);
    if (hit.segment != nullptr) {
        StopTimers();
        CancelDrag();
        CBooking* booking = hit.segment->booking;
        // The host edits the booking when bound; afterwards it stays selected only if the
        // collection still holds it.
        if (g_hostApi.IsBound()) g_hostApi.command("EditBooking", booking);
        CBookingCollection* bookings = g_pluginPlanData != nullptr ? g_pluginPlanData->bookings : nullptr;
        selectedBooking_ = bookings != nullptr && bookings->Contains(booking) ? booking : nullptr;
        update();
        return;
    }
    // On a day's overflow strip the day is selected and the host is asked to list its bookings.
    if (const CalendarDayCell* cell = OverflowStripAt(p.x(), p.y())) {
        StopTimers();
        daySelection_ = {true, false, cell->start.date, cell->start.date};
        selectionCache_.Drop();
        update();
        if (g_hostApi.IsBound()) g_hostApi.command("ShowBookingListSelection", nullptr);
        return;
    }
    // Elsewhere, with a day selection, the new-booking command is sent only when the setting asks
    // for it.
    if (daySelection_.exists && GetBoolSetting(PluginSettingGetter(), "ViewOpenAddBookingsWndOnDblClick", false))
        ui::SendMessage(window(), WM_COMMAND, ID_HOST_NEW_BOOKING, 0);
}

void CCalendarViewWnd::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    HideTip();
    // The status text is cleared, so the next move into the view sends it again.
    statusText_.clear();
    SendStatusBarText("", "");
}

void CCalendarViewWnd::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Hiding ends any running interaction.
    StopInteraction();
}

// ---- timers and tooltips -------------------------------------------------

void CCalendarViewWnd::OnHoverTimer() {
    // Tooltips show only while the window is active and the view visible.
    const bool shown = window()->isActiveWindow() && isVisible();
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    const bool inHover = cursor.x() >= hoverRect_.left && cursor.x() < hoverRect_.right &&
                         cursor.y() >= hoverRect_.top && cursor.y() < hoverRect_.bottom;
    if (hoverState_ == kHoverArmed) {
        // While armed, the timer repeats until the cursor is over a bar and the view is shown.
        hoverTimer_.start(kHoverTimerRepeat);
        const CalendarBarHit hit = HitTestBar(geometry_, model_, cursor.x(), cursor.y(), borderDetect_);
        if (shown && hit.segment != nullptr) {
            ShowTip(mapToGlobal(QPoint(cursor.x() + 10, hit.bar.bottom + 6)),
                    BuildBookingTooltip(model_.Context(), hit.segment->booking));
            hoverState_ = kBookingTip;
        }
        return;
    }
    if (hoverState_ == kBookingTip || hoverState_ == kOverflowTip) {
        // A booking or overflow tooltip is hidden once the cursor leaves its area or the view is
        // not shown; otherwise checked again later.
        if (!inHover || !shown) HideTip();
        else hoverTimer_.start(kHoverTimerRepeat);
        return;
    }
    // The overflow tooltip comes only from an idle state with no selection running.
    if (hoverState_ != kIdle || daySelection_.selecting || !shown) return;
    if (const CalendarDayCell* cell = OverflowStripAt(cursor.x(), cursor.y())) {
        int row = 0, column = 0;
        CellAt(geometry_, cursor.x(), cursor.y(), row, column);
        const ui::Rect rect = geometry_.CellRect(row, column);
        const std::string text =
            plat::FormatChecked(plat::LoadResString(ids::CALENDAR_OVERFLOW_DAY), {DateText(cell->start.date)}) +
            "\n" + plat::FormatChecked(plat::LoadResString(ids::CALENDAR_OVERFLOW_COUNT), {cell->bookingCount});
        // The hover area becomes the day header strip, which the tooltip is told to avoid.
        hoverRect_ = {rect.left, rect.top, rect.right, rect.top + geometry_.dayHeaderHeight};
        const QRect strip(mapToGlobal(QPoint(hoverRect_.left, hoverRect_.top)),
                          QSize(hoverRect_.right - hoverRect_.left, hoverRect_.bottom - hoverRect_.top));
        ShowTip(mapToGlobal(QPoint(rect.right - 1, rect.top + geometry_.dayHeaderHeight + 3)), PlainTipLines(text),
                strip);
        hoverState_ = kOverflowTip;
        hoverTimer_.start(kHoverTimerRepeat);
    }
}

void CCalendarViewWnd::ShowTip(const QPoint& at, const std::string& markup, const QRect& avoid) {
    // tipText_ keeps the shown markup, so callers can skip showing the same text again.
    tipText_ = markup;
    tooltip_.ShowAt(at.x(), at.y(), markup, 0, avoid);
}

void CCalendarViewWnd::HideTip() {
    tooltip_.Hide();
    tipText_.clear();
    hoverTimer_.stop();
    // States up to kSelectionTip go back to idle; later drag states are left for CancelDrag.
    if (hoverState_ <= kSelectionTip) {
        hoverState_ = kIdle;
        hoverRect_ = {};
    }
}

// The schedule's drag tooltips; the calendar never changes resource or task.
std::string CCalendarViewWnd::DragTipText() const {
    if (dragBooking_ == nullptr) return {};
    if (resizing_) return BuildResizeTooltip(model_.Context(), *dragBooking_, dragPeriod_);
    // The move tooltip gets the booking's own resource and task, so only the period differs.
    return MoveTooltip(*dragBooking_, {nullptr, dragBooking_->resource, nullptr, dragBooking_->task}, true,
                       dragPeriod_);
}

std::string CCalendarViewWnd::SelectionTipText() const {
    // The tooltip's period follows the drag rules from the anchor day to the end day.
    const BookingRange period = DaySelectionPeriod(daySelection_.anchor, daySelection_.end, DragRules());
    return BuildPeriodTooltip(model_.Context(), period.start, period.end);
}

// ---- ending what runs ----------------------------------------------------

void CCalendarViewWnd::StartSizing(int x, int y, const CalendarZone& zone) {
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    sizingZone_ = zone;
    // While the horizontal bar is hidden its extent is reserved at the bottom, so a taller row
    // cannot take the room the bar would need.
    sizingLimits_ = CellSizingLimits(geometry_, zone, dayWidthMin_, visibleMin_, 0, hBar_->isHidden() ? extent : 0);
    sizingLine_ = {std::clamp(x, sizingLimits_.lowX, sizingLimits_.highX),
                   std::clamp(y, sizingLimits_.lowY, sizingLimits_.highY)};
    sizing_ = true;
    update();
}

void CCalendarViewWnd::EndSizing(bool save) {
    // Returns at once when no sizing runs, so callers may call it at any time.
    if (!sizing_) return;
    sizing_ = false;
    update();
    if (!save) return;
    const SettingSetter set = PluginSettingSetter();
    // The size is stored as a setting, and Reload reads it back through the clamps.
    if (sizingZone_.kind == kColumnBorder)
        SetIntSetting(set, "ViewCalendarDayWidth", SizedDayWidth(geometry_, sizingZone_.index, sizingLine_.x));
    else
        SetIntSetting(set, "ViewCalendarDayHeight", SizedDayHeight(geometry_, sizingZone_.index, sizingLine_.y));
    Reload();
}

void CCalendarViewWnd::CancelDrag() {
    dragTimer_.stop();
    moving_ = resizing_ = false;
    dragBooking_ = nullptr;
    // Repaints only when frames were shown.
    if (!feedback_.empty()) update();
    feedback_.clear();
    // States from kResizing on are drag states and go back to idle.
    if (hoverState_ >= kResizing) {
        hoverState_ = kIdle;
        hoverRect_ = {};
    }
    HideTip();
}

void CCalendarViewWnd::StopTimers() {
    hoverTimer_.stop();
    dragTimer_.stop();
}

void CCalendarViewWnd::ClearDaySelection() {
    // Repaints only when a selection was shown; the cached bookings of the old selection are
    // dropped.
    if (daySelection_.exists) update();
    daySelection_ = {};
    selectionCache_.Drop();
}

void CCalendarViewWnd::StopInteraction() {
    // Stops timers, then sizing without saving, the drag, the day selection and the tooltip.
    StopTimers();
    EndSizing(false);
    CancelDrag();
    ClearDaySelection();
    HideTip();
}

void CCalendarViewWnd::ResendMouseMove() {
    // Replays the cursor position as a move, so hover, cursor and drags react to changes made
    // without one; nothing while hidden or outside the view.
    if (isHidden()) return;
    const QPoint p = mapFromGlobal(QCursor::pos());
    if (!rect().contains(p)) return;
    OnMouseMove(p.x(), p.y(), (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0);
}
