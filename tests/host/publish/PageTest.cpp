// The composed page's line breaks: every CR, LF and CR LF of the host's text and of the object's
// answers is one CR LF, also where one answer ends and the host's text or another answer begins.
#include <gtest/gtest.h>

#include <string>

#include "host/publish/Page.h"

namespace {

// The page's text between the wrapper's opening tag and the sample content.
std::string WrapperOf(const std::string& page) {
    const std::string open = "<div id=\"wb_m\">";
    const size_t begin = page.find(open);
    const size_t end = page.find("<main id=\"page-content\">");
    EXPECT_NE(begin, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    return page.substr(begin + open.size(), end - begin - open.size());
}

TEST(Page, LineBreaksAtTheEdgesOfTheObjectsAnswersAreOneCrLfEach) {
    struct Case {
        const char* markup;
        const char* wrapper; // what stands inside the wrapper
    } cases[] = {
        {"<ul>", "\r\n<ul>\r\n</div>\r\n"},
        {"<ul>\r", "\r\n<ul>\r\n</div>\r\n"},     // its CR and the host's LF are one break
        {"<ul>\n", "\r\n<ul>\r\n\r\n</div>\r\n"}, // its LF and the host's LF are two
        {"<ul>\r\n", "\r\n<ul>\r\n\r\n</div>\r\n"},
        {"<ul>\r\r", "\r\n<ul>\r\n\r\n</div>\r\n"},
        {"\n<ul>", "\r\n\r\n<ul>\r\n</div>\r\n"},
        {"\r\n\r<ul>\n\r", "\r\n\r\n\r\n<ul>\r\n\r\n</div>\r\n"},
        {"\r", "\r\n\r\n</div>\r\n"},
        {"", "\r\n\r\n</div>\r\n"},
    };
    for (const Case& c : cases) {
        host::PageContent content;
        content.id = "m";
        content.markup = c.markup;
        const std::string page = host::ComposePage(content);
        EXPECT_EQ(WrapperOf(page), c.wrapper) << testing::PrintToString(std::string(c.markup));
    }
}

// An answer that ends in CR before a host's line that begins with a letter keeps its break.
TEST(Page, AnAnswersLastCrBeforeOtherTextIsABreakOfItsOwn) {
    host::PageContent content;
    content.id = "m";
    content.headerHtml = "<meta name=\"x\">\r";
    content.readyScript = "go();\r";
    const std::string page = host::ComposePage(content);
    EXPECT_NE(page.find("<meta name=\"x\">\r\n<style>\r\n"), std::string::npos) << page;
    EXPECT_NE(page.find("go();\r\n});\r\n"), std::string::npos) << page;
    EXPECT_EQ(page.find("\r\r"), std::string::npos);
    EXPECT_EQ(page.find("\n\n"), std::string::npos);
    for (size_t at = page.find('\n'); at != std::string::npos; at = page.find('\n', at + 1)) {
        ASSERT_GT(at, 0u);
        EXPECT_EQ(page[at - 1], '\r') << at;
    }
}

} // namespace
