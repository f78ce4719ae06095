/*
 * A Qt dialog for creating or editing a booking. It chooses a task from a tree combo; a single
 * resource from a plain tree when editing, or several from a check tree otherwise. It also sets a
 * date and time period, two colours, a flag and a note. The constructor builds the widgets and
 * tags them with control ids; DoDataExchange moves values between those controls and the public
 * members. OnInitDialog fills the trees and sets the colours, and OnCommand keeps the duration
 * label and task colours current. OnOK validates the choice, runs the conflict callback unless an
 * edit left the place and resource alone, then remembers the colours in memory shared across the
 * process.
 */
#include "booking_dialog.h"

#include <limits>
#include <map>

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "booking_check.h"
#include "booking_ids.h"
#include "check_tree.h"
#include "dialog_layout.h"
#include "plat/resource_strings.h"
#include "plat/utf8.h"
#include "spctrl/sp_ddx.h"
#include "spctrl/sp_layout.h"
#include "tree_rows.h"
#include "ui/data_exchange.h"
#include "ui/text_limit.h"

namespace {

// Loads a string from the resources by id.
QString Text(unsigned id) { return QString::fromStdString(plat::LoadResString(id)); }

// A part value assumed never to come back from the controls, so the first UpdateDuration finds a
// difference and fills the label.
constexpr std::int64_t kNoPart = std::numeric_limits<std::int64_t>::min();

QLabel* Caption(unsigned stringId, QWidget* buddy) {
    auto* label = new QLabel(Text(stringId));
    label->setBuddy(buddy);
    return label;
}

CTimeOfDay TimeFromMinutes(std::int64_t minutes) {
    // A negative value gives an empty time, so -1 yields an empty time while 90 yields 90 minutes.
    CTimeOfDay time(0);
    if (minutes < 0) time.SetEmpty(true);
    else time.Set(minutes);
    return time;
}

template <class Record>
Record* ItemRecord(const QTreeWidgetItem* item) {
    // FillResourceTree stores the record pointer as a qintptr in column 0; group rows store null
    // and so yield null here.
    return item ? reinterpret_cast<Record*>(item->data(0, Qt::UserRole).value<qintptr>()) : nullptr;
}

// The edit control keeps line breaks as LF.
std::string WithoutCarriageReturns(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

}  // namespace

BookingDialogMemory& BookingDialogState() {
    // One instance for the whole process, so remembered colours and the skip flag carry over from
    // one dialog to the next.
    static BookingDialogMemory memory;
    return memory;
}

CBookingDlg::CBookingDlg(bool readOnly, CPlanData* data, SettingGetter settings, QWidget* parent)
    : DialogBase(parent),
      readOnly_(readOnly),
      data_(data),
      settings_(settings ? std::move(settings) : SettingGetter([](std::string_view) { return std::string(); })),
      resourceTree_(new QTreeWidget(this)),
      resourceChecks_(new CCheckButtonTreeCtrl(this, IDC_BOOKING_RESOURCE_CHECKS)) {
    // Filled with the sentinel, so the first comparison in UpdateDuration fails.
    for (auto& part : shownParts_) part = kNoPart;
    QWidget* taskCombo = taskCombo_.Create(this, IDC_BOOKING_TASK);
    QWidget* dates = dates_.Create(this, IDC_BOOKING_DATES);
    QWidget* times = times_.Create(this, IDC_BOOKING_TIMES);
    QWidget* color1 = color1Picker_.Create(this, IDC_BOOKING_COLOR1);
    QWidget* color2 = color2Picker_.Create(this, IDC_BOOKING_COLOR2);

    auto* newTask = new QPushButton(Text(booking_ids::BUTTON_NEW_TASK), this);
    ui::SetControlId(newTask, IDC_BOOKING_NEW_TASK);
    // So the button does not become the default when it gets focus, which leaves Enter for OK.
    newTask->setAutoDefault(false);
    connect(newTask, &QPushButton::clicked, this, [this] { OnNewTask(); });
    resourceTree_->setHeaderHidden(true);
    ui::SetControlId(resourceTree_, IDC_BOOKING_RESOURCE_TREE);
    auto* duration = new QLabel(this);
    ui::SetControlId(duration, IDC_BOOKING_DURATION);
    auto* flagBox = new QCheckBox(Text(booking_ids::LABEL_FLAG), this);
    ui::SetControlId(flagBox, IDC_BOOKING_FLAG);
    auto* noteEdit = new QPlainTextEdit(this);
    ui::SetControlId(noteEdit, IDC_BOOKING_NOTE);
    // Tab moves focus instead of typing a tab.
    noteEdit->setTabChangesFocus(true);
    noteEdit->setMinimumHeight(noteEdit->fontMetrics().lineSpacing() * 4);
    // Limits typing; DoDataExchange also cuts the text when it saves.
    ui::SetByteLimit(noteEdit, kBookingNoteMaxBytes);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid, 1);
    int row = 0;
    grid->addWidget(Caption(booking_ids::LABEL_TASK, taskCombo), row, 0);
    grid->addWidget(taskCombo, row, 1);
    grid->addWidget(newTask, row++, 2);
    auto* resourceLabel = Caption(booking_ids::LABEL_RESOURCES, resourceChecks_);
    resourceLabel->setObjectName("resourceLabel");
    grid->addWidget(resourceLabel, row, 0, Qt::AlignTop);
    grid->addWidget(resourceTree_, row, 1, 1, 2);
    // Both trees share one cell; OnInitDialog shows only the one that fits the mode.
    grid->addWidget(resourceChecks_, row, 1, 1, 2);
    grid->setRowStretch(row++, 1);
    auto* period = new QHBoxLayout;
    period->addWidget(dates, 1);
    period->addWidget(times, 1);
    grid->addLayout(period, row++, 0, 1, 3);
    grid->addWidget(new QLabel(Text(booking_ids::LABEL_DURATION)), row, 0);
    grid->addWidget(duration, row++, 1, 1, 2);
    auto* colors = new QHBoxLayout;
    colors->addWidget(Caption(booking_ids::LABEL_COLOR1, color1));
    colors->addWidget(color1);
    colors->addSpacing(12);
    colors->addWidget(Caption(booking_ids::LABEL_COLOR2, color2));
    colors->addWidget(color2);
    colors->addStretch(1);
    colors->addWidget(flagBox);
    grid->addLayout(colors, row++, 0, 1, 3);
    grid->addWidget(Caption(booking_ids::LABEL_NOTE, noteEdit), row, 0, Qt::AlignTop);
    grid->addWidget(noteEdit, row++, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    dlg::AddOkCancel(this, layout);
}

void CBookingDlg::DoDataExchange(ui::DataExchange& dx) {
    ui::DDX_Text(dx, IDC_BOOKING_NOTE, note);
    // The saved note is cut to the same byte limit.
    if (dx.saving()) note = std::string(plat::CutUtf8(note, kBookingNoteMaxBytes));
    ui::DDX_Check(dx, IDC_BOOKING_FLAG, flag);
    DDX_Control(dx, IDC_BOOKING_DATES, dates_);
    // Index 0 is the start of the period and index 1 its end.
    DDX_SPDatePeriod(dx, IDC_BOOKING_DATES, fromDate, 0);
    DDX_SPDatePeriod(dx, IDC_BOOKING_DATES, toDate, 1);
    DDX_Control(dx, IDC_BOOKING_TIMES, times_);
    DDX_SPTimePeriod(dx, IDC_BOOKING_TIMES, fromTime, 0);
    DDX_SPTimePeriod(dx, IDC_BOOKING_TIMES, toTime, 1);
    DDX_Control(dx, IDC_BOOKING_COLOR1, color1Picker_);
    DDX_SPColorPicker(dx, IDC_BOOKING_COLOR1, color1);
    DDX_Control(dx, IDC_BOOKING_COLOR2, color2Picker_);
    DDX_SPColorPicker(dx, IDC_BOOKING_COLOR2, color2);
    DDX_Control(dx, IDC_BOOKING_TASK, taskCombo_);
}

void CBookingDlg::OnInitDialog() {
    setWindowTitle(Text(editing() ? booking_ids::CAPTION_EDIT : booking_ids::CAPTION_NEW));
    // Windows line breaks are reduced before the note reaches the edit control.
    note = WithoutCarriageReturns(note);
    DialogBase::OnInitDialog();
    GetDlgItem(ui::IDOK)->setEnabled(!readOnly_);
    // The new-task button needs both write access and an addTask callback.
    GetDlgItem(IDC_BOOKING_NEW_TASK)->setEnabled(!readOnly_ && addTask);

    dates_.SetFormat(plat::LoadResString(booking_ids::PART_FROM_DATE), 0);
    dates_.SetFormat(plat::LoadResString(booking_ids::PART_TO_DATE), 1);
    times_.SetFormat(plat::LoadResString(booking_ids::PART_FROM_TIME), 0);
    times_.SetFormat(plat::LoadResString(booking_ids::PART_TO_TIME), 1);
    FitPeriodEdits(GetDlgItem(IDC_BOOKING_DATES));
    FitPeriodEdits(GetDlgItem(IDC_BOOKING_TIMES));
    taskCombo_.SendMessage(WM_SP_TREECOMBO_OPTION, 400, 0);
    FillTaskTree();
    FillResourceTree();
    resourceTree_->setVisible(editing());
    resourceChecks_->setVisible(!editing());
    // Found by the object name set in the constructor.
    if (auto* label = findChild<QLabel*>("resourceLabel")) {
        label->setText(Text(editing() ? booking_ids::LABEL_RESOURCE : booking_ids::LABEL_RESOURCES));
        label->setBuddy(editing() ? static_cast<QWidget*>(resourceTree_) : resourceChecks_);
    }

    if (!editing()) {
        const BookingDialogMemory& memory = BookingDialogState();
        // Last colours are used only when the setting asks for them and an accepted dialog has
        // stored some.
        if (GetBoolSetting(settings_, "DlgBookingsColorsKeepLast", false) && memory.haveLastColors) {
            color1 = memory.lastColor1;
            color2 = memory.lastColor2;
            // Writes only the two colour members back into their pickers.
            ui::DataExchange dx(*this, false);
            DDX_SPColorPicker(dx, IDC_BOOKING_COLOR1, color1);
            DDX_SPColorPicker(dx, IDC_BOOKING_COLOR2, color2);
        } else {
            // Without remembered colours, a new booking takes its task's colours.
            ApplyTaskColors();
        }
    }
    UpdateDuration();
}

void CBookingDlg::FillTaskTree() {
    taskCombo_.DeleteAllItems();
    std::map<const CTaskGroup*, CSPTreeComboBoxCtrl::Item> groups;
    CSPTreeComboBoxCtrl::Item first = nullptr;
    CSPTreeComboBoxCtrl::Item firstTask = nullptr;
    CSPTreeComboBoxCtrl::Item chosen = nullptr;
    for (const auto& [group, item] : TaskTreeRows(data_)) {
        // Group rows have no task item and sit at the top level; a task goes under its group's row
        // once that row exists.
        const auto parent = item != nullptr && groups.contains(group) ? groups[group] : nullptr;
        const char* name = item != nullptr ? item->name : group->name;
        const auto inserted = taskCombo_.InsertItem(parent, name, reinterpret_cast<std::intptr_t>(item));
        if (item == nullptr) groups[group] = inserted;
        if (first == nullptr) first = inserted;
        if (item != nullptr && firstTask == nullptr) firstTask = inserted;
        // Marks the row of the dialog's current task.
        if (item != nullptr && item == task) chosen = inserted;
    }
    taskCombo_.Update();
    // Without a task of its own the dialog offers the first task: a group
    // there would be refused on OK whatever else the user chose.
    taskCombo_.SelectItem(chosen != nullptr ? chosen : firstTask != nullptr ? firstTask : first);
}

void CBookingDlg::FillResourceTree() {
    // Editing uses the plain tree; a new booking uses the check tree.
    QTreeWidget* tree = editing() ? resourceTree_ : resourceChecks_->tree();
    tree->clear();
    std::map<const CResourceGroup*, QTreeWidgetItem*> groups;
    QTreeWidgetItem* toSelect = nullptr;
    for (const auto& [group, resource] : ResourceTreeRows(data_)) {
        QTreeWidgetItem* parent = resource != nullptr && groups.contains(group) ? groups[group] : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, QString::fromUtf8(resource != nullptr ? resource->name : group->name));
        item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<qintptr>(resource)));
        if (resource == nullptr) groups[group] = item;
        if (editing()) {
            // Selects the booking's own resource.
            if (resource != nullptr && resource == booking->resource) toSelect = item;
            continue;
        }
        const bool checked = resource != nullptr && std::find(resources.begin(), resources.end(), resource) != resources.end();
        // Group rows get no check box; a resource is checked when it is already in resources.
        CCheckTreeCtrl::SetCheckState(item, resource == nullptr ? CHECK_NONE : (checked ? CHECK_ON : CHECK_OFF));
    }
    if (editing()) {
        tree->expandAll();
    } else {
        resourceChecks_->tree()->ExpandAll(true);
        // A new booking starts on the first checked resource.
        toSelect = resourceChecks_->tree()->GetFirstChecked();
    }
    // Falls back to the first row when nothing was picked.
    if (toSelect == nullptr) toSelect = tree->topLevelItem(0);
    if (toSelect != nullptr) tree->setCurrentItem(toSelect);
    dlg::FitTreeWidth(tree);
}

void CBookingDlg::ApplyTaskColors() {
    // Reads all controls into the members first, so only the colours are replaced.
    UpdateData(true);
    BookingDialogMemory& memory = BookingDialogState();
    const bool skip = memory.skipFirstTaskColors;
    memory.skipFirstTaskColors = false;
    // The skip flag is used up once, whether or not any task colours would have applied.
    if (skip) return;
    CTask* chosen = reinterpret_cast<CTask*>(CSPTreeComboBoxCtrl::GetItemData(taskCombo_.GetSelectedItem()));
    // A group row yields no task; following the task's colours is on unless the setting turns it
    // off.
    if (chosen == nullptr || !GetBoolSetting(settings_, "DlgBookingsColorsFollowSelectedTask", true)) return;
    color1 = chosen->color1;
    color2 = chosen->color2;
    ui::DataExchange dx(*this, false);
    DDX_SPColorPicker(dx, IDC_BOOKING_COLOR1, color1);
    DDX_SPColorPicker(dx, IDC_BOOKING_COLOR2, color2);
}

void CBookingDlg::OnNewTask() {
    if (readOnly_ || !addTask) return;
    CTask* added = addTask();
    // The callback may return null, which leaves the dialog as it was.
    if (added == nullptr) return;
    task = added;
    // Refilled so the new task appears and is selected before its colours are taken.
    FillTaskTree();
    ApplyTaskColors();
}

void CBookingDlg::UpdateDuration() {
    // In order: start day, end day, start minutes, end minutes.
    const std::int64_t parts[4] = {
        dates_.SendMessage(WM_SP_DATEPERIOD_GETPART, 0), dates_.SendMessage(WM_SP_DATEPERIOD_GETPART, 1),
        times_.SendMessage(WM_SP_TIMEPERIOD_GETPART, 0), times_.SendMessage(WM_SP_TIMEPERIOD_GETPART, 1)};
    // Unchanged parts skip the recomputation.
    if (std::equal(std::begin(parts), std::end(parts), std::begin(shownParts_))) return;
    std::copy(std::begin(parts), std::end(parts), std::begin(shownParts_));
    const BookingPeriodInput period{CDate::FromJulianDay(std::int32_t(parts[0])),
                                    CDate::FromJulianDay(std::int32_t(parts[1])), TimeFromMinutes(parts[2]),
                                    TimeFromMinutes(parts[3])};
    // With no data or properties, a default working time is used.
    const WorkingTime wt = data_ != nullptr && data_->properties != nullptr ? WorkingTimeOf(*data_->properties)
                                                                            : WorkingTime{};
    const std::string text = BookingDurationText(wt, period, GetBoolSetting(settings_, "DurationRealTime", false),
                                                 GetIntSetting(settings_, "ViewFormatDuration", kDurationHoursMinutes));
    static_cast<QLabel*>(GetDlgItem(IDC_BOOKING_DURATION))->setText(QString::fromStdString(text));
}

bool CBookingDlg::CollectResources() {
    resources.clear();
    if (editing()) {
        // A group row or no selection adds nothing.
        if (auto* resource = ItemRecord<CResource>(resourceTree_->currentItem())) resources.push_back(resource);
    } else {
        CCheckTreeCtrl* tree = resourceChecks_->tree();
        for (auto* item = tree->GetFirstChecked(); item != nullptr; item = tree->GetNextChecked(item)) {
            if (auto* resource = ItemRecord<CResource>(item)) resources.push_back(resource);
        }
    }
    // False when no resource is chosen, which CheckBookingChoice then sees.
    return !resources.empty();
}

void CBookingDlg::RememberColors() const {
    BookingDialogMemory& memory = BookingDialogState();
    memory.haveLastColors = true;
    memory.lastColor1 = color1;
    memory.lastColor2 = color2;
}

void CBookingDlg::OnOK() {
    // Stays open when the controls do not yield valid values.
    if (readOnly_ || !UpdateData(true)) return;
    task = reinterpret_cast<CTask*>(CSPTreeComboBoxCtrl::GetItemData(taskCombo_.GetSelectedItem()));
    BookingChoice choice;
    choice.haveTask = task != nullptr;
    choice.taskTreeEmpty = taskCombo_.GetTree() == nullptr || taskCombo_.GetTree()->topLevelItemCount() == 0;
    choice.editing = editing();
    // Resources are gathered only once a task is chosen.
    choice.haveResource = choice.haveTask && CollectResources();
    choice.period = {fromDate, toDate, fromTime, toTime};
    if (const BookingRefusal refusal = CheckBookingChoice(choice); !refusal.accepted()) {
        // The refusal's control and message ids go to Refuse, and the dialog stays open.
        Refuse(refusal.controlId, refusal.stringId);
        return;
    }

    // An edit that keeps the same period and resource skips the conflict check; editing collects
    // at most one resource, so front is that resource.
    const bool unchanged = editing() && fromDate.GetJulianDay() == booking->startDay &&
                           fromTime.GetMinutes() == booking->startMinutes &&
                           toDate.GetJulianDay() == booking->endDay && toTime.GetMinutes() == booking->endMinutes &&
                           resources.front() == booking->resource;
    if (!unchanged) {
        std::int32_t startDay = fromDate.GetJulianDay();
        std::int32_t startMinutes = fromTime.GetMinutes();
        std::int32_t endDay = toDate.GetJulianDay();
        std::int32_t endMinutes = toTime.GetMinutes();
        // When editing, the booking itself is passed as the one to ignore, so it is not counted as
        // a conflict with itself.
        CBooking* ignore = booking;
        // The request covers all chosen resources against one period.
        BookingConflictRequest request{std::int32_t(resources.size()), resources.data(), 1, &startDay,
                                       &startMinutes, &endDay, &endMinutes, editing() ? 1 : 0,
                                       editing() ? &ignore : nullptr, BOOKING_CONFLICTS_NONE};
        if (checkConflicts) checkConflicts(request);
        // Only an explicit refusal from the callback keeps the dialog open; with no callback the
        // result stays at none.
        if (request.result == BOOKING_CONFLICTS_REFUSED) return;
    }
    // Colours are remembered only when the dialog is accepted.
    RememberColors();
    EndDialog(ui::IDOK);
}

bool CBookingDlg::OnCommand(int id, unsigned code, QWidget*) {
    // An edit in either period control refreshes the duration.
    if ((id == IDC_BOOKING_DATES || id == IDC_BOOKING_TIMES) && code == ui::EN_CHANGE) {
        UpdateDuration();
        return true;
    }
    if (id == IDC_BOOKING_TASK && code == ui::CBN_SELCHANGE) {
        ApplyTaskColors();
        return true;
    }
    return false;
}
