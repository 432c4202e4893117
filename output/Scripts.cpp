// The page head's script tags, the document-ready script, what the host must supply, and the
// files written into the publish folder: the two Bootstrap plug-ins and linked local files.
#include "output/Scripts.h"

#include <afx.h>
#include <winfile.h>

#include "model/ModuleInstance.h"
#include "output/Formatters.h"
#include "output/PublishFolders.h"

namespace {

// A name the copy may use as is: anything with a separator, or a dot name, would land outside
// the folder it is meant for once the path reaches the POSIX file system.
bool IsPlainFileName(const CString& name) {
    return !name.IsEmpty() && name != u"." && name != u".." && name.Find(_T('/')) < 0;
}

bool HasIcon(const CMenuItemArray& items) {
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        if (!items[i].m_strIcon.IsEmpty()) {
            return true;
        }
    }
    return false;
}

} // namespace

CString FileNameOf(LPCTSTR lpszPath) {
    const CString path(lpszPath);
    return path.Mid(path.ReverseFind(_T('\\')) + 1);
}

BOOL WriteResourceFile(LPCTSTR lpszName, LPCTSTR lpszType, LPCTSTR lpszFolder) {
    HINSTANCE hInstance = TessalineInstance();
    HRSRC hResource = FindResource(hInstance, lpszName, lpszType);
    HGLOBAL hData = hResource != nullptr ? LoadResource(hInstance, hResource) : nullptr;
    const void* pBytes = hData != nullptr ? LockResource(hData) : nullptr;
    if (pBytes == nullptr) {
        return TRUE;
    }
    const DWORD nSize = SizeofResource(hInstance, hResource);

    CString path(lpszFolder);
    path.TrimRight(_T('\\'));
    path += _T('\\');
    // Only the new file's name takes the lower case: unlike the host's, this file system
    // tells folder names apart by case.
    CString name(lpszName);
    path += name.MakeLower();

    // The old file goes first: a link left at that name would otherwise be written through, and
    // a read-only file would keep the old script.
    DeleteFile(path);
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        return FALSE;
    }
    try {
        file.Write(pBytes, nSize);
        file.Flush();
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        file.Abort();
        return FALSE;
    }
    return TRUE;
}

CString WriteHeaderScripts(CStringArray& rules) {
    CString sub = PublishSubFolder(rules, u"x.js");
    if (!sub.IsEmpty()) {
        sub += u"/";
    }
    CString html;
    for (LPCTSTR lpszScript : {u"collapse.js", u"dropdown.js"}) {
        html += u"<script type=\"text/javascript\" src=\"";
        html += sub;
        html += lpszScript;
        html += u"\"></script>\r\n";
    }
    return html;
}

CString DocumentReadyScript() {
    // Closes the opened narrow menu when one of its links other than a drop-down toggle is hit;
    // a click on an entry's icon has the icon as its target, hence the nearest enclosing link.
    return u"   $(document).on('click','.$ID$-navbar-collapse.in',function(e)\r\n"
           u"   {\r\n"
           u"      var link = $(e.target).closest('a');\r\n"
           u"      if (link.length && (link.attr('class') != 'dropdown-toggle')) \r\n"
           u"      {\r\n"
           u"         $(this).collapse('hide');\r\n"
           u"      }\r\n"
           u"   });\r\n";
}

void AddNeededResources(const CMenuItemArray& items, CStringArray& list) {
    AddUnique(list, u"jquery-1.11.1.min.js");
    bool bIcons = HasIcon(items);
    for (INT_PTR i = 0; !bIcons && i < items.GetSize(); ++i) {
        bIcons = HasIcon(items[i].m_children);
    }
    if (bIcons) {
        AddUnique(list, u"fontawesome-webfont.ttf");
    }
}

BOOL CopyMenuFiles(const CMenuItemArray& items, CStringArray& rules, LPCTSTR lpszFolder) {
    const CString folder(lpszFolder);
    const CString scripts = folder + PrepareImagesFolder(rules, lpszFolder, u"x.js");
    WriteResourceFile(u"collapse.js", u"JS", scripts);
    WriteResourceFile(u"dropdown.js", u"JS", scripts);
    PrepareImagesFolder(rules, lpszFolder, u"x.css");

    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const CMenuItemArray& children = items[i].m_children;
        for (INT_PTR k = 0; k < children.GetSize(); ++k) {
            const CString& url = children[k].m_strURL;
            if (!IsLocalFileLink(url)) {
                continue;
            }
            const CString source = url.Mid(7);
            const CString name = FileNameOf(source);
            if (!IsPlainFileName(name)) {
                continue;
            }
            const CString sub = PrepareImagesFolder(rules, lpszFolder, source);
            CopyFile(source, folder + sub + name, FALSE);
        }
    }
    return TRUE;
}
