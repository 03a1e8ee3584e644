#include "ControlEventsClass.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "KvKeys.h"

namespace {

constexpr char kObjectName[] = "TControlEventsClass";

Qt::FocusReason ReasonOf(const QEvent* event) { return static_cast<const QFocusEvent*>(event)->reason(); }

// A focus move of the person inside the window, not a window coming back
// to the front or a drop-down list closing.
bool MoveInsideWindow(const QEvent* event) {
  const auto reason = ReasonOf(event);
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The control that had the focus when its window stopped being the active
// one (a message box opened over it), while that window is away.
QPointer<QWidget>& AwayWithFocus() {
  static QPointer<QWidget> control;
  return control;
}

}  // namespace

TControlEventsClass::TControlEventsClass(QWidget* control) : QObject(control), control_(control) {
  setObjectName(kObjectName);
  control->installEventFilter(this);
}

TControlEventsClass& TControlEventsClass::Of(QWidget* control) {
  if (auto* existing = control->findChild<TControlEventsClass*>(kObjectName, Qt::FindDirectChildrenOnly))
    return *existing;
  return *new TControlEventsClass(control);
}

bool TControlEventsClass::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn: {
      // A click into another control while the window is not active yet (it
      // is, a moment after a message box closes) gives that control the
      // focus only once the window is active again: with the window's reason,
      // yet a move of the person all the same.
      const bool returning = ReasonOf(event) == Qt::ActiveWindowFocusReason;
      const QPointer<QWidget> away = AwayWithFocus();
      AwayWithFocus() = nullptr;
      const bool moved = returning ? away && away != control_ && away->window() == control_->window()
                                   : MoveInsideWindow(event);
      if (OnEnter && moved) OnEnter();
      return false;
    }
    case QEvent::FocusOut:
      // The window itself left the front (its focus stays here meanwhile).
      if (ReasonOf(event) == Qt::ActiveWindowFocusReason && !control_->isActiveWindow()) AwayWithFocus() = control_;
      if (OnExit && MoveInsideWindow(event)) OnExit();
      return false;
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      const int code = key->key();
      // The editing keys edit the box whatever its filter says (X11 sends
      // Delete with the character 0x7F).
      if (!OnKeyPress || key->text().isEmpty() || code == Qt::Key_Tab || code == Qt::Key_Backtab ||
          code == Qt::Key_Escape || kui::IsEditingKey(*key))
        return false;
      QChar ch = key->text().at(0);
      OnKeyPress(ch);
      return ch.isNull();
    }
    case QEvent::MouseButtonRelease:
      if (OnClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) OnClick();
      return false;
    case QEvent::MouseButtonDblClick:
      if (OnDblClick) OnDblClick();
      return false;
    default:
      return false;
  }
}
