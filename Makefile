# Entry points: make play, make test, make bench, make soak, make install, make package. Each
# installs what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# One compiler cache for every clone of the user (the builds hash paths relative to the clone).
export CCACHE_DIR ?= $(HOME)/.cache/plonkwise/ccache
# make install PREFIX=... DESTDIR=...: where the game goes (DESTDIR is the usual staging root).
PREFIX ?= /usr/local

# The browser build: its libraries live outside the clone (scripts/web-deps --prefix).
export BINARYEN_CORES ?= $(JOBS)
export NODE_PATH ?= /usr/share/nodejs
PORT ?= 8080

.PHONY: setup build play test bench soak install package clean setup-web web serve-web web-test

setup:
	@bash scripts/setup

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

play: build
	@bash scripts/play $(ARGS)

# The optimised and sanitizer builds with their tests, the fuzz smoke run and the browser test
# (scripts/test: the browser part runs alongside the optimised build's tests).
test: setup
	@JOBS=$(JOBS) bash scripts/test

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

setup-web:
	@bash scripts/setup-web

# build/web/: the page, its script, the WebAssembly module, the preloaded data and fonts/.
web: setup setup-web
	@JOBS=$(JOBS) bash scripts/web-deps
	@cmake --preset web -DPLONK_WEB_DEPS="$$(bash scripts/web-deps --prefix)" >/dev/null
	@cmake --build --preset web -j $(JOBS)

serve-web: web
	@python3 scripts/serve-web --port $(PORT)

# The browser test: the page served on a free port, played by touch in headless Chromium.
web-test: web
	@python3 tests/web/browser_play.py --dir build/web

clean:
	rm -rf build
