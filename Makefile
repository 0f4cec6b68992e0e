# make run    installs what is missing, builds the program alone and starts it
# make test   installs what is missing, builds everything (the program, the tests and the
#             station programs they start, each header alone, the benchmarks) and runs
#             the tests; the benchmarks are compiled, not run
# make bench  installs what is missing, builds the benchmarks and runs them

BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: run test bench build deps clean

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

clean:
	rm -rf $(BUILD_DIR)
