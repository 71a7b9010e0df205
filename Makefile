# Entry points. Each target installs what is missing first (scripts/setup).
BUILD_TEST  ?= build/test
BUILD_REL   ?= build/release
BUILD_FUZZ  ?= build/fuzz
BUILD_TSAN  ?= build/tsan
# One compile job per core, but no more than one per 3 GiB of memory: a sanitizer build of
# the heavier files takes close to that, and more jobs end in the kernel killing compilers.
JOBS        ?= $(shell n=$$(nproc); m=$$(awk '/MemTotal/ {print int($$2 / 3145728)}' /proc/meminfo); \
                 [ "$$m" -ge 1 ] || m=1; echo $$(( n < m ? n : m )))
FUZZ_SECONDS ?= 60

.PHONY: setup run test tsan bench fuzz format clean

setup:
	@bash scripts/setup

run: setup
	cmake -S . -B $(BUILD_REL) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_REL) --target tivak -j $(JOBS)
	$(BUILD_REL)/apps/tivak/tivak --version

test: setup
	cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIVAK_SANITIZE=ON
	cmake --build $(BUILD_TEST) -j $(JOBS)
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

# The core's tests (actor, channels, runtime) under ThreadSanitizer.
tsan: setup
	cmake -S . -B $(BUILD_TSAN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIVAK_TSAN=ON
	cmake --build $(BUILD_TSAN) --target tivak_core_tests -j $(JOBS)
	cd $(BUILD_TSAN) && ctest --output-on-failure -j $(JOBS) -R '^(Actor|Channel|Watch)' -E 'DeathTest'

bench: setup
	cmake -S . -B $(BUILD_REL) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIVAK_BENCH=ON
	cmake --build $(BUILD_REL) -j $(JOBS)
	@for b in $$(find $(BUILD_REL) -type f -executable -name '*_bench' | sort); do echo "== $$b"; $$b || exit 1; done

fuzz: setup
	CXX=clang++-16 cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIVAK_FUZZ=ON
	cmake --build $(BUILD_FUZZ) --target fuzz_targets -j $(JOBS)
	@for f in $$(find $(BUILD_FUZZ) -type f -executable -name '*_fuzz' | sort); do \
	  echo "== $$f ($(FUZZ_SECONDS) s)"; \
	  corpus=$$(mktemp -d); \
	  status=0; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -print_final_stats=1 $$corpus $$(dirname $$f)/seeds > $$corpus.log 2>&1 || status=$$?; \
	  if [ $$status -eq 0 ]; then tail -n 12 $$corpus.log; else tail -n 80 $$corpus.log; fi; \
	  rm -rf $$corpus $$corpus.log; \
	  if [ $$status -ne 0 ]; then exit $$status; fi; \
	done

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
