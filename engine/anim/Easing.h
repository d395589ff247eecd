#pragma once

namespace eng {

/// Easing curves: progress t in 0..1 to eased progress.
enum class Easing {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InBack, OutBack, InOutBack,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
};

[[nodiscard]] double ease(Easing easing, double t);

}  // namespace eng
