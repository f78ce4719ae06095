// The import plugin in the real program: its menu, its commands' state, and
// imports run through its dialog, answered as a user would.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringEncoder>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

#include "app_fixture.h"
#include "app_ids.h"
#include "data_library.h"
#include "main_app.h"
#include "main_frame.h"
#include "mnemonics.h"
#include "password_dialogs.h"
#include "plan_data.h"
#include "plat/resource_strings.h"
#include "settings_store.h"
#include "string_ids.h"
#include "support/calendar_values.h"
#include "ui/message.h"
#include "ui/scripted_prompts.h"
#include "ui/win_types.h"
#include "when_modal.h"

namespace {

// Answers the modal windows that come up, in order. Each step sees the
// active modal window and takes it when it is the step's own (a window
// title, or a message box); its actions are queued, so a window that opens
// another runs that one's loop outside the step. A step whose window never
// comes fails the test, and every window still open is closed, so a
// broken program ends the test instead of waiting for ever.
class ModalScript {
public:
    struct Step {
        QString title;   // empty: a message box
        std::function<void(QWidget* modal)> act;
    };
    // Starts polling every 20 ms and times the first step from here. The timer only fires while an
    // event loop runs, so the script must exist before the command that opens the first window is
    // triggered; the polls then run inside that window's own modal loop.
    explicit ModalScript(std::deque<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(20);
        waiting_.start();
    }
    // Done needs gaveUp_ as well as the empty queue, because giving up clears steps_; without the
    // flag a test whose window never came would still report every step done.
    bool Done() const { return steps_.empty() && !gaveUp_; }

private:
    // The order matters: the timeout is checked first, and once the script has given up every poll
    // rejects whatever dialog is modal, so nested windows are closed one per poll until the outer
    // loop returns.
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        // The 60000 ms run from construction or from the last step taken, never from the start of
        // the test, so a long script with quick steps does not time out.
        if (!steps_.empty() && waiting_.hasExpired(kGiveUpMs)) {
            ADD_FAILURE() << "no window came for the step of " << steps_.front().title.toStdString();
            steps_.clear();
            gaveUp_ = true;
        }
        if (gaveUp_) {
            // A message box is a QDialog too, so it is rejected the same way; a modal widget that
            // is no dialog is left open.
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            return;
        }
        // A window already marked as answered is skipped, because its step's queued actions may
        // not have run yet and the next poll would otherwise hand the same window to the next
        // step.
        if (modal == nullptr || modal->property(kAnswered).toBool() || !modal->isVisible() || steps_.empty())
            return;
        const Step& next = steps_.front();
        // A message-box step takes any message box, whatever its text; checking the text is left
        // to the step's action.
        const bool ours = next.title.isEmpty() ? qobject_cast<QMessageBox*>(modal) != nullptr
                                               : modal->windowTitle() == next.title;
        if (!ours) return;
        // Only the window answered last is marked: a later one may take its
        // address, and an earlier one may come back for the next step.
        if (answered_) answered_->setProperty(kAnswered, false);
        // answered_ is a QPointer, so when the marked window is destroyed it turns null and the
        // next answer skips clearing it.
        answered_ = modal;
        modal->setProperty(kAnswered, true);
        // The step is moved out and popped before its action runs, and the wait restarts first:
        // the action may click synchronously and open a nested modal loop in which Poll runs
        // again, and there the front of the queue must already be the following step.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        waiting_.restart();
        step.act(modal);
    }
    // Far longer than any step takes on a loaded machine.
    static constexpr qint64 kGiveUpMs = 60000;
    std::deque<Step> steps_;
    QTimer timer_;
    QElapsedTimer waiting_;
    bool gaveUp_ = false;
    // Property set on a window when a step takes it; it lives on the window, not on the script.
    static constexpr const char* kAnswered = "scriptAnswered";
    QPointer<QWidget> answered_;
};

// Looks a control up by its id and casts it; qobject_cast yields null when the control found is
// not a T.
template <class T = QWidget>
T* Item(QWidget* dialog, int id) {
    return qobject_cast<T*>(ui::FindControl(dialog, id));
}

// Queues the action with qApp as context, so it runs once the event loop next gets control. Steps
// use it for clicks that open or close windows, so the step's own code returns to Poll before the
// next modal loop starts.
void Later(std::function<void()> act) { QTimer::singleShot(0, qApp, std::move(act)); }

// The cast presumes a QDialog. Because the reject is queued, a step may call Close first and still
// check the dialog in the lines after it.
void Close(QWidget* dialog) {
    Later([dialog] { static_cast<QDialog*>(dialog)->reject(); });
}

// A missing button fails the assertion and returns before anything is queued, so the box stays
// open until the script gives up.
void ClickButton(QMessageBox* box, QMessageBox::StandardButton which) {
    QAbstractButton* button = box->button(which);
    ASSERT_NE(button, nullptr) << box->text().toStdString();
    Later([button] { button->click(); });
}

// setText does not emit textEdited, which Qt sends only for a user's edits, so the signal is
// emitted by hand for the dialog to react as it would to typing.
void ChooseFile(QWidget* dialog, const std::string& path) {
    auto* edit = Item<QLineEdit>(dialog, 30201);
    edit->setText(QString::fromStdString(path));
    emit edit->textEdited(edit->text());   // as typed
}

// setCurrentIndex does not emit activated, so it is emitted by hand. Index 0 is ";" and index 1 is
// "," in the cases below.
void ChooseSeparator(QWidget* dialog, int index) {
    auto* separator = Item<QComboBox>(dialog, 30206);
    separator->setCurrentIndex(index);
    emit separator->activated(index);
}

// The file, the separator (";" unless told) and the names line, then the
// automatic assignment, as a user sets up most imports.
void PrepareImport(QWidget* dialog, const std::string& path, int separator = 0) {
    ChooseFile(dialog, path);
    ChooseSeparator(dialog, separator);
    // click toggles the check box, so this depends on it starting unchecked; the description test
    // expects it checked after PrepareImport.
    Item<QCheckBox>(dialog, 30205)->click();
    Item<QPushButton>(dialog, 30203)->click();
}

// The assignment grid as it shows: each field's chosen entry, and the
// entries offered (those of the first field).
QComboBox* Choice(QWidget* dialog, int row) {
    auto* table = Item(dialog, 31009)->findChild<QTableWidget*>();
    return table != nullptr ? qobject_cast<QComboBox*>(table->cellWidget(row, 1)) : nullptr;
}
// Collects rows until the first row without a combo box. Index 0 is the empty entry of
// kBookingColumns, so 0 means no column assigned.
std::vector<int> Assignments(QWidget* dialog) {
    std::vector<int> chosen;
    for (int row = 0; QComboBox* combo = Choice(dialog, row); ++row) chosen.push_back(combo->currentIndex());
    return chosen;
}
// Gives an empty list when the grid has no first row.
QStringList ColumnEntries(QWidget* dialog) {
    QStringList entries;
    if (QComboBox* combo = Choice(dialog, 0))
        for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
    return entries;
}

// Entry 0 is empty, followed by the six names of the test files' first line, in file order.
const QStringList kBookingColumns = {"", "Resource", "Task", "Start date", "Start time", "End date", "End time"};
// Eight fields: field i gets entry i for the six file columns, and the last two stay 0 because the
// file has no seventh or eighth column. A file with a seventh column, as in the spreadsheet test,
// gives {1, 2, 3, 4, 5, 6, 7, 0}.
const std::vector<int> kAutoAssigned = {1, 2, 3, 4, 5, 6, 0, 0};

struct BookingFacts {
    std::string resource, task, text;
    int startDay, startMinutes, endDay, endMinutes, flag;
    // The defaulted comparison checks every member in order, so whole vectors of bookings compare
    // with EXPECT_EQ and print which entry differs.
    bool operator==(const BookingFacts&) const = default;
};

// Copies each booking's resource and task names and its values into plain facts, so a snapshot
// taken before an import or undo keeps its values afterwards.
std::vector<BookingFacts> Bookings(CPlanData* data) {
    std::vector<BookingFacts> all;
    for (int i = 0; i < data->bookings->GetCount(); ++i) {
        CBooking* b = data->bookings->GetAt(i);
        all.push_back({b->resource->name, b->task->name, b->text, b->startDay, b->startMinutes, b->endDay,
                       b->endMinutes, b->flag});
    }
    return all;
}

class ImportPluginTest : public ::testing::Test {
protected:
    // Settings are cleared before the program starts and again after it exits, so a setting a test
    // sets with SetSetting does not reach the next test. An assertion failing here ends the test
    // before its body runs.
    void SetUp() override {
        SettingsStore().Clear();
        dir.Substitute("Import.plugin", QEL_IMPORT_PLUGIN);
        app = std::make_unique<CMainApp>(dir.Environment());
        ASSERT_TRUE(app->InitInstance());
        frame = app->MainFrame();
        data = app->Data();
    }
    void TearDown() override {
        app->ExitInstance();
        SettingsStore().Clear();
    }
    // The File menu is taken as the first menu of the menu bar.
    QMenu* FileMenu() { return frame->menuBar()->actions().front()->menu(); }
    // Finds the submenu by its exact text, mnemonic included; null when there is none.
    QMenu* ImportMenu() {
        for (QAction* item : FileMenu()->actions())
            if (item->menu() != nullptr && item->text() == "&Import") return item->menu();
        return nullptr;
    }
    // Each call commits one transaction named "Add", which is the undo step the undo test expects
    // to see again once the import is undone. A failed assertion returns from here, and the test
    // then goes on.
    void Add(const char* resource, const char* task) {
        ASSERT_EQ(data->BeginTransaction("Add"), kDataOk);
        CResource* r = data->resources->Create();
        r->SetName(resource);
        ASSERT_EQ(data->resources->Add(r), kDataOk);
        CTask* t = data->tasks->Create();
        t->SetName(task);
        ASSERT_EQ(data->tasks->Add(t), kDataOk);
        ASSERT_EQ(data->CommitTransaction(), kDataOk);
    }
    // Runs the bookings import command through the steps; the last closes
    // the dialog.
    void InBookingsDialog(std::deque<ModalScript::Step> steps) {
        ModalScript script(std::move(steps));
        // The third command of the submenu, which the menu test shows to be "&Bookings...".
        QAction* item = ImportMenu()->actions().at(2);
        // The commands' enabled state is brought up to date when the File menu is about to show,
        // as the read-only test relies on, so it is emitted before checking.
        emit FileMenu()->aboutToShow();
        ASSERT_TRUE(item->isEnabled());
        // trigger returns only when the dialog's modal loop ends; all of the script's steps run
        // inside it.
        item->trigger();
        EXPECT_TRUE(script.Done());
    }
    // Runs the bookings import on path; the dialog takes the file, the
    // names line and the automatic assignment, then imports.
    void ImportBookings(const std::string& path, std::deque<ModalScript::Step> afterOk) {
        std::deque<ModalScript::Step> steps;
        steps.push_back({"Import Bookings", [path](QWidget* dialog) {
            PrepareImport(dialog, path);
            QPushButton* ok = Item<QPushButton>(dialog, ui::IDOK);
            // The click is queued, so this step returns first and the steps in afterOk can take
            // what the import opens.
            Later([ok] { ok->click(); });
        }});
        // The caller's steps run in their given order between the OK click and the final close.
        for (auto& step : afterOk) steps.push_back(std::move(step));
        // The dialog stays open after an import.
        steps.push_back({"Import Bookings", Close});
        InBookingsDialog(std::move(steps));
    }
    // Binary mode writes the bytes unchanged, so CR LF endings and byte-order marks reach the file
    // as given.
    std::string WriteFile(const char* name, const std::string& bytes) {
        const std::string path = dir.Path() + name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
    // A good and a broken booking line, after the names line.
    std::string WriteBrokenFile() {
        return WriteFile("broken.txt",
                         "Resource;Task;Start date;Start time;End date;End time\n"
                         "Crane;Lift;20240311;08:00;20240311;12:30\n"
                         "crane;Lift;31.2.2024;08:00;20240311;12:30\n");
    }

    apptest::ProgramDirectory dir;
    std::unique_ptr<CMainApp> app;
    CMainFrame* frame = nullptr;
    CPlanData* data = nullptr;
};

TEST_F(ImportPluginTest, SubmenuStandsBeforeExportWithThreeCommands) {
    const QList<QAction*> items = FileMenu()->actions();
    // Export is found by the command id kept in its action's data, not by its text.
    auto exportItem = std::find_if(items.begin(), items.end(),
                                   [](QAction* a) { return a->data().toUInt() == app_ids::ID_EXPORT; });
    ASSERT_NE(exportItem, items.end());
    // Export must not be the first entry, so the entry before it can be dereferenced.
    ASSERT_NE(exportItem, items.begin());
    QMenu* submenu = (*(exportItem - 1))->menu();
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu, ImportMenu());
    QStringList texts;
    for (QAction* a : submenu->actions()) {
        texts << a->text();
        // Each import command has an id in the plugins' command range.
        EXPECT_GE(a->data().toUInt(), PLUGIN_COMMAND_FIRST_ID);
    }
    EXPECT_EQ(texts, (QStringList{"&Resources...", "&Tasks...", "&Bookings..."}));
}

// The dialog of each import command: Alt and a letter leads to one control.
TEST_F(ImportPluginTest, EachLetterOfTheDialogsLeadsToOneControl) {
    emit FileMenu()->aboutToShow();
    for (QAction* command : ImportMenu()->actions()) {
        SCOPED_TRACE(command->text().toStdString());
        // The optional stays empty when no dialog comes, so the check below fails instead of
        // passing on an empty set of repeats.
        std::optional<dlgtest::MnemonicTexts> repeats;
        // The handler is set before trigger, so it takes the dialog as its modal loop starts.
        dlgtest::WhenModal<QDialog>([&repeats](QDialog* dialog) {
            repeats = dlgtest::RepeatedMnemonics(*dialog);
            dialog->reject();
        });
        command->trigger();
        EXPECT_EQ(repeats, dlgtest::MnemonicTexts{});
    }
}

TEST_F(ImportPluginTest, CommandsAreDisabledOnAReadOnlyDocument) {
    ui::ScriptedPrompts prompts;
    emit FileMenu()->aboutToShow();
    // On the new document every import command is enabled.
    for (QAction* a : ImportMenu()->actions()) EXPECT_TRUE(a->isEnabled());

    const std::string path = dir.Path() + "locked.qel";
    // The document is saved with two passwords; opening it with the second, "beta", is what leaves
    // it write-protected, as the assertion after opening checks.
    ASSERT_EQ(dlgtest::SaveProtected(data, path, "alpha", "beta"), kDataOk);
    // A new document comes first, so the protected file is opened in its place.
    frame->OnCommand(app_ids::ID_FILE_NEW);
    dlgtest::WhenModal<CPasswordEntryDlg>([](CPasswordEntryDlg* dialog) {
        static_cast<QLineEdit*>(dialog->GetDlgItem(IDC_PASSWORD_ENTRY))->setText("beta");
        dialog->accept();
    });
    ASSERT_TRUE(frame->Files().OpenDocument(path));
    ASSERT_TRUE(data->properties->IsWriteProtected());
    emit FileMenu()->aboutToShow();
    for (QAction* a : ImportMenu()->actions()) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(ImportPluginTest, ImportThroughTheDialogIsOneUndoStep) {
    // ImportUndo is set to "1" before the import; the undo checks below expect the whole import to
    // come back as one step.
    SetSetting("ImportUndo", "1");
    Add("Crane", "Lift");
    Add("Digger", "Dig");
    const std::vector<BookingFacts> before = Bookings(data);
    // The file uses CR LF, times with and without a leading zero, and an empty text and flag on
    // its last line.
    const std::string file = WriteFile("bookings.txt",
                                       "Resource;Task;Start date;Start time;End date;End time;Text;Flag\r\n"
                                       "Crane;Lift;20240311;08:00;20240311;12:30;North gate;no\r\n"
                                       "Digger;Dig;20240312;7:15;20240313;16:00;;\r\n");
    ImportBookings(file, {
        {"", [](QWidget* box) {
            auto* question = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(question->text().toStdString(), plat::LoadResString(ids::IMPORT_CONFIRM));
            ClickButton(question, QMessageBox::Yes);
        }},
        {"", [](QWidget* box) {
            auto* done = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(done, nullptr);
            EXPECT_EQ(done->text().toStdString(), "2 records were imported.");
            ClickButton(done, QMessageBox::Ok);
        }},
    });

    std::vector<BookingFacts> expected = before;
    // Times become minutes after midnight: 08:00 gives 480 and 12:30 gives 750. The flag "no" is
    // stored as 0.
    expected.push_back({"Crane", "Lift", "North gate", CDate(11, 3, 2024).GetJulianDay(), 480,
                        CDate(11, 3, 2024).GetJulianDay(), 750, 0});
    // 7:15 gives 7 × 60 + 15 = 435 and 16:00 gives 960; the empty flag is stored as 1 and the
    // empty text stays empty.
    expected.push_back({"Digger", "Dig", "", CDate(12, 3, 2024).GetJulianDay(), 435,
                        CDate(13, 3, 2024).GetJulianDay(), 960, 1});
    EXPECT_EQ(Bookings(data), expected);
    EXPECT_EQ(frame->Action(app_ids::ID_UNDO)->text().toStdString(), "&Undo Import\tCtrl+Z");

    frame->OnCommand(app_ids::ID_UNDO);
    EXPECT_EQ(Bookings(data), before) << "one undo takes the whole import back";
    // Undo leaves the two resources added before, since the import created none.
    EXPECT_EQ(data->resources->GetCount(), 2);
    // With the import undone, the next undo step is the last Add again.
    EXPECT_EQ(frame->Action(app_ids::ID_UNDO)->text().toStdString(), "&Undo Add\tCtrl+Z");
}

TEST_F(ImportPluginTest, BrokenFileShowsTheErrorListAndImportsNothing) {
    Add("Crane", "Lift");
    const std::string file = WriteBrokenFile();
    const std::vector<BookingFacts> before = Bookings(data);
    ImportBookings(file, {{"Import Errors", [](QWidget* list) {
        auto* table = list->findChild<QTableWidget*>();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rowCount(), 2);
        EXPECT_EQ(table->item(0, 1)->text().toStdString(), "3");
        EXPECT_EQ(table->item(0, 2)->text().toStdString(), "Start date");
        EXPECT_EQ(table->item(1, 1)->text().toStdString(), "3");
        EXPECT_EQ(table->item(1, 3)->text().toStdString(), "crane");
        Later([list] { static_cast<QDialog*>(list)->reject(); });
    }}});
    // A file with any error leaves the bookings exactly as they were.
    EXPECT_EQ(Bookings(data), before);
}

// The cell's text fits the cell on the lines it takes, and the cell lies
// within the list as it opened, so nothing of it is cut.
void ExpectShownWhole(QTableWidget* table, int row, int column) {
    const QRect cell = table->visualRect(table->model()->index(row, column));
    EXPECT_GE(cell.left(), 0);
    EXPECT_LE(cell.right(), table->viewport()->width());
    // Item views keep this margin on each side of a cell's text.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    // The text is wrapped at the cell's width less the margin on both sides, inside a rect 1 << 20
    // = 1048576 pixels high, so the height returned is that of every wrapped line.
    const QRect text = table->fontMetrics().boundingRect(QRect(0, 0, cell.width() - 2 * margin, 1 << 20),
                                                         Qt::TextWordWrap, table->item(row, column)->text());
    EXPECT_GE(cell.height(), text.height()) << table->item(row, column)->text().toStdString();
}

// A spreadsheet quotes a value that holds the separator; without quoting
// the line has one field more than the names line, and the value's first
// piece opens a quote it does not close. The error list names the line and
// both pieces, each message shown whole, and nothing is imported.
TEST_F(ImportPluginTest, SpreadsheetValueWithTheSeparatorIsListedNotCut) {
    Add("Crane", "Lift");
    struct Case {
        const char* file;
        int separator;
        QString piece, beyond;
    };
    const Case cases[] = {
        {"spreadsheet-comma.csv", 1, "\"Imported B", " with comma\""},
        {"spreadsheet-semicolon.csv", 0, "\"Imported B", " with semicolon\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // These files come from IMPORT_FILES_DIR, not from the test's own directory.
        const std::string file = std::string(IMPORT_FILES_DIR) + "/" + c.file;
        std::vector<QStringList> rows;
        InBookingsDialog({{"Import Bookings",
                           [&](QWidget* dialog) {
                               PrepareImport(dialog, file, c.separator);
                               // The names line has seven columns here, so the automatic
                               // assignment fills fields 1 to 7 and leaves the eighth at 0.
                               EXPECT_EQ(Assignments(dialog), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
                               QPushButton* ok = Item<QPushButton>(dialog, ui::IDOK);
                               Later([ok] { ok->click(); });
                           }},
                          {"Import Errors",
                           [&rows](QWidget* list) {
                               auto* table = list->findChild<QTableWidget*>();
                               ASSERT_NE(table, nullptr);
                               for (int r = 0; r < table->rowCount(); ++r) {
                                   QStringList row;
                                   // Columns 1 to 4 of each row are taken, and column 4, the
                                   // message, is the one checked to show whole.
                                   for (int column = 1; column < 5; ++column) row << table->item(r, column)->text();
                                   rows.push_back(row);
                                   ExpectShownWhole(table, r, 4);
                               }
                               Later([list] { static_cast<QDialog*>(list)->reject(); });
                           }},
                          {"Import Bookings", Close}});
        const auto message = [](unsigned id) { return QString::fromStdString(plat::LoadResString(id)); };
        // The first error has no field name, since the extra piece lies beyond every named column;
        // the second names "Text", where the piece that opens the quote lands.
        EXPECT_EQ(rows, (std::vector<QStringList>{{"3", "", c.beyond, message(ids::IMPORT_MORE_FIELDS)},
                                                  {"3", "Text", c.piece, message(ids::IMPORT_QUOTED_VALUE)}}));
        EXPECT_EQ(data->bookings->GetCount(), 0);
    }
}

// The preview shows the lines as the import splits them; a line that holds
// a cut quoted value has its number and the piece marked, and a note says
// why. Quotes that cut nothing are shown as any other text, unmarked.
TEST_F(ImportPluginTest, PreviewMarksTheCutQuotedValue) {
    const QString message = QString::fromStdString(plat::LoadResString(ids::IMPORT_QUOTED_VALUE));
    struct Case {
        const char* what;
        std::string text;
        QStringList notes;
        std::vector<QStringList> marked;   // per line: the texts marked
    };
    const std::string names = "Resource;Task;Start date;Start time;End date;End time;Text\n";
    const std::string morning = "Crane;Lift;20240311;08:00;20240311;12:30;";
    const Case cases[] = {
        {"cut", names + morning + "Plain\n" + morning + "\"Teil A; Teil B\"\n", {message}, {{}, {"3", "\"Teil A"}}},
        {"balanced", names + morning + "\"Halle 3\"\n", {}, {{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = WriteFile("preview.txt", c.text);
        QStringList notes;
        std::vector<QStringList> marked;
        InBookingsDialog({{"Import Bookings",
                           [file](QWidget* dialog) {
                               PrepareImport(dialog, file);
                               QPushButton* preview = Item<QPushButton>(dialog, 30003);
                               Later([preview] { preview->click(); });
                           }},
                          {"Import Preview",
                           [&](QWidget* list) {
                               // Every label of the preview is collected, so any label text other
                               // than the expected notes fails the check.
                               for (QLabel* label : list->findChildren<QLabel*>()) notes << label->text();
                               auto* table = list->findChild<QTableWidget*>();
                               ASSERT_NE(table, nullptr);
                               for (int r = 0; r < table->rowCount(); ++r) {
                                   QStringList texts;
                                   for (int column = 1; column < table->columnCount(); ++column) {
                                       const QTableWidgetItem* item = table->item(r, column);
                                       // Only cells with a tooltip count as marked; each must
                                       // carry the quote message and be drawn red.
                                       if (item == nullptr || item->toolTip().isEmpty()) continue;
                                       EXPECT_EQ(item->toolTip(), message);
                                       EXPECT_EQ(item->foreground().color(), QColor(Qt::red));
                                       texts << item->text();
                                   }
                                   marked.push_back(texts);
                               }
                               Later([list] { static_cast<QDialog*>(list)->reject(); });
                           }},
                          {"Import Bookings", Close}});
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(marked, c.marked);
    }
}

// The automatic assignment keeps a column the user chose for a field unless
// "ImportAutoSkipExisting" says otherwise.
TEST_F(ImportPluginTest, AutomaticAssignmentKeepsTheUsersChoiceUnlessTold) {
    const std::string file = WriteFile("bookings.txt",
                                       "Resource;Task;Start date;Start time;End date;End time\n"
                                       "Crane;Lift;20240311;08:00;20240311;12:30\n");
    struct Case {
        const char* setting;   // nullptr: not set
        std::vector<int> assigned;
    };
    // Unset and "1" both keep the user's choice for field 1 (entry 2) and assign the others; only
    // "0" reassigns field 1 to entry 1.
    const Case cases[] = {
        {nullptr, {2, 2, 3, 4, 5, 6, 0, 0}},
        {"1", {2, 2, 3, 4, 5, 6, 0, 0}},
        {"0", kAutoAssigned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting != nullptr ? c.setting : "not set");
        // The setting persists from one case to the next within this test, so the unset case must
        // come first, while SetUp's clearing still holds.
        if (c.setting != nullptr) SetSetting("ImportAutoSkipExisting", c.setting);
        InBookingsDialog({{"Import Bookings", [&](QWidget* dialog) {
            // The queued close runs after the rest of this step, so every check below sees the
            // open dialog.
            Close(dialog);
            ChooseFile(dialog, file);
            ChooseSeparator(dialog, 0);
            Item<QCheckBox>(dialog, 30205)->click();
            QComboBox* resource = Choice(dialog, 0);
            ASSERT_NE(resource, nullptr);
            resource->setCurrentIndex(2);   // "Task", as the user picks it
            emit resource->activated(2);
            // The automatic assignment runs only after the user's choice has been made.
            Item<QPushButton>(dialog, 30203)->click();
            EXPECT_EQ(Assignments(dialog), c.assigned);
        }}});
    }
}

// A file read with the wrong separator has errors on every line: the list
// shows the first ones and says how many there were.
TEST_F(ImportPluginTest, ErrorListSaysHowManyErrorsThereWereInAll) {
    Add("Crane", "Lift");
    std::string text = "Resource;Task;Start date;Start time;End date;End time\n";
    // Read with ";", each of the 1700 comma lines is one field, which the expected total of 10200
    // = 1700 × 6 errors shows to be six errors per line.
    for (int i = 0; i < 1700; ++i) text += "Crane,Lift,20240311,08:00,20240311,12:30\n";
    const std::string file = WriteFile("commas.txt", text);
    ImportBookings(file, {{"Import Errors", [](QWidget* list) {
        auto* table = list->findChild<QTableWidget*>();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rowCount(), 10000);
        EXPECT_EQ(table->item(0, 1)->text(), "2");
        EXPECT_EQ(table->item(9999, 1)->text(), "1668");
        QStringList labels;
        for (QLabel* label : list->findChildren<QLabel*>()) labels << label->text();
        EXPECT_EQ(labels, QStringList{"The file has 10200 errors in all; the first 10000 are listed."});
        // A page of lines at once, not a peephole.
        EXPECT_GE(table->viewport()->height(), 15 * table->verticalHeader()->defaultSectionSize());
        Later([list] { static_cast<QDialog*>(list)->reject(); });
    }}});
    EXPECT_EQ(data->bookings->GetCount(), 0);
}

// The names of the first line as the user sees them, in every form of UTF-16.
TEST_F(ImportPluginTest, Utf16FilesGiveTheirColumnNames) {
    const std::string text = "Resource;Task;Start date;Start time;End date;End time\nCrane;Lift\n";
    struct Case {
        const char* what;
        bool bigEndian, crlf;
    };
    const Case cases[] = {
        {"little-endian, LF", false, false},
        {"little-endian, CR LF", false, true},
        {"big-endian, LF", true, false},
        {"big-endian, CR LF", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString lines = QString::fromStdString(text);
        // CR LF is made in the text before encoding, so every line ending is UTF-16 as well.
        if (c.crlf) lines.replace("\n", "\r\n");
        const QStringConverter::Encoding encoding = c.bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE;
        // WriteBom puts the byte-order mark of the chosen byte order first in the file.
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = encoder.encode(lines);
        const std::string file = WriteFile("utf16.txt", bytes.toStdString());
        InBookingsDialog({{"Import Bookings", [file](QWidget* dialog) {
            Close(dialog);   // once the step is done
            PrepareImport(dialog, file);
            EXPECT_EQ(ColumnEntries(dialog), kBookingColumns);
            // Each of the four encodings must give the same names and the same automatic
            // assignment as a plain file.
            EXPECT_EQ(Assignments(dialog), kAutoAssigned);
        }}});
    }
}

// A description is checked against the file before anything changes; one
// that does not fit leaves the separator, the names line and every
// assignment as they were.
TEST_F(ImportPluginTest, DescriptionThatDoesNotFitChangesNothing) {
    const std::string file = WriteFile("bookings.txt",
                                       "Resource;Task;Start date;Start time;End date;End time\n"
                                       "Crane;Lift;20240311;08:00;20240311;12:30\n");
    const std::string head = "[Description]\nName=Bookings\n";
    const std::string eight = "Field Count=8\n[Field Assignment]\n";
    struct Case {
        const char* what;
        std::string description;
        bool fits;
        int separator;
        bool names;
        std::vector<int> assignments;
    };
    // A ValueN line gives field N a zero-based column, shown as entry column + 1, and -1 means
    // none. So Value1=5 shows as 6, Value2=0 as 1 and Value8=1 as 2. Value1=6 asks for a seventh
    // column of a six-column file, Value2=-2 lies below -1, Value1=1 asks for a second column of
    // the one column the file has at ",", and the tasks description has two fields, not eight.
    const Case cases[] = {
        {"a column past the file's", head + "Separator=;\nFieldname in first line=Yes\n" + eight + "Value1=6\n",
         false, 0, true, kAutoAssigned},
        {"a column below -1", head + "Separator=;\nFieldname in first line=Yes\n" + eight + "Value2=-2\n", false,
         0, true, kAutoAssigned},
        {"the file has one column at ','", head + "Separator=,\nFieldname in first line=No\n" + eight + "Value1=1\n",
         false, 0, true, kAutoAssigned},
        {"a tasks description", head + "Separator=;\nField Count=2\n[Field Assignment]\nValue1=0\n", false, 0, true,
         kAutoAssigned},
        {"fits", head + "Separator=;\nFieldname in first line=Yes\n" + eight + "Value1=5\nValue2=0\nValue8=1\n", true,
         0, true, {6, 1, 0, 0, 0, 0, 0, 2}},
        {"fits at ','", head + "Separator=,\nFieldname in first line=No\n" + eight + "Value7=0\n", true, 1, false,
         {0, 0, 0, 0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string description = WriteFile("case.imd", c.description);
        ui::ScriptedPrompts prompts;
        prompts.AnswerFile(description);
        InBookingsDialog({{"Import Bookings", [&](QWidget* dialog) {
            Close(dialog);
            PrepareImport(dialog, file);
            // Every case starts from the same automatic assignment, which the cases that do not
            // fit must keep.
            ASSERT_EQ(Assignments(dialog), kAutoAssigned);
            Item<QPushButton>(dialog, 30005)->click();
            EXPECT_EQ(Item<QComboBox>(dialog, 30206)->currentIndex(), c.separator);
            EXPECT_EQ(Item<QCheckBox>(dialog, 30205)->isChecked(), c.names);
            EXPECT_EQ(Assignments(dialog), c.assignments);
            if (!c.fits) {
                // After a description that does not fit, the entries offered are still those of
                // the file read at ";" with its names line.
                EXPECT_EQ(ColumnEntries(dialog), kBookingColumns);
            }
        }}});
        std::vector<std::string> messages;
        // Only message prompts are collected; a description that does not fit must raise exactly
        // one, the mismatch message, and one that fits raises none.
        for (const auto& asked : prompts.asked())
            if (asked.kind == ui::ScriptedPrompts::Kind::Message) messages.push_back(asked.text);
        EXPECT_EQ(messages, c.fits ? std::vector<std::string>{}
                                   : std::vector<std::string>{plat::LoadResString(ids::IMPORT_DESCRIPTION_MISMATCH)});
        EXPECT_TRUE(prompts.allAnswered());
    }
}

// Saved over a description that editors each marked with a byte-order mark,
// the description loads back as saved.
TEST_F(ImportPluginTest, DescriptionSavedOverMarkedFileLoadsBack) {
    const std::string file = WriteFile("bookings.txt",
                                       "Resource;Task;Start date;Start time;End date;End time\n"
                                       "Crane;Lift;20240311;08:00;20240311;12:30\n");
    // The description starts with two UTF-8 byte-order marks, uses CR LF, and differs from the
    // dialog's state: "," with no names line, and field 1 at column 0.
    const std::string description = WriteFile("marked.imd",
                                              "\xEF\xBB\xBF\xEF\xBB\xBF[Description]\r\nName=Bookings\r\n"
                                              "Separator=,\r\nFieldname in first line=No\r\nField Count=8\r\n"
                                              "[Field Assignment]\r\nValue1=0\r\n");
    ui::ScriptedPrompts prompts;
    // Two file answers, both the same path: the description is first saved over the marked file
    // and then loaded back from it.
    prompts.AnswerFile(description);
    prompts.AnswerFile(description);
    InBookingsDialog({{"Import Bookings", [&](QWidget* dialog) {
        Close(dialog);
        PrepareImport(dialog, file);
        Item<QPushButton>(dialog, 30004)->click();
        // After the save, the separator is changed so that the state loaded back can be told apart
        // from the state in the dialog.
        ChooseSeparator(dialog, 2);   // the columns are offered anew, none assigned
        ASSERT_EQ(Assignments(dialog), std::vector<int>(8, 0));
        Item<QPushButton>(dialog, 30005)->click();
        // What loads back is the state saved (";", the names line, the automatic assignment), not
        // what the marked file held before.
        EXPECT_EQ(Item<QComboBox>(dialog, 30206)->currentIndex(), 0);
        EXPECT_TRUE(Item<QCheckBox>(dialog, 30205)->isChecked());
        EXPECT_EQ(Assignments(dialog), kAutoAssigned);
    }}});
    // Exactly the two file prompts were asked and answered, and none of them was a message.
    EXPECT_EQ(prompts.asked().size(), 2u);
    EXPECT_TRUE(prompts.allAnswered());
    for (const auto& asked : prompts.asked()) EXPECT_NE(asked.kind, ui::ScriptedPrompts::Kind::Message) << asked.text;
}

// The column widths of the preview and the error list far out of range, read
// from the program's settings file: both lists open with their lines.
class ImportListWidthTest : public ImportPluginTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The settings file is written before the base SetUp starts the program, so the widths are
        // read as it starts.
        const std::string value = GetParam();
        dir.WriteSettings("ImportPreviewColumnWidth=" + value + "\nImportErrorDlgColumnWidth=" + value + "\n");
        ImportPluginTest::SetUp();
    }
};

TEST_P(ImportListWidthTest, PreviewAndErrorListOpen) {
    Add("Crane", "Lift");
    const std::string file = WriteBrokenFile();
    // Builds a step action that expects a list with count rows and then closes it.
    const auto lines = [](int count) {
        return [count](QWidget* list) {
            auto* table = list->findChild<QTableWidget*>();
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->rowCount(), count);
            Later([list] { static_cast<QDialog*>(list)->reject(); });
        };
    };
    // The same dialog opens the preview first and, once that is closed, imports with OK and shows
    // the error list.
    InBookingsDialog({{"Import Bookings",
                       [file](QWidget* dialog) {
                           PrepareImport(dialog, file);
                           QPushButton* preview = Item<QPushButton>(dialog, 30003);
                           Later([preview] { preview->click(); });
                       }},
                      {"Import Preview", lines(2)},
                      {"Import Bookings",
                       [](QWidget* dialog) {
                           QPushButton* ok = Item<QPushButton>(dialog, ui::IDOK);
                           Later([ok] { ok->click(); });
                       }},
                      {"Import Errors", lines(2)},
                      {"Import Bookings", Close}});
}

INSTANTIATE_TEST_SUITE_P(FarOutOfRange, ImportListWidthTest,
                         ::testing::Values("-2147483648", "-1", "0", "2147483647", "NaN", "1e300"));

}  // namespace
