# The two set-up commands are `make play` and `make check`; everything else is a step of theirs.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
# More cache settings, e.g. CMAKE_ARGS=-DCHAMBER_WERROR=ON; applied to a build folder made earlier too.
CMAKE_ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := $(shell grep -v '^\s*\#' packages.txt | grep -v '^\s*$$')
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# The balance report: runs per level, skill and save; workers of the local cluster, or a
# running Dask scheduler (tcp://HOST:PORT) to use instead; the levels (e.g. 1-4, default all).
RUNS ?= 24
BALANCE_JOBS ?= 4
BALANCE_OUT ?= balance
SCHEDULER ?=
LEVELS ?=
MAPS_OUT ?= level-maps
# The browser build: a folder of static files, and the npm packages its tests drive Chromium with.
WEB_DIR ?= build-web
# Debian's emscripten needs the JavaScript modules of Debian's node-* packages.
WEB_ENV := NODE_PATH=/usr/share/nodejs
WEB_MODULES := web/node_modules/.package-lock.json

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: deps system-deps balance-deps configure build check play bench balance level-maps fuzz \
        format format-check clean web web-check web-bench serve

# Installs the Debian packages of $(1) that are missing. Without apt (another distribution,
# macOS) or with SKIP_DEPS=1 nothing is installed: CMake then finds the libraries or says which
# one is missing (README, "Other systems").
define install_missing
	@if [ -n "$(SKIP_DEPS)" ]; then echo "SKIP_DEPS set: no packages installed"; exit 0; fi; \
	if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then \
	  echo "No apt-get here: no packages installed; CMake looks for the libraries itself"; \
	  exit 0; \
	fi; \
	missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  all=$$(apt-get -s install $$missing 2>/dev/null | sed -n 's/^Inst \([^ ]*\).*/\1/p'); \
	  kb=$$(for p in $$all; do apt-cache show --no-all-versions $$p 2>/dev/null | \
	    sed -n 's/^Installed-Size: //p'; done | awk '{s += $$1} END {print int(s / 1024)}'); \
	  echo "Installing:$$missing"; \
	  echo "  with what they need: $$(echo $$all | wc -w) packages, about $$kb MB on disk:" \
	    $$all; \
	  $(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi
endef

# The desktop game and its tests need the Debian packages only; the browser's tests also need
# the npm packages.
system-deps:
	$(call install_missing,$(PACKAGES))

deps: system-deps
	@$(MAKE) --no-print-directory $(WEB_MODULES)

# Exactly the locked versions; puppeteer-core downloads no browser (the tests use Debian's).
$(WEB_MODULES): web/package.json web/package-lock.json
	cd web && npm ci --no-audit --no-fund

# The balance report and the level maps: matplotlib draws, Dask's distributed plays the games.
# Both are in packages.txt, since make check runs a test of the report.
balance-deps: system-deps

# Ninja when it is there (a package of packages.txt): it compiles a library's dependants while
# the library itself is still being built, which keeps a small machine's cores busy. Read when
# the recipe runs, after the install step.
GENERATOR = $$(command -v ninja >/dev/null 2>&1 && echo Ninja || echo 'Unix Makefiles')

# The first configure picks the generator. CMAKE_ARGS reach every configure, so a build folder
# made earlier takes them as well instead of silently keeping its first settings.
configure: system-deps
	@if [ ! -f $(BUILD_DIR)/CMakeCache.txt ]; then \
	  echo cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS); \
	  cmake -S . -B $(BUILD_DIR) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS); \
	elif [ -n "$(strip $(CMAKE_ARGS))" ]; then \
	  echo cmake -S . -B $(BUILD_DIR) $(CMAKE_ARGS); \
	  cmake -S . -B $(BUILD_DIR) $(CMAKE_ARGS); \
	fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

check: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory web-check

$(WEB_DIR)/CMakeCache.txt:
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_DIR) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release

web: deps $(WEB_DIR)/CMakeCache.txt
	$(WEB_ENV) cmake --build $(WEB_DIR) -j $(JOBS)

# Headless Chromium plays the built page; it checks the home screen with the desktop build's
# screenshot-check, so the desktop build comes first.
web-check: web build
	cd web && WEB_BUILD_DIR=$(abspath $(WEB_DIR)) BUILD_DIR=$(BUILD_DIR) \
	  node --test --test-concurrency=1 test/browser-test.js test/app-test.js test/screens-test.js

# Sizes, load time and frame times of the page beside the desktop build; exit 1 on a missed goal.
web-bench: web build
	node bench/web/web-bench.js $(WEB_DIR) $(BUILD_DIR)

serve: web
	node web/serve.js $(WEB_DIR) $(or $(PORT),8080)

# The game alone: no test program stands between a fresh clone and the first window.
play: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target chamber-run
	./$(BUILD_DIR)/app/chamber-run $(ARGS)

bench: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks

# Plays every level many times per bot skill, each game a task on a Dask cluster (a local one
# unless SCHEDULER is given), and writes $(BALANCE_OUT)/index.html with charts and maps.
# Debian's matplotlib belongs to Debian's Python, not to whatever python3 is first on PATH.
balance: build balance-deps
	/usr/bin/python3 app/tools/balance.py --game ./$(BUILD_DIR)/app/chamber-run \
	  --runs $(RUNS) --jobs $(BALANCE_JOBS) --out $(BALANCE_OUT) \
	  $(if $(SCHEDULER),--scheduler $(SCHEDULER)) $(if $(LEVELS),--levels $(LEVELS))

# A top-down picture of every level file in $(MAPS_OUT)/.
level-maps: balance-deps
	/usr/bin/python3 app/tools/level_maps.py --out $(MAPS_OUT) assets/levels

# Every reader of outside input under libFuzzer (clang, address and undefined-behaviour checks),
# FUZZ_SECONDS each, seeded with the shipped files; fails on the first finding.
fuzz: deps
	cmake -S fuzz -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++-14
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	fuzz/run $(FUZZ_DIR) $(FUZZ_SECONDS) $(JOBS)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

format-check:
	git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR) $(WEB_DIR)
