// The published page: the object's answers placed as the host places them. The markup goes into
// the host's wrapper element wb_ID, the stylesheets and scripts into the head, the ready script
// into a document-ready handler.
#pragma once

#include <string>
#include <vector>

namespace host {

// Where the page puts the wrapper. The menu is a header bar below its collapse width and a
// vertical list from it up, so the page lays out its sample content around each.
struct PageLayout {
    int collapseWidth = 480; // px
    int mode = 0;            // 1 and 2 pin the menu to the window's left edge as a strip
    int wrapperWidth = 240;  // px, the wrapper's width from the collapse width up
};

struct BreakpointRule {
    int minWidth = 0;
    std::string css;
};

// Everything in UTF-8, "$ID$" already replaced.
struct PageContent {
    std::string id;
    std::string markup;
    std::string css;
    std::string headerHtml;
    std::string readyScript;
    std::vector<BreakpointRule> breakpointRules; // in the order they apply
    std::vector<std::string> scripts;            // sources of the host's own scripts
    std::vector<std::string> stylesheets;        // links to the host's stylesheets
    std::vector<std::string> fonts;              // font families the object uses
    PageLayout layout;
};

// The whole page, every line ending in CR LF.
std::string ComposePage(const PageContent& content);

// TEXT made safe to stand inside a <style> or <script> element: an end tag in it would close the
// element early, so its slash is escaped (valid in CSS, and in JavaScript strings).
std::string InsideRawTextElement(std::string text);

// A CSS font-family list: each family quoted, then the generic fallback.
std::string FontFamilyList(const std::vector<std::string>& fonts);

} // namespace host
