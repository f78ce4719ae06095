#include "desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTimer>

extern char** environ;

namespace {

constexpr int kPollMs = 100;

// Reaps the opener when it ends, and reports an error it ends with in time.
class OpenerWatch : public QObject {
public:
    OpenerWatch(QObject* owner, pid_t pid, std::function<void()> failed)
        : QObject(owner), pid_(pid), failed_(std::move(failed)) {
        setObjectName("desktopOpener");
        started_.start();
        connect(&timer_, &QTimer::timeout, this, &OpenerWatch::Poll);
        timer_.start(kPollMs);
    }

private:
    void Poll() {
        int status = 0;
        const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
        if (ended == 0) return;
        timer_.stop();
        // An error status is the opener's answer; a signal is how a browser
        // it ran in its place was closed.
        const bool refused = ended == pid_ && WIFEXITED(status) && WEXITSTATUS(status) != 0;
        if (refused && !started_.hasExpired(kOpenerAnswerMs)) failed_();
        deleteLater();
    }

    pid_t pid_;
    std::function<void()> failed_;
    QElapsedTimer started_;
    QTimer timer_;
};

}  // namespace

void OpenWithDesktop(QObject* owner, const std::string& path, std::function<void()> failed) {
    const std::string opener = QStandardPaths::findExecutable("xdg-open").toStdString();
    if (opener.empty()) {
        failed();
        return;
    }
    std::string program = opener, file = path;
    char* argv[] = {program.data(), file.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
        failed();
        return;
    }
    new OpenerWatch(owner, pid, std::move(failed));
}
