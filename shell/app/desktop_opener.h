#pragma once

// Opens a local file with the desktop's opener ("xdg-open" on PATH) and
// tells when it could not. Starting the opener says nothing: without a
// browser it fails afterwards, on standard error only. So the opener is
// started and its exit status watched without waiting, for it may also run
// the browser it starts until the user closes that.

#include <functional>
#include <string>

class QObject;

// An opener still running this long has shown the file in what it runs;
// how that ends is no answer about the opening.
inline constexpr int kOpenerAnswerMs = 30000;

// failed runs at once when no opener can be started, else from the event
// loop when the opener ends with an error within kOpenerAnswerMs. The watch
// ends with owner; the opener is never stopped.
void OpenWithDesktop(QObject* owner, const std::string& path, std::function<void()> failed);
