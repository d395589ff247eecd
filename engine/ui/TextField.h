#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/display/Transform.h"

namespace eng {

class Rect;
class Runtime;
class TextField;

namespace detail {
class ClipGroup;
}

/// What happened to a text field: it got the keyboard, its text changed, the
/// return key was pressed, or it gave the keyboard up.
enum class TextFieldPhase { Began, Editing, Submitted, Ended };

/// One text field event, with the field's whole text after it.
struct TextFieldEvent {
    TextFieldPhase phase = TextFieldPhase::Began;
    std::string text;
    std::string newCharacters;  ///< Editing: what was typed ("" when a character was deleted)
    TextField* field = nullptr;
};

/// How a text field is made (sizes in content units).
struct TextFieldOptions {
    float x = 160;  ///< the box's anchor point in the parent's frame (its centre by default)
    float y = 240;
    float width = 200;
    float height = 45;
    std::string text;
    std::string placeholder;  ///< shown while the field is empty
    float fontSize = 17;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    std::size_t maxLength = 0;  ///< in characters; 0: no limit
    bool endOnSubmit = true;    ///< the return key gives the keyboard up after "submitted"
    float padding = 8;
    float cornerRadius = 6;
    Color textColor{0.08f, 0.08f, 0.1f, 1};
    Color placeholderColor{0.6f, 0.6f, 0.64f, 1};
    Color backgroundColor{1, 1, 1, 1};
    Color borderColor{0.72f, 0.72f, 0.76f, 1};
    Color focusBorderColor{0.0f, 0.48f, 1.0f, 1};
    std::function<void(const TextFieldEvent&)> listener;
};

/// A one-line text input: a box showing its text (or a placeholder) that takes
/// the keyboard when tapped. Typed text arrives through the runtime's text
/// events; while it has the keyboard the field also takes the back key as
/// Backspace (the desktop runtime names Backspace "back") and the return key,
/// so the game's back handler stays quiet while the player types. One field
/// has the keyboard at a time. Made with newTextField.
class TextField final : public Group {
public:
    TextField(Runtime& runtime, const TextFieldOptions& options);
    ~TextField() override;

    [[nodiscard]] const std::string& text() const { return m_text; }
    /// Replaces the text (one line, cut to the maximum length); sends no event.
    void setText(std::string_view text);
    void setPlaceholder(const std::string& placeholder);
    void setListener(std::function<void(const TextFieldEvent&)> listener) { m_listener = std::move(listener); }

    /// Takes the keyboard (as a tap does), or gives it up, sending Began or Ended.
    void beginEditing();
    void endEditing();
    [[nodiscard]] bool isEditing() const { return m_editing; }

    [[nodiscard]] float width() const override { return m_w; }
    [[nodiscard]] float height() const override { return m_h; }
    [[nodiscard]] Affine localTransform() const override;
    [[nodiscard]] bool hitTest(float cx, float cy) const override;

private:
    bool handleTouch(const TouchEvent& e);
    bool handleKey(const KeyEvent& e);
    void type(const std::string& typed);
    void emit(TextFieldPhase phase, std::string newCharacters = {});
    void refresh();
    void releaseKeyboard();

    Runtime& m_runtime;
    TextFieldOptions m_options;
    float m_w;
    float m_h;
    std::string m_text;
    std::function<void(const TextFieldEvent&)> m_listener;
    Rect* m_box = nullptr;
    detail::ClipGroup* m_clip = nullptr;
    Text* m_label = nullptr;
    Text* m_placeholder = nullptr;
    Rect* m_caret = nullptr;
    bool m_editing = false;
    double m_blinkFromMs = 0;
    int m_textListener = 0;
    int m_keyListener = 0;
    int m_frameListener = 0;
    std::shared_ptr<bool> m_alive;  ///< listeners may destroy the field while it reports
};

/// Creates a text field at the top of parent.
TextField* newTextField(Group& parent, Runtime& runtime, const TextFieldOptions& options);

}  // namespace eng
