# make run: install what is missing, build, start Fylo.   make test: the same, then every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
# A test with no time limit of its own fails after this many seconds instead of holding up the run;
# one that ran out of time runs once more (the log keeps the first run's timeout).
CTEST = ctest --output-on-failure --timeout 900 --repeat after-timeout:2 -j $(JOBS)
# ON makes every compiler warning an error (CI builds so).
FYLO_WERROR ?= OFF

.PHONY: run test deps build asan-test release-test format-check fuzz-brief bench package clean

deps:
	@./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFYLO_WERROR=$(FYLO_WERROR)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/fylo

test: build
	$(MAKE) format-check
	cd $(BUILD) && $(CTEST)
	$(MAKE) asan-test
	$(MAKE) fuzz-brief

asan-test: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFYLO_SANITIZE=ON -DFYLO_BENCH=OFF -DFYLO_WERROR=$(FYLO_WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(CTEST)

# Fails on any source file that drifts from .clang-format.
format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# The same sources built for Release (-O3, no debug checks), and their tests.
release-test: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFYLO_WERROR=$(FYLO_WERROR)
	cmake --build build-release -j $(JOBS)
	cd build-release && $(CTEST)

# A few seconds of each fuzz target (clang, libFuzzer, ASan+UBSan); scripts/fuzz-long.sh runs longer.
fuzz-brief: deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DFYLO_FUZZ=ON -DFYLO_WERROR=$(FYLO_WERROR)
	cmake --build build-fuzz -j $(JOBS)
	cd build-fuzz && $(CTEST)

# The Debian package, $(BUILD)/fylo_<version>_<arch>.deb: sudo apt install ./$(BUILD)/fylo_*.deb
# lintian checks it as Debian's archive would; any error fails the target.
package: build
	cmake --build $(BUILD) --target package
	lintian --fail-on error $(BUILD)/fylo_$$(sed -n 's/^project(Fylo VERSION \([^ ]*\).*/\1/p' CMakeLists.txt)_*.deb

# FYLO_BENCH_CPUS=8-14 pins every figure to those CPUs (taskset); the threads are printed.
BENCH_PIN = $(if $(FYLO_BENCH_CPUS),taskset -c $(FYLO_BENCH_CPUS),)
bench: build
	$(BENCH_PIN) ./bench/run-bench.sh $(BUILD)
	$(BENCH_PIN) ./bench/run-cli-bench.sh $(BUILD)
	$(BENCH_PIN) ./bench/run-screen-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz build-release
