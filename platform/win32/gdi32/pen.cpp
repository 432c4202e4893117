// Pens: cosmetic and wide pens of any style; every style but PS_NULL draws solid.
#include "objects.h"

using namespace gdi;

HPEN CreatePenIndirect(const LOGPEN* plpen) {
    if (plpen == nullptr) {
        return nullptr;
    }
    UINT style = plpen->lopnStyle & PS_STYLE_MASK;
    if (style > PS_INSIDEFRAME) {
        return nullptr;
    }
    auto pen = std::make_unique<Pen>();
    pen->log = *plpen;
    pen->log.lopnStyle = style;
    // Width 0 is the one-pixel cosmetic pen; a negative width counts by its size.
    LONG width = plpen->lopnWidth.x < 0 ? -plpen->lopnWidth.x : plpen->lopnWidth.x;
    pen->log.lopnWidth = {width, 0};
    return RegisterAs<HPEN>(std::move(pen));
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color) {
    LOGPEN log{static_cast<UINT>(iStyle), {cWidth, 0}, color};
    return CreatePenIndirect(&log);
}
