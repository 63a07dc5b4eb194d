// The few things the core asks of the window system, so it runs without one.
#pragma once

#include <string>
#include <string_view>

namespace spiegel {

// An edit field: its text, and the input focus.
class TextField {
 public:
  virtual ~TextField() = default;
  virtual std::string Text() const = 0;
  virtual void SetFocus() = 0;
};

// Shows a text in a modal message box.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(std::string_view text) = 0;
};

}  // namespace spiegel
