/*
 * Builds the two import list windows on one base dialog that holds a read-only table with
 * whole-row selection and a close button. Each constructor fills the table, whose column 0 is
 * hidden, so the visible columns start at 1, and then calls FitLines to size the window to its
 * rows. The preview shows each data line with its number and the text of each assigned field, and
 * marks cut quoted values in red under a note. The error list shows the line, field, value and
 * message of each error, and sizes the message column and its row heights so every message shows
 * whole.
 */
#include "import/import_lists.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>

#include "import/import_table.h"
#include "plat/checked_format.h"
#include "plat/resource_strings.h"
#include "string_ids.h"

namespace {

QString Text(unsigned id) { return QString::fromStdString(plat::LoadResString(id)); }

// Room beside the columns for the list's frame and its scroll bar.
constexpr int kTableFrame = 40;

// The table takes ownership of the item once setItem receives it; right aligns numbers to the
// cell's right edge.
QTableWidgetItem* Cell(const std::string& text, bool right = false) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

CImportListDlg::CImportListDlg(unsigned captionId, QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text(captionId));
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(this);
    table_->setObjectName("1000");
    table_->setShowGrid(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    layout->addWidget(table_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(Text(ids::IMPORT_LABELS + 10));
    // Close only rejects the dialog, since it offers nothing to accept.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Index 0 puts the note above the table, and a later note goes above an earlier one; layout() is
// the QVBoxLayout the constructor made, so the cast holds.
void CImportListDlg::AddNote(const std::string& text) {
    auto* note = new QLabel(QString::fromStdString(text));
    note->setWordWrap(true);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, note);
}

// Entry i goes to table column i + 1, so rightAligned counts table columns and 1 means the first
// entry. Example: widths 60, 90 and 90 add up to 240, and on a 1920-wide screen, with room 1688,
// the list opens at least 280 wide.
void CImportListDlg::SetColumns(const std::vector<std::pair<std::string, int>>& columns, int rightAligned) {
    table_->setColumnCount(static_cast<int>(columns.size()) + 1);
    table_->setHorizontalHeaderItem(0, new QTableWidgetItem());
    table_->setColumnHidden(0, true);
    int width = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int column = static_cast<int>(i) + 1;
        auto* header = new QTableWidgetItem(QString::fromStdString(columns[i].first));
        if (column == rightAligned) header->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setHorizontalHeaderItem(column, header);
        table_->setColumnWidth(column, columns[i].second);
        width += columns[i].second;
    }
    table_->setMinimumWidth(std::min(width, RoomForColumns()) + kTableFrame);
}

int CImportListDlg::RoomForColumns() const {
    // Nine tenths of the screen's usable width, less the frame. Example: 1920 gives 1728 - 40 =
    // 1688.
    return screen()->availableGeometry().width() * 9 / 10 - kTableFrame;
}

void CImportListDlg::FitLines() {
    constexpr int kPageLines = 20;
    // Clamping means an empty list still keeps room for one row and a long list opens at one page
    // of 20 rows and scrolls.
    const int lines = std::clamp(table_->rowCount(), 1, kPageLines);
    const int wanted = table_->horizontalHeader()->sizeHint().height() +
                       lines * table_->verticalHeader()->defaultSectionSize() + 2 * table_->frameWidth() +
                       table_->horizontalScrollBar()->sizeHint().height();
    const QSize hint = sizeHint();
    // Only the table's shortfall against its own size hint is added to the dialog's hint, and the
    // result is capped at four fifths of the screen height. Example: header 30, 20 rows of 30,
    // frame 1 and a scroll bar of 15 want 647.
    const int height = hint.height() + std::max(0, wanted - table_->sizeHint().height());
    resize(hint.width(), std::min(height, screen()->availableGeometry().height() * 4 / 5));
}

CImportPreviewDlg::CImportPreviewDlg(const std::vector<ImportField>& fields,
                                     const std::vector<int>& columnOfField, const ImportTable& lines,
                                     bool firstLineNames, int columnWidth, QWidget* parent)
    : CImportListDlg(ids::IMPORT_LABELS + 11, parent) {
    // The line number column is two thirds of a field column; field f then lands in table column f
    // + 2.
    std::vector<std::pair<std::string, int>> columns{{plat::LoadResString(ids::IMPORT_PREVIEW_LINE), 2 * columnWidth / 3}};
    for (const ImportField& field : fields) columns.emplace_back(field.name, columnWidth);
    SetColumns(columns, 1);
    const std::size_t rows = std::min(lines.LineCount(), kMaxImportListRows);
    table_->setRowCount(static_cast<int>(rows));
    const std::string cutMessage = plat::LoadResString(ids::IMPORT_QUOTED_VALUE);
    const auto mark = [&cutMessage](QTableWidgetItem* item) {
        item->setForeground(Qt::red);
        item->setToolTip(QString::fromStdString(cutMessage));
        return item;
    };
    std::vector<std::string_view> parts;
    bool anyCut = false;
    // The names line is not listed, but a cut value in it still raises the note.
    if (firstLineNames) {
        lines.GetFirstLine(parts);
        anyCut = std::any_of(parts.begin(), parts.end(), IsCutQuotedValue);
    }
    for (std::size_t row = 0; row < rows; ++row) {
        lines.GetLine(row, parts);
        const int r = static_cast<int>(row);
        const bool cut = std::any_of(parts.begin(), parts.end(), IsCutQuotedValue);
        anyCut = anyCut || cut;
        // Numbers count from 1 and pass over the names line when there is one, so row 0 shows as
        // 2.
        QTableWidgetItem* number = Cell(std::to_string(row + (firstLineNames ? 2 : 1)), true);
        // The number is marked when any field of the line is cut, even a field no column takes.
        table_->setItem(r, 1, cut ? mark(number) : number);
        for (std::size_t f = 0; f < fields.size() && f < columnOfField.size(); ++f) {
            const int column = columnOfField[f];
            // A field with no column, or one whose column this line is too short to hold, leaves
            // its cell empty.
            if (column < 0 || static_cast<std::size_t>(column) >= parts.size()) continue;
            const std::string_view text = parts[static_cast<std::size_t>(column)];
            QTableWidgetItem* item = Cell(std::string(text));
            table_->setItem(r, static_cast<int>(f) + 2, IsCutQuotedValue(text) ? mark(item) : item);
        }
    }
    if (anyCut) AddNote(cutMessage);
    FitLines();
}

CImportErrorDlg::CImportErrorDlg(const std::vector<ImportError>& errors, std::size_t total, int columnWidth,
                                 QWidget* parent)
    : CImportListDlg(ids::IMPORT_LABELS + 12, parent) {
    // When only the first errors are listed, the note gives the total and the count listed.
    if (total > errors.size())
        AddNote(plat::FormatChecked(plat::LoadResString(ids::IMPORT_ERRORS_IN_ALL),
                                    {static_cast<long long>(total), static_cast<long long>(errors.size())}));
    // The messages are the program's own sentences: they show whole, on
    // more lines where the screen has no room for the longest on one.
    std::set<std::string> messages;
    // The set drops repeated messages, so each distinct sentence is measured and wrapped once.
    for (const ImportError& error : errors) messages.insert(error.message);
    const QFontMetrics metrics = table_->fontMetrics();
    const int margin = 2 * metrics.averageCharWidth();
    int longest = 0;
    for (const std::string& message : messages)
        longest = std::max(longest, metrics.horizontalAdvance(QString::fromStdString(message)) + margin);
    // What is left for messages once the line column and the two other columns are taken: with
    // columnWidth 90 and room 1688 that is 1688 - 60 - 180 = 1448.
    const int room = RoomForColumns() - 2 * columnWidth / 3 - 2 * columnWidth;
    // At least two columns wide, otherwise the longest message up to the room left. Example: with
    // columnWidth 90, a longest of 500 gives 500, of 2000 gives 1448 and of 100 gives 180.
    const int messageWidth = std::max(2 * columnWidth, std::min(longest, room));
    SetColumns({{plat::LoadResString(ids::IMPORT_ERROR_COLUMNS), 2 * columnWidth / 3},
                {plat::LoadResString(ids::IMPORT_ERROR_COLUMNS + 1), columnWidth},
                {plat::LoadResString(ids::IMPORT_ERROR_COLUMNS + 2), columnWidth},
                {plat::LoadResString(ids::IMPORT_ERROR_COLUMNS + 3), messageWidth}},
               1);
    // The height of each message's row, where it takes more than one line.
    std::map<std::string, int> heights;
    const int lineHeight = table_->verticalHeader()->defaultSectionSize();
    // A height of 1 << 20 leaves only the width to force wrapping in boundingRect.
    const QRect column(0, 0, std::max(1, messageWidth - margin), 1 << 20);
    for (const std::string& message : messages) {
        const QRect wrapped = metrics.boundingRect(column, Qt::TextWordWrap, QString::fromStdString(message));
        // A row that wraps gets the default height plus its extra text height; with rows of 30, a
        // font of 20 and a wrapped height of 60 it gets 70.
        if (wrapped.height() > metrics.height()) heights[message] = lineHeight - metrics.height() + wrapped.height();
    }
    table_->setRowCount(static_cast<int>(errors.size()));
    for (std::size_t i = 0; i < errors.size(); ++i) {
        const int r = static_cast<int>(i);
        // Error lines count from 0, so a line of 0 shows as 1.
        table_->setItem(r, 1, Cell(std::to_string(errors[i].line + 1), true));
        table_->setItem(r, 2, Cell(errors[i].field));
        table_->setItem(r, 3, Cell(errors[i].value));
        table_->setItem(r, 4, Cell(errors[i].message));
        if (auto it = heights.find(errors[i].message); it != heights.end()) table_->setRowHeight(r, it->second);
    }
    FitLines();
}
