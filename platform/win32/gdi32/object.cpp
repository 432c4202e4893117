// GDI objects: the handle table, stock objects, selection into DCs, deletion and GetObject.
#include <cstring>
#include <unordered_map>

#include "objects.h"

namespace gdi {
namespace {

// Never destroyed: objects of static lifetime may release their handles after exit begins.
std::unordered_map<const void*, std::unique_ptr<Object>>& Table() {
    // The map owns the objects. The key is the object's address, which is also its handle, so
    // erasing an entry frees the object.
    static auto* table = new std::unordered_map<const void*, std::unique_ptr<Object>>;
    return *table;
}

// The flag is what makes DeleteObject leave the object alone; it is set before the handle exists
// for anyone else.
HGDIOBJ MakeStock(std::unique_ptr<Object> object) {
    object->stock = true;
    return Register(std::move(object));
}

HGDIOBJ StockBrush(UINT style, COLORREF color) {
    auto b = std::make_unique<Brush>();
    b->log = {style, color, 0};
    return MakeStock(std::move(b));
}

HGDIOBJ StockPen(UINT style, COLORREF color) {
    auto p = std::make_unique<Pen>();
    p->log = {style, {1, 0}, color};
    return MakeStock(std::move(p));
}

// A positive height asks for the cell and a negative one for the em. The copy stops one short of
// the array, and the zeroed LOGFONT supplies the terminator.
HGDIOBJ StockFont(LONG height, LONG weight, const char16_t* face) {
    auto f = std::make_unique<Font>();
    f->log.lfHeight = height;
    f->log.lfWeight = weight;
    for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i) {
        f->log.lfFaceName[i] = face[i];
    }
    return MakeStock(std::move(f));
}

// The array is indexed by the stock object number, and numbers not assigned here stay null, which
// GetStockObject passes on. The bitmap has a member of its own and is reached through StockBitmap.
struct StockObjects {
    HGDIOBJ objects[DEFAULT_GUI_FONT + 1] = {};
    HBITMAP bitmap = nullptr;
    StockObjects() {
        objects[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
        objects[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
        objects[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
        objects[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
        objects[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
        objects[NULL_BRUSH] = StockBrush(BS_NULL, 0);
        objects[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
        objects[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
        objects[NULL_PEN] = StockPen(PS_NULL, 0);
        objects[ANSI_VAR_FONT] = StockFont(12, FW_NORMAL, u"MS Sans Serif");
        objects[SYSTEM_FONT] = StockFont(16, FW_BOLD, u"System");
        // The dialog font of an English system: 8 points at 96 dpi.
        objects[DEFAULT_GUI_FONT] = StockFont(-11, FW_NORMAL, u"MS Shell Dlg");
        auto b = std::make_unique<Bitmap>();
        b->surface = Surface(1, 1);
        b->bitsPixel = 1;
        bitmap = reinterpret_cast<HBITMAP>(MakeStock(std::move(b)));
    }
};

// Built on the first request, after which the same handles come back each time.
StockObjects& Stock() {
    static StockObjects stock;
    return stock;
}

// Follows GetObject's contract: a null buffer asks for the size needed, a short one receives only
// the first c bytes, and a count of zero or less copies nothing.
template <typename T> int CopyOut(const T& value, int c, LPVOID pv) {
    if (pv == nullptr) {
        return static_cast<int>(sizeof(T));
    }
    int n = c < static_cast<int>(sizeof(T)) ? c : static_cast<int>(sizeof(T));
    if (n <= 0) {
        return 0;
    }
    std::memcpy(pv, &value, static_cast<size_t>(n));
    return n;
}

} // namespace

HGDIOBJ Register(std::unique_ptr<Object> object) {
    // The address has to be read before the move, which leaves the pointer empty.
    auto h = reinterpret_cast<HGDIOBJ>(object.get());
    Table().emplace(h, std::move(object));
    return h;
}

// The handle is only compared as a key, not dereferenced, so null or an unregistered value simply
// gives null.
Object* Lookup(const void* h) {
    auto it = Table().find(h);
    return it == Table().end() ? nullptr : it->second.get();
}

void Destroy(HGDIOBJ h) {
    Table().erase(h);
}

void Retain(const void* h) {
    if (Object* o = Lookup(h)) {
        ++o->selections;
    }
}

// The counterpart of Retain. Letting go of the last selection completes a deletion that
// DeleteObject had to postpone, so the object may be gone on return. The count does not go below
// zero.
void Release(const void* h) {
    if (Object* o = Lookup(h); o != nullptr && o->selections > 0) {
        if (--o->selections == 0 && o->deletePending) {
            Destroy(const_cast<void*>(h));
        }
    }
}

HBITMAP StockBitmap() {
    return Stock().bitmap;
}

} // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int i) {
    if (i < 0 || i > DEFAULT_GUI_FONT) {
        return nullptr;
    }
    return Stock().objects[i];
}

// A DC is asked for first, and its memory flag decides between the two DC types; a handle known to
// neither lookup gives 0.
DWORD GetObjectType(HGDIOBJ h) {
    if (DeviceContext* dc = LookupDc(reinterpret_cast<HDC>(h))) {
        return dc->memory ? OBJ_MEMDC : OBJ_DC;
    }
    Object* o = Lookup(h);
    return o ? o->type : 0;
}

// The object's type picks the slot of the DC state to replace, and the old handle comes back so
// the caller can restore it. Null means that nothing was selected, except that an empty slot also
// reads as null.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
    DeviceContext* dc = LookupDc(hdc);
    Object* o = Lookup(h);
    if (dc == nullptr || o == nullptr) {
        return nullptr;
    }
    auto swap = [&](auto& slot) -> HGDIOBJ {
        using Handle = std::remove_reference_t<decltype(slot)>;
        HGDIOBJ old = reinterpret_cast<HGDIOBJ>(slot);
        // Retain comes before Release so that selecting the current object again is harmless. With
        // one selection and a pending deletion the count goes 1, 2, 1; the other order would reach
        // 0 and destroy the object being selected.
        Retain(h);
        Release(old);
        slot = reinterpret_cast<Handle>(h);
        return old;
    };
    switch (o->type) {
    case OBJ_PEN:
        return swap(dc->state.pen);
    case OBJ_BRUSH:
        return swap(dc->state.brush);
    case OBJ_FONT:
        return swap(dc->state.font);
    case OBJ_REGION:
        // As Win32 does, a region is copied into the clip region and the type comes back.
        return reinterpret_cast<HGDIOBJ>(
            static_cast<INT_PTR>(SelectClipRgn(hdc, reinterpret_cast<HRGN>(h))));
    case OBJ_BITMAP: {
        auto* bitmap = static_cast<Bitmap*>(o);
        // Bitmaps go only into memory DCs, and into one at a time; selecting one again into the DC
        // that already holds it is allowed.
        if (!dc->memory || (bitmap->selectedInto != nullptr && bitmap->selectedInto != hdc)) {
            return nullptr;
        }
        // The old bitmap is unmarked before the swap, since its release may destroy it, and before
        // the new one is marked, so that reselecting the same bitmap leaves it marked.
        if (Bitmap* previous = LookupBitmap(dc->state.bitmap);
            previous != nullptr && !previous->stock) {
            previous->selectedInto = nullptr;
        }
        // The stock bitmap can sit in many memory DCs at once, so no single owner is recorded for
        // it.
        if (!bitmap->stock) {
            bitmap->selectedInto = hdc;
        }
        return swap(dc->state.bitmap);
    }
    default:
        return nullptr;
    }
}

// Reads the slot without changing the selection count, so the caller gains no hold on the object.
// Types without a slot here, such as regions, give null.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    DeviceContext* dc = LookupDc(hdc);
    if (dc == nullptr) {
        return nullptr;
    }
    switch (type) {
    case OBJ_PEN:
        return reinterpret_cast<HGDIOBJ>(dc->state.pen);
    case OBJ_BRUSH:
        return reinterpret_cast<HGDIOBJ>(dc->state.brush);
    case OBJ_FONT:
        return reinterpret_cast<HGDIOBJ>(dc->state.font);
    case OBJ_BITMAP:
        return reinterpret_cast<HGDIOBJ>(dc->state.bitmap);
    default:
        return nullptr;
    }
}

// Succeeds for any registered object, though it may not be freed yet: a selected one is only
// marked, and its handle keeps working until Release drops the last selection.
BOOL DeleteObject(HGDIOBJ ho) {
    Object* o = Lookup(ho);
    if (o == nullptr) {
        return FALSE;
    }
    if (o->stock) {
        return TRUE; // stock objects are never deleted
    }
    // As Windows and Wine do: an object that a DC holds goes when the last DC lets it go.
    if (o->selections > 0) {
        o->deletePending = true;
        return TRUE;
    }
    Destroy(ho);
    return TRUE;
}

int GetObjectW(HGDIOBJ h, int c, LPVOID pv) {
    Object* o = Lookup(h);
    if (o == nullptr) {
        return 0;
    }
    switch (o->type) {
    case OBJ_PEN:
        return CopyOut(static_cast<Pen*>(o)->log, c, pv);
    case OBJ_BRUSH:
        return CopyOut(static_cast<Brush*>(o)->log, c, pv);
    case OBJ_FONT:
        return CopyOut(static_cast<Font*>(o)->log, c, pv);
    case OBJ_BITMAP: {
        auto* b = static_cast<Bitmap*>(o);
        BITMAP bm{};
        bm.bmWidth = b->surface.width;
        bm.bmHeight = b->surface.height;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = b->bitsPixel;
        // Rows are rounded up to whole 16-bit words, as a BITMAP describes them: 17 pixels at 1
        // bit give (17 + 15) / 16 = 2 words, or 4 bytes.
        bm.bmWidthBytes = ((b->surface.width * b->bitsPixel + 15) / 16) * 2;
        return CopyOut(bm, c, pv);
    }
    default:
        return 0;
    }
}
