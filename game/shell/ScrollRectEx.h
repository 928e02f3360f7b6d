#pragma once

#include "engine/ui/ScrollRect.h"

namespace varmo {

// A scroll area inside another one (a vertical list in a horizontal pager): a drag along an axis it does not
// scroll goes to the scroll areas above it, from its beginning to its end, so the outer one moves instead.
// The potential drag goes to both, so that both stop their movement when touched.
class ScrollRectEx : public engine::ScrollRect {
public:
    using engine::ScrollRect::ScrollRect;

    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Whether the drag under way goes to the scroll areas above.
    bool routesToParent() const { return _routeToParent; }

private:
    template <class Handler, class Call> void DoForParents(Call call);

    bool _routeToParent = false;
};

} // namespace varmo
