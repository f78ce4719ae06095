#include "ui/owner_activation.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ui {

OwnerActivation::OwnerActivation(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

bool OwnerActivation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Hide || !watched->isWidgetType()) return false;
    const auto* dialog = static_cast<QWidget*>(watched);
    if (!dialog->isWindow() || !dialog->isModal() || dialog->parentWidget() == nullptr) return false;
    // Once the window system has told which window it activated, if any.
    const QPointer<QWidget> owner = dialog->parentWidget()->window();
    QTimer::singleShot(0, owner, [owner] {
        const QWidget* active = QApplication::activeWindow();
        if (owner == nullptr || !owner->isVisible() || (active != nullptr && active->isVisible())) return;
        // A dialog still open under the closed one comes first.
        QWidget* next = QApplication::activeModalWidget();
        (next != nullptr ? next : owner.data())->activateWindow();
    });
    return false;
}

}  // namespace ui
