// Brushes: solid and hollow (hatched and pattern brushes are not emulated).
#include "objects.h"

using namespace gdi;

HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush) {
    if (plbrush == nullptr || (plbrush->lbStyle != BS_SOLID && plbrush->lbStyle != BS_NULL)) {
        return nullptr;
    }
    auto brush = std::make_unique<Brush>();
    brush->log = *plbrush;
    return RegisterAs<HBRUSH>(std::move(brush));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    LOGBRUSH log{BS_SOLID, color, 0};
    return CreateBrushIndirect(&log);
}
