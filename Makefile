# Top-level entry points. Every target installs what is missing first, so a
# fresh Debian 12 machine needs nothing but `make demo` or `make test`.

SANITIZE ?= 0
JOBS ?= $(shell nproc)

ifeq ($(SANITIZE),1)
BUILD_DIR := build-sanitize
BUILD_TYPE := Debug
else
BUILD_DIR := build
BUILD_TYPE := RelWithDebInfo
endif

CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVORDA_SANITIZE=$(SANITIZE)
DEMO_DB := $(BUILD_DIR)/demo/demo.db

.PHONY: all deps configure build test demo demo-pg bench docs-images fuzz format clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 60 -j $(JOBS)

demo: build
	@bash scripts/run-demo.sh $(BUILD_DIR)

# The same on a local PostgreSQL server in PG_DIR (see scripts/run-demo-pg.sh).
PG_DIR ?= /tmp/vorda-demo-pg
demo-pg: build
	@bash scripts/run-demo-pg.sh $(PG_DIR) $(BUILD_DIR)

bench: build
	@bash scripts/run-bench.sh $(BUILD_DIR)

# Coverage-guided fuzzing (clang, libFuzzer, sanitizers) in build-fuzz/, each
# target for FUZZ_SECONDS in FUZZ_JOBS processes at once (default: one per core);
# new inputs go to build-fuzz/corpus, crashes to build-fuzz/crashes. The seed
# corpus and the crash reproducers in tests/fuzz are replayed by `make test`.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(shell nproc)
FUZZ_TARGETS := dialect formats search display_format numedit

fuzz:
	@bash scripts/install-deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DVORDA_FUZZ=ON -DVORDA_BUILD_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS)) dialect_seeds
	@FUZZ_JOBS=$(FUZZ_JOBS) bash scripts/run-fuzz.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The README's pictures, made by the project's own screenshot command.
docs-images: build
	@QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bin/window-pictures --out $(BUILD_DIR)/pictures >/dev/null
	@mkdir -p docs/images
	@cp $(BUILD_DIR)/pictures/report-form-manifest.png docs/images/report-form.png
	@cp $(BUILD_DIR)/pictures/preview-zoom1-pt.png docs/images/preview-analytic.png
	@cp $(BUILD_DIR)/pictures/lookup-manifest-pt.png docs/images/lookup-manifest.png
	@cp $(BUILD_DIR)/pictures/report-synthetic.png docs/images/
	@ls docs/images

format:
	@find . -path ./build -prune -o -path ./build-sanitize -prune -o \
	  \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | xargs clang-format -i

clean:
	rm -rf build build-sanitize
