// The menu's record in the host's project file.
#include "model/MenuRecord.h"

#include <tuple>

namespace {

constexpr int kRecordVersion = 101;

using X = CMenuModel;

// Items 2 to 47 of the record, in the order the file holds them (not declaration order).
constexpr auto kRecordFields = std::make_tuple(
    &X::m_nID, &X::m_items, &X::m_strFontName, &X::m_nFontSize, &X::m_nReserved1, &X::m_clrText,
    &X::m_clrTextHover, &X::m_clrTextActive, &X::m_clrBackground, &X::m_clrBackgroundHover,
    &X::m_clrBackgroundActive, &X::m_clrBorder, &X::m_clrBorderHover, &X::m_clrBorderActive,
    &X::m_clrDropdownText, &X::m_clrDropdownBackground, &X::m_clrDropdownTextHover,
    &X::m_clrDropdownBackgroundHover, &X::m_clrDropdownBorder, &X::m_clrDropdownShadow,
    &X::m_nFontStyle, &X::m_nReserved2, &X::m_nBorderWidth, &X::m_nDropdownPaddingLeft,
    &X::m_nDropdownPaddingTop, &X::m_nDropdownPaddingRight, &X::m_nDropdownPaddingBottom,
    &X::m_nPaddingLeft, &X::m_nPaddingTop, &X::m_nPaddingRight, &X::m_nPaddingBottom,
    &X::m_nBreakpoint, &X::m_nMaxHeight, &X::m_strTitle, &X::m_nItemHeight, &X::m_bFullWidth,
    &X::m_nTextAlign, &X::m_nTogglePosition, &X::m_nArrowOffset, &X::m_nIconOffset,
    &X::m_nItemSpacing, &X::m_nBorderRadius, &X::m_nDropdownBorderRadius, &X::m_nMode,
    &X::m_nIconSize, &X::m_bFixedPosition);

void Store(CArchive& ar, int& n) {
    ar << n;
}
void Store(CArchive& ar, DWORD& n) {
    ar << n;
}
void Store(CArchive& ar, CString& s) {
    ar << s;
}
void Store(CArchive& ar, CMenuItemArray& items) {
    items.Serialize(ar);
}

void Load(CArchive& ar, int& n) {
    ar >> n;
}
void Load(CArchive& ar, DWORD& n) {
    ar >> n;
}
void Load(CArchive& ar, CString& s) {
    ar >> s;
}
void Load(CArchive& ar, CMenuItemArray& items) {
    items.Serialize(ar);
}

} // namespace

void StoreMenuRecord(CArchive& ar, CMenuModel& menu) {
    ar << kRecordVersion;
    std::apply([&](auto... field) { (Store(ar, menu.*field), ...); }, kRecordFields);
    menu.m_mapBreakpoints.Serialize(ar);
}

void LoadMenuRecord(CArchive& ar, CMenuModel& menu) {
    // Everything is read into a scratch menu first and taken over only when the whole record
    // has arrived, so a damaged or short record leaves the menu exactly as it was.
    CMenuModel loaded;
    int nVersion = 0;
    ar >> nVersion;
    std::apply([&](auto... field) { (Load(ar, loaded.*field), ...); }, kRecordFields);
    if (nVersion >= kRecordVersion) {
        loaded.m_mapBreakpoints.Serialize(ar);
    }

    std::apply([&](auto... field) { ((menu.*field = std::move(loaded.*field)), ...); },
               kRecordFields);
    POSITION pos = loaded.m_mapBreakpoints.GetStartPosition();
    while (pos != nullptr) {
        CString key;
        CString value;
        loaded.m_mapBreakpoints.GetNextAssoc(pos, key, value);
        menu.m_mapBreakpoints.SetAt(key, value);
    }
}
