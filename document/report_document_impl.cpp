/*
 * Records report drawing as per-page ops instead of drawing at once. Setters change the current
 * font, pen, fill and alignment, and each drawing call captures that state into its op on
 * currentPage. BeginPrinting binds the backend to the device, resets the state, takes the
 * unprintable border as margins and starts page 1; a table is collected between AddTable and
 * EndTable and then laid out across pages. PrintPage hands a recorded page to the backend with the
 * requested margins. Drawing before BeginPrinting, or on a page number that does not exist,
 * records nothing.
 */
#include "report_document_impl.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "table_layout.h"

namespace doc {
namespace {

constexpr char kDefaultFace[] = "DejaVu Sans";
constexpr ReportColor kWhite = 0xFFFFFF;

// Keeps sizes between 1 and 32767 so that they fit the short fontSize.
int ClampFontSize(int size) { return std::clamp(size, 1, int{std::numeric_limits<short>::max()}); }

}  // namespace

ReportDocument::ReportDocument(std::unique_ptr<DeviceBackend> backend) : backend_(std::move(backend)) {
    ResetState();
    // Margins stay zero until BeginPrinting takes them from the paper.
    marginLeft = marginRight = marginTop = marginBottom = 0;
}

void ReportDocument::ResetState() {
    currentPage = 1;
    // Zeroing the whole buffer first leaves everything after the default face NUL; the copy's size
    // includes the face's terminator.
    std::memset(fontFace, 0, sizeof fontFace);
    std::memcpy(fontFace, kDefaultFace, sizeof kDefaultFace);
    fontSize = 100;
    fontBold = fontItalic = fontUnderline = 0;
    textColor = 0;
    textAlignment = kReportAlignLeft;
    lineWidth = 0;
    outlineColor = 0;
    // polygonOutline is the colour that fills and polygons are painted with, and it starts white.
    polygonOutline = kWhite;
    fontCode_ = 0;
    fontStrikeOut_ = false;
    table_.reset();
}

FontStyle ReportDocument::CurrentFont() const {
    FontStyle font;
    // strnlen stops at the end of the buffer even if fontFace holds no terminator.
    font.face.assign(fontFace, strnlen(fontFace, sizeof fontFace));
    font.size = ClampFontSize(fontSize);
    font.bold = fontBold != 0;
    font.italic = fontItalic != 0;
    font.underline = fontUnderline != 0;
    font.strikeOut = fontStrikeOut_;
    font.code = fontCode_;
    return font;
}

// Returns false without recording when currentPage names no page.
bool ReportDocument::Record(DrawOp op) {
    Page* page = pages_.At(currentPage);
    if (page == nullptr) return false;
    page->ops.push_back(std::move(op));
    return true;
}

void ReportDocument::BeginPrinting(ReportDC dc, ReportAttribDC attribDc) {
    // Bind runs first so the paper, and with it the unprintable margins, is known before the state
    // and margins are reset.
    paper_ = backend_->Bind(dc, attribDc);
    ResetState();
    marginLeft = paper_.unprintable.left;
    marginTop = paper_.unprintable.top;
    marginRight = paper_.unprintable.right;
    marginBottom = paper_.unprintable.bottom;
    // Starts over with one page, so currentPage 1 from ResetState is valid.
    pages_.Clear();
    pages_.Append();
}

void ReportDocument::EndPrinting() {
    // A table still open is laid out, so its rows reach the pages.
    if (table_) EndTable();
    // The pages are kept while they are shown: without the room they grew into.
    for (int page = 1; page <= pages_.Count(); ++page) pages_.At(page)->ops.shrink_to_fit();
}

int ReportDocument::PrintPage(ReportDC dc, ReportAttribDC attribDc, int page) {
    const Page* recorded = pages_.At(page);
    // Returns 1 for a missing painter or a page number outside 1..GetPageCount(), otherwise the
    // backend's result.
    if (dc == nullptr || recorded == nullptr) return 1;
    return backend_->Replay(*recorded, dc, attribDc, RequestedMargins());
}

int ReportDocument::GetPageWidth() {
    // The requested margins are reconciled with the paper, and the result is never negative, even
    // when margins exceed the paper.
    const Margins margins = EffectiveMargins(RequestedMargins(), paper_);
    return std::max(0, paper_.width - margins.left - margins.right);
}

int ReportDocument::GetPageHeight() {
    const Margins margins = EffectiveMargins(RequestedMargins(), paper_);
    return std::max(0, paper_.height - margins.top - margins.bottom);
}

int ReportDocument::GetPageCount() { return pages_.Count(); }

void ReportDocument::NewPage() {
    pages_.Append();
    // Always moves to the new last page, even when currentPage pointed at an earlier page.
    currentPage = pages_.Count();
}

// The position is clamped, while the sizes are only capped from above at kMaxCoordinate.
Box ReportDocument::ClampedBox(int x, int y, int width, int height) {
    return {ClampCoordinate(x), ClampCoordinate(y), std::min(width, kMaxCoordinate),
            std::min(height, kMaxCoordinate)};
}

void ReportDocument::DrawText(const char* text, int x, int y, int width, int height, int wrap,
                              int clip, int centerVertically, int fill) {
    const Box box = ClampedBox(x, y, width, height);
    if (text == nullptr || box.Empty() || pages_.At(currentPage) == nullptr) return;
    // The fill is recorded before the text so it lies underneath, and it is kept even when no text
    // line gets placed.
    if (fill) Record(FillOp{box, polygonOutline, {}});
    const FontStyle font = CurrentFont();
    TextMeasure& measure = backend_->Measure();
    // Wrapping uses the box width only when wrap is set; width 0 turns wrapping off, and breaks
    // fall at words.
    std::vector<std::string> lines = BreakLines(measure, font, text, {wrap ? width : 0, true, false});
    Placement placement{textAlignment, centerVertically != 0};
    // Centring both ways is split into horizontal centring plus vertical centring.
    if (textAlignment == kReportAlignCenterBoth) placement = {kReportAlignCenter, true};
    TextOp op;
    op.font = font;
    op.colour = textColor;
    op.clipped = clip != 0;
    op.clip = box;
    op.lines = PlaceLines(measure, font, std::move(lines), box, placement);
    if (!op.lines.empty()) Record(std::move(op));
}

void ReportDocument::DrawLine(int x1, int y1, int x2, int y2) {
    const Pen pen = CurrentPen();
    // Only a visible pen records a line.
    if (pen.Visible())
        Record(LineOp{ClampCoordinate(x1), ClampCoordinate(y1), ClampCoordinate(x2), ClampCoordinate(y2), pen});
}

void ReportDocument::FillRect(int x, int y, int width, int height) {
    const Box box = ClampedBox(x, y, width, height);
    // The fill colour is polygonOutline, and the current pen draws the outline.
    if (!box.Empty()) Record(FillOp{box, polygonOutline, CurrentPen()});
}

void ReportDocument::Polygon(const ReportPoint* points, int count) {
    // Null or fewer than three points draws nothing. The points are copied first, then clamped.
    if (points == nullptr || count < 3) return;
    PolygonOp op{std::vector<ReportPoint>(points, points + count), polygonOutline, CurrentPen()};
    for (ReportPoint& point : op.points) point = {ClampCoordinate(point.x), ClampCoordinate(point.y)};
    Record(std::move(op));
}

void ReportDocument::GetTextExtent(int* cx, int* cy, const char* text) {
    // Width 0 measures without wrapping.
    GetTextExtentWrapped(cx, cy, text, 0, 0, 0);
}

void ReportDocument::GetTextExtentWrapped(int* cx, int* cy, const char* text, int width,
                                          int wordBreak, int charBreak) {
    // Null text leaves the default extent, and null output pointers are skipped.
    Extent extent;
    if (text != nullptr) {
        const FontStyle font = CurrentFont();
        TextMeasure& measure = backend_->Measure();
        extent = MeasureLines(measure, font,
                              BreakLines(measure, font, text, {width, wordBreak != 0, charBreak != 0}));
    }
    if (cx != nullptr) *cx = extent.width;
    if (cy != nullptr) *cy = extent.height;
}

void ReportDocument::SetPen(int width, ReportColor colour) {
    // lineWidth is shared with SetBrush, so whichever of the two is called last sets the width.
    lineWidth = width;
    outlineColor = colour;
}

void ReportDocument::SetBrush(ReportColor colour, int outlineWidth) {
    polygonOutline = colour;
    lineWidth = outlineWidth;
}

void ReportDocument::SetFont(int size, int bold, int code, int strikeOut, int italic, int underline) {
    fontSize = static_cast<short>(ClampFontSize(size));
    fontBold = bold != 0;
    fontItalic = italic != 0;
    fontUnderline = underline != 0;
    fontCode_ = code;
    fontStrikeOut_ = strikeOut != 0;
}

// Only one table can be open; returns 1 if one already is, or if there is no current page. The
// page where it starts is remembered for the layout.
int ReportDocument::AddTable(int x, int top, int width, int bottomLimit, int topLater) {
    if (table_ || pages_.At(currentPage) == nullptr) return 1;
    table_.emplace(TableFrame{ClampCoordinate(x), ClampCoordinate(top), std::min(width, kMaxCoordinate),
                              ClampCoordinate(bottomLimit), ClampCoordinate(topLater)});
    tableStartPage_ = currentPage;
    return 0;
}

int ReportDocument::EndTable() {
    if (!table_) return 1;
    // The table is closed whatever the outcome, but only a successful layout moves currentPage to
    // the table's last page.
    const TableLayoutResult result = LayOutTable(*table_, backend_->Measure(), pages_, tableStartPage_);
    table_.reset();
    if (result.status == 0) currentPage = result.lastPage;
    return result.status;
}

int ReportDocument::SetColumnWidths(int kind, int count, const int* widths) {
    // With no open table this does nothing and returns 0.
    return table_ ? table_->AddRow(kind, count, widths, CurrentTextStyle()) : 0;
}

// The group argument is ignored; only the row range matters.
int ReportDocument::GroupRows(int /*group*/, int first, int last) {
    return table_ && table_->AddGroup(first, last) ? 0 : 1;
}

void ReportDocument::SetTableModeFirst(int mode) {
    if (table_) table_->repeatHeaders = mode != 0;
}

void ReportDocument::SetTableModeSecond(int mode) {
    // The flag is inverted: mode 0 keeps a group title with the following row.
    if (table_) table_->keepTitleWithNext = mode == 0;
}

void ReportDocument::SetHeaderGridIndent(int vertical, int horizontal) {
    if (!table_) return;
    table_->paddingVertical = ClampLength(vertical);
    table_->paddingHorizontal = ClampLength(horizontal);
}

TableRow* ReportDocument::Row(int kind, int id) { return table_ ? table_->Row(kind, id) : nullptr; }

TableCell* ReportDocument::Cell(int kind, int id, int column) {
    return table_ ? table_->Cell(kind, id, column) : nullptr;
}

int ReportDocument::SetRowFont(int kind, int id) {
    TableRow* row = Row(kind, id);
    if (row == nullptr) return 1;
    row->style = CurrentTextStyle();
    return 0;
}

int ReportDocument::SetRowLines(int kind, int id, int flags) {
    TableRow* row = Row(kind, id);
    if (row == nullptr) return 1;
    row->lines = {flags, CurrentPen()};
    return 0;
}

int ReportDocument::SetRowSpaceAfter(int kind, int id, int amount) {
    TableRow* row = Row(kind, id);
    if (row == nullptr) return 1;
    row->spaceAfter = ClampLength(amount);
    return 0;
}

int ReportDocument::SetRowSpaceBefore(int kind, int id, int amount) {
    TableRow* row = Row(kind, id);
    if (row == nullptr) return 1;
    row->spaceBefore = ClampLength(amount);
    return 0;
}

int ReportDocument::MarkGroupRow(int kind, int id, int mark) {
    TableRow* row = Row(kind, id);
    // Only a mark of 0 is accepted; any other value returns 1 and leaves the row unchanged.
    if (row == nullptr || mark != 0) return 1;
    row->groupTitle = true;
    return 0;
}

int ReportDocument::SpanCells(int kind, int id, int firstColumn, int count) {
    return table_ && table_->Span(kind, id, firstColumn, count) ? 0 : 1;
}

int ReportDocument::SetCellFont(int kind, int id, int column) {
    TableCell* cell = Cell(kind, id, column);
    if (cell == nullptr) return 1;
    cell->style = CurrentTextStyle();
    return 0;
}

int ReportDocument::SetCellLines(int kind, int id, int column, int flags) {
    TableCell* cell = Cell(kind, id, column);
    if (cell == nullptr) return 1;
    cell->lines = {flags, CurrentPen()};
    return 0;
}

int ReportDocument::SetCellText(int kind, int id, int column, const char* text) {
    TableCell* cell = Cell(kind, id, column);
    if (cell == nullptr) return 1;
    cell->text = text != nullptr ? text : "";
    return 0;
}

int ReportDocument::SetCellAlignment(int kind, int id, int column, int alignment) {
    TableCell* cell = Cell(kind, id, column);
    if (cell == nullptr) return 1;
    // Centre and centre-both become centre, right stays right, and every other value becomes left.
    cell->alignment = alignment == kReportAlignCenter || alignment == kReportAlignCenterBoth
                          ? kReportAlignCenter
                      : alignment == kReportAlignRight ? kReportAlignRight
                                                       : kReportAlignLeft;
    return 0;
}

int ReportDocument::SetCellOption(int kind, int id, int column, int option, int value) {
    TableCell* cell = Cell(kind, id, column);
    // Only the wrap option is accepted; any other option returns 1.
    if (cell == nullptr || option != kReportCellWrap) return 1;
    cell->wrap = value != 0;
    return 0;
}

}  // namespace doc
