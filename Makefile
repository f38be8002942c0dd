# The two commands of the README: `make run` and `make test`. Both set up first.
BUILD      ?= build
BUILD_SAN  ?= build-asan
BUILD_FUZZ ?= build-fuzz
FUZZ_TIME  ?= 300
JOBS       ?= $(shell nproc)
CMAKE_GEN  := $(shell command -v ninja >/dev/null 2>&1 && echo -G Ninja)
# Warnings are errors in our builds and CI; a plain cmake build (a packager's) leaves it off.
# A build tree configured before the option existed is configured again with it.
WERROR     := -DLINKFORGE_WERROR=ON

.PHONY: setup build build-asan build-fuzz run test test-unit test-asan test-fuzz fuzz bench clean format

setup:
	@bash scripts/setup.sh

# The normal build keeps line tables and function names (backtraces, profiles), not the full debug
# information, which costs a third of its compile time; the sanitizer build keeps it all.
build: setup
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" $(WERROR)
	@grep -q '^LINKFORGE_WERROR:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: setup
	@[ -f $(BUILD_SAN)/CMakeCache.txt ] || cmake -S . -B $(BUILD_SAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DLINKFORGE_SANITIZE=ON -DLINKFORGE_BENCH=OFF $(WERROR)
	@grep -q '^LINKFORGE_WERROR:BOOL=ON' $(BUILD_SAN)/CMakeCache.txt || cmake -S . -B $(BUILD_SAN) $(WERROR)
	cmake --build $(BUILD_SAN) -j $(JOBS)

build-fuzz: setup
	@[ -f $(BUILD_FUZZ)/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINKFORGE_FUZZ=ON -DLINKFORGE_BENCH=OFF $(WERROR)
	@grep -q '^LINKFORGE_WERROR:BOOL=ON' $(BUILD_FUZZ)/CMakeCache.txt || cmake -S . -B $(BUILD_FUZZ) $(WERROR)
	cmake --build $(BUILD_FUZZ) -j $(JOBS)

# Every fuzz target for FUZZ_TIME seconds each (make fuzz FUZZ_TIME=3600).
fuzz: build-fuzz
	FUZZ_REAL_SEEDS=1 scripts/fuzz.sh $(BUILD_FUZZ) $(FUZZ_TIME)

# The window on the bundled sample movie; the address is printed (and opened when a desktop is
# there).
run: build
	./$(BUILD)/linkforge gui examples/sample.swf

test: test-unit test-asan test-fuzz

test-unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The tests under AddressSanitizer and UBSan run in the fuzz build (clang), which the fuzz targets
# need anyway: a third build of the library would cost a quarter of the run on two processors.
# `make build-asan` still makes GCC's sanitizer build, for whoever wants that one.
test-asan: build-fuzz
	cd $(BUILD_FUZZ) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

test-fuzz: build-fuzz
	scripts/fuzz.sh $(BUILD_FUZZ) 30

bench: build
	./$(BUILD)/linkforge_bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ)
