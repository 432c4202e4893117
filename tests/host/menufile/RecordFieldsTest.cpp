// The host's field table against the module's record: a distinctive value set through the host for
// every field, written and loaded through the object, must arrive in the member of that name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "core/OrlenthExtension.h"
#include "host/menufile/MenuFile.h"
#include "host/menufile/MenuRecord.h"

namespace {

using X = COrlenthExtension;
using Member = std::variant<int X::*, COLORREF X::*, CString X::*>;

// Every setting of the record by its member, in the object's declaration order.
const std::pair<const char*, Member> kMembers[] = {
    {"m_nID", &X::m_nID},
    {"m_strFontName", &X::m_strFontName},
    {"m_nFontSize", &X::m_nFontSize},
    {"m_nReserved1", &X::m_nReserved1},
    {"m_nReserved2", &X::m_nReserved2},
    {"m_nFontStyle", &X::m_nFontStyle},
    {"m_nTextAlign", &X::m_nTextAlign},
    {"m_nTogglePosition", &X::m_nTogglePosition},
    {"m_nBorderWidth", &X::m_nBorderWidth},
    {"m_strTitle", &X::m_strTitle},
    {"m_nItemHeight", &X::m_nItemHeight},
    {"m_nMaxHeight", &X::m_nMaxHeight},
    {"m_nIconSize", &X::m_nIconSize},
    {"m_bFullWidth", &X::m_bFullWidth},
    {"m_nArrowOffset", &X::m_nArrowOffset},
    {"m_nIconOffset", &X::m_nIconOffset},
    {"m_nItemSpacing", &X::m_nItemSpacing},
    {"m_nBorderRadius", &X::m_nBorderRadius},
    {"m_nDropdownBorderRadius", &X::m_nDropdownBorderRadius},
    {"m_nMode", &X::m_nMode},
    {"m_bFixedPosition", &X::m_bFixedPosition},
    {"m_clrText", &X::m_clrText},
    {"m_clrTextHover", &X::m_clrTextHover},
    {"m_clrTextActive", &X::m_clrTextActive},
    {"m_clrBackground", &X::m_clrBackground},
    {"m_clrBackgroundHover", &X::m_clrBackgroundHover},
    {"m_clrBackgroundActive", &X::m_clrBackgroundActive},
    {"m_clrBorder", &X::m_clrBorder},
    {"m_clrBorderHover", &X::m_clrBorderHover},
    {"m_clrBorderActive", &X::m_clrBorderActive},
    {"m_clrDropdownText", &X::m_clrDropdownText},
    {"m_clrDropdownBackground", &X::m_clrDropdownBackground},
    {"m_clrDropdownTextHover", &X::m_clrDropdownTextHover},
    {"m_clrDropdownBackgroundHover", &X::m_clrDropdownBackgroundHover},
    {"m_clrDropdownBorder", &X::m_clrDropdownBorder},
    {"m_clrDropdownShadow", &X::m_clrDropdownShadow},
    {"m_nBreakpoint", &X::m_nBreakpoint},
    {"m_nPaddingBottom", &X::m_nPaddingBottom},
    {"m_nPaddingLeft", &X::m_nPaddingLeft},
    {"m_nPaddingRight", &X::m_nPaddingRight},
    {"m_nPaddingTop", &X::m_nPaddingTop},
    {"m_nDropdownPaddingBottom", &X::m_nDropdownPaddingBottom},
    {"m_nDropdownPaddingLeft", &X::m_nDropdownPaddingLeft},
    {"m_nDropdownPaddingRight", &X::m_nDropdownPaddingRight},
    {"m_nDropdownPaddingTop", &X::m_nDropdownPaddingTop},
};

// Compares by content, as one side is a std::string. The loop binds by reference, so the returned
// pointer leads into kMembers and outlives the call; with a copy it would dangle. Returns nullptr
// for a name not in the table.
const Member* MemberNamed(const std::string& name) {
    for (const auto& [memberName, member] : kMembers) {
        if (name == memberName) {
            return &member;
        }
    }
    return nullptr;
}

// The value the field at POSITION gets, as `tessaline set` takes it and as the member holds it:
// no two fields share one, and none is a default.
struct Value {
    // The form given to SetField, and also what a string member is compared with.
    std::string text;
    // Filled for whole numbers only; for the other kinds it stays 0 and is not compared.
    int number = 0;
    COLORREF colour = 0;
};

// Depends on nothing but its arguments, so the test can call it once to set a field and again to
// get the expected value, without storing anything between.
Value DistinctiveValue(size_t position, host::FieldKind kind) {
    // Position 3 gives 7003 for a number and "text 7003" for a string.
    const int n = 7000 + static_cast<int>(position);
    switch (kind) {
    case host::FieldKind::Color: {
        // #RRGGBB is stored as 0x00BBGGRR.
        char text[8];
        // The position goes into the red byte, so it must stay below 256: a third digit would
        // overflow the seven characters the buffer holds before its terminator. The three bytes
        // differ in role, so a mixed-up channel order shows.
        std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(position), 0x5A,
                      0xC3);
        // Position 21 is 0x15: the text is #155AC3 and the stored value 0x00C35A15, with red in
        // the lowest byte.
        return {text, 0, static_cast<COLORREF>(position | 0x5A00 | 0xC30000)};
    }
    case host::FieldKind::String:
        return {"text " + std::to_string(n), 0, 0};
    // Whole numbers come here. Entries would too, but the test passes over them before calling.
    default:
        return {std::to_string(n), n, 0};
    }
}

// Sets every field but the entries through the host, encodes the record, loads it into a second
// object and reads each member back through its pointer. Two fields swapped in the host's table
// would each arrive with the other's value.
TEST(RecordFields, EachFieldArrivesInTheMemberOfItsName) {
    X object;
    // Starting from a record the object stored itself gives valid entries and a valid version, so
    // only the fields set below differ.
    host::MenuRecord record = host::DecodeRecord(host::StoreObject(object));
    const auto& fields = host::RecordFields();
    // The index is part of each value, so this loop and the checking loop must walk the same table
    // in the same order.
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].kind != host::FieldKind::Entries) {
            host::SetField(record, fields[i].name, DistinctiveValue(i, fields[i].kind).text);
        }
    }
    // A fresh object, so a value found in it can only have come through the encoded record or be a
    // default, which the chosen values avoid.
    X loaded;
    host::LoadObject(loaded, host::EncodeRecord(record));

    std::set<std::string> checked;
    for (size_t i = 0; i < fields.size(); ++i) {
        const host::FieldInfo& field = fields[i];
        SCOPED_TRACE(field.name);
        if (field.kind == host::FieldKind::Entries) {
            // Pins m_items as the one field allowed to be of this kind; another one would
            // otherwise be skipped unchecked.
            EXPECT_STREQ(field.name, "m_items");
            continue;
        }
        const Member* member = MemberNamed(field.name);
        // Fatal because the pointer is dereferenced below.
        ASSERT_NE(member, nullptr) << "no member of that name in the test's table";
        checked.insert(field.name);
        const Value expected = DistinctiveValue(i, field.kind);
        switch (field.kind) {
        case host::FieldKind::Int:
            // Checks the kind first, as std::get throws when the variant holds another
            // alternative. The host calling a field a number while the member is a colour or text
            // fails here with a clear message.
            ASSERT_TRUE(std::holds_alternative<int X::*>(*member)) << "not a whole number";
            EXPECT_EQ(loaded.*std::get<int X::*>(*member), expected.number);
            break;
        case host::FieldKind::Color:
            ASSERT_TRUE(std::holds_alternative<COLORREF X::*>(*member)) << "not a colour";
            EXPECT_EQ(loaded.*std::get<COLORREF X::*>(*member), expected.colour);
            break;
        case host::FieldKind::String:
            ASSERT_TRUE(std::holds_alternative<CString X::*>(*member)) << "not a text";
            // The member is converted to UTF-8 to compare it with the text that was given to
            // SetField.
            EXPECT_EQ(Utf8FromCString(loaded.*std::get<CString X::*>(*member)), expected.text);
            break;
        case host::FieldKind::Entries:
            break;
        }
    }
    // Every member of the record is one of the host's fields.
    EXPECT_EQ(checked.size(), std::size(kMembers));
}

// The entries, which `set` does not reach: an edit of the host's nested entries arrives in the
// object's items, at every depth.
TEST(RecordFields, EntriesArriveInTheItems) {
    X object;
    host::MenuRecord record = host::DecodeRecord(host::StoreObject(object));
    // Both checks are fatal because the lines below index the second entry and its first child,
    // which the default object has to supply.
    ASSERT_GE(record.entries.size(), 2u);
    ASSERT_FALSE(record.entries[1].children.empty());
    // A reference, so the assignments change the record that is encoded below; a copy would leave
    // it as it was.
    host::MenuEntry& entry = record.entries[1].children[0];
    entry.text = u"text";
    entry.url = u"url.html";
    entry.target = u"_blank";
    entry.icon = u"star";
    entry.active = 1;
    X loaded;
    host::LoadObject(loaded, host::EncodeRecord(record));
    // Follows the same path as the edit, second item and first child, so a shift in order or
    // nesting would show.
    const CMenuItem& item = loaded.m_items[1].m_children[0];
    EXPECT_EQ(Utf8FromCString(item.m_strText), "text");
    EXPECT_EQ(Utf8FromCString(item.m_strURL), "url.html");
    EXPECT_EQ(Utf8FromCString(item.m_strTarget), "_blank");
    EXPECT_EQ(Utf8FromCString(item.m_strIcon), "star");
    EXPECT_EQ(item.m_bActive, 1);
    // The edit added and removed nothing, so the number of top-level items must match. The cast is
    // there because GetSize is signed and size is not.
    EXPECT_EQ(loaded.m_items.GetSize(), static_cast<INT_PTR>(record.entries.size()));
}

} // namespace
