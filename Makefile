# The two set-up commands are `make play` and `make check`; everything else is a step of theirs.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
# More cache settings for a first configure, e.g. CMAKE_ARGS=-DCHAMBER_WERROR=ON.
CMAKE_ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := $(shell grep -v '^\s*\#' packages.txt | grep -v '^\s*$$')
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: deps build check play bench fuzz format format-check clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

check: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

play: build
	./$(BUILD_DIR)/app/chamber-run $(ARGS)

bench: build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks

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
	rm -rf $(BUILD_DIR) $(FUZZ_DIR)
