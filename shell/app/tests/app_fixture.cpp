/*
 * Builds the temporary program directory for the app tests and drives a program started from it,
 * from start to unsaved end and preview printing. ProgramDirectory links the build's libraries
 * into a temporary directory, points the trace log there and empties the user profile. Environment
 * hands that directory to CMainApp through StartShown. EndUnsaved and WritePreviewPages act on a
 * running program and its preview. The destructor returns to the starting working directory and
 * unsets the trace variables, so the next directory starts from the same process state.
 */
#include "app_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTest>

#include "main_frame.h"
#include "report_preview.h"
#include "settings_store.h"
#include "qel_export.h"
#include "ui/prompts.h"
#include "ui/scripted_prompts.h"
#include "user_profile.h"

// The plugins these tests load answer their questions from the test's
// scripted prompts: every copy of the prompts library finds this slot.
QEL_API ui::Prompts** QELUI_PromptsSlot() {
    // The static starts null and lives until the process ends; callers read and write the prompts
    // through the returned address.
    static ui::Prompts* shared = nullptr;
    return &shared;
}

namespace apptest {

ProgramDirectory::ProgramDirectory(const std::vector<std::string>& leftOut) {
    // getcwd with a null buffer allocates the path, hence the free below; when it fails, the
    // destructor returns to the root instead.
    char* cwd = getcwd(nullptr, 0);
    startDirectory_ = cwd != nullptr ? cwd : "/";
    std::free(cwd);
    const std::string libraries[] = {QEL_RES_LIBRARY, QEL_DATA_LIBRARY, QEL_CONTROLS_LIBRARY, QEL_DOCUMENT_LIBRARY,
                                     QEL_TRACE_PLUGIN};
    for (const std::string& library : libraries) {
        // Keeps the file name after the last slash. With no slash, rfind gives npos, and npos + 1
        // wraps to 0, so the whole string is kept.
        const std::string name = library.substr(library.rfind('/') + 1);
        bool skip = false;
        for (const std::string& left : leftOut) skip = skip || left == name;
        // A failed link is only reported on stderr; the setup goes on with the other libraries.
        if (!skip && symlink(library.c_str(), (Path() + name).c_str()) != 0) std::perror(name.c_str());
    }
    // The last argument 1 overwrites any earlier value, so each directory's programs log into that
    // directory's own file.
    setenv("QEL_TRACE_LOG", (Path() + "trace.log").c_str(), 1);
    // A new user's: a program started earlier in this process wrote its
    // options, recent files and window place into the profile at its exit.
    CUserProfile("QEL", "QEL Planner").Settings().clear();
}

ProgramDirectory::~ProgramDirectory() {
    // Returns to the directory recorded at construction and removes the trace variables, including
    // ones a test set itself.
    if (chdir(startDirectory_.c_str()) != 0) std::perror(startDirectory_.c_str());
    unsetenv("QEL_TRACE_LOG");
    unsetenv("QEL_TRACE_CONSUME");
    unsetenv("QEL_TRACE_REGISTER");
    unsetenv("QEL_TRACE_UPDATE");
}

void ProgramDirectory::Substitute(const std::string& name, const std::string& library) const {
    // The old link is removed first, because symlink fails on a name that exists; an unlink with
    // nothing there is ignored.
    unlink((Path() + name).c_str());
    if (symlink(library.c_str(), (Path() + name).c_str()) != 0) std::perror(name.c_str());
}

void ProgramDirectory::UseRealPlugins() const {
    Substitute("Views.plugin", QEL_VIEWS_PLUGIN);
    Substitute("Reports.plugin", QEL_REPORTS_PLUGIN);
    Substitute("Import.plugin", QEL_IMPORT_PLUGIN);
}

void ProgramDirectory::WriteSettings(const std::string& text) const { dir_.Write("test.settings", text); }

std::vector<std::string> ProgramDirectory::Trace() const {
    std::ifstream in(Path() + "trace.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The log is removed rather than emptied; Trace then reads no lines, since the ifstream fails to
// open, until the plugin writes again.
void ProgramDirectory::ClearTrace() const { std::remove((Path() + "trace.log").c_str()); }

AppEnvironment ProgramDirectory::Environment() const {
    AppEnvironment env;
    env.programDirectory = Path();
    env.startDirectory = startDirectory_;
    env.runtimeDirectory = runtime_.path();
    env.hiddenWindow = true;
    return env;
}

std::unique_ptr<CMainApp> StartShown(const ProgramDirectory& dir, int width, int height) {
    // Cleared before the start, so the new program reads none of an earlier test's settings.
    SettingsStore().Clear();
    auto app = std::make_unique<CMainApp>(dir.Environment());
    // When InitInstance fails, the app object is destroyed with the unique_ptr and the caller gets
    // null.
    if (!app->InitInstance()) return nullptr;
    app->MainFrame()->resize(width, height);
    app->MainFrame()->show();
    return app;
}

void PassDragDelay() {
    QTest::qWait(400);
    QCoreApplication::processEvents();
}

void EndUnsaved(std::unique_ptr<CMainApp>& app) {
    {
        // The prompts live only for the close: they answer the save question with No and go out of
        // scope before ExitInstance.
        ui::ScriptedPrompts prompts;
        prompts.AnswerMessage(ui::IDNO);
        app->MainFrame()->close();
    }
    // ExitInstance runs while the app object still exists; only then is the object destroyed and
    // the settings it stored cleared.
    app->ExitInstance();
    app.reset();
    SettingsStore().Clear();
}

bool WritePreviewPages(const CNewPreviewView& preview, const QPrinter& printer, const std::vector<int>& pages,
                       const std::string& path) {
    QPdfWriter pdf(QString::fromStdString(path));
    QPageLayout layout = printer.pageLayout();
    // Full-page mode puts the painting origin at the paper's corner, matching the paper rectangle
    // that starts at 0,0.
    layout.setMode(QPageLayout::FullPageMode);
    pdf.setPageLayout(layout);
    // The paper rectangle is derived from this fixed resolution, so pages are drawn at the PDF
    // writer's 300 dpi, not at the printer's.
    pdf.setResolution(300);
    const QRect paper(QPoint(0, 0), layout.fullRectPixels(pdf.resolution()).size());
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // A new page before each page but the first, so n requested pages give n PDF pages.
        if (i > 0) pdf.newPage();
        preview.DrawPage(painter, pages[i], paper);
    }
    return painter.end();
}

}  // namespace apptest
