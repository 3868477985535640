# Talvo Games & Clubs — desktop client, web UI and local platform.
#   make run       set up, build, start the local platform and open the program
#   make test      set up, build and run every test
#   make platform  start the local platform alone (for the UI in a browser)
#   make package   the Debian package and the portable bundle (update archive) in $(BUILD_DIR)/package
#   make fuzz      fuzz every parser for FUZZ_SECONDS each (clang, libFuzzer, ASan + UBSan)
SHELL := /bin/bash
JOBS ?= 2
BUILD_DIR ?= native/build
ASAN_BUILD_DIR ?= native/build-asan
TALVO_PLATFORM ?= local
FUZZ_SECONDS ?= 120

.PHONY: all setup platform-init ui native build run platform package test test-native test-platform test-ui fuzz clean

all: build

setup:
	@scripts/setup.sh

# Secrets and the public configuration of the local platform, which the UI and native builds read.
platform-init: setup
	@cd platform && node --import tsx main.ts --init-only

ui: platform-init
	@cd ui && npm run build --silent

native: ui
	@cmake -S native -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVO_PLATFORM=$(TALVO_PLATFORM) \
	  -DTALVO_UI_DIST=$(CURDIR)/dist $(shell scripts/updater-key-flag.sh) >/dev/null
	@cmake --build $(BUILD_DIR) -j$(JOBS)

build: native

run: build
	@scripts/run.sh $(BUILD_DIR)/talvo-games-and-clubs

platform: platform-init
	@cd platform && exec node --import tsx main.ts

# The release files of the program just built, with the version of native/config/app.json.
package: native
	@scripts/package.sh $(BUILD_DIR) $(BUILD_DIR)/package

# The tests build their own program, with AddressSanitizer and UBSan, and run the window tests on it too.
test: ui
	@scripts/test.sh

# Builds the fuzz targets in native/build-fuzz and runs each for FUZZ_SECONDS; non-zero on a finding.
fuzz: setup
	@FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) scripts/fuzz.sh

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) native/build-fuzz dist
