#pragma once

namespace eng::detail {

/// Asks the window system for typed text (and an input method window) while a
/// text field has the keyboard. Does nothing in headless runs.
void setSystemTextInput(bool on, bool headless);

}  // namespace eng::detail
