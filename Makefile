# The two commands a player or a developer needs:
#   make play   installs what is missing, builds and starts the game
#   make test   installs what is missing, builds and runs every test
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Our own builds treat warnings as errors; a packager's plain cmake does not.
WERROR ?= ON

.PHONY: all deps configure build test play package sanitize clang clang-check release web web-play clean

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

# The game as a web page in $(WEB_BUILD)/ (velmira.html and beside it its
# .js, .wasm and content package), built with Debian's emscripten against
# libraries scripts/web-deps builds from Debian's source packages once, into
# $(WEB_BUILD)/deps, or VELMIRA_WEB_DEPS if set (a cache several worktrees share).
# make web-play serves it on this machine and prints the address.
WEB_BUILD ?= build-web
WEB_PORT ?= 8029
export VELMIRA_WEB_DEPS ?= $(CURDIR)/$(WEB_BUILD)/deps
web:
	@scripts/install-deps web
	@JOBS=$(JOBS) scripts/web-deps
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DVELMIRA_WERROR=$(WERROR) -DVELMIRA_WEB_DEPS=$(VELMIRA_WEB_DEPS) \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" $(CMAKE_FLAGS) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

web-play: web
	@python3 tools/web/serve.py $(WEB_BUILD) --port $(WEB_PORT)

clean:
	rm -rf build build-sanitize build-clang build-clang-check build-fuzz build-release build-release-clang build-web
