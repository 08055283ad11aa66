# Entry points: make play, make test, make bench, make soak, make install, make package. Each
# installs what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
export CCACHE_DIR ?= $(CURDIR)/.ccache
# make install PREFIX=... DESTDIR=...: where the game goes (DESTDIR is the usual staging root).
PREFIX ?= /usr/local

.PHONY: setup build play test bench soak install package clean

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

# Under the sanitizers: the random-input soak of every regular level (scripts/soak --help for
# ARGS), then the autoplayer on every level of every tier with three seeds (scripts/autoplay
# --help for AUTOPLAY_ARGS), with its table of wins and times.
soak: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@bash scripts/soak $(ARGS)
	@python3 scripts/autoplay $(AUTOPLAY_ARGS)

# The optimised build, configured for PREFIX (the data folder it falls back on), then installed.
install: setup
	@cmake --preset default -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build --preset default -j $(JOBS)
	@DESTDIR=$(DESTDIR) cmake --install build/default

# The Debian package of the optimised build: build/default/package/plonkwise_VERSION_ARCH.deb.
package: build
	@cd build/default && cpack -G DEB

clean:
	rm -rf build
