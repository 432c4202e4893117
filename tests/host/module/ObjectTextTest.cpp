// The object's answers as the page carries them: UTF-8 with the placeholder replaced.
#include <gtest/gtest.h>

#include <string>

#include "host/module/ObjectText.h"

namespace {

// Checks that host::PageText turns UTF-16 text into UTF-8 with the id in place of each $ID$, first
// on small edge cases and then on a long text.
TEST(PageText, ReplacesEveryPlaceholderAndConvertsTheRest) {
    struct Case {
        const char16_t* text;
        const char* id;
        const char* page;
    };
    // Inserted ids are not searched again, so an id of "$ID$" comes out unchanged. Some byte
    // strings are split because a hex escape would swallow a following "b".
    const Case cases[] = {
        {u"", "m1", ""},
        {u"plain", "m1", "plain"},
        {u"$ID$", "m1", "m1"},
        {u"<div id=\"$ID$\" class=\"$ID$-x\">", "menu7", "<div id=\"menu7\" class=\"menu7-x\">"},
        {u"$ID$$ID$", "a", "aa"},
        {u"\u00E9$ID$\u20AC$ID$\U0001F600", "b",
         "\xC3\xA9"
         "b\xE2\x82\xAC"
         "b\xF0\x9F\x98\x80"},
        {u"$ID", "c", "$ID"},
        {u"$I$ID$D$", "d", "$IdD$"},
        {u"kept $ID$ without an id", "", "kept $ID$ without an id"},
        {u"an id with the placeholder itself: $ID$ $ID$", "$ID$",
         "an id with the placeholder "
         "itself: $ID$ $ID$"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::PageText(CString(c.text), c.id), c.page) << c.page;
    }
}

TEST(PageText, ALargePageKeepsEveryCharacter) {
    CString text;
    std::string expected;
    // Each item is 16 UTF-16 units but 19 or 20 bytes of output, so positions in the two texts
    // drift steadily apart.
    for (int i = 0; i < 20000; ++i) {
        text += u"<li id=\"$ID$-";
        text += (i % 7 == 0) ? u"\u00FC" : u"u";
        text += u"\">";
        expected += "<li id=\"wb_menu-";
        expected += (i % 7 == 0) ? "\xC3\xBC" : "u";
        expected += "\">";
    }
    EXPECT_EQ(host::PageText(text, "wb_menu"), expected);
}

} // namespace
