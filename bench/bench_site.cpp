// Reading a large project's site structure: our parser against pugixml on the same text.
// The goal is at most three times pugixml's time for the same document.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "site/SiteStructure.h"

namespace {

constexpr int kPages = 50000;
constexpr int kPagesPerFolder = 50;

// A project as the host describes it: folders of pages, some in sub-folders, pages with a name,
// a url and the current-page flag, and every third page with a few bookmarks.
const CString& SiteText() {
    static const CString text = [] {
        std::u16string out;
        out.reserve(6'000'000);
        out += u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<site name=\"Tessaline demo\">\r\n";
        CString line;
        for (int nPage = 0; nPage < kPages;) {
            const int nFolder = nPage / kPagesPerFolder;
            const bool bSubFolder = nFolder % 4 == 3;
            line.Format(u"%s  <folder name=\"Section %d\">\r\n", bSubFolder ? u"  " : u"", nFolder);
            if (bSubFolder) {
                out += u"  <folder name=\"Archive\">\r\n";
            }
            out += line.Str();
            for (int i = 0; i < kPagesPerFolder && nPage < kPages; ++i, ++nPage) {
                const bool bBookmarks = nPage % 3 == 0;
                line.Format(u"    <page name=\"Page %d\" url=\"section-%d/page-%d.html\" "
                            u"current_page=\"%s\"%s>\r\n",
                            i + 1, nFolder, nPage, nPage == 12345 ? u"true" : u"false",
                            bBookmarks ? u"" : u"/");
                out += line.Str();
                if (bBookmarks) {
                    for (int b = 0; b < 1 + nPage % 4; ++b) {
                        line.Format(u"      <bookmark name=\"heading-%d\"/>\r\n", b);
                        out += line.Str();
                    }
                    out += u"    </page>\r\n";
                }
            }
            out += u"  </folder>\r\n";
            if (bSubFolder) {
                out += u"  </folder>\r\n";
            }
        }
        out += u"</site>\r\n";
        return CString(std::move(out));
    }();
    return text;
}

const std::string& SiteTextUtf8() {
    static const std::string text = Utf8FromCString(SiteText());
    return text;
}

size_t CountNodes(CSiteStructure& site) {
    size_t nNodes = 1;
    std::vector<CSiteNode*> pending{site.GetRoot()};
    while (!pending.empty()) {
        CSiteNode* pNode = pending.back();
        pending.pop_back();
        for (CSiteNode* pChild = site.GetFirstChild(pNode); pChild != nullptr;
             pChild = site.GetNextChild(pNode)) {
            ++nNodes;
            pending.push_back(pChild);
        }
    }
    return nNodes;
}

size_t CountElements(const pugi::xml_node& root) {
    size_t nNodes = 0;
    std::vector<pugi::xml_node> pending{root};
    while (!pending.empty()) {
        pugi::xml_node node = pending.back();
        pending.pop_back();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                ++nNodes;
                pending.push_back(child);
            }
        }
    }
    return nNodes;
}

void Report(benchmark::State& state, size_t nBytes, size_t nNodes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nBytes));
    state.counters["nodes"] = static_cast<double>(nNodes);
    state.counters["chars"] = static_cast<double>(SiteText().GetLength());
}

// Every SetSiteStructure replaces the tree, so a parse also deletes the one before it.
void BM_SiteStructureReplace(benchmark::State& state) {
    const CString& text = SiteText();
    CSiteStructure site;
    site.Parse(text);
    for (auto _ : state) {
        site.Parse(text);
        benchmark::DoNotOptimize(site.GetRoot());
    }
    Report(state, static_cast<size_t>(text.GetLength()) * sizeof(TCHAR), CountNodes(site));
}

// The first parse of an object's life: building the tree only.
void BM_SiteStructureFirst(benchmark::State& state) {
    const CString& text = SiteText();
    size_t nNodes = 0;
    for (auto _ : state) {
        auto site = std::make_unique<CSiteStructure>();
        site->Parse(text);
        state.PauseTiming();
        nNodes = CountNodes(*site);
        site.reset();
        state.ResumeTiming();
    }
    Report(state, static_cast<size_t>(text.GetLength()) * sizeof(TCHAR), nNodes);
}

template <class Text>
void LoadInto(benchmark::State& state, pugi::xml_document& doc, const Text& text, size_t nBytes,
              pugi::xml_encoding encoding) {
    pugi::xml_parse_result result = doc.load_buffer(text, nBytes, pugi::parse_default, encoding);
    if (!result) {
        state.SkipWithError(result.description());
    }
    benchmark::DoNotOptimize(doc.first_child());
}

// pugixml reading the very same UTF-16 text (converting it as it loads) into one document,
// which frees the previous tree on each load, as our Parse does.
void BM_PugixmlUtf16Replace(benchmark::State& state) {
    const CString& text = SiteText();
    const size_t nBytes = static_cast<size_t>(text.GetLength()) * sizeof(TCHAR);
    pugi::xml_document doc;
    for (auto _ : state) {
        LoadInto(state, doc, text.GetString(), nBytes, pugi::encoding_utf16_le);
    }
    Report(state, nBytes, CountElements(doc));
}

void BM_PugixmlUtf16First(benchmark::State& state) {
    const CString& text = SiteText();
    const size_t nBytes = static_cast<size_t>(text.GetLength()) * sizeof(TCHAR);
    size_t nNodes = 0;
    for (auto _ : state) {
        auto doc = std::make_unique<pugi::xml_document>();
        LoadInto(state, *doc, text.GetString(), nBytes, pugi::encoding_utf16_le);
        state.PauseTiming();
        nNodes = CountElements(*doc);
        doc.reset();
        state.ResumeTiming();
    }
    Report(state, nBytes, nNodes);
}

// pugixml on its own encoding, the same document as UTF-8: its fastest path.
void BM_PugixmlUtf8Replace(benchmark::State& state) {
    const std::string& text = SiteTextUtf8();
    pugi::xml_document doc;
    for (auto _ : state) {
        LoadInto(state, doc, text.data(), text.size(), pugi::encoding_utf8);
    }
    Report(state, text.size(), CountElements(doc));
}

BENCHMARK(BM_SiteStructureReplace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlUtf16Replace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlUtf8Replace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiteStructureFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlUtf16First)->Unit(benchmark::kMillisecond);

} // namespace
