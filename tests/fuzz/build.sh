#!/bin/sh
# Builds the parser fuzz target with clang, AddressSanitizer and UndefinedBehavior-
# Sanitizer into build-fuzz/parse_fuzzer. Run from the repository root.
set -e
BUILD=${BUILD:-build-fuzz}
SANITIZERS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOLM_TESTS=OFF \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $SANITIZERS"
cmake --build "$BUILD" --target quolm_lib
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer $SANITIZERS -Isrc -I"$BUILD/generated" \
    tests/fuzz/parse_fuzzer.cpp "$BUILD/libquolm_lib.a" -Wl,--wrap=_Z4quiti -Wl,--wrap=_Z14endTranslationi \
    -Wl,--wrap=exit -o "$BUILD/parse_fuzzer"
