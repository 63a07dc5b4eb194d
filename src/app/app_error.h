// The application's error handler: a failure that a handler does not catch ends that handler
// and is shown in a modal message box; the event loop goes on.
#pragma once

#include <QWidget>
#include <functional>

namespace spiegel {

void HandleErrors(QWidget* parent, const std::function<void()>& handler);

// A slot that runs `method` of `window` under HandleErrors.
template <typename Window>
auto Guarded(Window* window, void (Window::*method)()) {
  return [window, method] { HandleErrors(window, [window, method] { (window->*method)(); }); };
}

}  // namespace spiegel
