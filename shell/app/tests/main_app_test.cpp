/*
 * Drives the planner application through its real start-up, window, commands and exit, and checks
 * what users and plugins would see. apptest::ProgramDirectory supplies a throwaway program folder
 * whose test plugin writes each callback as a trace line, and ui::ScriptedPrompts records every
 * message box and file dialog and returns queued answers. dlgtest::WhenModal callbacks fill in and
 * close the dialogs, and each is armed before the command that opens its dialog. MainAppTest
 * clears the settings store around every test. MainFrameTest starts a CMainApp in SetUp and exits
 * it in TearDown, PluginCommandsTest lets the plugin register commands and reports first, and
 * RestartTest runs its tests once for the profile and once for an INI file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QPrinter>
#include <QScreen>
#include <QKeyEvent>

#include "app_fixture.h"
#include "app_ids.h"
#include "booking_clipboard.h"
#include "booking_ids.h"
#include "data_library.h"
#include "filter_dialog.h"
#include "filter_ids.h"
#include "main_app.h"
#include "main_frame.h"
#include "main_toolbar.h"
#include "main_view.h"
#include "item_dialogs.h"
#include "password_dialogs.h"
#include "plan_data.h"
#include "plat/files.h"
#include "plat/resource_strings.h"
#include "plugin_api.h"
#include "settings_store.h"
#include "string_ids.h"
#include "ui/key_codes.h"
#include "ui/scripted_prompts.h"
#include "ui/win_types.h"
#include "user_profile.h"
#include "when_modal.h"
#include "working_time_dialog.h"
#include "option_dialogs.h"
#include "option_ids.h"
#include "print_setup_dialog.h"
#include "print_setup_ids.h"
#include "print_setup_values.h"
#include "plat/version_block.h"
#include <QLabel>
#include <QCheckBox>
#include "working_time_ids.h"
#include "controls_api.h"
#include "support/locale_names.h"
#include "support/paths.h"
#include "ui/message.h"

namespace {

using Lines = std::vector<std::string>;

// Base fixture for the tests that build their own CMainApp. Its prompts member gathers the message
// boxes and file dialogs that the tests then read through asked().
class MainAppTest : public ::testing::Test {
protected:
    // The settings are cleared on both sides of every test, so a value written through SetSetting
    // in one test cannot show up in GetSetting in the next.
    void SetUp() override { SettingsStore().Clear(); }
    void TearDown() override { SettingsStore().Clear(); }
    // Tests queue answers here with AnswerMessage and AnswerFile, then compare asked() with the
    // texts and icon bits they expect.
    ui::ScriptedPrompts prompts;
};

// Checks the full plugin call sequence from loading to the first view change, then the shorter
// sequence at exit.
TEST_F(MainAppTest, StartUpAndExitCallThePluginsInOrder) {
    apptest::ProgramDirectory dir;
    CMainApp app(dir.Environment());
    // ASSERT stops the test here if the start failed, because every later check reads the main
    // frame.
    ASSERT_TRUE(app.InitInstance());
    // The plugins make their view windows inside the main view.
    EXPECT_EQ(dir.Trace(), (Lines{"PluginInfo", "Start data", "LoadSettings ", "Initialized", "Register",
                                  "WindowInit CMainFrame CQEL2View in frame", "ToolbarInit toolbar",
                                  "MenuInit menu", "SettingsChanged", "ViewChanged 0"}));
    // The views fill the window; the print preview takes their place while it shows.
    EXPECT_EQ(app.MainFrame()->View()->window(), static_cast<QWidget*>(app.MainFrame()));
    // The view must be visible inside the frame itself, not in a separate top-level window.
    EXPECT_TRUE(app.MainFrame()->View()->isVisibleTo(app.MainFrame()));
    EXPECT_EQ(app.MainFrame()->View()->objectName(), "CQEL2View");
    // The active view is stored as the setting "0", which matches the "ViewChanged 0" entry at the
    // end of the start trace.
    EXPECT_EQ(GetSetting("ViewActive"), "0");
    EXPECT_EQ(app.ProductName(), "QEL2");
    // A normal start with every library present shows no message box.
    EXPECT_TRUE(prompts.asked().empty());

    // The start entries are cleared so that the next comparison sees only what closing and exiting
    // add.
    dir.ClearTrace();
    // close() returns true here with no scripted answer, because the untouched new document asks
    // nothing before it closes.
    EXPECT_TRUE(app.MainFrame()->close());
    // An exit writes exactly two trace lines: the settings save and the exit call. In the exit
    // call the plugin already finds the filter gone.
    app.ExitInstance();
    // The clipboard, the filter and the history are gone before the plugins hear of the exit.
    EXPECT_EQ(dir.Trace(), (Lines{"SaveSettings  1", "Exit filter gone"}));
    app.ExitInstance();   // a second exit finds nothing left to free
}

// Leaves out each required library in turn and expects one stop message that names it. The
// resource library is the exception, with its own fixed text.
TEST_F(MainAppTest, MissingLibraryEndsStartUpWithItsName) {
    // leftOut is the file the program directory is built without. message is the exact text of the
    // single prompt that ends the start.
    struct Case {
        const char* leftOut;
        std::string message;
    } cases[] = {
        {"libQELRes.so", "Resource file not found."},
        {"libControls.so", "The library \"libControls.so\" could not be loaded."},
        {"libData.so", "The library \"libData.so\" could not be loaded."},
        {"libReportDocument.so", "The library \"libReportDocument.so\" could not be loaded."},
    };
    // Every case needs a fresh directory and a fresh app, because one failed start must not affect
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftOut);
        // The directory is built without the named file, so InitInstance meets that gap while
        // loading.
        apptest::ProgramDirectory dir({c.leftOut});
        // This local object hides the fixture's member, so each case's asked() list starts empty
        // and size 1 counts only this case's prompt.
        ui::ScriptedPrompts prompts;
        CMainApp app(dir.Environment());
        EXPECT_FALSE(app.InitInstance());
        // ASSERT rather than EXPECT, because the text and type checks below index element 0.
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.asked()[0].text, c.message);
        // MB_ICONMASK keeps only the icon bits of the type, so the check ignores which buttons the
        // box has.
        EXPECT_EQ(prompts.asked()[0].type & ui::MB_ICONMASK, ui::MB_ICONSTOP);
        // ExitInstance is still called after the failed start, and must not depend on a start that
        // completed.
        app.ExitInstance();
        EXPECT_TRUE(dir.Trace().empty());   // no plugin was loaded
    }
}

// A library that is present but lacks the entry the program looks up gets a message different from
// the "could not be loaded" one.
TEST_F(MainAppTest, LibraryWithoutItsEntryEndsStartUp) {
    for (const char* name : {"libData.so", "libReportDocument.so"}) {
        SCOPED_TRACE(name);
        apptest::ProgramDirectory dir;
        // The controls library is copied under the other library's name: the file loads, but its
        // contents are not what the program needs from that name.
        dir.Substitute(name, QEL_CONTROLS_LIBRARY);
        ui::ScriptedPrompts prompts;
        CMainApp app(dir.Environment());
        EXPECT_FALSE(app.InitInstance());
        ASSERT_EQ(prompts.asked().size(), 1u);
        // The library name is placed inside the fixed sentence, e.g. libData.so gives: The library
        // "libData.so" does not provide what the program needs.
        EXPECT_EQ(prompts.asked()[0].text,
                  std::string("The library \"") + name + "\" does not provide what the program needs.");
        app.ExitInstance();
    }
}

// A start file that does not exist is reported with a warning, but the start still succeeds with
// an empty document.
TEST_F(MainAppTest, MissingStartFileIsReportedAndANewDocumentStarts) {
    apptest::ProgramDirectory dir;
    AppEnvironment env = dir.Environment();
    // The path is the last of two arguments, and the message quotes it exactly as given.
    env.arguments = {"-x", "/nowhere/plan.qel"};
    CMainApp app(env);
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].text, "The file \"/nowhere/plan.qel\" was not found.");
    // An exclamation icon here, compared with the stop icon for a missing library, matches the
    // start carrying on.
    EXPECT_EQ(prompts.asked()[0].type & ui::MB_ICONMASK, ui::MB_ICONEXCLAMATION);
    // After the failed open there is neither a remembered start file nor a document file name.
    EXPECT_EQ(app.StartFile(), "");
    EXPECT_EQ(app.Data()->GetFileName(), "");
    app.ExitInstance();
}

// A plan saved by a first run is given by a relative name on the command line and opened by a
// second run.
TEST_F(MainAppTest, StartFileFromTheCommandLineOpens) {
    apptest::ProgramDirectory dir;
    const std::string plan = dir.Path() + "site.qel";
    {
        // The inner scope destroys the first app before the second is built, so the two instances
        // never coexist.
        CMainApp first(dir.Environment());
        ASSERT_TRUE(first.InitInstance());
        ASSERT_EQ(first.Data()->Save(plan.c_str()), kDataOk);
        first.ExitInstance();
    }
    // The first run's trace is cleared, so the search for "FileOpened 0" below can only match the
    // second run.
    dir.ClearTrace();
    AppEnvironment env = dir.Environment();
    // The bare name "site.qel" is resolved against startDirectory, which gives dir.Path() +
    // "site.qel", the same string that was saved.
    env.startDirectory = dir.Path();
    env.arguments = {"site.qel"};
    CMainApp app(env);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.StartFile(), plan);
    EXPECT_EQ(app.Data()->GetFileName(), plan);
    // The title shows only the file name, not the folder, in front of the program name.
    EXPECT_EQ(app.MainFrame()->windowTitle().toStdString(), "site.qel - QEL Planner");
    const Lines trace = dir.Trace();
    // Opening a file traces "FileOpened 0". File New traces "FileOpened 1" (see
    // ReplacedDocumentClearsTheFilterBeforeThePluginsHear).
    EXPECT_NE(std::find(trace.begin(), trace.end(), "FileOpened 0"), trace.end());
    app.ExitInstance();
}

// A folder given as the start file exists but cannot be read as a plan, so it gets a stop message
// instead of the not-found warning.
TEST_F(MainAppTest, FolderOnTheCommandLineCannotBeOpened) {
    apptest::ProgramDirectory dir;
    AppEnvironment env = dir.Environment();
    // The directory path itself is the only argument.
    env.arguments = {dir.Path()};
    CMainApp app(env);
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(prompts.asked().size(), 1u);
    // The wording differs from the missing-file case: "cannot be opened" rather than "was not
    // found".
    EXPECT_EQ(prompts.asked()[0].text, "The file \"" + dir.Path() + "\" cannot be opened.");
    EXPECT_EQ(prompts.asked()[0].type & ui::MB_ICONMASK, ui::MB_ICONSTOP);
    EXPECT_EQ(app.Data()->GetFileName(), "");
    app.ExitInstance();
}

// The main window of a started program.
class MainFrameTest : public MainAppTest {
protected:
    // The base SetUp runs first, so the settings are cleared before this test's settings file is
    // written for InitInstance to read.
    void SetUp() override {
        MainAppTest::SetUp();
        // settings is written before the app is constructed, so the start reads it. Derived
        // fixtures can set it before calling this SetUp.
        dir.WriteSettings(settings);
        app = std::make_unique<CMainApp>(dir.Environment());
        ASSERT_TRUE(app->InitInstance());
        frame = app->MainFrame();
        data = app->Data();
        // The start's trace lines are dropped, so each test compares only the callbacks its own
        // steps cause.
        dir.ClearTrace();
    }
    // The app exits before the base class clears the settings, so the settings that exit saves are
    // cleared too.
    void TearDown() override {
        app->ExitInstance();
        MainAppTest::TearDown();
    }
    // A key as the window system delivers it: offered to the shortcuts first,
    // then pressed unless the window let a shortcut take it. True when the
    // window kept the key from the shortcuts.
    bool Press(int key, Qt::KeyboardModifiers modifiers, unsigned scanCode = 0, bool shortcutTakesIt = false) {
        // Keys go to the widget with focus, or to the frame when no widget has it, like a real key
        // stroke.
        QWidget* focus = QApplication::focusWidget();
        QWidget* receiver = focus != nullptr ? focus : frame;
        // The ShortcutOverride event starts out ignored. A receiver that accepts it claims the key
        // for itself instead of letting a shortcut take it.
        QKeyEvent shortcut(QEvent::ShortcutOverride, key, modifiers, scanCode, 0, 0);
        // time_ grows by one for each Press. The KeyPress below reuses the same value, so both
        // events of one stroke carry one timestamp while separate strokes differ.
        shortcut.setTimestamp(++time_);
        shortcut.ignore();
        // Marked spontaneous so the event looks as if the window system sent it.
        // KeysBoundForAShortcutAreOfferedOnce compares this with a program-sent press.
        QSpontaneKeyEvent::setSpontaneous(&shortcut);
        // notify delivers straight to the receiver, without the event queue, so the result is
        // known as soon as the call returns.
        QApplication::instance()->notify(receiver, &shortcut);
        // When nobody claimed the key and the caller says a shortcut would take it, the key press
        // is never sent, as happens when a shortcut consumes the stroke.
        if (!shortcut.isAccepted() && shortcutTakesIt) return false;
        QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, 0, 0);
        press.setTimestamp(time_);
        QSpontaneKeyEvent::setSpontaneous(&press);
        QApplication::instance()->notify(receiver, &press);
        // The result reports only the override step: true when something, such as a plugin
        // consuming the key, kept the key from the shortcuts.
        return shortcut.isAccepted();
    }
    // Adds one resource in a transaction of its own, labelled with the UNDO_ADD_RESOURCE string,
    // so each call makes one undo step named "Add Resource".
    void AddResource(const char* name) {
        ASSERT_EQ(data->BeginTransaction(plat::LoadResString(ids::UNDO_ADD_RESOURCE).c_str()), kDataOk);
        CResource* resource = data->resources->Create();
        resource->SetName(name);
        ASSERT_EQ(data->resources->Add(resource), kDataOk);
        ASSERT_EQ(data->CommitTransaction(), kDataOk);
    }
    // The raw action text, with the & mnemonic marker and the tab-separated shortcut, e.g. "&Undo
    // Add Resource\tCtrl+Z".
    std::string ActionText(unsigned id) { return frame->Action(id)->text().toStdString(); }

    std::string settings;
    // Timestamp counter for Press. It starts at 0 for each test because every test gets a new
    // fixture.
    std::uint64_t time_ = 0;
    // Declared before app, so the app is destroyed before the directory it was started from.
    apptest::ProgramDirectory dir;
    std::unique_ptr<CMainApp> app;
    // frame and data belong to app and are only borrowed here. A test that starts a new app must
    // fetch both again.
    CMainFrame* frame = nullptr;
    CPlanData* data = nullptr;
};

// Each key goes through Press and must show up as exactly the expected KeyDispatch line, or none.
TEST_F(MainFrameTest, KeysGoToThePluginsFirst) {
    setenv("QEL_TRACE_CONSUME", "112", 1);   // F1
    // Reading the table: in the second number Alt gives 16, Ctrl 32, Ctrl+Alt 48, Shift 64 and
    // Ctrl+Shift 96. Keypad keys give 0. A lone modifier key dispatches nothing. A shifted symbol
    // is reported by its key, e.g. Shift+! as 49.
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        Lines trace;
        // Only the French-keyboard case sets a scan code. For it, Ampersand must be reported as
        // key 49, not by its character.
        unsigned scanCode = 0;
    } cases[] = {
        {Qt::Key_F1, Qt::NoModifier, {"KeyDispatch 112 0"}},
        {Qt::Key_Shift, Qt::ShiftModifier, {}},
        {Qt::Key_Control, Qt::ControlModifier, {}},
        {Qt::Key_Alt, Qt::AltModifier, {}},
        {Qt::Key_X, Qt::ControlModifier | Qt::AltModifier, {"KeyDispatch 88 48"}},
        {Qt::Key_Delete, Qt::ShiftModifier, {"KeyDispatch 46 64"}},
        {Qt::Key_Exclam, Qt::ShiftModifier, {"KeyDispatch 49 64"}},          // Shift+1
        {Qt::Key_ParenLeft, Qt::ShiftModifier, {"KeyDispatch 57 64"}},       // Shift+9
        {Qt::Key_Ampersand, Qt::NoModifier, {"KeyDispatch 49 0"}, 10},      // the 1 key of a French keyboard
        {Qt::Key_Comma, Qt::NoModifier, {"KeyDispatch 188 0"}},
        {Qt::Key_Question, Qt::ShiftModifier, {"KeyDispatch 191 64"}},
        {Qt::Key_Plus, Qt::KeypadModifier, {"KeyDispatch 107 0"}},
        {Qt::Key_5, Qt::KeypadModifier, {"KeyDispatch 101 0"}},
        {Qt::Key_Enter, Qt::KeypadModifier, {"KeyDispatch 13 0"}},
        {Qt::Key_CapsLock, Qt::NoModifier, {"KeyDispatch 20 0"}},
        {Qt::Key_F5, Qt::ControlModifier, {"KeyDispatch 116 32"}},
        {Qt::Key_F12, Qt::NoModifier, {"KeyDispatch 123 0"}},
    };
    // The trace is cleared before every key, so each expectation covers one stroke only.
    for (const Case& c : cases) {
        dir.ClearTrace();
        Press(c.key, c.modifiers, c.scanCode);
        // The Qt key code is printed in hex on failure, to show which row failed.
        EXPECT_EQ(dir.Trace(), c.trace) << std::hex << c.key;
    }
    // No key in the table led to a message box.
    EXPECT_TRUE(prompts.asked().empty());
}

// A key that a shortcut (here the File menu's mnemonic) would take before
// its key press arrives is offered once, on its way to the shortcut; a
// plugin that consumes it keeps the shortcut from running.
TEST_F(MainFrameTest, KeysBoundForAShortcutAreOfferedOnce) {
    setenv("QEL_TRACE_CONSUME", "70", 1);   // F
    // Alt+F is consumed by the plugin, so the override was accepted and Press returns true,
    // meaning the File menu mnemonic never ran.
    EXPECT_TRUE(Press(Qt::Key_F, Qt::AltModifier, 0, true)) << "the shortcut ran";
    EXPECT_EQ(dir.Trace(), Lines{"KeyDispatch 70 16"});

    dir.ClearTrace();
    // Alt+E is not consumed, so the override is not accepted, and with shortcutTakesIt the key
    // press is skipped. The plugin still saw the key once, during the override.
    EXPECT_FALSE(Press(Qt::Key_E, Qt::AltModifier, 0, true));
    // This time the key press follows the override, yet the trace grows by one line, not two.
    EXPECT_FALSE(Press(Qt::Key_E, Qt::AltModifier));   // no shortcut: the key press follows
    // One dispatch per Press call: the override of the first and the override-plus-press of the
    // second.
    EXPECT_EQ(dir.Trace(), (Lines{"KeyDispatch 69 16", "KeyDispatch 69 16"}));

    // A key press made by a program (not the window system) is offered once too.
    dir.ClearTrace();
    // Sent by the program and not marked spontaneous, with no override in front, the press still
    // reaches the plugins exactly once.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_E, Qt::AltModifier);
    QApplication::sendEvent(frame, &press);
    EXPECT_EQ(dir.Trace(), Lines{"KeyDispatch 69 16"});
}

// Ctrl+Shift+A is dispatched to the plugins as 65 with 96 (Ctrl+Shift) and then opens an
// information box that names the program folder.
TEST_F(MainFrameTest, ProgramDirectoryIsShownOnCtrlShiftA) {
    Press(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dir.Trace(), Lines{"KeyDispatch 65 96"});
    ASSERT_EQ(prompts.asked().size(), 1u);
    // The folder text comes from GetProgramDir(true) after a fixed first line.
    EXPECT_EQ(prompts.asked()[0].text, "Program folder:\n" + app->GetProgramDir(true));
    EXPECT_EQ(prompts.asked()[0].type & ui::MB_ICONMASK, ui::MB_ICONINFORMATION);
}

// Every change, undo and redo updates the title's " *" marker and the text and state of the Undo
// and Redo items.
TEST_F(MainFrameTest, TitleAndUndoItemsFollowEveryChange) {
    EXPECT_EQ(frame->windowTitle().toStdString(), "Untitled - QEL Planner");
    EXPECT_FALSE(frame->Action(app_ids::ID_UNDO)->isEnabled());

    AddResource("Crane");
    // An unsaved change adds " *" after the document name.
    EXPECT_EQ(frame->windowTitle().toStdString(), "Untitled * - QEL Planner");
    EXPECT_EQ(ActionText(app_ids::ID_UNDO), "&Undo Add Resource\tCtrl+Z");
    EXPECT_TRUE(frame->Action(app_ids::ID_UNDO)->isEnabled());
    EXPECT_FALSE(frame->Action(app_ids::ID_REDO)->isEnabled());

    // Ctrl+Z sent as a key undoes the step: the resource count goes back to 0, and the Redo item
    // takes the step's name.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(data->resources->GetCount(), 0);
    EXPECT_EQ(ActionText(app_ids::ID_REDO), "&Redo Add Resource\tCtrl+Y");
    EXPECT_TRUE(frame->Action(app_ids::ID_REDO)->isEnabled());
    EXPECT_FALSE(frame->Action(app_ids::ID_UNDO)->isEnabled());

    // Redo runs through OnCommand, without a key, and restores the one resource.
    frame->OnCommand(app_ids::ID_REDO);
    EXPECT_EQ(data->resources->GetCount(), 1);
    const Lines trace = dir.Trace();
    // The Ctrl+Z stroke reached the plugins as "KeyDispatch 90 32" before undo ran.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "KeyDispatch 90 32"), trace.end());
}

// A save into a folder that is not there names the file, and the plan
// stays open with its changes, under its old name.
TEST_F(MainFrameTest, FailedSaveAsKeepsThePlanAndItsChanges) {
    const std::string path = dir.Path() + "plan.qel";
    // The queued path answers the first Save As file dialog below.
    prompts.AnswerFile(path);
    // File New on the start's untouched document asks nothing, so the first queued answer is still
    // waiting for Save As.
    frame->OnCommand(app_ids::ID_FILE_NEW);
    AddResource("Crane");
    // The save to path succeeds, and the document takes that name.
    frame->OnCommand(app_ids::ID_FILE_SAVE_AS);
    AddResource("Digger");
    const std::string nowhere = dir.Path() + "gone/plan.qel";
    // The second answer names a file in a folder that does not exist.
    prompts.AnswerFile(nowhere);
    frame->OnCommand(app_ids::ID_FILE_SAVE_AS);
    // asked() also lists the two file dialogs, so the failure message is the third entry.
    ASSERT_EQ(prompts.asked().size(), 3u);
    EXPECT_EQ(prompts.asked()[2].text, "\"" + nowhere + "\" could not be saved. The document stays open with all "
                                       "its changes; save it in another folder or under another name.");
    // The title keeps the name of the last successful save, and " *" because the Digger change is
    // still unsaved.
    EXPECT_EQ(frame->windowTitle().toStdString(), "plan.qel * - QEL Planner");
    EXPECT_EQ(data->GetFileName(), path);
    EXPECT_EQ(data->resources->GetCount(), 2);
    // The failed save left no file behind.
    EXPECT_FALSE(PathExists(nowhere, false));
}

// A working session through the window: each step shows in the title and the undo item.
TEST_F(MainFrameTest, NewSaveAsCloseReopenChangeUndoRedoSave) {
    const std::string path = dir.Path() + "plan.qel";
    // The lambda reads the frame member each time it is called, so after the restart below it
    // follows the new frame.
    auto title = [&] { return frame->windowTitle().toStdString(); };

    frame->OnCommand(app_ids::ID_FILE_NEW);
    AddResource("Crane");
    EXPECT_EQ(title(), "Untitled * - QEL Planner");
    prompts.AnswerFile(path);
    // The queued path answers this dialog. Saving clears " *", but the undo step stays (checked
    // next).
    frame->OnCommand(app_ids::ID_FILE_SAVE_AS);
    EXPECT_EQ(title(), "plan.qel - QEL Planner");
    // Saving does not empty the undo history.
    EXPECT_EQ(ActionText(app_ids::ID_UNDO), "&Undo Add Resource\tCtrl+Z");

    // Closed and started again: the most recent file comes back, with no undo step.
    ASSERT_TRUE(frame->close());
    // The app exits and a new one starts in the same directory. The settings saved at exit bring
    // the last file back.
    app->ExitInstance();
    app = std::make_unique<CMainApp>(dir.Environment());
    ASSERT_TRUE(app->InitInstance());
    // The old app's frame and data are gone, so the pointers must be fetched from the new app.
    frame = app->MainFrame();
    data = app->Data();
    EXPECT_EQ(data->GetFileName(), path);
    EXPECT_EQ(title(), "plan.qel - QEL Planner");
    EXPECT_EQ(data->resources->GetCount(), 1);
    EXPECT_FALSE(frame->Action(app_ids::ID_UNDO)->isEnabled());

    AddResource("Digger");
    EXPECT_EQ(title(), "plan.qel * - QEL Planner");
    EXPECT_EQ(ActionText(app_ids::ID_UNDO), "&Undo Add Resource\tCtrl+Z");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(title(), "plan.qel - QEL Planner");   // back where the file is
    EXPECT_EQ(ActionText(app_ids::ID_REDO), "&Redo Add Resource\tCtrl+Y");
    frame->OnCommand(app_ids::ID_REDO);
    EXPECT_EQ(title(), "plan.qel * - QEL Planner");
    frame->OnCommand(app_ids::ID_FILE_SAVE);
    EXPECT_EQ(title(), "plan.qel - QEL Planner");
    // Every queued answer was used, and no prompt appeared without one.
    EXPECT_TRUE(prompts.allAnswered());
    EXPECT_EQ(prompts.unscripted(), 0);

    // Opening the same file into the data again shows what the save wrote: both resources, Crane
    // and Digger.
    ASSERT_EQ(data->Open(path.c_str(), true, nullptr, false), kDataReadOnly);   // what the file holds
    EXPECT_EQ(data->resources->GetCount(), 2);
}

// The working time set through the menu is one undo step; undo brings the
// old day and weekdays back.
TEST_F(MainFrameTest, WorkingTimeCommandIsOneUndoStep) {
    // The command must be enabled in the frame's command table, or OnCommand would not open the
    // dialog.
    ASSERT_TRUE(frame->FrameCommands().IsEnabled(app_ids::ID_WORKING_TIME));
    // Armed before the command: the callback runs while the modal dialog is open and closes it
    // with accept.
    dlgtest::WhenModal<CWorkingTimeDlg>([](CWorkingTimeDlg* dialog) {
        QWidget* day = dialog->GetDlgItem(IDC_WORKING_DAY);
        // Part 0 of the day control is the start, set to 420 minutes. Part 1 is the end, set to 0,
        // which is stored as 1440 (see below).
        ui::SendMessage(day, WM_SP_TIMEPERIOD_SETTIME, 0, 420);
        ui::SendMessage(day, WM_SP_TIMEPERIOD_SETTIME, 1, 0);
        // Positions in the weekday group follow the locale's order, so WeekdayIndex maps each
        // position to a day index, and only the position of index 5 is checked.
        for (int position = 0; position < 7; ++position) {
            if (g_localeNames.WeekdayIndex(position) == 5)   // Saturday
                ui::SendMessage(dialog->GetDlgItem(IDC_WORKING_WEEKDAYS), WM_SP_CHECKGROUP_SETCHECK, position, 1);
        }
        dialog->accept();
    });
    frame->OnCommand(app_ids::ID_WORKING_TIME);
    const CPlanProperties& properties = *data->properties;
    // 420 is kept as typed. The end of 0 reads back as 1440, the end of the day.
    EXPECT_EQ(properties.dayStartMinutes, 420);
    EXPECT_EQ(properties.dayEndMinutes, 1440);
    EXPECT_EQ(properties.workingDays[5], 1);   // Saturday
    // The undo label comes from the UNDO_WORKING_TIME string, which shows that the whole dialog
    // was one step.
    EXPECT_EQ(ActionText(app_ids::ID_UNDO), "&Undo " + plat::LoadResString(ids::UNDO_WORKING_TIME) + "\tCtrl+Z");

    // Undo restores the new document's 480 to 1020 and weekdays, and the document counts as
    // unmodified again.
    frame->OnCommand(app_ids::ID_UNDO);
    EXPECT_EQ(properties.dayStartMinutes, 480);
    EXPECT_EQ(properties.dayEndMinutes, 1020);
    EXPECT_EQ(properties.workingDays[5], 0);
    EXPECT_FALSE(data->IsModified());
}

// A date or a time the working-time dialog cannot read is refused as the
// booking dialog refuses it, before the weekdays, the period and the day
// are judged; nothing is written.
TEST_F(MainFrameTest, WorkingTimeRefusesWhatItCannotRead) {
    const CPlanProperties& properties = *data->properties;
    // The four values are copied before the dialogs run, so the final comparison can show that
    // nothing was written.
    const auto [periodStart, periodEnd, dayStart, dayEnd] =
        std::tuple(properties.periodStart, properties.periodEnd, properties.dayStartMinutes, properties.dayEndMinutes);
    // control and part pick one line edit inside a compound control. typed is the unreadable or
    // empty text, and message is the string id the error box must show.
    struct Case {
        int control;
        int part;
        const char* typed;
        unsigned message;
    } cases[] = {
        {IDC_WORKING_PERIOD, 0, "31.13.2024x", booking_ids::DATE_MISSING},
        {IDC_WORKING_PERIOD, 1, "", booking_ids::DATE_MISSING},
        {IDC_WORKING_DAY, 0, "25:99", booking_ids::TIME_MISSING},
        {IDC_WORKING_DAY, 1, "", booking_ids::TIME_MISSING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        bool stayed = false;
        dlgtest::WhenModal<CWorkingTimeDlg>([&c, &stayed](CWorkingTimeDlg* dialog) {
            // No weekday either: what cannot be read is named first.
            for (int position = 0; position < 7; ++position)
                ui::SendMessage(dialog->GetDlgItem(IDC_WORKING_WEEKDAYS), WM_SP_CHECKGROUP_SETCHECK, position, 0);
            // The text goes straight into the line edit, bypassing the control's own setters, as
            // typing would.
            dialog->GetDlgItem(c.control)->findChildren<QLineEdit*>().at(c.part)->setText(c.typed);
            // Clicking OK runs the dialog's own checks, unlike accept(), which would close it
            // without them.
            static_cast<QAbstractButton*>(dialog->GetDlgItem(ui::IDOK))->click();
            // A dialog still visible after OK means the input was refused.
            stayed = dialog->isVisible();
            // reject() closes the refused dialog so that OnCommand can return.
            dialog->reject();
        });
        // The count before the command, so exactly one new message can be checked per case.
        const std::size_t asked = prompts.asked().size();
        frame->OnCommand(app_ids::ID_WORKING_TIME);
        EXPECT_TRUE(stayed);
        // Only one message, even though the weekdays are also all cleared: the unreadable field is
        // reported and the weekday check never comes.
        ASSERT_EQ(prompts.asked().size(), asked + 1);
        EXPECT_EQ(prompts.asked().back().text, plat::LoadResString(c.message));
        EXPECT_EQ(prompts.asked().back().type & ui::MB_ICONMASK, ui::MB_ICONSTOP);
    }
    // After all four refusals, every value is still what it was before.
    EXPECT_EQ(std::tuple(properties.periodStart, properties.periodEnd, properties.dayStartMinutes,
                         properties.dayEndMinutes),
              std::tuple(periodStart, periodEnd, dayStart, dayEnd));
    EXPECT_FALSE(data->IsModified());
}

// Each options command that changed a setting tells the plugins, once,
// after the setting is stored; a cancelled dialog tells them nothing.
TEST_F(MainFrameTest, OptionCommandsTellThePluginsOnceTheSettingIsStored) {
    // script arms the dialog to accept or cancel. key and value give the setting the accepted run
    // must store.
    struct Case {
        unsigned command;
        std::function<void(bool ok)> script;
        const char* key;
        const char* value;
    } cases[] = {
        {app_ids::ID_UNITS_ON_SCREEN,
         [](bool ok) {
             // 50 is entered in the units control, and it appears as the fifth number of the
             // stored setting.
             dlgtest::WhenModal<CUnitsOnScreenDlg>([ok](CUnitsOnScreenDlg* dialog) {
                 ui::SendMessage(dialog->GetDlgItem(IDC_UNITS_ON_SCREEN), WM_SP_LONGEDIT_SETVALUE, 0, 50);
                 ok ? dialog->accept() : dialog->reject();
             });
         },
         "ViewScheduleUnitsOnScreen", "30 30 30 24 50 13 12 3"},
        {app_ids::ID_EDIT_SETTING,
         [](bool ok) {
             dlgtest::WhenModal<CSettingEditDlg>([ok](CSettingEditDlg* dialog) {
                 static_cast<QLineEdit*>(dialog->GetDlgItem(IDC_SETTING_KEY))->setText("PluginOption");
                 static_cast<QLineEdit*>(dialog->GetDlgItem(IDC_SETTING_VALUE))->setText("7");
                 ok ? dialog->accept() : dialog->reject();
             });
         },
         "PluginOption", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The cancelled run comes first: the setting is still empty then, and the accepted run
        // stores it afterwards.
        for (const bool ok : {false, true}) {
            dir.ClearTrace();
            c.script(ok);
            frame->OnCommand(c.command);
            // A cancelled dialog leaves the setting empty. An accepted one stores exactly the
            // case's value.
            EXPECT_EQ(GetSetting(c.key), ok ? c.value : "") << ok;
            const Lines trace = dir.Trace();
            // Exactly one SettingsChanged after an accepted change, and none after a cancel.
            EXPECT_EQ(std::count(trace.begin(), trace.end(), "SettingsChanged"), ok ? 1 : 0) << ok;
        }
    }
}

// About shows the program's own version block; print setup stores the
// margins in hundredths of a centimetre.
TEST_F(MainFrameTest, AboutAndPrintSetupCommands) {
    // Both labels are read while the About dialog is open, because they are gone once the command
    // returns.
    std::string product, version;
    dlgtest::WhenModal<CAboutDlg>([&](CAboutDlg* dialog) {
        product = static_cast<QLabel*>(dialog->GetDlgItem(IDC_ABOUT_PRODUCT))->text().toStdString();
        version = static_cast<QLabel*>(dialog->GetDlgItem(IDC_ABOUT_VERSION))->text().toStdString();
        dialog->accept();
    });
    frame->OnCommand(app_ids::ID_APP_ABOUT);
    EXPECT_EQ(product, "QEL2");
    // The version label is "Version " followed by the ProductVersion value as formatted by
    // AboutVersionText.
    EXPECT_EQ(version, "Version " + AboutVersionText(plat::VersionValue(nullptr, "ProductVersion")));
    // The shown version contains no comma.
    EXPECT_EQ(version.find(','), std::string::npos);

    // A negative left margin is stored before the dialog opens, to see what the dialog writes
    // back.
    SetSetting("ReportsPrinterMarginsLeft", "-50");
    QString title;
    dlgtest::WhenModal<CPrintSetupDlg>([&title](CPrintSetupDlg* dialog) {
        title = dialog->windowTitle();
        double top = 1.5;
        // The double is passed by address through the LPARAM. Setting 1.5 for the top margin is
        // stored as 150 hundredths.
        ui::SendMessage(dialog->GetDlgItem(IDC_PRINT_MARGIN_TOP), WM_SP_DOUBLEEDIT_SETVALUE, 0,
                        reinterpret_cast<ui::LPARAM>(&top));
        dialog->accept();
    });
    frame->OnCommand(app_ids::ID_FILE_PRINT_SETUP);
    // The dialog is called what its menu item says.
    EXPECT_EQ(title, QString::fromStdString(ActionText(app_ids::ID_FILE_PRINT_SETUP)).remove('&').remove("..."));
    // The stored -50 comes back as 0.
    EXPECT_EQ(GetSetting("ReportsPrinterMarginsLeft"), "0");
    // 1.5 cm times 100 gives the stored "150".
    EXPECT_EQ(GetSetting("ReportsPrinterMarginsTop"), "150");
    // The bottom margin was not touched in the dialog, but accepting it stores 100.
    EXPECT_EQ(GetSetting("ReportsPrinterMarginsBottom"), "100");
    EXPECT_EQ(GetSetting("ReportsPrinterFont"), plat::LoadResString(ids::DEFAULT_PRINTER_FONT));
}

TEST_F(MainFrameTest, ReplacedDocumentClearsTheFilterBeforeThePluginsHear) {
    // The filter is switched on through its setting, so the data change below reports "filter 1".
    SetSetting("ViewFilterActive", "1");
    AddResource("Crane");
    // "DataChanged 8 filter 1": the added resource, reported while the filter is active.
    EXPECT_EQ(dir.Trace().back(), "DataChanged 8 filter 1");
    // The answer to the save question that File New asks because of the unsaved resource.
    prompts.AnswerMessage(ui::IDNO);   // do not save the changes
    frame->OnCommand(app_ids::ID_FILE_NEW);
    const Lines trace = dir.Trace();
    // The plugins hear a data change with the filter already off (filter 0), and only then is the
    // new document announced as "FileOpened 1".
    EXPECT_NE(std::find(trace.begin(), trace.end(), "DataChanged 1 filter 0"), trace.end());
    EXPECT_EQ(trace.back(), "FileOpened 1");
    EXPECT_EQ(frame->windowTitle().toStdString(), "Untitled - QEL Planner");
}

// Twice on and off comes back to where it started; the plugins hear each switch.
TEST_F(MainFrameTest, FilterOnOffSwitchesAndNotifies) {
    // The check state comes from the command table, without a menu being shown.
    EXPECT_FALSE(frame->FrameCommands().IsChecked(app_ids::ID_FILTER_ON_OFF));
    frame->OnCommand(app_ids::ID_FILTER_ON_OFF);
    EXPECT_TRUE(frame->FrameCommands().IsChecked(app_ids::ID_FILTER_ON_OFF));
    frame->OnCommand(app_ids::ID_FILTER_ON_OFF);
    EXPECT_FALSE(frame->FrameCommands().IsChecked(app_ids::ID_FILTER_ON_OFF));
    // Each switch traces the new state twice, e.g. "FilterChanged 1 1" for on.
    EXPECT_EQ(dir.Trace(), (Lines{"FilterChanged 1 1", "FilterChanged 0 0"}));
}

TEST_F(MainFrameTest, ClosingAsksToSaveChanges) {
    AddResource("Crane");
    // Cancel at the save question must keep the window open.
    prompts.AnswerMessage(ui::IDCANCEL);
    EXPECT_FALSE(frame->close());
    // The question names the document as shown in the title, here "Untitled".
    EXPECT_EQ(prompts.asked().back().text, "Save changes to \"Untitled\"?");
    prompts.AnswerMessage(ui::IDNO);
    // No lets the window close without saving.
    EXPECT_TRUE(frame->close());
    // Closing saves the settings last.
    EXPECT_EQ(dir.Trace().back(), "SaveSettings  1");
}

TEST_F(MainFrameTest, StatusBarAndPasswordPane) {
    // Pane 2 is left empty, because the document has no password yet.
    frame->SetStatusBarText("left", "middle");
    EXPECT_EQ(frame->PaneText(0), "left");
    EXPECT_EQ(frame->PaneText(1), "middle");
    // Empty until the document is protected.
    EXPECT_EQ(frame->PaneText(2), "");
    ASSERT_EQ(data->BeginTransaction("Protect"), kDataOk);
    // BeginChange comes before the fields are written, inside the open transaction, so that the
    // commit records the properties' change.
    data->properties->BeginChange();
    data->properties->passwordFlag = 1;
    data->properties->SetPassword1("alpha");
    ASSERT_EQ(data->CommitTransaction(), kDataOk);
    // After the commit, pane 2 shows the STATUS_PASSWORD string without any further call.
    EXPECT_EQ(frame->PaneText(2).toStdString(), plat::LoadResString(ids::STATUS_PASSWORD));
}

TEST_F(MainFrameTest, ProtectedFileOpensReadOnlyWithTheSecondPassword) {
    const std::string path = dir.Path() + "site.qel";
    // The file gets two passwords: "alpha", which the other tests show gives full access, and
    // "beta", which opens the file read-only.
    ASSERT_EQ(dlgtest::SaveProtected(data, path, "alpha", "beta"), kDataOk);
    // File New moves the frame off the saved plan, so OpenDocument loads it fresh.
    frame->OnCommand(app_ids::ID_FILE_NEW);
    dir.ClearTrace();

    bool refused = false;
    // One run of the callback handles both tries: the wrong password first, then the read-only
    // one, in the same dialog.
    dlgtest::WhenModal<CPasswordEntryDlg>([&](CPasswordEntryDlg* dialog) {
        auto* edit = static_cast<QLineEdit*>(dialog->GetDlgItem(IDC_PASSWORD_ENTRY));
        edit->setText("gamma");
        dialog->accept();
        // Still visible after accept means the wrong password was refused and the dialog asks
        // again.
        refused = dialog->isVisible();
        // The second entry is typed into the same dialog that refused the first.
        edit->setText("beta");
        dialog->accept();
    });
    ASSERT_TRUE(frame->Files().OpenDocument(path));
    EXPECT_TRUE(refused);
    EXPECT_TRUE(data->IsReadOnly());
    EXPECT_EQ(frame->windowTitle().toStdString(), "site.qel - QEL Planner (read-only)");
    // The wrong-password message and the read-only note, in that order.
    ASSERT_EQ(prompts.asked().size(), 2u);   // the wrong password, then the read-only note
    EXPECT_EQ(prompts.asked()[1].text, "\"" + path + "\" was opened read-only: it cannot be saved under its own name.");
    // The password that was accepted is kept in the PasswordLast setting. RestartTest checks that
    // it is never written to disk.
    EXPECT_EQ(GetSetting("PasswordLast"), "beta");
    EXPECT_FALSE(frame->Action(app_ids::ID_FILE_SAVE)->isEnabled());
    // Both Save and the passwords command are disabled while the document is read-only.
    EXPECT_FALSE(frame->Action(app_ids::ID_DOCUMENT_PASSWORDS)->isEnabled());
    // The opened file heads the recent-file list even though it is read-only.
    EXPECT_EQ(app->RecentFiles().First(), path);
    const Lines trace = dir.Trace();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "FileOpened 0"), trace.end());
}

TEST_F(MainFrameTest, OpenAgainWithTheSecondPasswordGoesReadOnly) {
    // ID_CHANGE_PASSWORD opens the document again, and this test follows its enabled state.
    QAction* reopen = frame->Action(app_ids::ID_CHANGE_PASSWORD);
    // The states change only through UpdateCommandStates, so it is called before the state is
    // read.
    frame->UpdateCommandStates();
    EXPECT_FALSE(reopen->isEnabled()) << "an untitled document has no file to open again";

    const std::string path = dir.Path() + "site.qel";
    ASSERT_EQ(dlgtest::SaveProtected(data, path, "alpha", "beta"), kDataOk);
    frame->OnCommand(app_ids::ID_FILE_NEW);
    // entered[0] gives full access first, and entered[1] reopens read-only afterwards.
    std::vector<std::string> entered = {"alpha", "beta"};
    dlgtest::WhenModal<CPasswordEntryDlg>([&](CPasswordEntryDlg* dialog) {
        static_cast<QLineEdit*>(dialog->GetDlgItem(IDC_PASSWORD_ENTRY))->setText(QString::fromStdString(entered[0]));
        dialog->accept();
    });
    ASSERT_TRUE(frame->Files().OpenDocument(path));
    // Opened with the first password, the document is not read-only.
    EXPECT_FALSE(data->IsReadOnly());
    // Enabled now that the document has a file to open again; the open itself updated the state.
    EXPECT_TRUE(reopen->isEnabled());

    dlgtest::WhenModal<CPasswordEntryDlg>([&](CPasswordEntryDlg* dialog) {
        static_cast<QLineEdit*>(dialog->GetDlgItem(IDC_PASSWORD_ENTRY))->setText(QString::fromStdString(entered[1]));
        dialog->accept();
    });
    // Opening again with "beta" leaves the document read-only, and no message appears.
    frame->OnCommand(app_ids::ID_CHANGE_PASSWORD);
    // gtest builds the streamed message only when the check fails, so front() is reached only when
    // asked() is not empty.
    EXPECT_TRUE(prompts.asked().empty()) << prompts.asked().front().text;
    EXPECT_TRUE(data->IsReadOnly());
    EXPECT_EQ(frame->windowTitle().toStdString(), "site.qel - QEL Planner (read-only)");
    EXPECT_FALSE(frame->Action(app_ids::ID_FILE_SAVE)->isEnabled());
    EXPECT_EQ(GetSetting("PasswordLast"), "beta");
    // PasswordEntered is "1" after the reopen through the password entry.
    EXPECT_EQ(GetSetting("PasswordEntered"), "1");
}

// Declared here and defined further down, so the reopen tests can compare plans before and after.
std::string Snapshot(CPlanData* data);

// Opened read-only with the second password, the plan gains full access
// when it is opened again with the first; the entry dialog asks for it.
// Opened with the first password while another program held the file, the
// plan is opened again with that password without asking once the file is
// free.
TEST_F(MainFrameTest, OpenAgainWithTheFirstPasswordGivesFullAccess) {
    dlgtest::ModalWatchdog watchdog(3000);   // an entry dialog nobody expected
    const std::string path = dir.Path() + "site.qel";
    ASSERT_EQ(dlgtest::SaveProtected(data, path, "alpha", "beta"), kDataOk);
    frame->OnCommand(app_ids::ID_FILE_NEW);
    // Arms one password entry. With asked given, it also counts how often the dialog appeared.
    const auto enter = [](const char* password, int* asked = nullptr) {
        dlgtest::WhenModal<CPasswordEntryDlg>([password, asked](CPasswordEntryDlg* dialog) {
            if (asked != nullptr) ++*asked;
            static_cast<QLineEdit*>(dialog->GetDlgItem(IDC_PASSWORD_ENTRY))->setText(password);
            dialog->accept();
        });
    };
    // Queued for the read-only note that opening with "beta" shows.
    prompts.AnswerMessage(ui::IDOK);   // the read-only note
    enter("beta");
    ASSERT_TRUE(frame->Files().OpenDocument(path));
    // Opened with the second password, the document is write-protected, not just read-only.
    ASSERT_TRUE(data->properties->IsWriteProtected());
    ASSERT_EQ(GetSetting("PasswordLast"), "beta");

    int asked = 0;
    enter("alpha", &asked);
    // Opening again asks once for the password. Giving "alpha" clears the read-only state and the
    // write protection.
    frame->OnCommand(app_ids::ID_CHANGE_PASSWORD);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(data->IsReadOnly());
    EXPECT_FALSE(data->properties->IsWriteProtected());
    EXPECT_EQ(frame->windowTitle().toStdString(), "site.qel - QEL Planner");
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->Action(app_ids::ID_FILE_SAVE)->isEnabled());
    // PasswordLast follows the latest accepted password.
    EXPECT_EQ(GetSetting("PasswordLast"), "alpha");

    frame->OnCommand(app_ids::ID_FILE_NEW);
    // A second handle opens the file and locks it for writing, as another program holding it
    // would.
    plat::File other;
    ASSERT_EQ(other.Open(path, true), 0);
    // With the lock held, the open below is read-only even with "alpha", and not write-protected.
    ASSERT_TRUE(other.TryLockWrite());
    prompts.AnswerMessage(ui::IDOK);   // the read-only note
    enter("alpha");
    ASSERT_TRUE(frame->Files().OpenDocument(path));
    // Read-only because of the lock alone: IsReadOnly is true while IsWriteProtected stays false.
    ASSERT_TRUE(data->IsReadOnly());
    ASSERT_FALSE(data->properties->IsWriteProtected());
    // Releasing the lock frees the file for the reopen.
    other.Close();
    asked = 0;
    // This reopen uses the remembered "alpha" and shows no entry dialog, as asked stays 0.
    frame->OnCommand(app_ids::ID_CHANGE_PASSWORD);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(data->IsReadOnly());
    EXPECT_EQ(frame->windowTitle().toStdString(), "site.qel - QEL Planner");
    EXPECT_TRUE(prompts.allAnswered());
    // One note for each read-only open. The reopens added no message.
    EXPECT_EQ(prompts.asked().size(), 2u) << "the two read-only notes, nothing else";
}

// Cancelling the password leaves the plan as it was, changes included;
// an unprotected plan is read again without a question.
TEST_F(MainFrameTest, OpenAgainCancelledKeepsThePlan) {
    dlgtest::ModalWatchdog watchdog(3000);   // an entry dialog nobody expected
    const std::string path = dir.Path() + "site.qel";
    ASSERT_EQ(dlgtest::SaveProtected(data, path, "alpha", "beta"), kDataOk);
    // An unsaved change, so the reopen asks about losing it.
    AddResource("Unsaved");
    // The snapshot includes "Unsaved", so the same text after the cancel shows that the plan was
    // kept.
    const std::string before = Snapshot(data);
    bool shown = false;
    dlgtest::WhenModal<CPasswordEntryDlg>([&shown](CPasswordEntryDlg* dialog) {
        shown = true;
        dialog->reject();
    });
    // Yes lets the changes go, which leads to the password dialog that is then cancelled.
    prompts.AnswerMessage(ui::IDYES);   // the changes may go
    frame->OnCommand(app_ids::ID_CHANGE_PASSWORD);
    EXPECT_TRUE(shown);
    // The cancelled reopen keeps the plan in memory exactly as it was, with its changes and its
    // file name.
    EXPECT_EQ(Snapshot(data), before);
    EXPECT_TRUE(data->IsModified());
    EXPECT_EQ(data->GetFileName(), path);

    const std::string plain = dir.Path() + "plain.qel";
    // From here on the prompts go to quiet, so its count covers only the rest of the test.
    ui::ScriptedPrompts quiet;
    // The first save writes the plan, still protected, under a new name.
    ASSERT_TRUE(frame->Files().SaveDocumentTo(plain));
    // Protection is removed in a transaction of its own, and the second save writes an unprotected
    // file.
    ASSERT_EQ(data->BeginTransaction("Unprotect"), kDataOk);
    data->properties->BeginChange();
    data->properties->passwordFlag = 0;
    ASSERT_EQ(data->CommitTransaction(), kDataOk);
    // plain now holds the plan with "Unsaved" and without a password.
    ASSERT_TRUE(frame->Files().SaveDocumentTo(plain));
    AddResource("Later");
    quiet.AnswerMessage(ui::IDYES);
    // The change "Later" is dropped (Yes), and the unprotected file is read again without a
    // password dialog.
    frame->OnCommand(app_ids::ID_CHANGE_PASSWORD);
    EXPECT_FALSE(data->IsModified());
    // The text matches the earlier snapshot, because the file holds the plan as it was before
    // "Later".
    EXPECT_EQ(Snapshot(data), before) << "read again from the file";
    // Only the question about dropping the changes: no password dialog and no read-only note.
    EXPECT_EQ(quiet.asked().size(), 1u) << "only the question about the changes";
}

// A plan opened read-only only because another program holds its file is
// not write-protected: every dialog that changes the plan lets it change,
// and Save goes to Save As.
TEST_F(MainFrameTest, PlanHeldByAnotherProgramCanBeChanged) {
    dlgtest::ModalWatchdog watchdog(3000);   // a dialog whose OK does nothing
    const std::string path = dir.Path() + "held.qel";
    // The start document is saved first, so there is a file for the other handle to lock.
    ASSERT_TRUE(frame->Files().SaveDocumentTo(path));
    frame->OnCommand(app_ids::ID_FILE_NEW);
    plat::File other;
    ASSERT_EQ(other.Open(path, true), 0);
    // The write lock makes OpenDocument open the plan read-only without write protection.
    ASSERT_TRUE(other.TryLockWrite());
    prompts.AnswerMessage(ui::IDOK);   // the read-only note
    ASSERT_TRUE(frame->Files().OpenDocument(path));
    ASSERT_TRUE(data->IsReadOnly());
    // This difference from password protection is what lets the dialogs below still change the
    // plan.
    ASSERT_FALSE(data->properties->IsWriteProtected());
    const CPlanProperties& properties = *data->properties;
    // The period before any change. The schedule-option cases move its ends by 7 days.
    const std::int32_t periodStart = properties.periodStart;
    const std::int32_t periodEnd = properties.periodEnd;
    // One date of the schedule options' period set to a day.
    const auto changePeriod = [](int part, std::int32_t day) {
        // The period control is checked to be enabled, then one date is set and OK is clicked, so
        // the dialog's own validation runs.
        dlgtest::WhenModal<CScheduleOptionsDlg>([part, day](CScheduleOptionsDlg* dialog) {
            QWidget* period = dialog->GetDlgItem(IDC_SCHEDULE_PERIOD);
            EXPECT_TRUE(period->isEnabled());
            // part picks the start (0) or the end (1) of the period, and day is the date value
            // written into it.
            ui::SendMessage(period, WM_SP_DATEPERIOD_SETDATE, ui::WPARAM(part), day);
            static_cast<QAbstractButton*>(dialog->GetDlgItem(ui::IDOK))->click();
        });
    };

    // For every case, the command must be enabled, script arms the dialog, and changed reports
    // whether the plan took the change.
    struct Case {
        unsigned command;
        std::function<void()> script;   // what the user does in the dialog
        // Checked after the command returns. The period cases build on each other, so the third
        // expects the start still moved by -7.
        std::function<bool()> changed;
    } cases[] = {
        {app_ids::ID_WORKING_TIME,
         [] {
             dlgtest::WhenModal<CWorkingTimeDlg>([](CWorkingTimeDlg* dialog) {
                 ui::SendMessage(dialog->GetDlgItem(IDC_WORKING_DAY), WM_SP_TIMEPERIOD_SETTIME, 0, 420);
                 static_cast<QAbstractButton*>(dialog->GetDlgItem(ui::IDOK))->click();
             });
         },
         [&] { return properties.dayStartMinutes == 420; }},
        // Either date alone is a change of the period.
        {app_ids::ID_SCHEDULE_OPTIONS, [&] { changePeriod(0, periodStart - 7); },
         [&] { return properties.periodStart == periodStart - 7 && properties.periodEnd == periodEnd; }},
        {app_ids::ID_SCHEDULE_OPTIONS, [&] { changePeriod(1, periodEnd + 7); },
         [&] { return properties.periodStart == periodStart - 7 && properties.periodEnd == periodEnd + 7; }},
        {app_ids::ID_FILTER_DIALOG,
         [] {
             dlgtest::WhenModal<CFilterDlg>([](CFilterDlg* dialog) {
                 // The filter dialog's Save As is enabled for this document. The real check is
                 // inside the dialog, so changed simply returns true.
                 EXPECT_TRUE(dialog->GetDlgItem(IDC_FILTER_SAVE_AS)->isEnabled());
                 dialog->reject();
             });
         },
         [] { return true; }},
        {app_ids::ID_DOCUMENT_PASSWORDS,
         [] {
             // Protection is switched on with the first password, and the confirmation dialog that
             // OK opens is armed before the click.
             dlgtest::WhenModal<CFilePasswordDlg>([](CFilePasswordDlg* dialog) {
                 static_cast<QAbstractButton*>(dialog->GetDlgItem(IDC_PASSWORD_PROTECT))->click();
                 static_cast<QLineEdit*>(dialog->GetDlgItem(IDC_PASSWORD_FIRST))->setText("alpha");
                 // Armed inside the outer callback, before the click on OK, because that click
                 // opens the confirmation dialog.
                 dlgtest::WhenModal<CPasswordConfirmDlg>([](CPasswordConfirmDlg* confirm) {
                     static_cast<QLineEdit*>(confirm->GetDlgItem(IDC_PASSWORD_ENTRY))->setText("alpha");
                     static_cast<QAbstractButton*>(confirm->GetDlgItem(ui::IDOK))->click();
                 });
                 static_cast<QAbstractButton*>(dialog->GetDlgItem(ui::IDOK))->click();
             });
         },
         [&] { return properties.passwordFlag == 1; }},
    };
    // The cases run in the order of the table, on one plan.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The enabled states are refreshed before each case, because the earlier cases changed the
        // plan.
        frame->UpdateCommandStates();
        ASSERT_TRUE(frame->Action(c.command)->isEnabled());
        c.script();
        frame->OnCommand(c.command);
        EXPECT_TRUE(c.changed());
    }
    // The changes accumulated in the read-only plan.
    EXPECT_TRUE(data->IsModified());
    const std::string copy = dir.Path() + "copy.qel";
    prompts.AnswerFile(copy);
    // On a read-only plan, Save asks for a new name, and the queued copy path becomes the
    // document's file.
    frame->OnCommand(app_ids::ID_FILE_SAVE);
    EXPECT_EQ(data->GetFileName(), copy);
    EXPECT_FALSE(data->IsModified());
    EXPECT_TRUE(prompts.allAnswered());
}

TEST_F(MainFrameTest, BaseUnitComboFollowsAndWritesTheSetting) {
    // The toolbar's combo box of base units.
    QComboBox* combo = frame->ToolBar()->BaseUnitCombo();
    ASSERT_EQ(combo->count(), 7);
    EXPECT_EQ(combo->itemText(0).toStdString(), plat::LoadResString(ids::BASE_UNIT_FIRST));
    // Index 4 is what the combo shows after a start with the default settings.
    EXPECT_EQ(combo->currentIndex(), 4);

    // Emitting activated acts like a user choice: the setting is written, and the plugins get one
    // SettingsChanged.
    emit combo->activated(5);
    EXPECT_EQ(GetSetting("ViewScheduleBaseUnit"), "5");
    EXPECT_EQ(dir.Trace(), Lines{"SettingsChanged"});
    dir.ClearTrace();
    // Choosing the unit that is already set writes nothing and notifies nobody.
    emit combo->activated(5);   // the same unit again changes nothing
    EXPECT_TRUE(dir.Trace().empty());

    // The base unit is set through the setting alone. The combo only shows it after
    // QELA_OnSettingsChanged.
    SetSetting("ViewScheduleBaseUnit", "2");
    for (const char* view : {"0", "1", "2"}) {
        SetSetting("ViewActive", view);
        // The plugin API call for changed settings, which updates the combo from the settings.
        QELA_OnSettingsChanged();
        EXPECT_EQ(combo->currentIndex(), 2);
        // Index 2 shows for every view, but the combo is disabled while view "2" is active.
        EXPECT_EQ(combo->isEnabled(), std::string(view) != "2") << view;
    }
}

// Every built-in named command either does its work or answers 0 and leaves
// everything as it was; none answers 1 for work it did not do.
TEST_F(MainFrameTest, NamedCommandsWorkOrAnswerZero) {
    // One record of each kind in a single transaction, so every count below can be checked against
    // 1.
    ASSERT_EQ(data->BeginTransaction("Setup"), kDataOk);
    CResourceGroup* resourceGroup = data->resourceGroups->Create();
    resourceGroup->SetName("Machines");
    ASSERT_EQ(data->resourceGroups->Add(resourceGroup), kDataOk);
    CTaskGroup* taskGroup = data->taskGroups->Create();
    taskGroup->SetName("Earthworks");
    ASSERT_EQ(data->taskGroups->Add(taskGroup), kDataOk);
    CResource* resource = data->resources->Create();
    resource->SetName("Crane");
    ASSERT_EQ(data->resources->Add(resource), kDataOk);
    CTask* task = data->tasks->Create();
    task->SetName("Lift");
    ASSERT_EQ(data->tasks->Add(task), kDataOk);
    CBooking* booking = data->bookings->Create();
    booking->resource = resource;
    booking->task = task;
    // Start and end are on the same day value, with an end time of 60 minutes.
    booking->startDay = booking->endDay = 2460000;
    booking->endMinutes = 60;
    ASSERT_EQ(data->bookings->Add(booking), kDataOk);
    ASSERT_EQ(data->CommitTransaction(), kDataOk);
    // The undo text from the setup step. It must be unchanged after every command, which means
    // none of them added an undo step.
    const std::string undoText = ActionText(app_ids::ID_UNDO);

    // A list of one booking: the address of the pointer and a count of 1.
    BookingList list{&booking, 1};
    ReportRequest report{};
    BookingConflictRequest conflicts{};
    // The status texts are copied into the fixed char buffers pane0 and pane1, which the command
    // reads.
    auto texts = std::make_unique<StatusBarTexts>();
    std::strcpy(texts->pane0, "left");
    std::strcpy(texts->pane1, "middle");
    // EditResource and DeleteTaskGroup receive no record and must answer 0. The other cases answer
    // as their comments say.
    struct Case {
        const char* name;
        void* arg;
        std::int32_t result;   // 1: the command did its work (checked below)
        bool dialog = false;   // it shows a dialog, which is cancelled
    } cases[] = {
        {"EditResource", nullptr, 0},
        {"DeleteTaskGroup", nullptr, 0},
        {"EditBooking", booking, 1, true},
        {"ShowBookingListSelection", nullptr, 1},   // no view: nothing selected to list
        {"ShowBookingList", &list, 1, true},
        {"DoReport", &report, 0},
        {"CheckbookingConflicts", &conflicts, 1},   // the check is off
        {"SetStatusBarText", texts.get(), 1},
    };
    // A marker setting that ResetSettings must remove at the end.
    SetSetting("Kept", "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Any dialog the command opens is cancelled, so the command returns.
        if (c.dialog) dlgtest::WhenModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
        // The answer must match the case exactly, in both directions: 1 for work done, 0 for none.
        EXPECT_EQ(QELA_Command(c.name, c.arg), c.result);
        EXPECT_TRUE(prompts.asked().empty());
        EXPECT_EQ(data->resources->GetCount(), 1);
        EXPECT_EQ(data->tasks->GetCount(), 1);
        EXPECT_EQ(data->resourceGroups->GetCount(), 1);
        EXPECT_EQ(data->taskGroups->GetCount(), 1);
        EXPECT_EQ(data->bookings->GetCount(), 1);
        // Besides the answer, each command must leave every count and the undo history as it found
        // them.
        EXPECT_EQ(ActionText(app_ids::ID_UNDO), undoText);
    }
    // The SetStatusBarText case really wrote both panes.
    EXPECT_EQ(frame->PaneText(0), "left");
    EXPECT_EQ(frame->PaneText(1), "middle");
    // ResetSettings answers 1 and empties the settings, so the marker is gone.
    EXPECT_EQ(QELA_Command("ResetSettings", nullptr), 1);
    EXPECT_EQ(GetSetting("Kept"), "");
}

// Every record of the lists and the bookings with the fields the commands change.
std::string Snapshot(CPlanData* data) {
    // Only resource groups, resources and bookings enter the text. Tasks and task groups are not
    // in it.
    std::vector<std::string> lines;
    // The vector is sized from the count before GetAll fills it, so GetAll writes exactly that
    // many pointers.
    std::vector<CResourceGroup*> groups(std::size_t(data->resourceGroups->GetCount()));
    data->resourceGroups->GetAll(groups.data());
    for (auto* g : groups) lines.push_back("group " + std::string(g->name) + " " + std::to_string(g->orderIndex));
    std::vector<CResource*> resources(std::size_t(data->resources->GetCount()));
    data->resources->GetAll(resources.data());
    // Each resource line holds its id, name, position and group name, or "-" when it has no group.
    for (auto* r : resources)
        lines.push_back("resource " + std::to_string(r->id) + " " + r->name + " " + std::to_string(r->orderIndex) + " " +
                        (r->group ? r->group->name : "-"));
    std::vector<CBooking*> bookings(std::size_t(data->bookings->GetCount()));
    data->bookings->GetAll(bookings.data());
    for (auto* b : bookings)
        lines.push_back("booking " + std::to_string(b->id) + " " + b->resource->name + " " + std::to_string(b->startDay));
    // Sorting makes the text independent of the order in which GetAll returns the records.
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// The twelve commands of the lists run their dialogs: 1 whatever the user
// chose, 0 without the record they need.
TEST_F(MainFrameTest, ItemCommandsRunTheirDialogsAndAnswerOne) {
    // One record of each kind, so each Edit and Delete command has a real target.
    ASSERT_EQ(data->BeginTransaction("Setup"), kDataOk);
    CResourceGroup* machines = data->resourceGroups->Create();
    machines->SetName("Machines");
    machines->orderIndex = 0;
    ASSERT_EQ(data->resourceGroups->Add(machines), kDataOk);
    CTaskGroup* earthworks = data->taskGroups->Create();
    earthworks->SetName("Earthworks");
    ASSERT_EQ(data->taskGroups->Add(earthworks), kDataOk);
    CResource* crane = data->resources->Create();
    crane->SetName("Crane");
    crane->orderIndex = 1;
    ASSERT_EQ(data->resources->Add(crane), kDataOk);
    CTask* lift = data->tasks->Create();
    lift->SetName("Lift");
    ASSERT_EQ(data->tasks->Add(lift), kDataOk);
    ASSERT_EQ(data->CommitTransaction(), kDataOk);
    const std::string before = Snapshot(data);
    // Memory that holds no record of the plan; the commands must not look inside.
    alignas(std::max_align_t) char nothing[512] = {};
    void* stranger = nothing;

    // groupDialog picks CGroupDlg over CItemDlg. confirms marks the Delete commands, which ask a
    // question instead of showing a dialog.
    const struct {
        const char* name;
        void* arg;
        bool groupDialog;
        bool confirms;
    } cases[] = {
        {"AddResource", nullptr, false, false},       {"AddTask", nullptr, false, false},
        {"AddResourceGroup", nullptr, true, false},   {"AddTaskGroup", nullptr, true, false},
        {"EditResource", crane, false, false},        {"EditTask", lift, false, false},
        {"EditResourceGroup", machines, true, false}, {"EditTaskGroup", earthworks, true, false},
        {"DeleteResource", crane, false, true},       {"DeleteTask", lift, false, true},
        {"DeleteResourceGroup", machines, false, true}, {"DeleteTaskGroup", earthworks, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool shown = false;
        if (c.confirms) {
            // No at the delete question, so nothing is deleted.
            prompts.AnswerMessage(ui::IDNO);
        } else if (c.groupDialog) {
            // The dialog is cancelled, and shown records that it appeared.
            dlgtest::WhenModal<CGroupDlg>([&](CGroupDlg* d) { shown = true; d->reject(); });
        } else {
            dlgtest::WhenModal<CItemDlg>([&](CItemDlg* d) { shown = true; d->reject(); });
        }
        EXPECT_EQ(QELA_Command(c.name, c.arg), 1);
        // For deletes, the question was asked and answered. For the others, the dialog appeared.
        EXPECT_TRUE(c.confirms ? prompts.allAnswered() : shown);
        EXPECT_EQ(Snapshot(data), before);
        // The Add commands take no record, so the checks without a record do not apply to them.
        if (c.arg == nullptr) continue;
        // Without its record, or with one that is not in the plan, a command
        // does nothing and answers 0: no dialog, no question, no message.
        const std::size_t asked = prompts.asked().size();
        // Both a null pointer and a pointer that is not in the plan must give 0, with no prompt
        // and no change.
        EXPECT_EQ(QELA_Command(c.name, nullptr), 0);
        EXPECT_EQ(QELA_Command(c.name, stranger), 0);
        EXPECT_EQ(prompts.asked().size(), asked);
        EXPECT_EQ(Snapshot(data), before);
    }

    // Added through the dialog: one undo step.
    dlgtest::WhenModal<CItemDlg>([](CItemDlg* d) {
        static_cast<QLineEdit*>(d->GetDlgItem(1002))->setText("Digger");
        d->accept();
    });
    // The accepted dialog adds a second resource.
    EXPECT_EQ(QELA_Command("AddResource", nullptr), 1);
    EXPECT_EQ(data->resources->GetCount(), 2);
    // The new resource is one undo step named after Add Resource.
    EXPECT_EQ(ActionText(app_ids::ID_UNDO).find("Add Resource") != std::string::npos, true);
}

// Deleting a resource asks once and takes its bookings in the same step; undo puts every record back.
TEST_F(MainFrameTest, DeleteResourceTakesItsBookingsAndUndoRestoresAll) {
    ASSERT_EQ(data->BeginTransaction("Setup"), kDataOk);
    CResourceGroup* machines = data->resourceGroups->Create();
    machines->SetName("Machines");
    machines->orderIndex = 1;
    ASSERT_EQ(data->resourceGroups->Add(machines), kDataOk);
    CTask* lift = data->tasks->Create();
    lift->SetName("Lift");
    ASSERT_EQ(data->tasks->Add(lift), kDataOk);
    std::vector<CResource*> resources;
    // Van has no group. Crane and Digger belong to Machines.
    for (const char* name : {"Van", "Crane", "Digger"}) {
        CResource* r = data->resources->Create();
        r->SetName(name);
        // Positions by loop size: Van 0 (size 0), Crane 0 (size 1 minus 1), Digger 1 (size 2 minus
        // 1). Crane and Digger are thus 0 and 1 within Machines.
        r->orderIndex = std::int32_t(resources.size() == 0 ? 0 : resources.size() - 1);
        if (resources.size() > 0) r->group = machines;
        ASSERT_EQ(data->resources->Add(r), kDataOk);
        resources.push_back(r);
    }
    // Three days times three resources gives nine bookings.
    for (int day = 0; day < 3; ++day) {
        for (CResource* r : resources) {
            CBooking* b = data->bookings->Create();
            b->resource = r;
            b->task = lift;
            b->startDay = b->endDay = 2460000 + day;
            b->endMinutes = 60;
            ASSERT_EQ(data->bookings->Add(b), kDataOk);
        }
    }
    ASSERT_EQ(data->CommitTransaction(), kDataOk);
    const std::string before = Snapshot(data);

    prompts.AnswerMessage(ui::IDYES);
    // Deleting Crane answers 1 after the single question.
    EXPECT_EQ(QELA_Command("DeleteResource", resources[1]), 1);
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].text, "Delete the resource \"Crane\" and its bookings?");
    // The exact type: Yes/No buttons, an exclamation icon and No as the default button.
    EXPECT_EQ(prompts.asked()[0].type, ui::MB_YESNO | ui::MB_ICONEXCLAMATION | ui::MB_DEFBUTTON2);
    EXPECT_EQ(data->resources->GetCount(), 2);
    // 9 bookings minus Crane's 3 leaves 6.
    EXPECT_EQ(data->bookings->GetCount(), 6);
    EXPECT_EQ(resources[2]->orderIndex, 0) << "the group's sequence closes up";
    EXPECT_NE(ActionText(app_ids::ID_UNDO).find("Delete Resource"), std::string::npos);

    // One undo brings back Crane, its three bookings and Digger's position 1.
    frame->OnCommand(app_ids::ID_UNDO);
    EXPECT_EQ(Snapshot(data), before);
}

// On a write-protected document the changing commands change nothing and
// answer 0 without a message (the plugin that asked may tell the user);
// editing only shows.
TEST_F(MainFrameTest, ItemCommandsOnAWriteProtectedDocumentRefuseQuietly) {
    ASSERT_EQ(data->BeginTransaction("Setup"), kDataOk);
    CResource* crane = data->resources->Create();
    crane->SetName("Crane");
    ASSERT_EQ(data->resources->Add(crane), kDataOk);
    ASSERT_EQ(data->CommitTransaction(), kDataOk);
    const std::string path = dir.Path() + "site.qel";
    ASSERT_EQ(dlgtest::SaveProtected(data, path, "alpha", "beta"), kDataOk);
    frame->OnCommand(app_ids::ID_FILE_NEW);
    dlgtest::WhenModal<CPasswordEntryDlg>([&](CPasswordEntryDlg* dialog) {
        static_cast<QLineEdit*>(dialog->GetDlgItem(IDC_PASSWORD_ENTRY))->setText("beta");
        dialog->accept();
    });
    ASSERT_TRUE(frame->Files().OpenDocument(path));
    ASSERT_TRUE(data->properties->IsWriteProtected());
    // The plan holds a single resource, so GetAll writes exactly one pointer into opened.
    CResource* opened = nullptr;
    data->resources->GetAll(&opened);
    const std::string before = Snapshot(data);
    const std::size_t asked = prompts.asked().size();

    // Each changing command gets the opened resource. DeleteResource uses it, and the Add commands
    // take no record.
    for (const char* name : {"AddResource", "AddTask", "AddResourceGroup", "AddTaskGroup", "DeleteResource"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(QELA_Command(name, opened), 0);
    }
    EXPECT_EQ(prompts.asked().size(), asked);
    bool okEnabled = true;
    // The edit dialog still opens, but with its OK disabled.
    dlgtest::WhenModal<CItemDlg>([&](CItemDlg* d) {
        okEnabled = d->GetDlgItem(ui::IDOK)->isEnabled();
        d->reject();
    });
    EXPECT_EQ(QELA_Command("EditResource", opened), 1);
    // Editing only shows the resource: the command answers 1, OK is disabled, and the snapshot
    // stays the same.
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(Snapshot(data), before);
}

TEST_F(MainFrameTest, MenusShowMnemonicsAndShortcuts) {
    const QList<QAction*> menus = frame->menuBar()->actions();
    // The menu bar holds five menus.
    ASSERT_EQ(menus.size(), 5);
    for (QAction* menuItem : menus) {
        SCOPED_TRACE(menuItem->text().toStdString());
        EXPECT_EQ(menuItem->text().count('&'), 1);
        emit menuItem->menu()->aboutToShow();   // the recent files and the states
        std::set<QChar> mnemonics;
        for (QAction* item : menuItem->menu()->actions()) {
            if (item->isSeparator()) continue;
            const QString text = item->text();
            // Every item except a separator needs an & marker, and the character after it is its
            // mnemonic.
            const qsizetype mark = text.indexOf('&');
            ASSERT_GE(mark, 0) << text.toStdString();
            // Compared in lower case, so "A" and "a" in one menu count as a repeat.
            EXPECT_TRUE(mnemonics.insert(text[mark + 1].toLower()).second) << "repeated in " << text.toStdString();
        }
    }
    // Exact texts with mnemonic and shortcut. With nothing to undo, Undo reads "&Undo " followed
    // by the tab.
    struct Case {
        unsigned id;
        const char* text;
    } cases[] = {
        {app_ids::ID_FILE_NEW, "&New\tCtrl+N"},
        {app_ids::ID_FILE_OPEN, "&Open...\tCtrl+O"},
        {app_ids::ID_FILE_SAVE, "&Save\tCtrl+S"},
        {app_ids::ID_FILE_SAVE_AS, "Save &As..."},
        {app_ids::ID_UNDO, "&Undo \tCtrl+Z"},
        {app_ids::ID_REPORT_PRINT, "&Print Report...\tCtrl+P"},
        {app_ids::ID_BOOKING_CUT, "Cu&t Booking\tCtrl+X"},
        {app_ids::ID_BOOKING_COPY, "&Copy Booking\tCtrl+C"},
        {app_ids::ID_BOOKING_PASTE, "&Paste Booking\tCtrl+V"},
        {app_ids::ID_BOOKING_DELETE, "&Delete Bookings\tDel"},
    };
    // Read through ActionText, without opening any menu.
    for (const Case& c : cases) EXPECT_EQ(ActionText(c.id), c.text);
    // The toolbar shows the names alone.
    EXPECT_EQ(frame->Action(app_ids::ID_FILE_NEW)->iconText(), "New");
    // The tooltip drops the "..." of the menu text as well as the & marker.
    EXPECT_EQ(frame->Action(app_ids::ID_FILE_SAVE_AS)->toolTip(), "Save As");
}

TEST_F(MainFrameTest, MenuItemsFollowTheCommandTable) {
    // An id of the menus whose command is not registered stays disabled.
    constexpr unsigned id = app_ids::ID_EDIT_SETTING;
    // An empty entry removes the command, so the id below has nothing to run.
    frame->FrameCommands().Set(id, {});
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Action(id)->isEnabled());
    frame->OnCommand(id);   // nothing to run, nothing happens

    int runs = 0;
    bool enabled = false;
    bool checked = false;
    // The three functions give the command's run, enabled and checked parts. enabled and checked
    // start false.
    frame->FrameCommands().Set(id, {[&] { ++runs; }, [&] { return enabled; }, [&] { return checked; }});
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Action(id)->isEnabled());
    // A disabled command does not run even through OnCommand.
    frame->OnCommand(id);
    EXPECT_EQ(runs, 0);   // a disabled command does not run from a key either

    enabled = checked = true;
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->Action(id)->isEnabled());
    EXPECT_TRUE(frame->Action(id)->isChecked());
    // Once enabled, triggering the menu item runs the command exactly once.
    frame->Action(id)->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(MainFrameTest, NoViewIsActiveAfterTheSettingsWereReset) {
    QComboBox* combo = frame->ToolBar()->BaseUnitCombo();
    frame->UpdateCommandStates();   // as while the window shows
    EXPECT_TRUE(combo->isEnabled());
    // Resetting the settings also removes ViewActive.
    EXPECT_EQ(QELA_Command("ResetSettings", nullptr), 1);
    QELA_OnSettingsChanged();
    // With no active view, the combo box is disabled after the settings notification.
    EXPECT_FALSE(combo->isEnabled());
}

// The toolbar's 24 places in their order: each button is the menu item of
// its command itself (so its state is the item's), with an icon; the combo
// box sits in its place.
TEST_F(MainFrameTest, ToolbarPlacesFollowTheButtonTable) {
    int count = 0;
    // The table gives the toolbar's places in order, and count receives their number.
    const unsigned* table = CMainToolBar::ButtonTable(&count);
    ASSERT_EQ(count, 24);
    const QList<QAction*> items = frame->ToolBar()->actions();
    ASSERT_GE(items.size(), count);
    for (int place = 0; place < count; ++place) {
        QAction* item = items[place];
        // An entry of 0 is a separator, the base-unit id is the combo box, and any other entry is
        // the shared menu QAction with an icon.
        if (table[place] == 0) {
            EXPECT_TRUE(item->isSeparator()) << place;
        } else if (table[place] == app_ids::ID_BASE_UNIT_COMBO) {
            // The combo is placed as a widget action, so the toolbar returns it for that place.
            EXPECT_EQ(frame->ToolBar()->widgetForAction(item), frame->ToolBar()->BaseUnitCombo()) << place;
        } else {
            EXPECT_EQ(item, frame->Action(table[place])) << place;
            EXPECT_FALSE(item->icon().isNull()) << place;
        }
    }
}

// A plugin that registers a command, the global report and the report of view 0.
class PluginCommandsTest : public MainFrameTest {
protected:
    void SetUp() override {
        // Set before the fixture's start, because the plugin registers its command and reports
        // during InitInstance.
        setenv("QEL_TRACE_REGISTER", "1", 1);
        MainFrameTest::SetUp();
    }
    // The plugin's command on the first menu and on the toolbar.
    std::vector<QAction*> PluginItems() {
        // The first menu's items and then the toolbar's, keeping only those whose command id lies
        // in the plugin range.
        std::vector<QAction*> items;
        QList<QAction*> all = frame->menuBar()->actions().front()->menu()->actions();
        all += frame->ToolBar()->actions();
        for (QAction* item : all) {
            // The command id is kept in the action's data.
            if (item->data().toUInt() >= PLUGIN_COMMAND_FIRST_ID) items.push_back(item);
        }
        return items;
    }
};

TEST_F(PluginCommandsTest, UpdateStatesReachTheMenuItemAndTheButton) {
    const std::vector<QAction*> items = PluginItems();
    ASSERT_EQ(items.size(), 2u);
    // The plugin's state code per case: "0" enabled, "1" disabled, "2" enabled and checked, "3"
    // disabled and checked.
    struct Case {
        const char* update;
        bool enabled;
        bool checked;
    } cases[] = {{"1", false, false}, {"2", true, true}, {"3", false, true}, {"0", true, false}};
    for (const Case& c : cases) {
        setenv("QEL_TRACE_UPDATE", c.update, 1);
        // Opening the first menu asks the plugin for its states, and both items follow.
        emit frame->menuBar()->actions().front()->menu()->aboutToShow();
        for (QAction* item : items) {
            EXPECT_EQ(item->isEnabled(), c.enabled) << c.update;
            EXPECT_EQ(item->isChecked(), c.checked) << c.update;
        }
    }
    // The toolbar button follows while the window shows, as the menu does when it opens.
    frame->show();
    // The state is changed while the window shows, without any menu opening.
    setenv("QEL_TRACE_UPDATE", "1", 1);
    // Within 600 ms the toolbar button has followed the plugin's new state.
    QTest::qWait(600);
    // Element 1 is the toolbar button, because PluginItems lists the menu items before the
    // toolbar's.
    EXPECT_FALSE(items[1]->isEnabled());

    setenv("QEL_TRACE_UPDATE", "0", 1);
    frame->UpdateCommandStates();
    dir.ClearTrace();
    // Both items run the same plugin command, which traces the frame's class.
    for (QAction* item : items) item->trigger();
    EXPECT_EQ(dir.Trace(), (Lines{"Command CMainFrame", "Command CMainFrame"}));
}

TEST_F(PluginCommandsTest, ReportCommandsReachTheReportsOfTheActiveView) {
    // Only ViewActive "0" has the plugin's view report. "1", an empty setting and "-1" have none.
    struct Case {
        const char* viewActive;
        bool viewReport;   // the plugin's report of view 0 applies
    } cases[] = {{"0", true}, {"1", false}, {"", false}, {"-1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewActive);
        SetSetting("ViewActive", c.viewActive);
        // The states are refreshed after each change to ViewActive.
        frame->UpdateCommandStates();
        // The global report does not depend on the active view.
        EXPECT_TRUE(frame->Action(app_ids::ID_REPORT_GLOBAL)->isEnabled());
        EXPECT_EQ(frame->Action(app_ids::ID_REPORT_PREVIEW)->isEnabled(), c.viewReport);
        EXPECT_EQ(frame->Action(app_ids::ID_REPORT_PRINT)->isEnabled(), c.viewReport);
        dir.ClearTrace();
        for (unsigned id : {app_ids::ID_REPORT_GLOBAL, app_ids::ID_REPORT_PREVIEW, app_ids::ID_REPORT_PRINT}) {
            frame->Action(id)->trigger();
        }
        // Preview traces "Report view 1" and print traces "Report view 2". Without a view report,
        // only the global one runs.
        const Lines expected = c.viewReport ? Lines{"Report global 1", "Report view 1", "Report view 2"}
                                            : Lines{"Report global 1"};
        EXPECT_EQ(dir.Trace(), expected);
    }
}

// Without a plugin that registers reports, the report commands stay disabled.
TEST_F(MainFrameTest, ReportCommandsWithoutAReportAreDisabled) {
    SetSetting("ViewActive", "0");
    frame->UpdateCommandStates();
    // Without the reporting plugin, Export is disabled too.
    for (unsigned id : {app_ids::ID_REPORT_GLOBAL, app_ids::ID_REPORT_PREVIEW, app_ids::ID_REPORT_PRINT,
                        app_ids::ID_EXPORT}) {
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
        // Triggering a disabled item reaches no plugin.
        frame->Action(id)->trigger();
    }
    EXPECT_TRUE(dir.Trace().empty());
}

TEST_F(MainFrameTest, RecentFileThatIsGoneIsReportedAndKept) {
    // A missing path with an & in it, to check how the menu shows it.
    app->RecentFiles().Add("/nowhere/R&D plan.qel");
    QMenu* fileMenu = frame->menuBar()->actions().front()->menu();
    // The recent files are put into the File menu when it is about to show.
    emit fileMenu->aboutToShow();
    QAction* item = nullptr;
    for (QAction* action : fileMenu->actions()) {
        if (action->data().toUInt() == app_ids::ID_FILE_MRU_FILE1) item = action;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&1 /nowhere/R&&D plan.qel");   // the path's "&" is no mnemonic
    // The gone file gets the same not-found warning as on the command line.
    item->trigger();
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].text, "The file \"/nowhere/R&D plan.qel\" was not found.");
    EXPECT_EQ(prompts.asked()[0].type & ui::MB_ICONMASK, ui::MB_ICONEXCLAMATION);
    // The gone file stays first in the recent list, and no document was opened.
    EXPECT_EQ(app->RecentFiles().First(), "/nowhere/R&D plan.qel");
    EXPECT_EQ(data->GetFileName(), "");
}

TEST_F(MainFrameTest, ClipboardEmptiesWhenItsResourceIsDeleted) {
    ASSERT_EQ(data->BeginTransaction("Setup"), kDataOk);
    CResource* resource = data->resources->Create();
    resource->SetName("Crane");
    ASSERT_EQ(data->resources->Add(resource), kDataOk);
    CTask* task = data->tasks->Create();
    task->SetName("Lift");
    ASSERT_EQ(data->tasks->Add(task), kDataOk);
    CBooking* booking = data->bookings->Create();
    booking->resource = resource;
    booking->task = task;
    booking->startDay = booking->endDay = 2460000;
    booking->endMinutes = 60;
    ASSERT_EQ(data->bookings->Add(booking), kDataOk);
    ASSERT_EQ(data->CommitTransaction(), kDataOk);

    // The booking is put on the clipboard through the plugin API, so it can be pasted.
    QELA_SetClipboardInfo(&booking, 1);
    EXPECT_TRUE(CanPasteBooking());
    ASSERT_EQ(data->BeginTransaction("Delete"), kDataOk);
    ASSERT_EQ(resource->Delete(), kDataOk);
    ASSERT_EQ(data->CommitTransaction(), kDataOk);
    // Deleting the booking's resource also clears the clipboard's resource, and paste becomes
    // unavailable.
    EXPECT_EQ(BookingClipboard()->resource, nullptr);
    EXPECT_FALSE(CanPasteBooking());
}

TEST_F(MainAppTest, PrinterOrientationFromTheSettings) {
    // The outcome per settings text: none or 2 gives Landscape, and 1 gives Portrait. With
    // PrinterInitOrientation=0, the QPrinter default is kept.
    struct Case {
        const char* settings;
        QPageLayout::Orientation orientation;
    } cases[] = {
        {"", QPageLayout::Landscape},
        {"PrinterOrientation=1\n", QPageLayout::Portrait},
        {"PrinterOrientation=2\n", QPageLayout::Landscape},
        {"PrinterInitOrientation=0\nPrinterOrientation=2\n", QPrinter().pageLayout().orientation()},
    };
    for (const Case& c : cases) {
        // The store is cleared before every case, because the fixture clears it only once around
        // the whole test.
        SettingsStore().Clear();
        apptest::ProgramDirectory dir;
        dir.WriteSettings(c.settings);
        CMainApp app(dir.Environment());
        ASSERT_TRUE(app.InitInstance());
        // The printer's orientation is read after the start has applied the settings.
        EXPECT_EQ(app.Printer()->pageLayout().orientation(), c.orientation) << c.settings;
        app.ExitInstance();
    }
}

class PlacementTest : public MainAppTest {};

TEST_F(PlacementTest, WindowRectangleIsRestoredAndSaved) {
    apptest::ProgramDirectory dir;
    // The rectangle is stored as left, top, right and bottom. Hence 40 30 640 430 becomes a 600 by
    // 400 window at 40, 30.
    dir.WriteSettings("ViewMainWindowRect=40 30 640 430\nViewMainWindowMaximized=0\n");
    AppEnvironment env = dir.Environment();
    env.hiddenWindow = false;
    CMainApp app(env);
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.MainFrame();
    // Only with hiddenWindow false is the placement restored from the setting.
    EXPECT_EQ(frame->geometry(), QRect(40, 30, 600, 400));
    frame->setGeometry(50, 60, 300, 200);
    frame->SaveWindowPlacement();
    // The 300 by 200 window at 50, 60 is saved as right 350 and bottom 260.
    EXPECT_EQ(GetSetting("ViewMainWindowRect"), "50 60 350 260");
    EXPECT_EQ(GetSetting("ViewMainWindowMaximized"), "0");
    EXPECT_EQ(GetSetting("ViewMainWindowIconic"), "0");
    app.ExitInstance();
}

TEST_F(PlacementTest, HugeRectangleStaysOnTheScreen) {
    apptest::ProgramDirectory dir;
    // The extreme int values test the limits of placing a window from the rectangle.
    dir.WriteSettings("ViewMainWindowRect=-2147483648 0 2147483647 1\nViewMainWindowMaximized=0\n");
    AppEnvironment env = dir.Environment();
    env.hiddenWindow = false;
    CMainApp app(env);
    ASSERT_TRUE(app.InitInstance());
    // The screen's usable area, without task bars.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect placed = app.MainFrame()->geometry();
    // The frame may add its border around the screen-wide window.
    EXPECT_TRUE(screen.contains(app.MainFrame()->frameGeometry().topLeft()));
    // The width is cut to the screen's width, and the top lies within the screen.
    EXPECT_EQ(placed.width(), screen.width());
    EXPECT_LE(placed.top(), screen.bottom());
    app.ExitInstance();
}

TEST_F(PlacementTest, HiddenStartSavesNoPlacement) {
    apptest::ProgramDirectory dir;
    dir.WriteSettings("ViewMainWindowRect=40 30 640 430\n");
    CMainApp app(dir.Environment());
    ASSERT_TRUE(app.InitInstance());
    // A hidden start saves no placement: the stored rectangle stays, and no Maximized key appears.
    app.MainFrame()->SaveWindowPlacement();
    EXPECT_EQ(GetSetting("ViewMainWindowRect"), "40 30 640 430");
    // The key was never written, so GetSetting gives an empty text.
    EXPECT_EQ(GetSetting("ViewMainWindowMaximized"), "");
    app.ExitInstance();
}

// The settings a user changed come back at the next start, from the user's
// profile or from the INI file a settings file names; the last password never
// reaches either.
struct RestartCase {
    // name is the route's name in the test output. settingsFile is the text written as the
    // settings file.
    const char* name;
    const char* settingsFile;
    const char* iniFile;   // below the program directory; "" for the profile route
};

// gtest calls PrintTo to show a parameter, so failures name the route instead of printing bytes.
void PrintTo(const RestartCase& c, std::ostream* out) { *out << c.name; }

class RestartTest : public MainAppTest, public ::testing::WithParamInterface<RestartCase> {
protected:
    // Returns a started, visible app. EXPECT is used because gtest's ASSERT cannot be used in a
    // function that returns a value.
    std::unique_ptr<CMainApp> Start() {
        SettingsStore().Clear();   // as in a new process
        AppEnvironment env = dir.Environment();
        env.hiddenWindow = false;
        auto app = std::make_unique<CMainApp>(env);
        // A failed start is reported, but the app is still returned to the caller.
        EXPECT_TRUE(app->InitInstance());
        return app;
    }
    // The directory outlives both starts, so the second start reads what the first one wrote.
    apptest::ProgramDirectory dir;
};

TEST_P(RestartTest, HostKeysSurviveARestart) {
    const RestartCase& c = GetParam();
    dir.WriteSettings(c.settingsFile);
    // The values include quotes, a newline and non-ASCII letters, which must come back unchanged.
    const std::pair<const char*, const char*> keys[] = {
        {"PluginValue", "views=2, \"@first\"\nsecond line = yes; Grüße"},
        {"ReportsPrinterFont", "Liberation Serif,100"},
        {"ReportsPrinterMarginsLeft", "150"},
        {"ReportsPrinterMarginsTop", "120"},
        {"ReportsPrinterMarginsRight", "90"},
        {"ReportsPrinterMarginsBottom", "80"},
        {"DirectoryFiles", "/home/planner/plans/"},
        {"ViewScheduleBaseUnit", "2"},
        {"ViewMainWindowHeightTopArea", "240"},
    };

    std::unique_ptr<CMainApp> app = Start();
    const std::string profile = app->Profile()->FileName();
    // rfind with position 0 checks that the profile path begins with XDG_CONFIG_HOME followed by a
    // slash.
    EXPECT_EQ(profile.rfind(std::string(getenv("XDG_CONFIG_HOME")) + "/", 0), 0u) << profile;
    for (const auto& [key, value] : keys) SetSetting(key, value);
    // The password must reach neither file.
    SetSetting("PasswordLast", "secret");
    CMainFrame* frame = app->MainFrame();
    // Shown in normal state, so the window size below is the one saved at exit.
    frame->showNormal();
    frame->setGeometry(50, 60, 300, 200);
    ASSERT_TRUE(frame->close());
    app->ExitInstance();
    // The app is destroyed before the files are read, so the files hold everything written at
    // exit.
    app.reset();

    // For the INI route, the INI file must hold the values, and the profile must hold none of the
    // INI keys.
    const std::string iniText = testing::ReadFile(*c.iniFile ? dir.Path() + c.iniFile : "");
    const std::string profileText = testing::ReadFile(profile);
    const std::string& written = *c.iniFile ? iniText : profileText;
    EXPECT_NE(written.find("ViewMainWindowRect=50 60 350 260"), std::string::npos) << written;
    EXPECT_NE(written.find("ReportsPrinterMarginsBottom=80"), std::string::npos) << written;
    // The secret and its key must appear in neither file, whichever route wrote the settings.
    for (const std::string& text : {iniText, profileText}) {
        EXPECT_EQ(text.find("secret"), std::string::npos) << text;
        EXPECT_EQ(text.find("PasswordLast"), std::string::npos) << text;
    }
    // Checks specific to the INI route: section headers, the newline marker, and no INI key in the
    // profile.
    if (*c.iniFile) {
        // Sections as the INI transfer names them; newlines as the marker.
        EXPECT_NE(iniText.find("[Views]\n"), std::string::npos) << iniText;
        EXPECT_NE(iniText.find("[Reports]\n"), std::string::npos) << iniText;
        EXPECT_NE(iniText.find("[Basic]\n"), std::string::npos) << iniText;
        // The value's newline is written as "<!nl!>", so the whole value stays on one line.
        EXPECT_NE(iniText.find("\nPluginValue=views=2, \"@first\"<!nl!>second line = yes; Grüße\n"),
                  std::string::npos)
            << iniText;
        EXPECT_NE(iniText.find("\nDirectoryFiles=/home/planner/plans/\n"), std::string::npos) << iniText;
        EXPECT_NE(iniText.find("\nViewScheduleBaseUnit=2\n"), std::string::npos) << iniText;
        // Keys that belong to the INI file are not copied into the profile.
        EXPECT_EQ(profileText.find("PluginValue"), std::string::npos) << "the profile keeps no INI key";
    }

    app = Start();
    // Every key comes back exactly as set.
    for (const auto& [key, value] : keys) EXPECT_EQ(GetSetting(key), value) << key;
    // The password is gone after the restart, because it was never written.
    EXPECT_EQ(GetSetting("PasswordLast"), "");
    EXPECT_EQ(GetSetting("ViewMainWindowMaximized"), "0");
    // The rectangle saved as 50 60 350 260 restores the 300 by 200 window at 50, 60.
    EXPECT_EQ(app->MainFrame()->geometry(), QRect(50, 60, 300, 200));
    EXPECT_EQ(app->MainFrame()->ToolBar()->BaseUnitCombo()->currentIndex(), 2);
    app->ExitInstance();
}

// Options changed in their dialogs are written at exit and read at the next start.
TEST_P(RestartTest, OptionDialogsSurviveARestart) {
    const RestartCase& c = GetParam();
    dir.WriteSettings(c.settingsFile);
    std::unique_ptr<CMainApp> app = Start();
    const std::string profile = app->Profile()->FileName();
    CMainFrame* frame = app->MainFrame();

    dlgtest::WhenModal<CViewOptionsDlg>([](CViewOptionsDlg* dialog) {
        // The clicks toggle the two boxes, which gives NonWorkingTimeHide=1 and MarkToday=0 in the
        // written file.
        static_cast<QCheckBox*>(dialog->GetDlgItem(IDC_VIEW_SHOW_NON_WORKING))->click();
        static_cast<QCheckBox*>(dialog->GetDlgItem(IDC_VIEW_MARK_TODAY))->click();
        dialog->accept();
    });
    frame->OnCommand(app_ids::ID_VIEW_OPTIONS);
    dlgtest::WhenModal<CUnitsOnScreenDlg>([](CUnitsOnScreenDlg* dialog) {
        // The 50 again becomes the fifth number of ViewScheduleUnitsOnScreen.
        ui::SendMessage(dialog->GetDlgItem(IDC_UNITS_ON_SCREEN), WM_SP_LONGEDIT_SETVALUE, 0, 50);
        dialog->accept();
    });
    frame->OnCommand(app_ids::ID_UNITS_ON_SCREEN);
    dlgtest::WhenModal<CScheduleOptionsDlg>([](CScheduleOptionsDlg* dialog) {
        auto* unit = static_cast<QComboBox*>(dialog->GetDlgItem(IDC_SCHEDULE_BASE_UNIT));
        unit->setCurrentIndex(3);
        // setCurrentIndex does not emit activated, so the signal is sent by hand, as a user's
        // choice would send it.
        emit unit->activated(3);
        static_cast<QComboBox*>(dialog->GetDlgItem(IDC_SCHEDULE_MINOR_FORMAT))->setCurrentIndex(1);
        dialog->accept();
    });
    frame->OnCommand(app_ids::ID_SCHEDULE_OPTIONS);
    // The toolbar combo follows the base unit chosen in the options dialog.
    EXPECT_EQ(frame->ToolBar()->BaseUnitCombo()->currentIndex(), 3);
    dlgtest::WhenModal<CSettingEditDlg>([](CSettingEditDlg* dialog) {
        static_cast<QLineEdit*>(dialog->GetDlgItem(IDC_SETTING_KEY))->setText("CheckBookingConflicts");
        static_cast<QLineEdit*>(dialog->GetDlgItem(IDC_SETTING_VALUE))->setText("1");
        dialog->accept();
    });
    // The generic setting editor writes any key, here CheckBookingConflicts.
    frame->OnCommand(app_ids::ID_EDIT_SETTING);
    EXPECT_EQ(GetSetting("CheckBookingConflicts"), "1");
    ASSERT_TRUE(frame->close());
    app->ExitInstance();
    app.reset();

    const std::string iniText = testing::ReadFile(*c.iniFile ? dir.Path() + c.iniFile : "");
    const std::string profileText = testing::ReadFile(profile);
    const std::string& written = *c.iniFile ? iniText : profileText;
    // Each line is searched as a substring of the written file. The minor format's line is checked
    // only as a prefix, because its value is read back further down.
    const char* lines[] = {"ViewScheduleNonWorkingTimeHide=1", "ViewMarkToday=0",
                           "ViewScheduleUnitsOnScreen=30 30 30 24 50 13 12 3", "ViewScheduleBaseUnit=3",
                           "ViewScheduleTimeBarFormatMinor=", "CheckBookingConflicts=1"};
    for (const char* line : lines) EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;

    app = Start();
    // After the new start, every dialog setting comes back from the file.
    EXPECT_EQ(GetSetting("ViewScheduleNonWorkingTimeHide"), "1");
    EXPECT_EQ(GetSetting("ViewMarkToday"), "0");
    EXPECT_EQ(GetSetting("ViewScheduleUnitsOnScreen"), "30 30 30 24 50 13 12 3");
    EXPECT_EQ(GetSetting("ViewScheduleBaseUnit"), "3");
    EXPECT_EQ(GetSetting("CheckBookingConflicts"), "1");
    LabelCodes major{}, minor{};
    // The time-bar formats are read from the settings through the lambda, and the minor list holds
    // the chosen second format.
    LoadTimeBarFormats([](std::string_view key) { return GetSetting(std::string(key)); }, major, minor);
    EXPECT_EQ(minor[3], 31);   // the second hour format
    EXPECT_EQ(app->MainFrame()->ToolBar()->BaseUnitCombo()->currentIndex(), 3);
    app->ExitInstance();
}

// Runs every RestartTest once for the profile and once for an INI file named by the settings file.
// The name lambda gives the runs their readable names.
INSTANTIATE_TEST_SUITE_P(Routes, RestartTest,
                         ::testing::Values(RestartCase{"Profile", "", ""},
                                           RestartCase{"IniFile", "InitializationFile = planner.ini\n",
                                                       "planner.ini"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
