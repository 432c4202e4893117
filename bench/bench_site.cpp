// Reading a large project's site structure: our parser against pugixml on the same UTF-16
// text, into a new structure and over an existing tree, and the allocations a parse makes.
// The goals are timed as the host waits: through the exported object (a new one, or one that
// already holds a tree), each parse alternating with pugixml's of the same text into a new or a
// used document, so that both meet the same state of the heap; the ratio is the median of the
// rounds' ratios. Goals: no slower than pugixml either way, and a few allocations per thousand
// nodes. The Google Benchmark loops below are for reference.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGoals.h"
#include "core/Exports.h"
#include "site/SiteStructure.h"
#include "tests/support/LargestAllocation.h"

namespace {

// Allocations are counted through operator new for our code and through pugixml's own
// allocation functions for pugixml.
std::atomic<bool> g_bCountingPugixml{false};
std::atomic<long> g_nPugixmlAllocations{0};

void* PugiAllocate(size_t nBytes) {
    if (g_bCountingPugixml) {
        ++g_nPugixmlAllocations;
    }
    return std::malloc(nBytes == 0 ? 1 : nBytes);
}
void PugiDeallocate(void* p) {
    std::free(p);
}

long AllocationsDuring(const std::function<void()>& work) {
    g_nPugixmlAllocations = 0;
    g_bCountingPugixml = true;
    const size_t nOurs = test_support::AllocationCountDuring(work);
    g_bCountingPugixml = false;
    return static_cast<long>(nOurs) + g_nPugixmlAllocations.load();
}

constexpr int kPages = 50000;
constexpr int kPagesPerFolder = 50;

// A project as the host describes it: folders of pages, some in sub-folders, pages with a name,
// a url and the current-page flag, and every third page with a few bookmarks.
const CString& SiteText() {
    static const CString text = [] {
        CString out;
        out.Preallocate(6'000'000);
        out += u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<site name=\"Tessaline demo\">\r\n";
        CString line;
        for (int nPage = 0; nPage < kPages;) {
            const int nFolder = nPage / kPagesPerFolder;
            const bool bSubFolder = nFolder % 4 == 3;
            line.Format(u"%s  <folder name=\"Section %d\">\r\n", bSubFolder ? u"  " : u"", nFolder);
            if (bSubFolder) {
                out += u"  <folder name=\"Archive\">\r\n";
            }
            out += line;
            for (int i = 0; i < kPagesPerFolder && nPage < kPages; ++i, ++nPage) {
                const bool bBookmarks = nPage % 3 == 0;
                line.Format(u"    <page name=\"Page %d\" url=\"section-%d/page-%d.html\" "
                            u"current_page=\"%s\"%s>\r\n",
                            i + 1, nFolder, nPage, nPage == 12345 ? u"true" : u"false",
                            bBookmarks ? u"" : u"/");
                out += line;
                if (bBookmarks) {
                    for (int b = 0; b < 1 + nPage % 4; ++b) {
                        line.Format(u"      <bookmark name=\"heading-%d\"/>\r\n", b);
                        out += line;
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
        return out;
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

size_t Utf16Bytes() {
    return static_cast<size_t>(SiteText().GetLength()) * sizeof(TCHAR);
}

void Report(benchmark::State& state, size_t nBytes, size_t nNodes, long nAllocations) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nBytes));
    state.counters["nodes"] = static_cast<double>(nNodes);
    state.counters["allocations"] = static_cast<double>(nAllocations);
    state.counters["allocations_per_1000_nodes"] =
        nNodes == 0 ? 0 : 1000.0 * static_cast<double>(nAllocations) / static_cast<double>(nNodes);
}

void LoadInto(benchmark::State& state, pugi::xml_document& doc, const void* text, size_t nBytes,
              pugi::xml_encoding encoding) {
    pugi::xml_parse_result result = doc.load_buffer(text, nBytes, pugi::parse_default, encoding);
    if (!result) {
        state.SkipWithError(result.description());
    }
    benchmark::DoNotOptimize(doc.first_child());
}

// The first parse of an object's life, into a structure made (and later destroyed) outside
// the timed part.
void BM_SiteParseNew(benchmark::State& state) {
    const CString& text = SiteText();
    for (auto _ : state) {
        auto site = std::make_unique<CSiteStructure>();
        state.SetIterationTime(bench::SecondsOf([&] { site->Parse(text); }));
        benchmark::DoNotOptimize(site->GetRoot());
    }
    auto site = std::make_unique<CSiteStructure>();
    const long nAllocations = AllocationsDuring([&] { site->Parse(text); });
    Report(state, Utf16Bytes(), CountNodes(*site), nAllocations);
}

// Every later SetSiteStructure: the parse replaces the tree before it.
void BM_SiteParseReplace(benchmark::State& state) {
    const CString& text = SiteText();
    CSiteStructure site;
    site.Parse(text);
    for (auto _ : state) {
        site.Parse(text);
        benchmark::DoNotOptimize(site.GetRoot());
    }
    const long nAllocations = AllocationsDuring([&] { site.Parse(text); });
    Report(state, Utf16Bytes(), CountNodes(site), nAllocations);
}

// pugixml reading the very same UTF-16 text (converting it as it loads), into a new document
// and into one that holds the previous tree, which it frees on each load.
void BM_PugixmlUtf16New(benchmark::State& state) {
    const CString& text = SiteText();
    for (auto _ : state) {
        auto doc = std::make_unique<pugi::xml_document>();
        state.SetIterationTime(bench::SecondsOf([&] {
            LoadInto(state, *doc, text.GetString(), Utf16Bytes(), pugi::encoding_utf16_le);
        }));
    }
    pugi::xml_document doc;
    const long nAllocations = AllocationsDuring(
        [&] { LoadInto(state, doc, text.GetString(), Utf16Bytes(), pugi::encoding_utf16_le); });
    Report(state, Utf16Bytes(), CountElements(doc), nAllocations);
}

void BM_PugixmlUtf16Replace(benchmark::State& state) {
    const CString& text = SiteText();
    pugi::xml_document doc;
    for (auto _ : state) {
        LoadInto(state, doc, text.GetString(), Utf16Bytes(), pugi::encoding_utf16_le);
    }
    const long nAllocations = AllocationsDuring(
        [&] { LoadInto(state, doc, text.GetString(), Utf16Bytes(), pugi::encoding_utf16_le); });
    Report(state, Utf16Bytes(), CountElements(doc), nAllocations);
}

// pugixml on its own encoding, the same document as UTF-8: its fastest path, for reference.
void BM_PugixmlUtf8Replace(benchmark::State& state) {
    const std::string& text = SiteTextUtf8();
    pugi::xml_document doc;
    for (auto _ : state) {
        LoadInto(state, doc, text.data(), text.size(), pugi::encoding_utf8);
    }
    Report(state, text.size(), CountElements(doc), 0);
}

BENCHMARK(BM_SiteParseNew)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlUtf16New)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SiteParseReplace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlUtf16Replace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlUtf8Replace)->Unit(benchmark::kMillisecond);

// Rounds of (our parse, pugixml's parse); each ratio is the median of the rounds' ratios.
struct AlternatingRatios {
    double dNew = 0;
    double dReplace = 0;
};

AlternatingRatios TimeAlternating(int nRounds) {
    const CString& text = SiteText();
    std::vector<double> newRatios;
    std::vector<double> replaceRatios;
    IOrlenthExtension* pUsed = CreateExtensionObject();
    pUsed->SetSiteStructure(text);
    pugi::xml_document usedDoc;
    pugi::xml_parse_result result = usedDoc.load_buffer(
        text.GetString(), Utf16Bytes(), pugi::parse_default, pugi::encoding_utf16_le);
    for (int i = 0; i < nRounds && result; ++i) {
        // A new object, made and deleted outside the timed part, as a new document is.
        IOrlenthExtension* pObject = CreateExtensionObject();
        const double dOurs = bench::SecondsOf([&] { pObject->SetSiteStructure(text); });
        DeleteExtensionObject(pObject);
        auto doc = std::make_unique<pugi::xml_document>();
        const double dTheirs = bench::SecondsOf([&] {
            result = doc->load_buffer(text.GetString(), Utf16Bytes(), pugi::parse_default,
                                      pugi::encoding_utf16_le);
        });
        doc.reset();
        newRatios.push_back(dOurs / dTheirs);

        const double dOursAgain = bench::SecondsOf([&] { pUsed->SetSiteStructure(text); });
        const double dTheirsAgain = bench::SecondsOf([&] {
            result = usedDoc.load_buffer(text.GetString(), Utf16Bytes(), pugi::parse_default,
                                         pugi::encoding_utf16_le);
        });
        replaceRatios.push_back(dOursAgain / dTheirsAgain);
    }
    DeleteExtensionObject(pUsed);
    if (!result) {
        return {};
    }
    return {bench::Median(newRatios), bench::Median(replaceRatios)};
}

} // namespace

int main(int argc, char** argv) {
    pugi::set_memory_management_functions(PugiAllocate, PugiDeallocate);
    return bench::RunWithGoals(argc, argv, [](const bench::Runs& runs) {
        const double nNodes = runs.Counter("BM_SiteParseNew", "nodes");
        const AlternatingRatios ratios = TimeAlternating(31);
        std::printf("in turn, loops (for reference): new %.3g x, over a tree %.3g x pugixml\n",
                    runs.Seconds("BM_SiteParseNew") / runs.Seconds("BM_PugixmlUtf16New"),
                    runs.Seconds("BM_SiteParseReplace") / runs.Seconds("BM_PugixmlUtf16Replace"));
        return std::vector<bench::Goal>{
            {"site parse of 50,000 pages into a new object, alternating", ratios.dNew, 1.0,
             "x pugixml"},
            {"site parse over an existing tree, alternating", ratios.dReplace, 1.0, "x pugixml"},
            {"allocations of a parse into a new structure, per 1,000 nodes",
             nNodes == 0 ? 0 : 1000 * runs.Counter("BM_SiteParseNew", "allocations") / nNodes, 5,
             "allocations"},
        };
    });
}
