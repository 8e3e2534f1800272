# kivo: the two entry points are `make run` and `make test`; both install what is
# missing, configure and build first.
BUILD    ?= build
ASAN     ?= build-asan
JOBS     ?= $(shell nproc)
ARGS     ?=
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test sanitize-test bench clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kivo $(ARGS)

test: build
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 600 -LE long

# Every test with the long exercisers too.
test-all: build
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 3600

sanitize-test: deps
	cmake -S . -B $(ASAN) -G Ninja -DKIVO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ctest -j $(JOBS) --output-on-failure --timeout 1200 -LE long

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target bench

clean:
	rm -rf $(BUILD) $(ASAN)
