// The host's publish-folder rules ("extension|sub-folder"): where a file of each extension goes.
#include "output/PublishFolders.h"

#include <afx.h>
#include <winfile.h>

#include "output/Formatters.h"

CString PublishSubFolder(CStringArray& rules, LPCTSTR lpszName) {
    TCHAR szExt[_MAX_EXT] = {};
    _wsplitpath(lpszName != nullptr ? lpszName : u"", nullptr, nullptr, nullptr, szExt);
    CString ext(szExt);
    if (ext.IsEmpty()) {
        return {};
    }
    ext.MakeLower();
    ext.Remove(_T('.'));

    CString folder;
    // Every rule is looked at: the last one for an extension wins. The rules stay lower case.
    for (INT_PTR i = 0; i < rules.GetSize(); ++i) {
        CString& rule = rules.ElementAt(i);
        rule.MakeLower();
        if (ExtractField(rule, 0, _T('|')) == ext) {
            folder = ExtractField(rule, 1, _T('|'));
        }
    }
    return folder;
}

CString PrepareImagesFolder(CStringArray& rules, LPCTSTR lpszFolder, LPCTSTR lpszName) {
    CString sub = PublishSubFolder(rules, lpszName);
    CreateFolderPath(CString(lpszFolder) + sub);
    if (!sub.IsEmpty()) {
        sub += _T('\\');
    }
    return sub;
}

BOOL CreateFolderPath(LPCTSTR lpszPath) {
    const CString path(lpszPath);
    for (int i = 1; i < path.GetLength(); ++i) {
        if (path[i] == _T('\\')) {
            CreateDirectory(path.Left(i), nullptr);
        }
    }
    return CreateDirectory(path, nullptr);
}
