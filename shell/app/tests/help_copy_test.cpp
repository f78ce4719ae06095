// The help command and the copy of a file into the program folder, through
// the real main window: the browser call goes to an injected opener, file
// choices and questions to scripted prompts.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "app_fixture.h"
#include "app_ids.h"
#include "help_frame_commands.h"
#include "main_app.h"
#include "main_frame.h"
#include "plat/resource_strings.h"
#include "settings_store.h"
#include "string_ids.h"
#include "testing/temp_directory.h"
#include "ui/scripted_prompts.h"

namespace {

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// PATH as a test sets it, put back when the test is done with it.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& value) {
        const char* old = std::getenv("PATH");
        old_ = old != nullptr ? old : "";
        ::setenv("PATH", value.c_str(), 1);
    }
    ~ScopedPath() { ::setenv("PATH", old_.c_str(), 1); }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    std::string old_;
};

std::string ReadText(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

class HelpCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore().Clear();
        SetHelpOpener([this](const std::string& path) {
            opened.push_back(path);
            return openerAnswer;
        });
        app = std::make_unique<CMainApp>(dir.Environment());
        ASSERT_TRUE(app->InitInstance());
        frame = app->MainFrame();
        frame->show();
    }
    void TearDown() override {
        SetHelpOpener({});
        app->ExitInstance();
        SettingsStore().Clear();
    }
    std::string Message(unsigned id, const std::string& argument) const {
        std::string text = plat::LoadResString(id);
        return text.replace(text.find("%s"), 2, argument);
    }
    std::vector<std::string> MessagesAsked() const {
        std::vector<std::string> texts;
        for (const auto& asked : prompts.asked()) {
            if (asked.kind == ui::ScriptedPrompts::Kind::Message) texts.push_back(asked.text);
        }
        return texts;
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(focus != nullptr ? focus : frame, &press);
    }

    ui::ScriptedPrompts prompts;
    apptest::ProgramDirectory dir;
    testing::TempDirectory elsewhere;
    std::unique_ptr<CMainApp> app;
    CMainFrame* frame = nullptr;
    std::vector<std::string> opened;
    bool openerAnswer = true;
};

// F1 and the menu item both open the contents page of the program
// directory; a missing page or a browser that cannot be started is said.
TEST_F(HelpCopyTest, HelpOpensTheContentsPage) {
    const std::string page = dir.Path() + plat::LoadResString(ids::HELP_FILE);
    frame->OnCommand(app_ids::ID_HELP);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(MessagesAsked(), std::vector<std::string>{Message(ids::HELP_NOT_OPENED, page)});

    ::mkdir((dir.Path() + "help").c_str(), 0755);
    WriteText(page, "<html></html>");
    Press(Qt::Key_F1);
    frame->Action(app_ids::ID_HELP)->trigger();
    EXPECT_EQ(opened, (std::vector<std::string>{page, page}));

    openerAnswer = false;
    frame->OnCommand(app_ids::ID_HELP);
    EXPECT_EQ(MessagesAsked().size(), 2u);
}

// Ctrl+F is the copy command's key.
TEST_F(HelpCopyTest, CtrlFCopiesAFileIntoTheProgramFolder) {
    const std::string source = elsewhere.path() + "/extra.settings";
    WriteText(source, "new");
    prompts.AnswerFile(source);
    Press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_FALSE(prompts.asked().empty());
    EXPECT_EQ(prompts.asked()[0].file.title, plat::LoadResString(ids::COPY_FILE_TITLE));
    EXPECT_EQ(ReadText(dir.Path() + "extra.settings"), "new");
    EXPECT_TRUE(prompts.allAnswered());
}

// The real opening path: the desktop's opener found on PATH, as scripts put
// first there. One that fails (no browser, no handler for HTML) only says so
// on standard error, after it started: the program waits for its answer
// without stopping, and names the page in full, a deep program folder too.
TEST(HelpOpenerTest, PageNotOpenedByTheDesktopsOpenerIsNamed) {
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    testing::TempDirectory bin, empty, deep, log;
    const std::string argument = log.File("argument");
    const std::string script = "#!/bin/sh\nprintf '%s' \"$1\" > '" + argument + "'\n";
    const std::string failing = script + "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
    struct Case {
        const char* what;
        std::string opener;   // "": none on PATH
        bool deepFolder;
        bool told;
    };
    const Case cases[] = {
        {"an opener that fails", failing, false, true},
        {"an opener that opens", script + "exit 0\n", false, false},
        {"no opener at all", "", false, true},
        {"a page 4000 characters deep", failing, true, true},
    };
    apptest::ProgramDirectory dir;
    ::mkdir((dir.Path() + "help").c_str(), 0755);
    // Folders with blanks, then a link to the program directory, 4000 characters in all.
    std::string folder = deep.path();
    const std::size_t length = 4000;
    while (folder.size() + 1 + 200 + 1 + 4 + 1 < length) {
        folder += "/" + std::string(100, 'f') + " " + std::string(99, 'g');
        ::mkdir(folder.c_str(), 0755);
    }
    folder += "/" + std::string(length - folder.size() - 2, 'p');
    ASSERT_EQ(::symlink(dir.Path().c_str(), folder.c_str()), 0);
    folder += "/";
    ASSERT_EQ(folder.size(), length);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(argument.c_str());
        std::remove(bin.File("xdg-open").c_str());
        if (!c.opener.empty()) {
            WriteText(bin.File("xdg-open"), c.opener);
            ::chmod(bin.File("xdg-open").c_str(), 0755);
        }
        // Nothing else on PATH when there is to be no opener.
        const ScopedPath opener(c.opener.empty() ? empty.path() : bin.path() + ":" + path);
        SettingsStore().Clear();
        ui::ScriptedPrompts prompts;
        AppEnvironment environment = dir.Environment();
        if (c.deepFolder) environment.programDirectory = folder;
        CMainApp app(environment);
        ASSERT_TRUE(app.InitInstance());
        WriteText(dir.Path() + plat::LoadResString(ids::HELP_FILE), "<html></html>");
        app.MainFrame()->Action(app_ids::ID_HELP)->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return app.MainFrame()->findChild<QObject*>("desktopOpener") == nullptr; },
                                    60000));
        const std::string page = environment.programDirectory + plat::LoadResString(ids::HELP_FILE);
        std::vector<std::string> told;
        for (const auto& asked : prompts.asked()) told.push_back(asked.text);
        std::string message = plat::LoadResString(ids::HELP_NOT_OPENED);
        message.replace(message.find("%s"), 2, page);
        EXPECT_EQ(told, c.told ? std::vector<std::string>{message} : std::vector<std::string>{});
        EXPECT_EQ(ReadText(argument), c.opener.empty() ? "" : page);
        app.ExitInstance();
    }
    SettingsStore().Clear();
}

// The copy lands in the program folder; an existing file is replaced only
// after a yes, and then as a new file, so what had it open (a loaded
// library) still reads the old bytes; a file onto itself is refused before
// any question.
TEST_F(HelpCopyTest, CopyFileIntoProgramFolder) {
    const std::string source = elsewhere.path() + "/extra.settings";
    const std::string target = dir.Path() + "extra.settings";
    WriteText(source, "new");

    prompts.AnswerFile(source);
    frame->OnCommand(app_ids::ID_COPY_FILE);
    EXPECT_EQ(ReadText(target), "new");
    EXPECT_EQ(MessagesAsked().back(), Message(ids::COPY_FILE_DONE, dir.Path()));

    WriteText(target, "old");
    WriteText(source, "newer");
    prompts.AnswerFile(source);
    prompts.AnswerMessage(ui::IDNO);
    frame->OnCommand(app_ids::ID_COPY_FILE);
    EXPECT_EQ(ReadText(target), "old");
    EXPECT_EQ(MessagesAsked().back(), Message(ids::COPY_FILE_REPLACE, target));

    const int loaded = ::open(target.c_str(), O_RDONLY);
    ASSERT_GE(loaded, 0);
    prompts.AnswerFile(source);
    prompts.AnswerMessage(ui::IDYES);
    frame->OnCommand(app_ids::ID_COPY_FILE);
    EXPECT_EQ(ReadText(target), "newer");
    char before[4] = {};
    EXPECT_EQ(::pread(loaded, before, 3, 0), 3);
    EXPECT_STREQ(before, "old");
    ::close(loaded);

    const std::size_t asked = prompts.asked().size();
    prompts.AnswerFile(target);
    frame->OnCommand(app_ids::ID_COPY_FILE);
    ASSERT_EQ(prompts.asked().size(), asked + 2);   // the file dialog and one message
    EXPECT_EQ(MessagesAsked().back(), Message(ids::COPY_FILE_SAME, target));
    EXPECT_EQ(ReadText(target), "newer");

    prompts.AnswerFile(elsewhere.path() + "/missing");
    frame->OnCommand(app_ids::ID_COPY_FILE);
    EXPECT_EQ(MessagesAsked().back(), Message(ids::COPY_FILE_FAILED, dir.Path()));
    EXPECT_TRUE(prompts.allAnswered());
}

}  // namespace
