// The menu's page markup: Bootstrap-3 navbar markup scoped by "$ID$", which the host replaces.
#include "output/Markup.h"

#include <algorithm>

#include "output/Formatters.h"
#include "output/PublishFolders.h"

namespace {

constexpr int kTextAlignRight = 2;

// A double quote would end the attribute early; nothing else in links and targets is touched.
// Appended in place: a large menu writes hundreds of thousands of values, and a copy of each.
void AppendAttributeValue(CString& html, const CString& value) {
    if (value.Find(_T('"')) < 0) {
        html += value;
        return;
    }
    CString quoted(value);
    quoted.Replace(u"\"", u"&quot;");
    html += quoted;
}

// A link as published: a local file's rewritten for the publish folder, any other as it is.
void AppendLink(CString& html, CStringArray& rules, const CString& url) {
    if (IsLocalFileLink(url)) {
        AppendAttributeValue(html, RealURL(rules, url));
    } else {
        AppendAttributeValue(html, url);
    }
}

// The name of the menu's landmark and of its toggle button: the title, or a word of its own when
// there is none. Ends the element's opening tag.
LPCTSTR NameAttribute(const CString& title) {
    CString text(title);
    text.Trim();
    return text.IsEmpty() ? u" aria-label=\"Menu\">\r\n"
                          : u" aria-labelledby=\"$ID$-navbar-text\">\r\n";
}

// The collapse plug-in finds its trigger by the target's id, and only then keeps the button's
// aria-expanded.
void AppendToggleButton(CString& html, const CString& title) {
    html += u"        <button type=\"button\" class=\"navbar-toggle\" data-toggle=\"collapse\" "
            u"data-target=\"#$ID$-navbar-collapse\" aria-expanded=\"false\"";
    html += NameAttribute(title);
    for (int i = 0; i < 3; ++i) {
        html += u"        <span class=\"icon-bar\"></span>\r\n";
    }
    html += u"        </button>\r\n";
}

void AppendIcon(CString& html, const CMenuItem& item) {
    html += u"<i class=\"fa fa-";
    AppendAttributeValue(html, item.m_strIcon);
    // A private-use glyph means nothing read aloud: the link's text names it.
    html += u" menu-icon\" aria-hidden=\"true\">&nbsp;</i>";
}

void AppendTarget(CString& html, const CMenuItem& item) {
    if (!item.m_strTarget.IsEmpty()) {
        html += u" target=\"";
        AppendAttributeValue(html, item.m_strTarget);
        html += u"\"";
    }
}

} // namespace

CString WriteMarkup(const CMenuStyle& style, const CMenuItemArray& items, CStringArray& rules) {
    CString html;
    // Room for the usual entry up front: a large menu then grows its text without copying it.
    INT_PTR nEntries = items.GetSize();
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        nEntries += items[i].m_children.GetSize();
    }
    // Generous: what is reserved and never written costs no memory, as its pages are never
    // touched, while a guess too small copies the whole text once more.
    constexpr INT_PTR kMaxReserve = INT_PTR{1} << 27; // a guess never worth more than this
    html.Preallocate(static_cast<int>(std::min(1024 + 256 * nEntries, kMaxReserve)));
    html += u"<div id=\"$ID$\" class=\"$ID$\" style =\"width:100%;";
    if (style.m_nMode != 2) {
        html += u"height:auto !important";
    }
    html += u"\">\r\n";
    // A navigation landmark, named as the toggle button is, lets a screen-reader user jump to the
    // menu; its element is the container's, so every rule for the container still applies.
    html += u"   <nav class=\"container\"";
    html += NameAttribute(style.m_strTitle);
    html += u"      <div class=\"navbar-header\">\r\n";
    if (style.m_nTogglePosition == 0) {
        AppendToggleButton(html, style.m_strTitle);
    }
    html += u"        <p id=\"$ID$-navbar-text\" class=\"navbar-text\">";
    html += style.m_strTitle;
    html += u"</p>\r\n";
    if (style.m_nTogglePosition == 1) {
        AppendToggleButton(html, style.m_strTitle);
    }
    html += u"      </div>\r\n";
    html += u"      <div id=\"$ID$-navbar-collapse\" class=\"$ID$-navbar-collapse collapse\">\r\n";
    html += u"      <ul class=\"nav navbar-nav";
    html += u"\">\r\n";

    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const CMenuItem& entry = items[i];
        const INT_PTR nChildren = entry.m_children.GetSize();
        html += u"      <li class=\"";
        if (entry.m_bActive != 0) {
            html += u"active ";
        }
        if (nChildren == 0) {
            html += u"\">\r\n";
            html += u"         <a href=\"#\">";
        } else if (nChildren == 1) {
            // A sole child is not listed: its entry links straight to it.
            const CMenuItem& child = entry.m_children[0];
            html += u"\">\r\n";
            html += u"         <a href=\"";
            AppendLink(html, rules, child.m_strURL);
            html += u"\"";
            AppendTarget(html, child);
            html += u">";
        } else {
            html += u"dropdown\">\r\n";
            html += u"         <a href=\"#\" class=\"dropdown-toggle\" data-toggle=\"dropdown\">";
        }
        html += EncodeText(entry.m_strText, FALSE);
        if (nChildren >= 2) {
            html += u" <b class=\"caret\"></b>";
        }
        if (!entry.m_strIcon.IsEmpty()) {
            AppendIcon(html, entry);
        }
        html += u"</a>\r\n";

        if (nChildren >= 2) {
            html += u"         <ul class=\"dropdown-menu\">\r\n";
            for (INT_PTR k = 0; k < nChildren; ++k) {
                const CMenuItem& child = entry.m_children[k];
                if (child.m_strText == u"---") {
                    html += u"            <li class=\"divider\"></li>\r\n";
                    continue;
                }
                html += u"            <li><a href=\"";
                AppendLink(html, rules, child.m_strURL);
                html += u"\"";
                AppendTarget(html, child);
                html += u">";
                const bool bIcon = !child.m_strIcon.IsEmpty();
                if (bIcon && style.m_nTextAlign != kTextAlignRight) {
                    AppendIcon(html, child);
                }
                html += child.m_strText;
                if (bIcon && style.m_nTextAlign == kTextAlignRight) {
                    AppendIcon(html, child);
                }
                html += u"</a></li>\r\n";
            }
            html += u"         </ul>\r\n";
        }
        html += u"      </li>\r\n";
    }

    html += u"      </ul>\r\n";
    html += u"      </div>\r\n";
    html += u"   </nav>\r\n";
    html += u"</div>";
    return html;
}

CString RealURL(CStringArray& rules, LPCTSTR lpszURL) {
    CString url(lpszURL);
    // Only a link that begins with it names a local file; elsewhere (in a query, say) it is text.
    if (!IsLocalFileLink(url)) {
        return url;
    }
    const int p = 0;
    const int q = url.ReverseFind(_T('\\'));
    if (q < 0 || q + 1 <= p) {
        return url;
    }
    // The local folder, "file://" included, gives way to where CopyFiles puts the file.
    const CString folder = url.Mid(p, q - p + 1);
    CString local(u"./");
    const CString sub = PublishSubFolder(rules, lpszURL);
    if (!sub.IsEmpty()) {
        local += sub;
        local += u"/";
    }
    url.Replace(folder, local);
    return url;
}
