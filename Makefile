# Thin wrapper: CMake does the building, CTest the testing.
BUILD ?= build
# The same tree under ASan+UBSan with libFuzzer instrumentation (clang): the fuzz targets live here.
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
# Seconds per fuzz target for `make fuzz`; new inputs go to $(SANITIZE_BUILD)/fuzz/corpus/NAME.
FUZZ_SECONDS ?= 60
export LSAN_OPTIONS = suppressions=$(CURDIR)/tests/fuzz/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS = print_stacktrace=1

.PHONY: all setup build sanitize-build test demo bench fuzz format clean

all: build

setup:
	@scripts/setup

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_WERROR=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

sanitize-build: setup
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_WERROR=ON \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTESSALINE_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)

# The whole suite twice: as built, and once more under the sanitizers with the fuzz corpora replayed.
test: build sanitize-build
	@cmake --build $(BUILD) -j $(JOBS) --target wine_build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

demo: build
	@$(BUILD)/host/tessaline demo demo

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
