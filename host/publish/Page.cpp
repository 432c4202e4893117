#include "host/publish/Page.h"

#include <sstream>
#include <string_view>

namespace host {
namespace {

std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return s;
}

std::string HtmlAttribute(const std::string& value) {
    std::string out;
    for (char c : value) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '<':
            out += "&lt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string CssString(const std::string& value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        if (c != '\r' && c != '\n') {
            out += c;
        }
    }
    return out + "\"";
}

// The host's own rules: where the wrapper stands, and room for it beside the content. In modes 1
// and 2 the object's own rules move the wrapper to the left edge from its collapse width up.
std::string LayoutCss(const PageContent& c) {
    const std::string wrapper = "#wb_" + c.id;
    const bool pinned = c.layout.mode == 1 || c.layout.mode == 2;
    std::ostringstream css;
    css << "html, body { margin: 0; padding: 0; }\n"
        << "body { font-family: " << FontFamilyList(c.fonts)
        << "; color: #333; background-color: #fafafa; line-height: 1.5; }\n"
        << wrapper << " { position: absolute; left: 0; top: 0; width: 100%; z-index: 100; }\n"
        << "#page-content { padding: 72px 24px 24px 24px; max-width: 720px; }\n"
        << "@media (min-width: " << c.layout.collapseWidth << "px) {\n"
        << "  " << wrapper << " { left: 16px; top: 16px; width: " << c.layout.wrapperWidth
        << "px; }\n"
        << "  #page-content { margin-left: " << (pinned ? 80 : c.layout.wrapperWidth + 40)
        << "px; padding-top: 16px; }\n"
        << "}\n";
    return css.str();
}

// The page's own content is its main landmark; the menu is a navigation landmark of its own.
const char kSampleContent[] = R"(<main id="page-content">
<h1>Tessaline</h1>
<p>This page shows a navigation menu published by the Tessaline module. Narrow the window below
the menu's breakpoint and the menu folds into a header bar with a title and a toggle button; widen
it and the entries stand as one vertical list.</p>
<p id="details">Entries with child entries open a drop-down list. In the slide-in and panel modes the
wide menu waits at the left edge of the window as a strip of icons and slides in while the pointer
rests on it.</p>
<p id="contact">Everything the page needs lies in its own folder: the menu's scripts, jQuery and
the icons of Font Awesome that the menu uses.</p>
</main>
)";

// The page's lines end as the object's own text does, in CR LF: the host's lines and any bare CR
// or LF in the object's answers are made the same (in HTML, CSS and JavaScript all three are
// one line break). The page is written piece by piece straight into its one buffer, each piece's
// line breaks converted on the way; a CR that ends one piece and an LF that begins the next are
// one line break, as they are in the whole page.
class CrLfPage {
public:
    explicit CrLfPage(size_t expected) { out_.reserve(expected + expected / 16); }

    CrLfPage& operator<<(std::string_view text) {
        size_t i = 0;
        if (afterCr_ && !text.empty() && text[0] == '\n') {
            i = 1;
        }
        if (!text.empty()) {
            afterCr_ = false;
        }
        while (i < text.size()) {
            size_t run = i;
            while (run < text.size() && text[run] != '\r' && text[run] != '\n') {
                ++run;
            }
            out_.append(text.data() + i, run - i);
            if (run == text.size()) {
                break;
            }
            out_ += "\r\n";
            if (text[run] == '\r') {
                if (run + 1 == text.size()) {
                    afterCr_ = true;
                } else if (text[run + 1] == '\n') {
                    ++run;
                }
            }
            i = run + 1;
        }
        return *this;
    }
    CrLfPage& operator<<(int n) { return *this << std::string_view(std::to_string(n)); }

    std::string Take() { return std::move(out_); }

private:
    std::string out_;
    bool afterCr_ = false;
};

} // namespace

std::string InsideRawTextElement(std::string text) {
    std::string lower = Lower(text);
    for (const char* tag : {"</style", "</script"}) {
        for (size_t pos = lower.find(tag); pos != std::string::npos;
             pos = lower.find(tag, pos + 2)) {
            text.replace(pos, 2, "<\\/");
            lower.replace(pos, 2, "<\\/");
        }
    }
    return text;
}

std::string FontFamilyList(const std::vector<std::string>& fonts) {
    std::string list;
    for (const std::string& font : fonts) {
        if (!font.empty()) {
            list += CssString(font) + ", ";
        }
    }
    return list + "sans-serif";
}

std::string ComposePage(const PageContent& c) {
    size_t expected = c.markup.size() + c.css.size() + c.headerHtml.size() + c.readyScript.size() +
                      sizeof kSampleContent + 4096;
    for (const BreakpointRule& rule : c.breakpointRules) {
        expected += rule.css.size() + 64;
    }
    CrLfPage page(expected);
    page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         << "<title>Tessaline menu</title>\n"
         // No favicon: without this the browser asks the server for one.
         << "<link rel=\"icon\" href=\"data:,\">\n";
    for (const std::string& href : c.stylesheets) {
        page << "<link rel=\"stylesheet\" href=\"" << HtmlAttribute(href) << "\">\n";
    }
    for (const std::string& src : c.scripts) {
        page << "<script type=\"text/javascript\" src=\"" << HtmlAttribute(src) << "\"></script>\n";
    }
    page << c.headerHtml << "<style>\n" << InsideRawTextElement(LayoutCss(c) + c.css);
    for (const BreakpointRule& rule : c.breakpointRules) {
        page << "@media (min-width: " << rule.minWidth << "px)\n{\n"
             << InsideRawTextElement(rule.css) << "}\n";
    }
    page << "</style>\n<script type=\"text/javascript\">\n$(document).ready(function() {\n"
         << InsideRawTextElement(c.readyScript) << "});\n</script>\n</head>\n<body>\n"
         << "<div id=\"wb_" << c.id << "\">\n"
         << c.markup << "\n</div>\n"
         << kSampleContent << "</body>\n</html>\n";
    return page.Take();
}

} // namespace host
