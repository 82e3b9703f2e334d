# Armilo: the commands a user runs. Each installs what a fresh Debian 12 lacks,
# configures CMake in build/ and builds.
#
# `make run` builds the program alone, with warnings left as warnings, so a
# newer compiler's new warning never stops it. `make test` and `make bench`
# add the tests and the benchmark to the same folder and turn warnings into
# errors there, as the developers and CI build.

BUILD    ?= build
RUN_PACKAGES  := g++ cmake ninja-build qt6-base-dev libgl-dev fonts-liberation
TEST_PACKAGES := $(RUN_PACKAGES) libgtest-dev libgmock-dev xvfb xauth xdotool desktop-file-utils \
                 openbox libxcb1-dev
PACKAGES ?= $(RUN_PACKAGES)
JOBS     ?= $(shell nproc)
CONFIGURE := cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
DEV_OPTIONS := -DBUILD_TESTING=ON -DARMILO_WERROR=ON

.PHONY: all run test bench deps configure build dev-build clean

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

# A folder configured before keeps its options; a new one builds the program alone.
configure: deps
	@$(CONFIGURE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/armilo

# The program with its tests and benchmark, warnings as errors.
dev-build:
	@$(MAKE) --no-print-directory deps PACKAGES="$(TEST_PACKAGES)"
	@$(CONFIGURE) $(DEV_OPTIONS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: dev-build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: dev-build
	./$(BUILD)/armilo_bench

# The long run: SOAK_LINES script lines replayed with a driver mixing in what
# a user does; `make test` runs 3,000 of them.
SOAK_LINES ?= 1000000
.PHONY: soak
soak: dev-build
	./$(BUILD)/armilo_soak $(SOAK_LINES) --check

# Installs the program for the current user with the hardware library of
# choice (LIBRARY=sim or serial) in PREFIX, and a launcher in the desktop's menu.
LIBRARY ?= sim
PREFIX  ?= $(HOME)/armilo

.PHONY: install-user
install-user: build
	user_install/install-user.sh $(BUILD) $(LIBRARY) $(PREFIX)

clean:
	rm -rf $(BUILD)

# The README's picture of the main window, taken by the end-to-end tests.
.PHONY: screenshot
screenshot: dev-build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ./test_e2e --gtest_filter='Screenshots.*'
	cp $(BUILD)/e2e-artifacts/main-mode3.png docs/main-window.png

# The whole test suite under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of its own. The first report
# ends the test that made it.
ASAN_BUILD ?= build-asan
ASAN_ENV   := QT_QPA_PLATFORM=offscreen \
              ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1 \
              LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
              UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: check-asan
check-asan:
	@$(MAKE) --no-print-directory deps PACKAGES="$(TEST_PACKAGES)"
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DARMILO_SANITIZE=ON $(DEV_OPTIONS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(ASAN_ENV) ctest --output-on-failure -j $(JOBS)

# libFuzzer targets, built with clang in a folder of their own and run one
# after the other for FUZZ_SECONDS each. Each runs on a copy of its seed corpus
# in fuzz/corpus/; what it finds stays in the build folder.
FUZZ_BUILD    ?= build-fuzz
FUZZ_SECONDS  ?= 60
FUZZ_TARGETS  := str_to_int ini_file ansi_text_file script_line
FUZZ_PACKAGES := $(RUN_PACKAGES) clang libclang-rt-14-dev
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

# The serial interface library, its emulator and their tests under
# ThreadSanitizer, in a build folder of their own: the library's exchange
# thread against the caller's, without a data race.
TSAN_BUILD ?= build-tsan
TSAN_FLAGS := -fsanitize=thread -fno-omit-frame-pointer

.PHONY: check-tsan
check-tsan:
	@$(MAKE) --no-print-directory deps PACKAGES="$(TEST_PACKAGES)"
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug $(DEV_OPTIONS) \
	  -DCMAKE_CXX_FLAGS="$(TSAN_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
	  -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target test_serial
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ./test_serial
