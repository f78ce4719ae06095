/*
 * Runs the main frame's help and copy-file commands. ShowHelp opens the help page in the program
 * directory. It uses the opener set by SetHelpOpener when that tests true, and the desktop opener
 * otherwise, and it reports a page that is missing or could not be opened.
 * CopyFileIntoProgramDirectory copies a file the user picks into that directory and asks before it
 * replaces anything there. RegisterHelpFrameCommands puts both commands in the frame's command
 * table.
 */
#include "help_frame_commands.h"

#include "app_ids.h"
#include "copy_file.h"
#include "desktop_opener.h"
#include "frame_commands.h"
#include "main_frame.h"
#include "plat/files.h"
#include "plat/resource_strings.h"
#include "string_ids.h"
#include "ui/prompts.h"

namespace {

// A function-local static, so it exists at first use; ShowHelp calls it only while it tests true.
HelpOpener& Opener() {
    static HelpOpener opener;
    return opener;
}

void ShowHelp(CMainFrame& frame, const std::string& programDir) {
    const std::string page = programDir + plat::LoadResString(ids::HELP_FILE);
    // The page is captured by value because OpenWithDesktop may call this from the event loop
    // after ShowHelp has returned; the frame is the watch's owner, so the reference lasts as long
    // as the watch.
    const auto notOpened = [&frame, page] {
        ui::MessageBoxById(&frame, ids::HELP_NOT_OPENED, ui::MB_OK | ui::MB_ICONEXCLAMATION, {page});
    };
    // Anything but a regular file, a directory or a missing path alike, is reported before any
    // opener runs.
    if (plat::GetPathKind(page) != plat::PathKind::File) {
        notOpened();
    } else if (Opener()) {
        if (!Opener()(page)) notOpened();
    } else {
        OpenWithDesktop(&frame, page, notOpened);
    }
}

void CopyFileIntoProgramDirectory(CMainFrame& frame, const std::string& programDir) {
    ui::FileDialogRequest request;
    request.title = plat::LoadResString(ids::COPY_FILE_TITLE);
    request.filter = plat::LoadResString(ids::COPY_FILE_FILTER);
    request.mustExist = true;
    const std::optional<std::string> source = ui::CurrentPrompts().OpenFile(&frame, request);
    // No file chosen: nothing is copied or reported.
    if (!source) return;
    const std::string target = CopyTargetPath(*source, programDir);
    // Any existing target, not only a file, goes through the two checks below.
    if (plat::GetPathKind(target) != plat::PathKind::Missing) {
        // A file onto itself is refused before the question, which would
        // otherwise promise to replace it.
        if (IsSameFile(*source, target)) {
            ui::MessageBoxById(&frame, ids::COPY_FILE_SAME, ui::MB_OK | ui::MB_ICONEXCLAMATION, {target});
            return;
        }
        // No is the default button, so Enter keeps the existing file; any answer but Yes leaves
        // it.
        if (ui::MessageBoxById(&frame, ids::COPY_FILE_REPLACE, ui::MB_YESNO | ui::MB_DEFBUTTON2 | ui::MB_ICONEXCLAMATION,
                               {target}) != ui::IDYES) {
            return;
        }
    }
    const bool copied = CopyFileInto(*source, target, nullptr);
    ui::MessageBoxById(&frame, copied ? ids::COPY_FILE_DONE : ids::COPY_FILE_FAILED,
                       ui::MB_OK | (copied ? ui::MB_ICONINFORMATION : ui::MB_ICONSTOP), {programDir});
}

}  // namespace

void SetHelpOpener(HelpOpener opener) { Opener() = std::move(opener); }

void RegisterHelpFrameCommands(CMainFrame& frame) {
    frame.FrameCommands().Set(app_ids::ID_HELP, {[&frame] { ShowHelp(frame, frame.ProgramDir()); }, {}, {}});
    frame.FrameCommands().Set(app_ids::ID_COPY_FILE,
                              {[&frame] { CopyFileIntoProgramDirectory(frame, frame.ProgramDir()); }, {}, {}});
}
