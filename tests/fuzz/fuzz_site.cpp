// The host's site-structure text (taken as UTF-16 code units, lone surrogates included), parsed and
// then walked as the link dialogs walk it: first child, next child, recursing between the calls.
#include <afx.h>

#include <cstdint>
#include <string>
#include <vector>

#include "site/SiteStructure.h"

namespace {

size_t Walk(CSiteStructure& site, CSiteNode* root) {
    // An explicit stack: a crafted text may nest far deeper than the call stack allows.
    std::vector<CSiteNode*> stack{root};
    size_t nodes = 0;
    while (!stack.empty()) {
        CSiteNode* node = stack.back();
        stack.pop_back();
        ++nodes;
        (void)node->GetAttribute(u"name");
        (void)node->GetAttribute(u"href");
        for (CSiteNode* child = site.GetFirstChild(node); child != nullptr;
             child = site.GetNextChild(node)) {
            stack.push_back(child);
        }
    }
    return nodes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    CSiteStructure site;
    site.Parse(text.c_str());
    Walk(site, site.GetRoot());
    site.Parse(text.c_str()); // parsing again replaces the tree
    Walk(site, site.GetRoot());
    return 0;
}
