# Thin wrapper over CMake presets. `make run` and `make test` do the whole set-up on Debian 12.
.PHONY: all deps configure build run test test-release test-asan bench package clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake --preset default

build: configure
	cmake --build --preset default

run: build
	bash scripts/run.sh

test: deps test-release test-asan

test-release:
	cmake --preset default
	cmake --build --preset default
	ctest --preset default

test-asan:
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# Debian package of the window, CLI and server (build/trelix_<versão>_<arq>.deb), checked by
# unpacking it into a throw-away root and running the programs from there; lintian must find no
# error in it.
package: build
	cd build && cpack -G DEB
	lintian --fail-on error "$$(ls -t build/trelix_*.deb | head -1)"
	bash scripts/verifica-instalacao.sh --deb "$$(ls -t build/trelix_*.deb | head -1)" \
	  --fonte "$(CURDIR)" --build "$(CURDIR)/build"

bench: build
	./build/bin/trelix-bench

clean:
	rm -rf build build-asan
