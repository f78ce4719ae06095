/*
 * Tests the message layer over Qt widgets: a MessageWidget answers in OnMessage, SendMessage
 * returns its result or 0, TrySendMessage reports whether it was handled, PostMessage delivers
 * through the event loop, and NotifyParent sends WM_COMMAND upward to a handling ancestor.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <tuple>
#include <vector>

#include "ui/message.h"

namespace {

// A private number in the WM_USER range, so no standard message uses it.
constexpr unsigned kAdd = WM_USER + 7;

// Answers kAdd with wParam + lParam and records the commands it sees.
class Receiver : public ui::MessageWidget<QWidget> {
public:
    using MessageWidget::MessageWidget;
    std::vector<std::pair<ui::WPARAM, QWidget*>> commands;

    bool OnMessage(unsigned msg, ui::WPARAM w, ui::LPARAM l, ui::LRESULT& result) override {
        if (msg == kAdd) {
            // LPARAM is signed, so 0 and -5 give -5.
            result = ui::LRESULT(w) + l;
            return true;
        }
        if (msg == WM_COMMAND) {
            commands.emplace_back(w, reinterpret_cast<QWidget*>(l));
            return true;
        }
        // Returning false marks the message unhandled; TrySendMessage then reports false with a
        // result of 0.
        return false;
    }
};

TEST(Message, ResultComesBackAndUnhandledGivesZero) {
    Receiver receiver;
    QWidget plain;
    EXPECT_EQ(ui::SendMessage(&receiver, kAdd, 40, 2), 42);
    EXPECT_EQ(ui::SendMessage(&receiver, kAdd, 0, -5), -5);
    ui::LRESULT result = 99;
    EXPECT_FALSE(ui::TrySendMessage(&receiver, kAdd + 1, 1, 1, &result));
    // result is overwritten with 0 even though nothing handled the message.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ui::SendMessage(&plain, kAdd, 1, 1), 0);
    EXPECT_EQ(ui::SendMessage(nullptr, kAdd, 1, 1), 0);
}

// Logs every message it gets into a list that outlives it.
class Recorder : public ui::MessageWidget<QWidget> {
public:
    using Entry = std::tuple<unsigned, ui::WPARAM, ui::LPARAM>;
    explicit Recorder(std::vector<Entry>& log) : log_(log) {}

    bool OnMessage(unsigned msg, ui::WPARAM w, ui::LPARAM l, ui::LRESULT& result) override {
        log_.emplace_back(msg, w, l);
        result = 1;
        return true;
    }

private:
    // A reference, so entries stay readable after a Recorder is deleted.
    std::vector<Entry>& log_;
};

// A posted message waits for the event loop and arrives there once; one
// whose receiver is gone by then is dropped with it.
TEST(Message, PostedMessageArrivesOnceFromTheEventLoop) {
    std::vector<Recorder::Entry> log;
    Recorder receiver(log);
    EXPECT_TRUE(ui::PostMessage(&receiver, kAdd, 40, -2));
    EXPECT_TRUE(log.empty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(log, (std::vector<Recorder::Entry>{{kAdd, 40, -2}}));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(log.size(), 1u);

    EXPECT_FALSE(ui::PostMessage(nullptr, kAdd));
    auto* gone = new Recorder(log);
    EXPECT_TRUE(ui::PostMessage(gone, kAdd, 1, 1));
    // Deleting a QObject discards the events still posted to it, so this message never arrives.
    delete gone;
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(log.size(), 1u);
}

TEST(Message, NotificationReachesTheNearestHandlingAncestor) {
    Receiver dialog;
    // group has no OnMessage, so the notification must pass over it to reach dialog.
    auto* group = new QWidget(&dialog);   // a plain container in between
    auto* control = new QWidget(group);
    ui::SetControlId(control, 1016);

    ui::NotifyParent(control, ui::EN_CHANGE);

    ASSERT_EQ(dialog.commands.size(), 1u);
    // The id goes in the low word of wParam, the notification code in the high word, and lParam
    // points at the control.
    EXPECT_EQ(ui::LowWord(dialog.commands[0].first), 1016u);
    EXPECT_EQ(ui::HighWord(dialog.commands[0].first), ui::EN_CHANGE);
    EXPECT_EQ(dialog.commands[0].second, control);
    EXPECT_EQ(ui::FindControl(&dialog, 1016), control);
    EXPECT_EQ(ui::ControlId(group), -1);
}

}  // namespace
