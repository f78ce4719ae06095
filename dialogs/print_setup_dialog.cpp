/*
 * Builds two dialogs in code: a print set-up dialog with a printer choice, a page set-up button, a
 * font and four margins, and an about dialog filled from version and string resources. Each
 * constructor creates the widgets and tags them with control ids. DoDataExchange binds those ids
 * to member values, and OnInitDialog prepares the controls before handing over to the base. While
 * the print set-up dialog is open, margins are shown in centimetres or inches by locale, and OnOK
 * turns them back into centimetres. The printer name and page layout at opening are saved so that
 * OnCancel can undo what the page set-up wrote.
 */
#include "print_setup_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls_api.h"
#include "dialog_layout.h"
#include "plat/checked_format.h"
#include "plat/locale_info.h"
#include "plat/resource_strings.h"
#include "plat/version_block.h"
#include "print_setup_ids.h"
#include "print_setup_values.h"
#include "spctrl/sp_ddx.h"
#include "ui/data_exchange.h"
#include "ui/prompts.h"

namespace {

using namespace print_setup_ids;

// Loads a string resource by id and turns the std::string into a QString, read as UTF-8, for the
// widgets.
QString Text(unsigned id) { return QString::fromStdString(plat::LoadResString(id)); }

// Margin edit ids in left, top, right, bottom order; margins[i] and marginEdits_[i] use the same
// order, and MarginsFitThePage relies on it by pairing 0 with 2 and 1 with 3.
constexpr int kMarginIds[4] = {IDC_PRINT_MARGIN_LEFT, IDC_PRINT_MARGIN_TOP, IDC_PRINT_MARGIN_RIGHT,
                               IDC_PRINT_MARGIN_BOTTOM};
constexpr unsigned kMarginLabels[4] = {LABEL_MARGIN_LEFT, LABEL_MARGIN_TOP, LABEL_MARGIN_RIGHT, LABEL_MARGIN_BOTTOM};

// A caption whose mnemonic moves focus to the control it names.
QLabel* Caption(unsigned stringId, QWidget* buddy) {
    auto* label = new QLabel(Text(stringId));
    label->setBuddy(buddy);
    return label;
}

// An empty label carrying a control id so that data exchange and GetDlgItem can find it; plain
// text keeps resource and version strings from being read as rich text.
QLabel* Static(int id) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    ui::SetControlId(label, id);
    return label;
}

}  // namespace

CPrintSetupDlg::CPrintSetupDlg(QPrinter* printer, QWidget* parent) : DialogBase(parent), printer_(printer) {
    setWindowTitle(Text(CAPTION_PRINT_SETUP));
    QVBoxLayout* layout = dlg::AddDialogLayout(this);
    // Without a printer, the printer row is never built, so ApplyChosenPrinter finds no combo and
    // MarginsFitThePage measures an A4 portrait page instead.
    if (printer_ != nullptr) {
        printerAtOpening_ = printer_->printerName();
        layoutAtOpening_ = printer_->pageLayout();
        auto* row = new QHBoxLayout;
        auto* printers = new QComboBox;
        ui::SetControlId(printers, IDC_PRINT_PRINTER);
        const QStringList names = QPrinterInfo::availablePrinterNames();
        // Each item keeps the printer name as its data, which findData and ApplyChosenPrinter
        // read.
        for (const QString& name : names) printers->addItem(name, name);
        // With no printers, a placeholder without data is shown and the combo is disabled, so the
        // printer is left as it is.
        if (names.isEmpty()) printers->addItem(Text(LABEL_NO_PRINTER));
        printers->setEnabled(!names.isEmpty());
        const int current = printers->findData(printer_->printerName());
        // A current printer that is not in the list (findData gives -1) falls back to the first
        // entry.
        printers->setCurrentIndex(current >= 0 ? current : 0);
        row->addWidget(Caption(LABEL_PRINTER, printers));
        row->addWidget(printers, 1);
        auto* pageSetup = new QPushButton(Text(BUTTON_PAGE_SETUP));
        ui::SetControlId(pageSetup, IDC_PRINT_PAGE_SETUP);
        // Kept from becoming the default button when focused, so it does not take over Enter.
        pageSetup->setAutoDefault(false);
        connect(pageSetup, &QPushButton::clicked, this, [this] {
            // The combo's choice goes to the printer first, so the page set-up edits the layout of
            // the printer shown.
            ApplyChosenPrinter();
            QPageSetupDialog(printer_, this).exec();
        });
        row->addWidget(pageSetup);
        layout->addLayout(row);
    }
    auto* fontRow = new QHBoxLayout;
    QWidget* font = font_.Create(this, IDC_PRINT_FONT);
    fontRow->addWidget(Caption(LABEL_PRINTER_FONT, font));
    fontRow->addWidget(font, 1);
    layout->addLayout(fontRow);
    layout->addWidget(Static(IDC_PRINT_UNIT));
    auto* grid = new QGridLayout;
    // Two edits per row: i / 2 gives the row and (i % 2) * 2 the caption column; e.g. i = 3
    // (bottom) lands in row 1, with its caption in column 2 and the edit in column 3.
    for (int i = 0; i < 4; ++i) {
        QWidget* edit = marginEdits_[i].Create(this, kMarginIds[i]);
        grid->addWidget(Caption(kMarginLabels[i], edit), i / 2, (i % 2) * 2);
        grid->addWidget(edit, i / 2, (i % 2) * 2 + 1);
    }
    layout->addLayout(grid);
    dlg::AddOkCancel(this, layout);
}

// The unit label is only registered as a control; the font combo and margin edits are bound as
// controls before their values are exchanged with fontName and margins.
void CPrintSetupDlg::DoDataExchange(ui::DataExchange& dx) {
    dx.Control(IDC_PRINT_UNIT);
    DDX_Control(dx, IDC_PRINT_FONT, font_);
    DDX_SPFontComboBox(dx, IDC_PRINT_FONT, fontName);
    for (int i = 0; i < 4; ++i) DDX_Control(dx, kMarginIds[i], marginEdits_[i]);
    for (int i = 0; i < 4; ++i) DDX_SPDoubleEdit(dx, kMarginIds[i], margins[i]);
}

// The margins arrive in centimetres and are turned into inches here when the locale is not metric,
// so while the dialog is open they hold the unit the edits show.
void CPrintSetupDlg::OnInitDialog() {
    font_.SendMessage(WM_SP_FONTCOMBO_FILL);
    fontSubstitute_.Show(font_, fontName);
    metric = plat::CurrentLocale().metric;
    // The largest margin the settings keep, as the edits show it in the
    // unit shown: 5 cm is 1.969 inches, and that is taken back unchanged.
    const double upper = metric ? kMaxPrinterMarginCm : CmToInch(kMaxPrinterMarginCm);
    for (const CSPDoubleEditCtrl& edit : marginEdits_) {
        edit.SetLowerAndSteps(0.0, 0.1, metric ? 1.0 : 0.4);
        edit.SetUpper(upper);
    }
    static_cast<QLabel*>(GetDlgItem(IDC_PRINT_UNIT))->setText(Text(metric ? LABEL_UNIT_CM : LABEL_UNIT_INCH));
    if (!metric)
        for (double& margin : margins) margin = CmToInch(margin);
    DialogBase::OnInitDialog();
}

// Values are read and checked in the unit shown before any conversion, so a refusal returns with
// the dialog open and the margins still in that unit; after the conversion they are written back
// to the edits.
void CPrintSetupDlg::OnOK() {
    if (!UpdateData(true)) return;
    if (!MarginsFitThePage()) return;
    if (!metric) {
        for (double& margin : margins) margin = InchToCm(margin);
        UpdateData(false);
    }
    fontSubstitute_.Keep(fontName);
    ApplyChosenPrinter();
    EndDialog(ui::IDOK);
}

void CPrintSetupDlg::OnCancel() {
    // The page set-up wrote into the printer; cancelling takes it back.
    if (printer_ != nullptr) {
        if (printer_->printerName() != printerAtOpening_) printer_->setPrinterName(printerAtOpening_);
        printer_->setPageLayout(layoutAtOpening_);
    }
    DialogBase::OnCancel();
}

// Margins that meet across the paper leave the reports no page to lay out.
bool CPrintSetupDlg::MarginsFitThePage() {
    // The fallback page is A4 portrait with zero margins.
    const QPageLayout layout = printer_ != nullptr ? printer_->pageLayout()
                                                   : QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {});
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const double factor = metric ? 10.0 : 25.4;   // millimetres in the unit shown
    // Paper size goes from millimetres to the unit shown; e.g. A4 is 210 mm wide, which is 21 cm
    // or about 8.27 in, and left plus right must stay strictly below that.
    const double width = paper.width() / factor, height = paper.height() / factor;
    if (margins[0] + margins[2] < width && margins[1] + margins[3] < height) return true;
    const auto shown = [this](double value) {
        return QString::number(value, 'f', 2).toStdString() + " " + (metric ? "cm" : "in");
    };
    // The message gets the width and height with two decimals and the unit, e.g. "21.00 cm" and
    // "29.70 cm" for A4 in metric.
    ui::MessageBoxById(this, MARGINS_TOO_LARGE, ui::MB_OK | ui::MB_ICONEXCLAMATION, {shown(width), shown(height)});
    return false;
}

// Only the combo's item data is used. A missing or disabled combo leaves the printer untouched,
// and the combo exists only when printer_ is set, so printer_ is not null below.
void CPrintSetupDlg::ApplyChosenPrinter() {
    auto* printers = qobject_cast<QComboBox*>(GetDlgItem(IDC_PRINT_PRINTER));
    if (printers == nullptr || !printers->isEnabled()) return;
    const QString name = printers->currentData().toString();
    if (!name.isEmpty() && name != printer_->printerName()) printer_->setPrinterName(name);
}

// The product, version and legal labels start empty and get their text through data exchange from
// OnInitDialog; OK is the only button.
CAboutDlg::CAboutDlg(QWidget* parent) : DialogBase(parent) {
    setWindowTitle(Text(CAPTION_ABOUT));
    QVBoxLayout* layout = dlg::AddDialogLayout(this);
    QLabel* name = Static(IDC_ABOUT_PRODUCT);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    layout->addWidget(name);
    layout->addWidget(Static(IDC_ABOUT_VERSION));
    layout->addWidget(Static(IDC_ABOUT_LEGAL));
    layout->addWidget(link_.Create(this, IDC_ABOUT_LINK));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    ui::SetControlId(buttons->button(QDialogButtonBox::Ok), ui::IDOK);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void CAboutDlg::DoDataExchange(ui::DataExchange& dx) {
    ui::DDX_Text(dx, IDC_ABOUT_PRODUCT, productName);
    ui::DDX_Text(dx, IDC_ABOUT_VERSION, version);
    ui::DDX_Text(dx, IDC_ABOUT_LEGAL, legalNotice);
    DDX_Control(dx, IDC_ABOUT_LINK, link_);
}

void CAboutDlg::OnInitDialog() {
    productName = plat::VersionValue(nullptr, "ProductName");
    legalNotice = plat::VersionValue(nullptr, "LegalCopyright");
    // The version line is the ABOUT_VERSION resource formatted with the product version as its one
    // argument.
    version = plat::FormatChecked(plat::LoadResString(ABOUT_VERSION),
                                  {AboutVersionText(plat::VersionValue(nullptr, "ProductVersion"))});
    // The string stays alive until the function returns, which outlives the message that receives
    // its c_str pointer.
    const std::string address = plat::LoadResString(ABOUT_LINK);
    link_.SendMessage(WM_SP_HYPERLINK_SETTEXT, 0, reinterpret_cast<ui::LPARAM>(address.c_str()));
    link_.SendMessage(WM_SP_HYPERLINK_OPTION1);
    link_.SendMessage(WM_SP_HYPERLINK_OPTION2, 1);
    DialogBase::OnInitDialog();
}
