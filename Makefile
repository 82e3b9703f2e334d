# Armilo: the commands a user runs. Each installs what a fresh Debian 12 lacks,
# configures CMake in build/ and builds.
#
# `make run` builds the program alone, with warnings left as warnings, so a
# newer compiler's new warning never stops it. `make test` and `make bench`
# add the tests and the benchmark to the same folder and turn warnings into
# errors there, as the developers and CI build.

BUILD    ?= build
# This Makefile again, for the steps that must follow one another, from any folder.
SELF     := $(MAKE) --no-print-directory -f $(abspath $(firstword $(MAKEFILE_LIST)))
RUN_PACKAGES  := g++ cmake ninja-build qt6-base-dev libgl-dev fonts-liberation qt6-translations-l10n \
                 qt6-tools-dev qt6-l10n-tools \
                 libxcb1-dev libsystemd-dev
# The package's tools, and the checkers its tests run on it.
PACKAGE_PACKAGES := $(RUN_PACKAGES) dpkg-dev file
TEST_PACKAGES := $(PACKAGE_PACKAGES) libgtest-dev libgmock-dev xvfb xauth xdotool desktop-file-utils \
                 openbox dbus clang-format lintian appstream xdg-utils libfile-mimeinfo-perl \
                 shared-mime-info libxml2-utils man-db groff-base x11-utils \
                 at-spi2-core python3-pyatspi
PACKAGES ?= $(RUN_PACKAGES)
JOBS     ?= $(shell nproc)
CONFIGURE := cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
DEV_OPTIONS := -DBUILD_TESTING=ON -DARMILO_WERROR=ON

.PHONY: all run test bench deps configure build dev-build clean package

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

BUILD_COMMAND = cmake --build $(BUILD) -j $(JOBS)
build: configure
	@$(BUILD_COMMAND)

# `make run` starts the program from a folder of its own, beside the build
# folder, which `make clean` leaves alone: the program keeps its settings and
# opens its file dialogs in its own folder, so a user's scripts and settings
# live there. It gets a fresh copy of the program and the simulated library
# at every run (a link would not do: the program finds its folder by its own
# file's real place).
RUN_FOLDER ?= run
# What a user keeps in the program's folder.
USER_FILES := *.[Rr][Bb][1-9] Armilo.INI kelvio40-serial.conf

run: build
	@$(SELF) program-folder
	cd $(RUN_FOLDER) && ./armilo

.PHONY: program-folder keep-user-files
program-folder: keep-user-files
	@mkdir -p $(RUN_FOLDER)
	@install -m 755 $(BUILD)/armilo $(RUN_FOLDER)/armilo
	@install -m 644 $(BUILD)/libkelvio40.so $(RUN_FOLDER)/libkelvio40.so
	@install -m 644 $(BUILD)/armilo_en.qm $(RUN_FOLDER)/armilo_en.qm

# Scripts and settings an earlier version's `make run` left in the build
# folder move to the program folder, each with a line saying where; a name
# the program folder already has with other contents goes into a folder of
# its own there, so that neither file is lost.
keep-user-files:
	@for file in $(addprefix $(BUILD)/,$(USER_FILES)); do \
	  [ -f "$$file" ] || continue; \
	  name=$${file##*/}; target=$(RUN_FOLDER)/$$name; \
	  if [ -e "$$target" ] && cmp -s "$$file" "$$target"; then \
	    rm -f "$$file"; echo "make: $$file is the same as $$target; removed from $(BUILD)"; continue; \
	  fi; \
	  mkdir -p $(RUN_FOLDER); \
	  if [ -e "$$target" ]; then \
	    aside=$(RUN_FOLDER)/from-$(notdir $(BUILD))-$$(date +%Y%m%d-%H%M%S); mkdir -p "$$aside"; \
	    target=$$aside/$$name; \
	  fi; \
	  mv -n "$$file" "$$target" && echo "make: moved $$file to $$target, where \`make run\` keeps your files"; \
	done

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

# Removes that install's program and launcher entry; its scripts and
# settings stay in PREFIX.
.PHONY: uninstall-user
uninstall-user:
	user_install/uninstall-user.sh $(PREFIX)

# The Debian package for every user of a machine, made by CPack from the
# build: build/armilo_<version>_<arch>.deb.
package:
	@$(SELF) build PACKAGES="$(PACKAGE_PACKAGES)"
	@cd $(BUILD) && cpack -G DEB | sed -n 's/^CPack: - package: //p'

# Removes the build folder, after moving a user's files out of it; the
# program folder of `make run` stays.
clean: keep-user-files
	rm -rf $(BUILD)

# The documents' pictures of the main window, the sign of positions not sure,
# the line dialog and the window "Ansicht", taken by the end-to-end tests.
.PHONY: screenshot
screenshot: dev-build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ./test_e2e --gtest_filter='Screenshots.*:PositionsSign.*:ViewWindow.FollowsAJogMarksTheLineUnderWayAndAClickSelectsALine'
	cp $(BUILD)/e2e-artifacts/main-mode3.png docs/main-window.png
	cp $(BUILD)/e2e-artifacts/positions-not-sure.png docs/positions-not-sure.png
	cp $(BUILD)/e2e-artifacts/dialog-scriptzeile.png docs/line-dialog.png
	cp $(BUILD)/e2e-artifacts/view-window.png docs/view-window.png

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
# after the other, FUZZ_RUNS inputs each (FUZZ_SECONDS, if given, limits the
# time per target as well). A target is every fuzz/<name>_fuzzer.cpp, built
# by one line in fuzz/CMakeLists.txt. Each runs on a copy of its seed corpus in
# fuzz/corpus/; what it finds stays in the build folder, and a second build
# with clang's source-based coverage measures what the grown corpus reaches.
# `make fuzz-corpus` then keeps, in fuzz/corpus/, the grown inputs that add
# coverage.
FUZZ_BUILD     ?= build-fuzz
FUZZ_COV_BUILD ?= build-fuzz-cov
FUZZ_RUNS      ?= 10000000
FUZZ_SECONDS   ?=
FUZZ_TARGETS   ?= $(patsubst fuzz/%_fuzzer.cpp,%,$(wildcard fuzz/*_fuzzer.cpp))
FUZZ_PACKAGES  := $(RUN_PACKAGES) clang libclang-rt-14-dev llvm-14
LLVM_PROFDATA  ?= llvm-profdata-14
LLVM_COV       ?= llvm-cov-14
# The file targets write now and then: a RAM disk spares the real one.
FUZZ_TMPDIR    := $(shell [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo /tmp)

.PHONY: fuzz fuzz-build fuzz-corpus
fuzz-build:
	@$(MAKE) --no-print-directory deps PACKAGES="$(FUZZ_PACKAGES)"
	@CC=clang CXX=clang++ cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@CC=clang CXX=clang++ cmake -S fuzz -B $(FUZZ_COV_BUILD) -G Ninja -DARMILO_FUZZ_COVERAGE=ON >/dev/null
	@cmake --build $(FUZZ_COV_BUILD) -j $(JOBS)

fuzz: fuzz-build
	@TMPDIR=$(FUZZ_TMPDIR) FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_COV_BUILD=$(FUZZ_COV_BUILD) \
	  FUZZ_RUNS=$(FUZZ_RUNS) FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_TARGETS="$(FUZZ_TARGETS)" \
	  LLVM_PROFDATA=$(LLVM_PROFDATA) LLVM_COV=$(LLVM_COV) fuzz/run_targets.sh

# Merges what the last `make fuzz` grew into fuzz/corpus/<name>/, keeping only
# the inputs that add coverage to what is there; commit the result.
fuzz-corpus:
	@for t in $(FUZZ_TARGETS); do \
	  [ -d $(FUZZ_BUILD)/run/$$t/corpus ] || { echo "$$t: no run to merge"; continue; }; \
	  TMPDIR=$(FUZZ_TMPDIR) ./$(FUZZ_BUILD)/fuzz_$$t -merge=1 fuzz/corpus/$$t \
	    $(FUZZ_BUILD)/run/$$t/corpus >$(FUZZ_BUILD)/run/$$t/merge.txt 2>&1 \
	    || { echo "$$t: merge FAILED, see $(FUZZ_BUILD)/run/$$t/merge.txt"; exit 1; }; \
	  printf '%-16s %s files, %s bytes\n' $$t $$(ls fuzz/corpus/$$t | wc -l) \
	    $$(cat fuzz/corpus/$$t/* | wc -c); \
	done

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
