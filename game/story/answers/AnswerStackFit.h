#pragma once

#include "engine/core/Behaviour.h"

namespace varmo {

// Keeps the stack of answer buttons within its place: when the shown buttons (their heights and the spacing
// between them) need more height than the place has, the place is scaled down about its bottom edge until
// they fit, so that many or long answers never climb over the question, its name plate or the top panel.
// The place's bottom stays where the dialog box ends; fewer answers bring it back to full size.
class AnswerStackFit : public engine::Behaviour {
public:
    AnswerStackFit(engine::GameObject& owner, float spacing);

    void Awake() override;
    void LateUpdate() override;

    // What the shown buttons need at full size: their heights and the spacing between them.
    float NeededHeight() const;

private:
    float _spacing;
    // The place's own height, which the stack is drawn within.
    float _available = 0.0f;
};

} // namespace varmo
