# The two commands of the README: `make demo` and `make test`.
BUILD_DIR ?= build
JOBS ?= 2
CMAKE_FLAGS ?=

.PHONY: all deps configure build test demo clean fuzz package sanitize

# `make fuzz`: the libFuzzer targets built with clang in their own folder, each run for
# FUZZ_SECONDS (one after another, at low priority) from its committed corpus; what a run finds is
# merged into fuzz/corpus/NAME (minimised) and its CPU time and inputs are added to
# fuzz/totals.tsv: commit both. FUZZ_TARGETS picks some by name.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=

all: build

deps:
	@scripts/install-deps.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS) --timeout 900

demo: build
	@scripts/demo.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(PACKAGE_DIR) $(SANITIZE_DIR)

# `make sanitize`: everything but the Qt client with ASan, LSan and UBSan in its own folder, and the
# unit, integration and fuzz-replay tests run there; any sanitizer report fails it.
SANITIZE_DIR ?= build-sanitize

sanitize: deps
	scripts/sanitize-tests.sh $(SANITIZE_DIR) $(JOBS)

# `make package`: the Debian packages zunar2 and zunar-server in $(BUILD_DIR)/packages, from a
# Release build of the packaged programs only, in its own folder.
PACKAGE_DIR ?= build-package
PACKAGE_TARGETS = zunar2 zunar-server zunar-catalog zunar2_package_files

package: deps
	cmake -S . -B $(PACKAGE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUNAR_BUILD_BENCH=OFF \
	  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_DIR) -j$(JOBS) --target $(PACKAGE_TARGETS)
	rm -rf $(PACKAGE_DIR)/cpack $(BUILD_DIR)/packages
	cd $(PACKAGE_DIR) && cpack -G DEB -B "$(abspath $(PACKAGE_DIR))/cpack"
	mkdir -p $(BUILD_DIR)/packages
	cp $(PACKAGE_DIR)/cpack/*.deb $(BUILD_DIR)/packages/
	@ls -1 $(BUILD_DIR)/packages/*.deb

fuzz:
	@scripts/install-deps.sh --fuzz
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DZUNAR_BUILD_FUZZ=ON -DZUNAR_BUILD_CLIENT=OFF -DZUNAR_BUILD_BENCH=OFF \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow \
	  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow
	cmake --build $(FUZZ_DIR) -j$(JOBS) --target fuzz_targets
	fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)
