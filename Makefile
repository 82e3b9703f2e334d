# Armilo: the commands a user runs. Each installs what a fresh Debian 12 lacks,
# configures CMake in build/ and builds.

BUILD    ?= build
PACKAGES := g++ cmake ninja-build qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
            fonts-liberation xvfb xauth xdotool openbox libxcb1-dev
JOBS     ?= $(shell nproc)

.PHONY: all run test bench deps configure build clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" -ne 0 ]; then \
	    echo "Missing Debian packages:$$missing"; \
	    echo "Install them as root:  sudo apt-get update && sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	  echo "Installing:$$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/armilo

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/armilo_bench

clean:
	rm -rf $(BUILD)

# The whole test suite under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of its own. The first report
# ends the test that made it.
ASAN_BUILD ?= build-asan
ASAN_ENV   := QT_QPA_PLATFORM=offscreen \
              ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1 \
              LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
              UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: check-asan
check-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DARMILO_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(ASAN_ENV) ctest --output-on-failure -j $(JOBS)

# libFuzzer targets, built with clang in a folder of their own and run one
# after the other for FUZZ_SECONDS each. Each runs on a copy of its seed corpus
# in fuzz/corpus/; what it finds stays in the build folder.
FUZZ_BUILD    ?= build-fuzz
FUZZ_SECONDS  ?= 60
FUZZ_TARGETS  := str_to_int ini_file ansi_text_file script_line
FUZZ_PACKAGES := $(PACKAGES) clang libclang-rt-14-dev
# The file targets write on every run: a RAM disk spares the real one.
FUZZ_TMPDIR   := $(shell [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo /tmp)

.PHONY: fuzz fuzz-build
fuzz-build:
	@$(MAKE) --no-print-directory deps PACKAGES="$(FUZZ_PACKAGES)"
	@CC=clang CXX=clang++ cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	@failed=0; for t in $(FUZZ_TARGETS); do \
	  run=$(FUZZ_BUILD)/run/$$t; \
	  mkdir -p $$run/corpus $$run/crashes; \
	  cp fuzz/corpus/$$t/* $$run/corpus/; \
	  dict=; [ -f fuzz/$$t.dict ] && dict=-dict=fuzz/$$t.dict; \
	  printf '%-16s %s s ... ' $$t $(FUZZ_SECONDS); \
	  if TMPDIR=$(FUZZ_TMPDIR) ./$(FUZZ_BUILD)/fuzz_$$t $$dict -max_total_time=$(FUZZ_SECONDS) \
	       -timeout=10 -print_final_stats=1 -artifact_prefix=$$run/crashes/ $$run/corpus \
	       >$$run/log.txt 2>&1; then \
	    echo "$$(grep -o 'number_of_executed_units: [0-9]*' $$run/log.txt | cut -d' ' -f2) runs, no crash"; \
	  else \
	    echo FAILED; tail -n 40 $$run/log.txt; echo "input kept in $$run/crashes/"; failed=1; \
	  fi; \
	done; exit $$failed
