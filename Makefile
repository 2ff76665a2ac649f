# The two commands a newcomer needs: `make run` and `make test`. Each installs
# what is missing, configures and builds incrementally, then runs.
# `make core` builds and tests the layers that need no Qt, in build-core/.
BUILD ?= build
CORE_BUILD ?= build-core
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps core-deps build run test core bench clean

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

bench: build
	for b in $(BUILD)/bench/*/*_bench; do $$b; done

clean:
	rm -rf $(BUILD) $(CORE_BUILD)
