/*
 * A report's print preview: a toolbar above a CPreviewPages. Paginate fills the report run into a
 * page device made from the printer and gives the pages, with a drawer that calls run_.DrawPage,
 * to pages_. The buttons page through, zoom, print, lay out again, export and close; printing,
 * closing and long work go to the Actions the owner supplied. UpdateButtons runs after every page
 * change and keeps the "current/count" label and the enabled states in step. Keys reach
 * ScrollByKey, and the scroll and relayout messages reach OnMessage.
 */
#include "report_preview.h"

#include <algorithm>

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "command_text.h"
#include "plat/resource_strings.h"
#include "preview_pages.h"
#include "report_printing.h"
#include "string_ids.h"
#include "ui/prompts.h"

CNewPreviewView::CNewPreviewView(CReportRun& run, CReportDocument* document, QPrinter* printer, Actions actions,
                                 QWidget* parent)
    : ui::MessageWidget<QWidget>(parent), run_(run), document_(document), printer_(printer),
      actions_(std::move(actions)) {
    setObjectName("CNewPreviewView");
    auto* bar = new QToolBar(this);
    bar->setObjectName("PreviewBar");
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pages_ = new CPreviewPages(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(pages_, 1);

    // The first and last page buttons, like print, relayout and export, use their command id as
    // their text id.
    bar->addAction(AddButton(ID_FIRST_PAGE, ID_FIRST_PAGE, [this] { GoTo(1); }));
    bar->addAction(AddButton(ID_PREVIOUS_PAGE, ids::PREVIEW_PREVIOUS, [this] { GoTo(CurrentPage() - 1); }));
    bar->addAction(AddButton(ID_NEXT_PAGE, ids::PREVIEW_NEXT, [this] { GoTo(CurrentPage() + 1); }));
    bar->addAction(AddButton(ID_LAST_PAGE, ID_LAST_PAGE, [this] { GoTo(PageCount()); }));
    pageDisplay_ = new QLabel(bar);
    ui::SetControlId(pageDisplay_, kPageDisplayId);
    pageDisplay_->setContentsMargins(12, 0, 12, 0);
    bar->addWidget(pageDisplay_);
    bar->addSeparator();
    bar->addAction(AddButton(ID_ZOOM_IN, ids::PREVIEW_ZOOM_IN, [this] { pages_->ZoomIn(); }));
    bar->addAction(AddButton(ID_ZOOM_OUT, ids::PREVIEW_ZOOM_OUT, [this] { pages_->ZoomOut(); }));
    bar->addSeparator();
    bar->addAction(AddButton(ID_PRINT, ID_PRINT, [this] {
        // Set before the print action runs, so an action that ends the preview and asks Printed()
        // sees it.
        printed_ = true;
        if (actions_.print) actions_.print();
    }));
    bar->addAction(AddButton(ID_RELAYOUT, ID_RELAYOUT, [this] { Relayout(); }));
    bar->addAction(AddButton(ID_EXPORT, ID_EXPORT, [this] { Export(); }));
    bar->addSeparator();
    bar->addAction(AddButton(ID_CLOSE, ids::PREVIEW_CLOSE, [this] {
        if (actions_.close) actions_.close();
    }));

    // From here on, each change of page in pages_, including the Show after SetPages in Paginate,
    // refreshes the bar.
    pages_->SetChangedHandler([this] { UpdateButtons(); });
}

CNewPreviewView::~CNewPreviewView() = default;

// The resource text before its first newline becomes the status tip. The button is kept in
// buttons_ under id, and a later button with the same id replaces it there. Connecting with this
// as context ties the handler's life to the view.
QAction* CNewPreviewView::AddButton(unsigned id, unsigned textId, std::function<void()> run) {
    const std::string resourceText = plat::LoadResString(textId);
    auto* button = new QAction(QString::fromStdString(CommandButtonText(resourceText)), this);
    const std::size_t prompt = resourceText.find('\n');
    if (prompt != std::string::npos) button->setStatusTip(QString::fromStdString(resourceText.substr(0, prompt)));
    button->setData(id);
    connect(button, &QAction::triggered, this, std::move(run));
    buttons_[id] = button;
    return button;
}

bool CNewPreviewView::Paginate() {
    // The pages drawn for the last layout go before the new one is made.
    pages_->SetPages(0, {}, {});
    device_ = std::make_unique<CReportPageDevice>(*printer_);
    const bool filled = run_.Fill(document_, *device_);
    // The pages are handed over even when Fill fails; the false result then tells the caller.
    pages_->SetPages(run_.PageCount(), device_->Paper(),
                     [this](QPainter& painter, int page, const QRect& paper) { DrawPage(painter, page, paper); });
    // A report without pages has nothing to show.
    return filled && run_.PageCount() > 0;
}

void CNewPreviewView::ReleasePages() {
    // pages_ drops its drawer before the run's pages are released and the device goes, so no paint
    // draws from a released run.
    pages_->SetPages(0, {}, {});
    run_.ReleasePages(document_);
    device_.reset();
}

void CNewPreviewView::DrawPage(QPainter& painter, int page, const QRect& paper) const {
    // Without a device the page stays the white that PaintPage filled it with.
    if (device_) run_.DrawPage(document_, *device_, painter, page, paper);
}

int CNewPreviewView::CurrentPage() const { return pages_->CurrentPage(); }

int CNewPreviewView::PageCount() const { return pages_->PageCount(); }

QAction* CNewPreviewView::Button(unsigned id) const {
    const auto it = buttons_.find(id);
    // nullptr for an id that no button has.
    return it == buttons_.end() ? nullptr : it->second;
}

QString CNewPreviewView::PageDisplay() const { return pageDisplay_->text(); }

void CNewPreviewView::GoTo(int page) {
    pages_->GoTo(page);
    // pages_ calls UpdateButtons only when the current page moves; this call also covers a
    // same-page go-to after the count changed.
    UpdateButtons();
}

void CNewPreviewView::Relayout() {
    const ReportRequest& request = run_.Request();
    // The request's relayout gives 0 to go on; any other value leaves the layout as it is.
    if (request.relayout == nullptr || request.relayout(this) != 0) return;
    if (!run_.CanPrint() || document_ == nullptr) return;
    // Taken before Paginate, which empties the pages and so loses the current page.
    const int current = CurrentPage();
    bool filled = false;
    const auto layOut = [this, &filled] { filled = Paginate(); };
    // Without a longWork action, the layout is made on the spot.
    if (actions_.longWork) actions_.longWork(layOut);
    else layOut();
    if (!filled) {
        // Nothing is left to show of a report that no longer fills.
        QWidget* owner = window();
        if (actions_.close) actions_.close();
        ui::MessageBoxById(owner, ids::COMMAND_FAILED, ui::MB_OK | ui::MB_ICONSTOP);
        return;
    }
    // A report laid out to fewer pages keeps the nearest one.
    GoTo(std::min(current, PageCount()));
}

void CNewPreviewView::Export() {
    const ReportRequest& request = run_.Request();
    // The preview closes only when the export returns 0.
    if (request.exportHtml != nullptr && request.exportHtml() == 0 && actions_.close) actions_.close();
}

void CNewPreviewView::UpdateButtons() {
    const int current = CurrentPage();
    const int count = PageCount();
    // Without pages this reads "0/0" and every paging button is off.
    pageDisplay_->setText(QString::asprintf("%d/%d", current, count));
    buttons_.at(ID_FIRST_PAGE)->setEnabled(current > 1);
    buttons_.at(ID_PREVIOUS_PAGE)->setEnabled(current > 1);
    buttons_.at(ID_NEXT_PAGE)->setEnabled(current < count);
    buttons_.at(ID_LAST_PAGE)->setEnabled(current < count);
    buttons_.at(ID_PRINT)->setEnabled(run_.CanPrint());
    buttons_.at(ID_RELAYOUT)->setEnabled(run_.Request().relayout != nullptr);
    buttons_.at(ID_EXPORT)->setEnabled(run_.Request().exportHtml != nullptr);
}

QScrollBar* CNewPreviewView::ScrollBar(Qt::Orientation orientation) const {
    return orientation == Qt::Vertical ? pages_->verticalScrollBar() : pages_->horizontalScrollBar();
}

// A key in the table is taken even when its bar has nothing to scroll, so it goes nowhere else. A
// key not in the table, such as Page Up, gives false.
bool CNewPreviewView::ScrollByKey(int key) {
    struct Step {
        int key;
        Qt::Orientation orientation;
        QAbstractSlider::SliderAction action;
    };
    static constexpr Step kSteps[] = {
        {Qt::Key_Home, Qt::Vertical, QAbstractSlider::SliderToMinimum},
        {Qt::Key_End, Qt::Vertical, QAbstractSlider::SliderToMaximum},
        {Qt::Key_Left, Qt::Horizontal, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Right, Qt::Horizontal, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_Up, Qt::Vertical, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Down, Qt::Vertical, QAbstractSlider::SliderSingleStepAdd},
    };
    for (const Step& step : kSteps) {
        if (step.key != key) continue;
        // An empty range means nothing to scroll, so the action is not triggered.
        if (QScrollBar* bar = ScrollBar(step.orientation); bar != nullptr && bar->maximum() > bar->minimum()) {
            bar->triggerAction(step.action);
        }
        return true;
    }
    return false;
}

bool CNewPreviewView::OnMessage(unsigned message, ui::WPARAM wParam, ui::LPARAM, ui::LRESULT& result) {
    result = 0;
    switch (message) {
    case WM_PREVIEW_SCROLL:
        // wParam 0 scrolls up and 1 down; any other value is ignored, and the message still counts
        // as handled.
        if (wParam == 0 || wParam == 1) ScrollByKey(wParam == 0 ? Qt::Key_Up : Qt::Key_Down);
        return true;
    case WM_PREVIEW_RELAYOUT: Relayout(); return true;
    default: return false;
    }
}
