# Thin wrapper: CMake does the building, CTest the testing.
BUILD ?= build
# The same tree under ASan+UBSan with libFuzzer instrumentation (clang): the fuzz targets live here.
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
# Seconds per fuzz target for `make fuzz`; new inputs go to $(SANITIZE_BUILD)/fuzz/corpus/NAME.
FUZZ_SECONDS ?= 60
export LSAN_OPTIONS = suppressions=$(CURDIR)/tests/fuzz/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS = print_stacktrace=1

# Where make install puts the tree (DESTDIR, as usual, stages it elsewhere).
PREFIX ?= /usr/local
# Our own lines instead of make's and CMake's (scripts/build-log); warnings and errors in full.
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c
LOG = scripts/build-log
CONFIGURE = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_WERROR=ON

.PHONY: all setup build configure sanitize-build docs test demo install package bench fuzz format clean

all: build docs

setup:
	@scripts/setup

# CMake's own output is kept in the build folder and shown only when it fails.
configure: setup
	@mkdir -p $(BUILD)
	@cmake -S . -B $(BUILD) $(CONFIGURE) >$(BUILD)/configure.log 2>&1 || \
		{ cat $(BUILD)/configure.log; exit 1; }

# The native and the Wine build side by side (the Wine build is the native one's wine_build
# target, in $(BUILD)/wine): configured first, so neither regenerates what the other reads.
build: configure
	@cmake --build $(BUILD) -j $(JOBS) 2>&1 | $(LOG) native & native=$$!; \
	cmake --build $(BUILD) -j $(JOBS) --target wine_build 2>&1 | $(LOG) wine & wine=$$!; \
	status=0; wait $$native || status=1; wait $$wine || status=1; exit $$status

sanitize-build: setup
	@mkdir -p $(SANITIZE_BUILD)
	@cmake -S . -B $(SANITIZE_BUILD) $(CONFIGURE) -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DTESSALINE_SANITIZE=ON >$(SANITIZE_BUILD)/configure.log 2>&1 || \
		{ cat $(SANITIZE_BUILD)/configure.log; exit 1; }
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS) 2>&1 | $(LOG) sanitize

# The user guide (Tessaline.pdf beside each module, and the man page), with its pictures taken
# anew from the editor (Wine build) and the published page; skipped while nothing changed.
docs: build
	@cmake --build $(BUILD) -j $(JOBS) --target tessaline_docs 2>&1 | $(CURDIR)/$(LOG) "user guide" build

# The whole suite twice: as built (the Wine build's tests included), and once more under the
# sanitizers with the fuzz corpora replayed.
test: build sanitize-build docs
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) 2>&1 | $(CURDIR)/$(LOG) "native tests" test
	@cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS) 2>&1 | \
		$(CURDIR)/$(LOG) "sanitizer tests" test

# A menu.tsl already in demo/ holds the user's edits: the demo publishes it again.
demo: build
	@$(BUILD)/host/tessaline demo demo

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip 2>&1 | \
		$(LOG) "install into $(DESTDIR)$(PREFIX)" install

package: build
	@cmake --build $(BUILD) --target package 2>&1 | $(LOG) package package

# Each benchmark program prints its goals and appends them to one file; the table comes last.
GOALS = $(abspath $(BUILD))/bench/goals.tsv
bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@rm -f $(GOALS)
	@for b in $(BUILD)/bench/bench_*; do TESSALINE_BENCH_GOALS=$(GOALS) $$b || exit 1; done
	@TESSALINE_BENCH_GOALS=$(GOALS) bench/publish_ratio.sh $(BUILD)/host/tessaline
	@TESSALINE_BENCH_GOALS=$(GOALS) bench/scale.sh $(BUILD)
	@cmake --build $(BUILD) -j $(JOBS) --target wine_build
	@TESSALINE_BENCH_GOALS=$(GOALS) scripts/wine-run $(abspath $(BUILD))/wine \
		$(abspath $(BUILD))/wine/bench/editor/bench_select_page.exe.so
	@TESSALINE_BENCH_GOALS=$(GOALS) scripts/wine-run $(abspath $(BUILD))/wine \
		$(abspath $(BUILD))/wine/bench/editor/bench_url_history.exe.so
	@bench/goals_table.sh $(GOALS)
	@bench/extremes.sh $(BUILD)

fuzz: sanitize-build
	@for f in $(SANITIZE_BUILD)/fuzz/fuzz_*; do \
		name=$${f##*/fuzz_}; mkdir -p $(SANITIZE_BUILD)/fuzz/corpus/$$name; \
		echo "fuzz: $$name for $(FUZZ_SECONDS) s"; \
		$$f -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
			-artifact_prefix=$(SANITIZE_BUILD)/fuzz/ \
			$(SANITIZE_BUILD)/fuzz/corpus/$$name tests/fuzz/corpus/$$name \
			>$(SANITIZE_BUILD)/fuzz/$$name.log 2>&1; status=$$?; \
		tail -12 $(SANITIZE_BUILD)/fuzz/$$name.log; [ $$status -eq 0 ] || exit $$status; \
	done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD)
