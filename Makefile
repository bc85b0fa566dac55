# NAKORI Velorane — construction et tests.
#   make run    installe ce qui manque, construit, ouvre la fenêtre
#   make test   installe ce qui manque, construit, lance toutes les suites (dont celles de Windows sous wine)
#   make windows construit l'hôte pour Windows (mingw-w64) et son installateur (NSIS) dans build-windows/
SHELL := /bin/bash
.DEFAULT_GOAL := all

BUILD      ?= build
BUILD_WIN  ?= build-windows
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PAQUETS_APT := build-essential cmake pkg-config libgtest-dev libgmock-dev \
  libwebkit2gtk-4.1-dev libgtk-3-dev libboost1.81-dev libboost-json1.81-dev libboost-system1.81-dev libsodium-dev libsqlite3-dev libzstd-dev zstd \
  clang lld xvfb xauth chromium fonts-dejavu-core qpdf poppler-utils librsvg2-bin zbar-tools curl nodejs npm \
  g++-mingw-w64-x86-64-posix mingw-w64-tools googletest wine64 nsis \
  webkit2gtk-driver desktop-file-utils appstream lintian dpkg-dev file

.PHONY: all deps deps-apt deps-npm interface hote windows run test test-hote test-windows test-interface test-e2e test-fenetre paquet test-paquet bench clean

all: hote

deps: deps-apt deps-npm

deps-apt:
	@manquants=$$(for p in $(PAQUETS_APT); do \
	    if [ "$$p" = nodejs ] || [ "$$p" = npm ]; then command -v node >/dev/null && command -v npm >/dev/null && continue; fi; \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$manquants" ]; then \
	  echo "Installation des paquets manquants : $$manquants"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$manquants; \
	fi

node_modules/.package-lock.json: package.json package-lock.json
	npm ci --no-audit --no-fund
	@touch $@

deps-npm: node_modules/.package-lock.json

interface: deps
	npm run build

$(BUILD)/CMakeCache.txt: CMakeLists.txt
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

hote: interface $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Hôte pour Windows (mingw-w64) : nakori-velorane.exe (fenêtre dans Edge ou Chrome), les suites et
# NAKORI-Velorane-<version>-installation.exe (NSIS).
$(BUILD_WIN)/CMakeCache.txt: CMakeLists.txt cmake/mingw-w64.cmake
	cmake -S . -B $(BUILD_WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release

windows: interface $(BUILD_WIN)/CMakeCache.txt
	cmake --build $(BUILD_WIN) -j $(JOBS)

run: hote
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./$(BUILD)/nakori-velorane; else xvfb-run -a ./$(BUILD)/nakori-velorane; fi

test: hote windows test-hote test-windows test-interface test-e2e test-fenetre test-paquet

test-hote:
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Après les suites natives : les suites Windows sous wine64, chaque binaire une fois.
test-windows:
	tests/windows/lancer.sh $(BUILD_WIN)

test-interface:
	npx vitest run

test-e2e:
	@if [ -f tests/e2e/lancer.mjs ]; then node tests/e2e/lancer.mjs; fi

# Parcours dans la vraie fenêtre, pilotée par WebKitWebDriver sous Xvfb.
test-fenetre: hote
	xvfb-run -a node tests/e2e-fenetre/lancer.mjs

# Paquet .deb (CPack) dans $(BUILD)/paquets, puis ses contrôles et le programme installé.
paquet: hote
	cd $(BUILD) && cpack -G DEB

test-paquet: paquet
	tests/paquet/verifier.sh "$$(ls -t $(BUILD)/paquets/nakori-velorane_*.deb | head -1)"

bench: hote
	@for b in bench/*/lancer.sh; do echo "== $$b"; bash $$b; done

clean:
	rm -rf $(BUILD) $(BUILD_WIN) dist
