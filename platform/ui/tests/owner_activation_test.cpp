#include <gtest/gtest.h>

#include <functional>

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "ui/owner_activation.h"

namespace {

constexpr int kPatienceMs = 2000;

// Runs the dialog modally until act, called from its event loop, closes it.
void RunModal(QDialog& dialog, const std::function<void()>& act) {
    QTimer::singleShot(0, &dialog, act);
    dialog.exec();
}

// A modal dialog closed leaves the window it was opened over active again.
// Closed while another dialog still runs, whether over that one or over the
// window, it leaves that dialog active first. The window system (without a
// window manager) would leave no window active.
TEST(OwnerActivation, TheWindowUnderAClosedDialogIsActiveAgain) {
    QWidget window;
    ui::OwnerActivation activation(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    for (bool overTheDialog : {true, false}) {
        SCOPED_TRACE(overTheDialog ? "second dialog over the first" : "second dialog over the window");
        QDialog outer(&window);
        QDialog inner(overTheDialog ? static_cast<QWidget*>(&outer) : &window);
        bool outerActiveAgain = false;
        RunModal(outer, [&] {
            RunModal(inner, [&] { inner.reject(); });
            outerActiveAgain = QTest::qWaitFor([&] { return outer.isActiveWindow(); }, kPatienceMs);
            outer.reject();
        });
        EXPECT_TRUE(outerActiveAgain);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, kPatienceMs));
    }
}

}  // namespace
