# The front door: `make play` opens a sample quiz, `make test` builds and
# runs every test. Both install what a fresh Debian machine lacks first.
JOBS ?= $(shell nproc)

.PHONY: all deps native native-sanitize native-release windows web dist test test-native test-windows test-web play clean bench format

all: native windows

deps:
	@tools/install-deps.sh

native: deps
	@cmake --preset native >/dev/null
	@cmake --build --preset native -j $(JOBS)

native-sanitize: deps
	@cmake --preset native-sanitize >/dev/null
	@cmake --build --preset native-sanitize -j $(JOBS)

# quizmake alone, optimised, for the Linux kit: the native build above is
# the tests' (Debug, with their helpers).
native-release: deps
	@cmake --preset native-release >/dev/null
	@cmake --build --preset native-release -j $(JOBS)

windows: deps
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows -j $(JOBS)

# The kits for teachers: build/dist/quiz-kit-VERSION.zip for Windows and
# build/dist/quiz-kit-VERSION-linux.tar.gz for Linux (the optimised native
# quizmake), VERSION being the CMake project's version. Both carry the web
# player.
dist: windows web native-release
	@cmake --build --preset windows --target dist -j $(JOBS)

# The native quizmake's process test takes the windows build's player, and
# is skipped when there is none.
test-native: native native-sanitize
	ctest --preset native -j $(JOBS)
	ctest --preset native-sanitize -j $(JOBS)

# The kit's test is part of the suite, and so is the native quizmake's
# comparison with the Windows one.
test-windows: windows native dist
	JOBS=$(JOBS) tests/run-windows-tests.sh build/windows

# The web player and the quiz studio: static files in build/web (put that
# folder on any web space). emscripten's library cache lives in
# build/web-build. The studio's quizmake takes the Windows build's player.
web: deps windows
	@web/build.sh build/web-build build/web $(JOBS) build/windows/tools/quizmake/quizplayer.exe

# Needs the native build (its case runner), the Windows build (sample
# quizzes, the player) and the kit (its web folder is opened too) besides
# the page.
test-web: web native windows dist
	tests/web/run-web-tests.sh build/web build/native build/windows build/web-tests

# Every suite runs even when an earlier one fails; the exit status says
# whether all passed. The Windows suite runs last, so the run ends with
# ctest's summary. The windows build comes first: the native quizmake's
# tests take its player.
test: windows native native-sanitize web dist
	@status=0; \
	ctest --preset native -j $(JOBS) || status=1; \
	ctest --preset native-sanitize -j $(JOBS) || status=1; \
	tests/web/run-web-tests.sh build/web build/native build/windows build/web-tests || status=1; \
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=30 || status=1; \
	JOBS=$(JOBS) tests/run-windows-tests.sh build/windows || status=1; \
	exit $$status

# Every fuzz target runs for FUZZ_SECONDS (make fuzz FUZZ_SECONDS=600); they
# run side by side, one process each.
FUZZ_SECONDS ?= 180
.PHONY: fuzz
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@tests/fuzz/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

# Benchmarks (never part of make test): the codec and the judge natively,
# optimised; start-up and F1 under Wine; the web page's start-up in
# Chromium. Prints one table, also written to build/bench/results/table.md.
# BENCH_RUNS=n sets the runs per figure (three rounds for each).
bench: deps web
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows -j $(JOBS) --target bench_windows
	@bench/run-bench.sh build/bench build/windows build/bench/results build/web

# Lays out every C++ file as .clang-format says (the include-graph fixtures
# are left as they are: they are inputs of a test).
format: deps
	@git ls-files '*.cpp' '*.h' | grep -v include_graph_fixtures | xargs clang-format -i

play: windows
	@tools/play.sh build/windows

clean:
	rm -rf build
