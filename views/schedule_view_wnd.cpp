/*
 * Hosts the schedule chart beside its row labels, with a shared vertical scroll bar and a divider
 * that sets the label column's width by dragging. ApplySettings runs LoadSettings, Layout and
 * UpdateRows in that order: the line height taken from the grid and the labels sizes the scroll
 * page, and UpdateRows lays the model out for the visible columns before it sets the scroll range
 * and clamps the grid's selection. OnMessage turns the host's document, filter and settings
 * changes into these steps, and passes selection, goto and report requests on to the chart and its
 * grid. A divider drag moves only a feedback strip until the button is released, when the width is
 * stored and the children are laid out again.
 */
#include "schedule_view_wnd.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "host_messages.h"
#include "plat/checked_format.h"
#include "plat/resource_strings.h"
#include "plugin_base.h"
#include "schedule_chart_wnd.h"
#include "schedule_geometry.h"
#include "schedule_grid_wnd.h"
#include "schedule_label_wnd.h"
#include "string_ids.h"
#include "support/ini_transfer.h"
#include "support/setting_ranges.h"
#include "time_bar_wnd.h"
#include "tooltip_markup.h"
#include "ui/key_codes.h"
#include "ui/scroll_bar.h"

namespace {
// LoadLayout, SaveLayout, LoadSettings and EndDrag all use this one key, so the ini transfer and
// the dragged width read and write the same setting.
constexpr std::string_view kLabelWidthKey = "ViewScheduleLabelWidth";
// With this bit in modifiers, OnKeyDown handles no key and returns 0.
constexpr int kAltBit = 0x10;
}  // namespace

// vScroll_ is built from bar_, and members are initialized in their declaration order, not in this
// list's, so bar_ must be declared before vScroll_.
CScheduleViewWnd::CScheduleViewWnd(QWidget* parent)
    : ui::MessageWidget<QWidget>(parent),
      label_(new CScheduleLabelWnd(this, this)),
      chart_(new CScheduleChartWnd(this, this)),
      bar_(new QScrollBar(Qt::Vertical, this)),
      dragFeedback_(new QWidget(this)),
      vScroll_(bar_, [this](int code, int thumb) { OnVScroll(code, thumb); }) {
    setObjectName("CScheduleViewWnd");
    // Needed so mouseMoveEvent arrives with no button down and the split cursor can show over the
    // divider.
    setMouseTracking(true);
    dragFeedback_->setObjectName("ScheduleDividerDrag");
    // Presses and moves over the strip pass to this view, which owns the drag and tests the
    // divider's position itself.
    dragFeedback_->setAttribute(Qt::WA_TransparentForMouseEvents);
    dragFeedback_->setStyleSheet("background-color: #808080;");
    dragFeedback_->hide();
    tooltip_.Create(this);
    // The view starts hidden; WM_VIEW_ACTIVATED applies its settings once it is shown.
    hide();
}

// Copies the label width from the ini file into the plugin settings, where LoadSettings reads it
// later.
void CScheduleViewWnd::LoadLayout(const std::string& iniPath) {
    IniToStore(PluginSettingGetter(), PluginSettingSetter(), "Views", kLabelWidthKey, iniPath);
}

void CScheduleViewWnd::SaveLayout(const std::string& iniPath) {
    StoreToIni(PluginSettingGetter(), "Views", kLabelWidthKey, iniPath);
}

const CScheduleModel& CScheduleViewWnd::Model() const { return chart_->Model(); }
CScheduleModel& CScheduleViewWnd::Model() { return chart_->Model(); }

bool CScheduleViewWnd::IsResourceMode() const { return chart_->Model().resourceMode; }
void CScheduleViewWnd::SetResourceMode(bool resourceMode) { chart_->Model().resourceMode = resourceMode; }

// The scroll bar takes its hinted width at the right, and the chart and the bar are placed at this
// x.
int CScheduleViewWnd::ClientWidth() const { return std::max(0, width() - bar_->sizeHint().width()); }

void CScheduleViewWnd::LoadSettings() {
    label_->LoadSettings();
    chart_->LoadSettings();
    const SettingGetter get = PluginSettingGetter();
    dividerWidth_ = GetIntSettingIn(get, "ViewScheduleDividerWidth", 5, 1, kMaxPixelsSetting);
    labelWidth_ = GetIntSettingIn(get, kLabelWidthKey, 150, 0, kMaxPixelsSetting);
    // The divider may not be dragged closer than this to the client's right edge.
    gridWidthMin_ = std::max(0, GetIntSetting(get, "ViewScheduleGridWidthMin", 20));
    // Both heights can come out 0 (zero factors): a line is never thinner than a pixel.
    lineHeight_ = std::max({1, chart_->Grid()->GetLineHeight(), label_->GetRowHeight()});
}

// With labelWidth_ 150, dividerWidth_ 5 and a client of 600, the chart sits at x 155 with width
// 445, and the bar runs from x 600 to the right edge.
void CScheduleViewWnd::Layout() {
    const int client = ClientWidth();
    const int chartLeft = labelWidth_ + dividerWidth_;
    chart_->setGeometry(chartLeft, 0, std::max(0, client - chartLeft), height());
    chart_->Layout();
    label_->setGeometry(0, 0, labelWidth_, height());
    label_->update();
    bar_->setGeometry(client, 0, width() - client, height());
    update();
}

void CScheduleViewWnd::ApplySettings(bool repaint) {
    LoadSettings();
    Layout();
    UpdateRows(false);
    if (repaint) RedrawRows();
}

// Lays the model out for the columns in view first, so the total line count that sets the scroll
// range is current; the page is never given as less than one line.
void CScheduleViewWnd::UpdateRows(bool repaint) {
    CScheduleModel& model = chart_->Model();
    model.LayoutStretch(chart_->GetFirstVisibleDateTime(), chart_->GetVisibleColumnCount(false));
    const int page = WholeUnits(chart_->GridHeight(), lineHeight_);
    vScrollMax_ = ScrollMaxFor(model.GetTotalLines(), page);
    vScroll_.SetScrollInfo({0, vScrollMax_, std::max(1, page), vScroll_.GetScrollPos(), 0},
                           ui::SIF_RANGE | ui::SIF_PAGE | ui::SIF_DISABLENOSCROLL);
    // The selection follows its rows; whether it was dropped is not used here.
    chart_->Grid()->ClampSelection();
    RefreshStatusBar();
    if (repaint) RedrawRows();
    // Remembered so a change of settings or data can scroll back to this date-time after the
    // relayout.
    firstVisible_ = chart_->GetFirstVisibleDateTime();
}

void CScheduleViewWnd::RedrawRows() {
    label_->update();
    chart_->TimeBar()->update();
    chart_->Grid()->update();
}

void CScheduleViewWnd::RefreshStatusBar() {
    label_->RefreshStatusBar();
    chart_->Grid()->RefreshStatusBar();
}

// The state is read before any change. Dragging the thumb only shows the row tip; the other codes
// move to a target, and a move to the current position does nothing.
void CScheduleViewWnd::OnVScroll(int code, int thumbPos) {
    const ScrollState state{vScroll_.GetScrollPos(), WholeUnits(chart_->GridHeight(), lineHeight_), vScrollMax_};
    if (code == ui::SB_THUMBTRACK) {
        ShowTrackTip(thumbPos);
        return;
    }
    int pos = ScrollTarget(code, state, thumbPos);
    // A thumb release always goes on, even with no change, because the track tip shown during the
    // drag has to be hidden below.
    if (code == ui::SB_THUMBPOSITION) {
        pos = SnapToRowStart(Model(), pos, state);
    } else if (pos == state.pos) {
        return;
    }
    // Every hover and tip ends before the rows move, and the resent mouse move then lets the grid
    // pick up whatever now lies under the pointer.
    tooltip_.Hide();
    chart_->TimeBar()->EndHover();
    label_->EndHover();
    chart_->Grid()->HideTooltip();
    vScroll_.SetScrollPos(pos);
    RedrawRows();
    RefreshStatusBar();
    chart_->Grid()->ResendMouseMove();
}

// When the line maps to no row, the name stays empty. A tip that is already shown only changes its
// text, so it stays where it was first placed while the thumb moves.
void CScheduleViewWnd::ShowTrackTip(int line) {
    int row = 0, lineInRow = 0;
    bool isLast = false;
    std::string name;
    bool isGroup = false, indented = false;
    if (Model().RowFromLine(line, row, lineInRow, isLast)) Model().GetRowLabel(row, name, isGroup, indented);
    const std::string text =
        TooltipPlainText(plat::FormatChecked(plat::LoadResString(ids::SCHEDULE_ROW_TRACK_TIP), {name}));
    if (!tooltip_.isHidden()) {
        tooltip_.UpdateText(text);
        return;
    }
    // Left of and above the point at the client's right edge and the cursor's height.
    const QPoint at = mapToGlobal(QPoint(ClientWidth(), mapFromGlobal(QCursor::pos()).y()));
    tooltip_.ShowAt(at.x(), at.y(), text, kTooltipRightAtX | kTooltipBottomAtY);
}

// Clears the collapsed groups for both values of the flag and scrolls back to the top.
void CScheduleViewWnd::ForgetDocument() {
    Model().ClearCollapsedGroups(true);
    Model().ClearCollapsedGroups(false);
    vScroll_.SetScrollPos(0);
}

// Returns 1 for a scroll key; any other key goes to the chart, which supplies the result.
int CScheduleViewWnd::OnKeyDown(int virtualKey, int modifiers) {
    if ((modifiers & kAltBit) != 0) return 0;
    int code = -1;
    switch (virtualKey) {
    case ui::VK_PRIOR: code = ui::SB_PAGEUP; break;
    case ui::VK_NEXT: code = ui::SB_PAGEDOWN; break;
    case ui::VK_END: code = ui::SB_BOTTOM; break;
    case ui::VK_HOME: code = ui::SB_TOP; break;
    case ui::VK_UP: code = ui::SB_LINEUP; break;
    case ui::VK_DOWN: code = ui::SB_LINEDOWN; break;
    default: return chart_->OnKeyDown(virtualKey);
    }
    OnVScroll(code, 0);
    return 1;
}

// result is 1 for every message handled here; false tells the caller the message was not handled.
bool CScheduleViewWnd::OnMessage(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) {
    result = 1;
    switch (message) {
    // The low 16 bits carry the code and the rest the thumb: wParam 0x00070005 gives code 5 and
    // thumb 7.
    case WM_VSCROLL_CODE: OnVScroll(static_cast<int>(wParam & 0xFFFF), static_cast<int>(wParam >> 16)); return true;
    case WM_VIEW_ACTIVATED:
        // A hidden view hears of no change: what it kept may be gone.
        chart_->Grid()->OnDataChanged(kChangeDocumentReplaced);
        ApplySettings(true);
        // A goto that arrived while the view was hidden is applied now, then marked invalid so it
        // runs once.
        if (pendingGoto_.date.GetJulianDay() != CDate::kInvalid) {
            chart_->ScrollToDateTime(pendingGoto_, true);
            pendingGoto_.date.SetJulianDay(CDate::kInvalid);
        }
        return true;
    case WM_VIEW_SETTINGS_CHANGED: {
        const CDateTime first = firstVisible_;
        ApplySettings(false);
        chart_->ScrollToDateTime(first, true);
        return true;
    }
    // Bit 1 means a new document: the collapsed groups and the scroll position are forgotten. With
    // bit 2 clear, only the rows are laid out again and the scroll position stays. With bit 2 set,
    // everything is reapplied and the first visible date-time is restored.
    case WM_VIEW_DATA_CHANGED: {
        const CDateTime first = firstVisible_;
        const auto mask = static_cast<std::uint32_t>(lParam);
        // Runs before the model changes, since a mouse action holds bookings by id and must write
        // nothing into the changed document.
        chart_->Grid()->CancelAll();
        if ((mask & 1) != 0) {
            ForgetDocument();
            ApplySettings(false);
        } else if ((mask & 2) == 0) {
            Model().PruneCollapsedGroups();
            UpdateRows(false);
        } else {
            ApplySettings(false);
            chart_->ScrollToDateTime(first, false);
        }
        // Called after the rows are laid out again, so the grid checks its selected booking
        // against the new layout.
        chart_->Grid()->OnDataChanged(mask);
        RedrawRows();
        return true;
    }
    case WM_VIEW_FILTER_CHANGED:
        // Forces a fresh layout, because the filter changes which bookings the rows show.
        Model().InvalidateLayout();
        Model().PruneCollapsedGroups();
        UpdateRows(false);
        chart_->Grid()->OnFilterChanged();
        RedrawRows();
        return true;
    case WM_PLUGIN_GOTO_DATE: {
        auto* dateTime = reinterpret_cast<CDateTime*>(lParam);
        if (dateTime == nullptr) return true;
        // wParam 0 is a query: the first visible date-time is written back into the caller's
        // value.
        if (wParam == 0) *dateTime = chart_->GetFirstVisibleDateTime();
        else if (!isHidden()) chart_->ScrollToDateTime(*dateTime, true);
        else pendingGoto_ = *dateTime;
        return true;
    }
    case WM_PLUGIN_VIEW_COMMAND: chart_->ToggleAllGroups(); return true;
    case WM_PLUGIN_GET_SELECTION:
        // A zero lParam leaves nothing to fill in.
        if (lParam != 0) chart_->Grid()->GetSelection(*reinterpret_cast<SelectionRecord*>(lParam));
        return true;
    case WM_PLUGIN_PREPARE_REPORT: WriteReportSettings(); return true;
    default: return false;
    }
}

void CScheduleViewWnd::WriteReportSettings() const {
    const SettingSetter set = PluginSettingSetter();
    BookingRange period;
    // The visible period is written only when the grid reports one; the collapsed groups are
    // always written.
    if (chart_->Grid()->GetVisiblePeriod(chart_->GetVisibleColumnCount(false), period)) {
        SetDateSetting(set, "ViewVisibleDateFirst", period.start.date);
        SetDateSetting(set, "ViewVisibleDateLast", period.end.date);
        SetIntSetting(set, "ViewVisibleTimeFirst", period.start.time.GetMinutes());
        SetIntSetting(set, "ViewVisibleTimeLast", period.end.time.GetMinutes());
    }
    std::string resources, tasks;
    Model().FormatCollapsedGroups(resources, tasks);
    set("ViewGroupsCollapsedResources", resources);
    set("ViewGroupsCollapsedTasks", tasks);
}

void CScheduleViewWnd::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ApplySettings(true);
}

// Paints only the divider, in the button colour with a light left edge and a dark right edge; the
// child windows cover the rest.
void CScheduleViewWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect divider(labelWidth_, 0, dividerWidth_, height());
    const QPalette& colors = palette();
    painter.fillRect(divider, colors.color(QPalette::Button));
    painter.setPen(colors.color(QPalette::Light));
    painter.drawLine(divider.topLeft(), divider.bottomLeft());
    painter.setPen(colors.color(QPalette::Dark));
    painter.drawLine(divider.topRight(), divider.bottomRight());
}

// Half-open: with labelWidth_ 150 and dividerWidth_ 5, x 150 to 154 counts as the divider.
bool CScheduleViewWnd::OnDivider(int x) const { return x >= labelWidth_ && x < labelWidth_ + dividerWidth_; }

void CScheduleViewWnd::mousePressEvent(QMouseEvent* e) {
    const int x = e->position().toPoint().x();
    if (e->button() != Qt::LeftButton || dragging_ || !OnDivider(x)) return;
    dragLeft_ = 0;
    // With a client of 600 and gridWidthMin_ 20, the divider can go from 0 to 580.
    dragRight_ = ClientWidth() - gridWidthMin_;
    dragX_ = labelWidth_;
    dragging_ = true;
    dragFeedback_->setGeometry(dragX_, 0, dividerWidth_, height());
    dragFeedback_->raise();
    dragFeedback_->show();
}

void CScheduleViewWnd::mouseMoveEvent(QMouseEvent* e) {
    const int x = e->position().toPoint().x();
    if (!dragging_) {
        setCursor(OnDivider(x) ? Qt::SplitHCursor : Qt::ArrowCursor);
        return;
    }
    const int clamped = ClampDivider(x, dragLeft_, dragRight_);
    // The strip moves only when the clamped x actually changes.
    if (clamped == dragX_) return;
    dragX_ = clamped;
    dragFeedback_->move(dragX_, 0);
}

void CScheduleViewWnd::mouseReleaseEvent(QMouseEvent* e) {
    if (dragging_ && e->button() == Qt::LeftButton) EndDrag(true);
}

// A double click ends any divider drag without applying it.
void CScheduleViewWnd::mouseDoubleClickEvent(QMouseEvent*) { EndDrag(false); }

// Applying stores dragX_ as the new label width and lays the view out again; otherwise the strip
// is simply hidden.
void CScheduleViewWnd::EndDrag(bool apply) {
    if (!dragging_) return;
    dragging_ = false;
    dragFeedback_->hide();
    if (!apply) return;
    labelWidth_ = dragX_;
    SetIntSetting(PluginSettingSetter(), kLabelWidthKey, labelWidth_);
    Layout();
}
