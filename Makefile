# make run    installs what is missing, builds the program alone and starts it
# make test   installs what is missing, builds everything (the program, the tests and the
#             station programs they start, each header alone, the benchmarks) and runs
#             the tests; the benchmarks are compiled, not run
# make bench  installs what is missing, builds the benchmarks and runs them
# make format installs the formatter when missing and lays out the project's C++ in place
# make asan   builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in
#             build-asan/ and runs them (not part of make test)
# make tsan   builds the core's tests with ThreadSanitizer in build-tsan/ and runs them

BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CLANG_FORMAT ?= clang-format-14

.PHONY: run test bench build deps format clean asan tsan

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

# The tests under a sanitizer, each in a build folder of its own (cmake/Sanitizers.cmake);
# the layering probes are the usual build's. A report fails the test that caused it.
ASAN_BUILD_DIR ?= build-asan
TSAN_BUILD_DIR ?= build-tsan

asan: deps
	cmake -S . -B $(ASAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVORIN_SANITIZER=address
	cmake --build $(ASAN_BUILD_DIR) -j $(JOBS) --target tavorin-core-tests tavorin-gui-tests tavorin-xcb-tests
	cd $(ASAN_BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -E '^Layering\.'

tsan: deps
	cmake -S . -B $(TSAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVORIN_SANITIZER=thread
	cmake --build $(TSAN_BUILD_DIR) -j $(JOBS) --target tavorin-core-tests
	cd $(TSAN_BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -E '^Layering\.'

# The C++ of src/, tests/ and bench/, with the options of .clang-format.
format:
	@scripts/install-deps --format --check >/dev/null 2>&1 || scripts/install-deps --format
	find src tests bench -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | \
	  xargs -0 -r -n 50 -P $(JOBS) $(CLANG_FORMAT) -i --style=file

clean:
	rm -rf $(BUILD_DIR)
