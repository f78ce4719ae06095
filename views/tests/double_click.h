#pragma once

// A double click with the left button as the window system sends it: a
// click, then the second press as the double click, then its release.
// (QTest's double click alone leaves the button held for every later mouse
// event of the process, so moves no longer move the cursor.)

#include <QTest>

inline void DoubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}
