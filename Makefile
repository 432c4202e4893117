# Thin wrapper: CMake does the building, CTest the testing.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup build test demo bench format clean

all: build

setup:
	@scripts/setup

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_WERROR=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

demo: build
	@$(BUILD)/host/tessaline demo demo

# Each benchmark program prints its goals and appends them to one file; the table comes last.
GOALS = $(abspath $(BUILD))/bench/goals.tsv
bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@rm -f $(GOALS)
	@for b in $(BUILD)/bench/bench_*; do TESSALINE_BENCH_GOALS=$(GOALS) $$b || exit 1; done
	@TESSALINE_BENCH_GOALS=$(GOALS) bench/publish_ratio.sh $(BUILD)/host/tessaline
	@bench/goals_table.sh $(GOALS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD)
