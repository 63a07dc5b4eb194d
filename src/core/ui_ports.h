// The few things the core asks of the window system, so it runs without one.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace spiegel {

// An edit field: its text, and the input focus.
class TextField {
 public:
  virtual ~TextField() = default;
  virtual std::string Text() const = 0;
  virtual void SetFocus() = 0;
};

// A field's text as a value: the core's readers take fields, and this one only remembers
// whether a reading asked for the focus.
class FieldText : public TextField {
 public:
  explicit FieldText(std::string text) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }
  void SetFocus() override { focused_ = true; }
  bool focused() const { return focused_; }

 private:
  std::string text_;
  bool focused_ = false;
};

// Shows a text in a modal message box.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(std::string_view text) = 0;
};

}  // namespace spiegel
