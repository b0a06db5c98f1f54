# The two commands a player or a developer needs:
#   make play   installs what is missing, builds and starts the game
#   make test   installs what is missing, builds and runs every test
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Our own builds treat warnings as errors; a packager's plain cmake does not.
WERROR ?= ON

.PHONY: all deps configure build test play package sanitize clang clang-check release clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVELMIRA_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

play: build
	@scripts/play $(BUILD)

# A Debian package of the program, its content, menu entry, icons and
# metadata, in $(BUILD)/ (cmake/Install.cmake says what goes in it).
package: build
	@cd $(BUILD) && cpack -G DEB

# The same suite under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
sanitize:
	@$(MAKE) --no-print-directory test BUILD=build-sanitize BUILD_TYPE=Debug \
	  CMAKE_FLAGS="-DVELMIRA_SANITIZE=ON -DVELMIRA_BUILD_BENCH=OFF"

# The same suite built with Debian's clang, so the code stays portable
# between the two compilers.
clang:
	@$(MAKE) --no-print-directory test BUILD=build-clang \
	  CMAKE_FLAGS="-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14"

# Everything make clang builds, built with Debian's clang, warnings as errors,
# under the sanitizers and instrumented for libFuzzer, and not run: CI's clang
# pass, whose fuzz targets its fuzz pass plays (FUZZ_BUILD=build-clang-check
# scripts/fuzz), so the code is compiled by clang once, not twice.
clang-check:
	@$(MAKE) --no-print-directory build BUILD=build-clang-check \
	  CMAKE_FLAGS="-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DVELMIRA_FUZZ=ON"

# A fully optimised build, warnings as errors like our other builds (the
# optimiser finds warnings the other builds do not); a packager's plain cmake
# still leaves them off. RELEASE_CXX=clang++-14 builds it with clang.
RELEASE_CXX ?=
release:
	@$(MAKE) --no-print-directory build BUILD=build-release$(if $(RELEASE_CXX),-clang) BUILD_TYPE=Release \
	  $(if $(RELEASE_CXX),CMAKE_FLAGS="-DCMAKE_C_COMPILER=$(subst clang++,clang,$(RELEASE_CXX)) -DCMAKE_CXX_COMPILER=$(RELEASE_CXX)")

clean:
	rm -rf build build-sanitize build-clang build-clang-check build-fuzz build-release build-release-clang
