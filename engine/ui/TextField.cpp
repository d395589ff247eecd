/*
 * Builds a one-line input from a box, a clip group holding two labels and a caret, and runs its
 * editing session. A tap or a direct call leads to beginEditing(), which claims the single
 * keyboard owner slot and registers text, key and frame listeners; endEditing() and the destructor
 * both undo that through releaseKeyboard(). Typed text and keys change m_text, refresh() lays it
 * out again, and only then does emit() call the listener, which may destroy the field.
 */
#include "engine/ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/display/Shapes.h"
#include "engine/ui/detail/BoxHit.h"
#include "engine/ui/detail/ClipGroup.h"
#include "engine/ui/detail/SystemTextInput.h"
#include "engine/core/Utf8.h"

namespace eng {
namespace {

constexpr double kBlinkMs = 530;
constexpr float kCaretWidth = 1.5f;

// The platform has one keyboard; the field that holds it.
TextField* g_keyboardOwner = nullptr;

}  // namespace

TextField::TextField(Runtime& runtime, const TextFieldOptions& options)
    : m_runtime(runtime),
      m_options(options),
      m_w(std::max(1.0f, options.width)),
      m_h(std::max(1.0f, options.height)),
      m_listener(options.listener),
      m_alive(std::make_shared<bool>(true)) {
    x = options.x;
    y = options.y;
    m_box = create<Rect>(m_w, m_h, options.cornerRadius);
    m_box->anchorX = 0;
    m_box->anchorY = 0;
    m_box->setFillColor(options.backgroundColor);
    m_box->strokeWidth = 1;

    // Padding stops at half the width so the clip never gets a negative size: width 200 with
    // padding 8 leaves 184, while padding 150 is cut to 100 and leaves 0.
    const float pad = std::clamp(options.padding, 0.0f, m_w / 2);
    m_clip = create<detail::ClipGroup>(m_w - 2 * pad, m_h);
    m_clip->x = pad;
    TextStyle style;
    style.fontSize = options.fontSize;
    style.bold = options.bold;
    style.color = options.textColor;
    style.align = TextAlign::Left;
    m_label = m_clip->newText("", 0, m_h / 2, style);
    style.color = options.placeholderColor;
    m_placeholder = m_clip->newText(options.placeholder, 0, m_h / 2, style);
    for (Text* t : {m_label, m_placeholder}) {
        t->anchorX = 0;
    }
    m_caret = m_clip->create<Rect>(kCaretWidth, options.fontSize * 1.15f);
    m_caret->anchorX = 0;
    m_caret->y = m_h / 2;
    m_caret->setFillColor(options.focusBorderColor);
    m_caret->isVisible = false;

    onTouch = [this](const TouchEvent& e) { return handleTouch(e); };
    // Comes last because refresh() uses the box, both labels and the caret.
    setText(options.text);
}

TextField::~TextField() {
    *m_alive = false;
    // Gone without a word: whoever listened may be going away too.
    if (m_editing) {
        // The registered listeners capture this, so they must be gone before the members are.
        releaseKeyboard();
    }
}

TextField* newTextField(Group& parent, Runtime& runtime, const TextFieldOptions& options) {
    return parent.create<TextField>(runtime, options);
}

Affine TextField::localTransform() const { return DisplayObject::localTransform(); }

bool TextField::hitTest(float cx, float cy) const {
    return detail::hitsBox(*this, cx, cy, m_w, m_h);
}

void TextField::setText(std::string_view text) {
    m_text = cleanLine(text);
    if (m_options.maxLength > 0) {
        // The cut text is built as a separate string before m_text is overwritten, since it is
        // taken from m_text itself.
        m_text = std::string(firstChars(m_text, m_options.maxLength));
    }
    refresh();
}

void TextField::setPlaceholder(const std::string& placeholder) {
    m_placeholder->setText(cleanLine(placeholder));
    refresh();
}

// Lays the text out so that its end, where the caret is, stays in view.
void TextField::refresh() {
    m_label->setText(m_text);
    const float inner = m_clip->width();
    const float textW = m_label->width();
    const float room = inner - kCaretWidth - 1;
    float start = 0;
    // Text too long for the box ignores the alignment and is pushed left. With an inner width of
    // 184, room is 181.5; text 200 wide starts at -18.5, which puts the caret at 182 and its right
    // edge at 183.5, still inside the clip.
    if (textW > room) {
        start = room - textW;
    } else if (m_options.align == TextAlign::Center) {
        start = (inner - textW) / 2;
    } else if (m_options.align == TextAlign::Right) {
        start = room - textW;
    }
    m_label->x = start;
    const float placeholderW = m_placeholder->width();
    m_placeholder->x = m_options.align == TextAlign::Center  ? (inner - placeholderW) / 2
                       : m_options.align == TextAlign::Right ? inner - placeholderW
                                                             : 0;
    m_placeholder->isVisible = m_text.empty();
    m_caret->x = m_text.empty() ? (m_options.align == TextAlign::Center  ? inner / 2
                                   : m_options.align == TextAlign::Right ? room
                                                                         : 0)
                                : start + textW + 0.5f;
    m_box->setStrokeColor(m_editing ? m_options.focusBorderColor : m_options.borderColor);
    m_box->strokeWidth = m_editing ? 2.0f : 1.0f;
    m_caret->isVisible = m_editing;
    // Restarting the blink here keeps the caret solid right after each change.
    m_blinkFromMs = m_runtime.nowMs();
}

bool TextField::handleTouch(const TouchEvent& e) {
    Input& input = m_runtime.input();
    switch (e.phase) {
        case TouchPhase::Began: input.setFocus(this, e.id); break;
        case TouchPhase::Moved: break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // Focus is given up only if this field still holds it for that finger, so a claim made
            // by another object stays.
            if (input.focus(e.id) == this) {
                input.setFocus(nullptr, e.id);
            }
            if (e.phase == TouchPhase::Ended && hitTest(e.x, e.y)) {
                // The Began listener may destroy the field, so nothing after this call touches a
                // member.
                beginEditing();
            }
            break;
    }
    return true;
}

void TextField::beginEditing() {
    if (m_editing) {
        return;
    }
    if (g_keyboardOwner != nullptr && g_keyboardOwner != this) {
        // The other field's Ended listener may destroy this field or start editing it. The local
        // copy keeps the flag readable after destruction, and it must be tested before m_editing.
        auto alive = m_alive;
        g_keyboardOwner->endEditing();
        if (!*alive || m_editing) {
            return;  // the other field's listener took things elsewhere
        }
    }
    g_keyboardOwner = this;
    m_editing = true;
    Input& input = m_runtime.input();
    m_textListener = input.addTextListener([this](const std::string& typed) { type(typed); });
    // Added last, so it hears keys before the game's own handlers.
    m_keyListener = input.addKeyListener([this](const KeyEvent& k) { return handleKey(k); });
    m_frameListener = m_runtime.addFrameListener([this](const FrameEvent& f) {
        // Even phases show the caret, odd ones hide it: 600 ms after the last refresh the phase is
        // 1 and it is hidden, at 1100 ms it is 2 and visible again.
        const auto phase = static_cast<long long>(std::floor((f.timeMs - m_blinkFromMs) / kBlinkMs));
        m_caret->isVisible = phase % 2 == 0;
    });
    detail::setSystemTextInput(true, m_runtime.config().headless);
    refresh();
    emit(TextFieldPhase::Began);
}

void TextField::endEditing() {
    if (!m_editing) {
        return;
    }
    // The keyboard is released before Ended goes out, so a listener that starts another field
    // finds the owner slot free, and a nested endEditing() returns at once.
    releaseKeyboard();
    refresh();
    emit(TextFieldPhase::Ended);
}

void TextField::releaseKeyboard() {
    m_editing = false;
    Input& input = m_runtime.input();
    input.removeListener(m_textListener);
    input.removeListener(m_keyListener);
    m_runtime.removeFrameListener(m_frameListener);
    m_textListener = m_keyListener = m_frameListener = 0;
    // Only the current owner clears the slot and turns system text input off.
    if (g_keyboardOwner == this) {
        g_keyboardOwner = nullptr;
        detail::setSystemTextInput(false, m_runtime.config().headless);
    }
}

void TextField::type(const std::string& typed) {
    if (!m_editing) {
        return;
    }
    std::string clean = cleanLine(typed);
    if (m_options.maxLength > 0) {
        const std::size_t have = countChars(m_text);
        // The comparison comes first because the counts are unsigned and the subtraction would
        // wrap. With a limit of 10 and 8 characters present, room is 2, so typing "abc" adds "ab".
        const std::size_t room = have >= m_options.maxLength ? 0 : m_options.maxLength - have;
        clean = std::string(firstChars(clean, room));
    }
    // Input that is cleaned or cut down to nothing sends no event; an Editing event without new
    // characters would read as a deletion.
    if (clean.empty()) {
        return;
    }
    m_text += clean;
    refresh();
    emit(TextFieldPhase::Editing, clean);
}

bool TextField::handleKey(const KeyEvent& e) {
    if (!m_editing) {
        return false;
    }
    if (e.keyName == "back") {
        // Holding it down deletes on, as typing anywhere else does.
        if (e.phase != KeyPhase::Up && popChar(m_text)) {
            refresh();
            emit(TextFieldPhase::Editing);
        }
        // The key is claimed on release too, and when there was nothing to delete.
        return true;
    }
    if (e.keyName == "enter" || e.keyName == "return" || e.keyName == "keypad enter") {
        // Only the Down phase submits, so one press sends one event; the other phases are just
        // claimed.
        if (e.phase == KeyPhase::Down) {
            auto alive = m_alive;
            emit(TextFieldPhase::Submitted);
            // The flag is tested before m_options, because the Submitted listener may have
            // destroyed the field. If it ended the editing itself, endEditing() does nothing.
            if (*alive && m_options.endOnSubmit) {
                endEditing();
            }
        }
        return true;
    }
    return false;
}

void TextField::emit(TextFieldPhase phase, std::string newCharacters) {
    if (!m_listener) {
        return;
    }
    auto listener = m_listener;  // the listener may replace itself or destroy the field
    // The event holds its own copy of the text, which outlives the field if the listener destroys
    // it; the field pointer does not. Callers that go on using members afterwards must check
    // m_alive first.
    listener(TextFieldEvent{phase, m_text, std::move(newCharacters), this});
}

}  // namespace eng
