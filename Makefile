# Entry points: make play, make test, make bench, make soak. Each installs what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
export CCACHE_DIR ?= $(CURDIR)/.ccache

.PHONY: setup build play test bench soak clean

setup:
	@bash scripts/setup

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

play: build
	@bash scripts/play $(ARGS)

test: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)
	@ctest --preset default -j $(JOBS)
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash scripts/fuzz-smoke

bench: build
	@bash scripts/bench

# Random-input soak of every regular level under the sanitizers (scripts/soak --help for ARGS).
soak: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@bash scripts/soak $(ARGS)

clean:
	rm -rf build
