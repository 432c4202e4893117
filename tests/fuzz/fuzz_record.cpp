// A stored record, as a project file holds it: loaded into the object; when the object takes it,
// stored, loaded into a second object and stored again (the bytes must agree), then generated
// (markup, stylesheet, breakpoint rules, head and ready scripts, links) and drawn as the editor
// draws it.
#include <afx.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/OrlenthExtension.h"
#include "host/preview/Surface.h"
#include "tests/support/RecordBytes.h"

namespace {

// Loads the record; false when the object refuses it (the archive's exception).
bool Load(COrlenthExtension& object, const uint8_t* data, size_t size) {
    CMemFile file(data, static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    try {
        object.Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return true;
}

void Generate(COrlenthExtension& object) {
    CStringArray rules;
    rules.Add(u"js|js");
    rules.Add(u"css|css");
    object.SetPublishFolders(rules);
    for (int id : {-1, 0, 1}) {
        object.LoadBreakpointData(id, 0);
        (void)object.GetBreakPointCSS(0, 0, id, 0);
    }
    (void)object.GetHtml(u"");
    (void)object.GetCSS();
    (void)object.GetHeaderHtml();
    (void)object.GetDocumentReadyScript();
    CStringArray list;
    object.IncludeResource(list);
    object.IncludeFonts(list);
    for (int i = 0, n = object.GetURLCount(); i < n; ++i) {
        (void)object.GetURL(i);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    COrlenthExtension first;
    if (!Load(first, data, size)) {
        return 0;
    }
    const std::vector<BYTE> stored = StoreRecord(first);
    COrlenthExtension second;
    if (!Load(second, stored.data(), stored.size()) || StoreRecord(second) != stored) {
        std::fprintf(stderr, "a stored record does not come back as it was stored\n");
        std::abort();
    }
    Generate(first);
    for (const auto& [w, h] : {std::pair{200, 400}, std::pair{700, 120}}) {
        host::Surface surface(w, h);
        first.Draw(surface.Dc(), &surface.Bounds());
    }
    Generate(first); // Draw stores the measured entry height, which the stylesheet uses
    return 0;
}
