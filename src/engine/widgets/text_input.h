#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/handle.h"
#include "engine/widgets/label.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/widget.h"

namespace engine::widgets {

// The system's clipboard, which the app fills in; input fields paste from it.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string text() const = 0;
};
struct ClipboardSettings {
  const Clipboard* clipboard = nullptr;
};
ClipboardSettings& clipboardSettingsOf(World& world);

// A one-line input field. A tap focuses it; it then takes the keyboard: typed and pasted text goes in at the
// caret, Backspace takes the character before it, Left and Right move it. Text that an input method is still
// composing shows underlined at the caret until it is committed. Enter sends `message` to `target` with the
// field's object, unless it ends a composition. At most `characterLimit` characters (0: any number) are kept.
// The text shows in `label` (the first label below the field by default) exactly as typed, codes and all; the
// `hint` object shows while the field is empty and not focused. As a widget, the field draws the caret and
// the underline, tinted by its colour.
class TextInput : public Widget, public PointerHandler, public KeyboardHandler {
 public:
  mutable Handle<Label> label;
  Handle<Object> hint;
  int characterLimit = 0;
  Handle<Object> target;
  std::string message = "OnSubmit";

  static void describe(ComponentClass<TextInput> c);

  std::string text() const;
  void setText(std::string text);
  // In characters from the start.
  std::size_t caret() const { return caret_; }
  std::string composition() const;
  bool focused() const { return focused_; }

  void onClick() override;
  void onText(const std::string& text) override;
  void onComposition(const std::string& text, int cursor) override;
  void onKey(Key key) override;
  void onFocus(bool focused) override;

  void paint(render::DrawList& list, const Affine& toView, Color tint) const override;

 protected:
  void onStart() override { show(); }

 private:
  // The label, found below the field when none was given.
  Label* shownIn() const;
  void insert(std::u32string_view typed);
  void endComposition();
  void show();
  // Where the caret would stand after the first `characters` of what is shown, in the field's own units.
  double caretX(std::size_t characters) const;

  std::u32string text_;
  std::size_t caret_ = 0;
  std::u32string composing_;
  bool focused_ = false;
  std::int64_t compositionEndedAt_ = -1;  // real time, for the Enter that comes with it
  double blinkFrom_ = 0;
  mutable std::unique_ptr<text::LabelText> measure_;
};

}  // namespace engine::widgets
