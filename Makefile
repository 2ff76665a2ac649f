# The two commands a newcomer needs: `make run` and `make test`. Each installs
# what is missing, configures and builds incrementally, then runs.
# `make core` builds and tests the layers that need no Qt, in build-core/.
# `make sanitize` builds every test with the address and undefined-behaviour
# sanitizers and runs them, in build-sanitize/; `make fuzz` builds the
# libFuzzer targets with clang in build-fuzz/ and runs each for FUZZ_SECONDS.
# `make web` builds the page build-web/velmor.html with emscripten (the pure
# layers and web/ alone); `make web-test` tests it in headless chromium
# against the programs of $(BUILD).
BUILD ?= build
CORE_BUILD ?= build-core
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
WEB_BUILD ?= build-web
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SANITIZERS = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

.PHONY: all deps core-deps fuzz-deps web-deps build run test core sanitize fuzz bench deb clean \
  web web-test web-advances

all: build

deps:
	@sh scripts/install-deps.sh

core-deps:
	@sh scripts/install-deps.sh core

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@sh scripts/run-example.sh $(BUILD)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Qt is made unfindable, so a Qt header reached from the core fails here.
$(CORE_BUILD)/CMakeCache.txt: | core-deps
	cmake -S . -B $(CORE_BUILD) -DCMAKE_BUILD_TYPE=Release -DVELMOR_GUI=OFF \
	  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON

core: core-deps $(CORE_BUILD)/CMakeCache.txt
	cmake --build $(CORE_BUILD) -j $(JOBS)
	cd $(CORE_BUILD) && ctest --output-on-failure -j $(JOBS)

# -O1 keeps the runs quick and the reports exact. Qt's own leaks at exit are
# suppressed by tests/lsan-qt.supp, and only those.
$(SANITIZE_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMOR_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_CXX_FLAGS="$(SANITIZERS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZERS)"

sanitize: deps $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan-qt.supp:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS)

fuzz-deps:
	@sh scripts/install-deps.sh fuzz

$(FUZZ_BUILD)/CMakeCache.txt: | fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVELMOR_GUI=OFF -DBUILD_TESTING=OFF -DVELMOR_BENCH=OFF -DVELMOR_FUZZ=ON \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
	  -DCMAKE_CXX_FLAGS="$(SANITIZERS) -fsanitize=fuzzer-no-link"

fuzz: fuzz-deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target reader_loader_fuzz conversion_fuzz diagrams_fuzz language_fuzz
	sh scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	for b in $(BUILD)/bench/*/*_bench; do $$b; done

# emcc finds its own JavaScript modules (acorn) in Debian's folder for them.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs

web-deps:
	@sh scripts/install-deps.sh web $(WEB_BUILD)

$(WEB_BUILD)/CMakeCache.txt: | web-deps
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DVELMOR_GUI=OFF -DBUILD_TESTING=OFF -DVELMOR_BENCH=OFF

web: web-deps $(WEB_BUILD)/CMakeCache.txt
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target velmor_page

web-test: web build
	NODE_PATH=$(WEB_BUILD)/driver/node_modules node web/tests/web_test.cjs $(WEB_BUILD) $(BUILD)

# The desktop's caption widths as tables for the web page, from Qt's font
# metrics (tools/caption_advances); after a change of the fonts installed.
web-advances: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target caption_advances
	$(BUILD)/tools/caption_advances > web/caption_advances.cc.new
	mv web/caption_advances.cc.new web/caption_advances.cc

# The Debian package, velmor_<version>_<arch>.deb in the build folder.
deb: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(CORE_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
