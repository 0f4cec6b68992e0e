# make run    installs what is missing, builds the program alone and starts it
# make test   installs what is missing, builds everything (the program, the tests and the
#             station programs they start, each header alone, the benchmarks) and runs
#             the tests; the benchmarks are compiled, not run
# make bench  installs what is missing, builds the benchmarks and runs them
# make format installs the formatter when missing and lays out the project's C++ in place

BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CLANG_FORMAT ?= clang-format-14

.PHONY: run test bench build deps format clean

deps:
	@scripts/install-deps --check >/dev/null 2>&1 || scripts/install-deps

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Everything the tests need, and the benchmarks, so that one that no longer compiles
# stops the build.
build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tavorin
	$(BUILD_DIR)/src/tavorin

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Runs every benchmark program (not the bench-*_autogen folders beside them); fails when
# one of them fails, after running the others.
bench: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tavorin-benchmarks
	@status=0; for b in $(BUILD_DIR)/bench/bench-*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || { echo "$$b failed" >&2; status=1; }; fi; \
	done; exit $$status

# The C++ of src/, tests/ and bench/, with the options of .clang-format.
format:
	@scripts/install-deps --format --check >/dev/null 2>&1 || scripts/install-deps --format
	find src tests bench -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | \
	  xargs -0 -r -n 50 -P $(JOBS) $(CLANG_FORMAT) -i --style=file

clean:
	rm -rf $(BUILD_DIR)
